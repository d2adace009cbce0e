// The shop's dialogs in the home scene when something goes wrong: a refused free chest, a chest the server does not
// know, a purchase that fails, a free chest opened before the shop was made anew, and a chest opening as the lost
// line's notice loads the game again.

#include <gtest/gtest.h>

#include "../home_ui/room_actions_game.h"
#include "app/confirm_dialog.h"
#include "app/scene_loader.h"
#include "chest_rewards.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "protocol/messages/open_daily_chest.h"
#include "sandbox/server.h"
#include "shop/rules/iap_manager.h"
#include "shop/view/open_chest_dialog.h"
#include "shop/view/shop_dialog.h"

namespace Vorn {
namespace {

class ShopDialogsPlay : public Testing::RoomActionsGame {
protected:
    ShopDialog* OpenShop() {
        Press("HomeScreen/Right/Column/Shop");
        return Shown<ShopDialog>();
    }
    FreeChest& Wooden(ShopDialog& shop) { return *shop.FreeChests().at(0); }
    bool Counting(ShopDialog& shop) { return Wooden(shop).Object().Find("Time")->ActiveSelf(); }
    void Press(Engine::GameObject& control) {
        ASSERT_TRUE(app.TapObject(control));
        app.RunFor(std::chrono::milliseconds(400));
    }
    bool TravelThrough(std::string_view button) {
        if (!app.Tap(button)) return false;
        if (!PlayUntil([this] { return !game->Scenes()->IsLoading(); })) return false;
        app.RunFrames(3);
        return true;
    }
    void Press(std::string_view name) {
        ASSERT_TRUE(app.Tap(name)) << name;
        app.RunFor(std::chrono::milliseconds(400));
    }
};

// A refusal closes the shop without a word and leaves the chest as free as it was; an opening starts its period,
// and a shop made after every dialog was dropped, as at a scene change, still counts it down.
TEST_F(ShopDialogsPlay, OnlyAnOpeningStartsTheFreeChestsPeriodAndAFreshShopKeepsIt) {
    server->Refuse(OpenDailyChest::Tag);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const std::int64_t free = Wooden(*shop).ExpiredTime();
    const std::size_t toasts = Toasts().size();
    Press(Wooden(*shop).Object());
    ASSERT_TRUE(PlayUntil([&] { return shop->IsHidden(); })) << "the answer closes the shop";
    EXPECT_EQ(Shown<OpenChestDialog>(), nullptr);
    EXPECT_EQ(Toasts().size(), toasts) << "a refused free chest is silent";
    EXPECT_EQ(Wooden(*shop).ExpiredTime(), free) << "a refusal does not start the period";

    server->Answer(OpenDailyChest::Tag);
    shop = OpenShop();
    EXPECT_FALSE(Counting(*shop));
    Press(Wooden(*shop).Object());
    ASSERT_TRUE(PlayUntil([&] { return Shown<OpenChestDialog>() != nullptr; }));
    // A tap while the rewards come out shows them all at once.
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown("OpenChestDialog/Frame/Skip"); }));
    Press("OpenChestDialog/Frame/Skip");
    EXPECT_TRUE(Shown<OpenChestDialog>()->Revealed());
    EXPECT_TRUE(app.IsShown("OpenChestDialog/Frame/CloseButton"));
    Press("OpenChestDialog/Frame/CloseButton");
    // To the world map and home again: the dialogs of the home scene are made anew.
    ASSERT_TRUE(TravelThrough("HomeScreen/Left/Map"));
    ASSERT_TRUE(TravelThrough("MapScene/Home"));
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    app.RunFor(std::chrono::milliseconds(1100));
    EXPECT_TRUE(Counting(*shop)) << "the new shop counts the opened chest down";
}

// A chest that the server does not hold is refused: nothing is applied, the spinner goes, a toast says why, and the
// dialog can be closed.
TEST_F(ShopDialogsPlay, ARefusedChestCanBeClosed) {
    const std::int32_t gold = Stock().ResourceAmount(ResourceType::Gold);
    const std::size_t toasts = Toasts().size();
    auto* dialog = Dialogs().GetDialog<OpenChestDialog>();
    dialog->Init(ChestType::Common,
                 Testing::HeldChest(ChestType::Common, 999, {Testing::ChestLine(RewardType::Resource, 1, 50, 50)}, {}));
    Dialogs().ShowDialog(dialog);
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown("OpenChestDialog/Frame/CloseButton"); }));
    EXPECT_FALSE(app.IsShown("OpenChestDialog/Frame/Loading"));
    EXPECT_EQ(dialog->ChestObject(), nullptr);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold);
    EXPECT_EQ(Toasts().size(), toasts + 1) << "the refusal's toast";
    ASSERT_TRUE(PlayUntil([&] { return dialog->IsShown(); }));
    Press("OpenChestDialog/Frame/CloseButton");
    EXPECT_TRUE(dialog->IsHidden());
}

// A purchase the server does not sell fails: the shop closes with the failure's toast, and comes back uncovered.
TEST_F(ShopDialogsPlay, AFailedPurchaseLeavesNoOverlay) {
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return game->Project().Resolve<IAPManager>().ShopProducts.Value() != nullptr; }));
    app.ExpectLogError("[IAPManager] IGameService.StartPurchase(desktop, vorn.castle) returns error.");
    game->Project().Resolve<IAPManager>().OnPurchaseClicked("vorn.castle");
    ASSERT_TRUE(PlayUntil([&] { return shop->IsHidden(); }));
    EXPECT_FALSE(shop->Object().Find("Frame/PayLoading")->ActiveSelf());
    shop = OpenShop();
    EXPECT_FALSE(app.IsShown("ShopDialog/Frame/PayLoading"));
}

// The line drops while a chest opens, and the notice's button loads the game again at once: the home scene's
// dialogs, the hidden shop and the opening chest, go before the scene's services end, so a lid that opens in that
// very frame opens nowhere.
TEST_F(ShopDialogsPlay, TheHomeScenesDialogsGoBeforeItsServicesWhenTheLostLinesNoticeLoadsTheGameAgain) {
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Press(Wooden(*shop).Object());
    ASSERT_TRUE(PlayUntil([&] {
        auto* opening = Shown<OpenChestDialog>();
        return opening && opening->ChestObject();
    }));
    auto* opening = Shown<OpenChestDialog>();
    Engine::Ref<Dialog> chest(opening), shopDialog(shop);
    // The lid waits until the game loads again, and then the whole opening passes in one frame.
    Engine::Ref<Engine::Animator> lid(opening->ChestObject()->GetComponent<Engine::Animator>());
    ASSERT_TRUE(lid);
    lid->speed = 0;

    server->DropConnections();
    ASSERT_TRUE(PlayUntil([&] {
        auto* notice = Dialogs().HasDialogByName(MessageConfirmDialog::DialogName);
        return notice && notice->IsShown();
    }));
    bool reloaded = false;
    const int listener = app.World().AddSceneChangeListener([&](Engine::Scene& scene) {
        if (scene.Name() != Scenes::LOADING_SCENE) return;
        reloaded = true;
        EXPECT_FALSE(chest) << "the opening chest is gone with the home scene";
        EXPECT_FALSE(shopDialog) << "the hidden shop is gone with the home scene";
        if (lid) lid->speed = 1000;
    });
    const bool confirmed = app.Tap("MessageConfirmDialog/Frame/Buttons/OK");
    app.World().RemoveSceneChangeListener(listener);
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(reloaded);
    ASSERT_TRUE(PlayUntil([&] { return AtHome(); }));
    Press("HomeScreen/Right/Column/Shop");
    EXPECT_NE(Shown<ShopDialog>(), nullptr) << "the home scene's dialogs are made anew";
}

}  // namespace
}  // namespace Vorn
