// A purchase and a free chest in the whole game against the sandbox, with the player building while the server's
// answer is on its way.

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "../home_ui/room_actions_game.h"
#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/grid_manager.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/get_game_data.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "shop/rules/iap_manager.h"
#include "shop/view/open_chest_dialog.h"
#include "shop/view/shop_dialog.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

class PurchasePlay : public Testing::RoomActionsGame {
protected:
    /// The gold of the account as the server would load it; the answer comes after everything the game sent.
    std::optional<std::int64_t> ServerGold() {
        std::optional<std::int64_t> gold;
        auto call =
            Service<IGameService>().GetGameData().Subscribe([&](const std::shared_ptr<GetGameData::response>& answer) {
                if (!answer || !answer->gameData()) return;
                gold = 0;
                for (const auto& resource : answer->gameData()->resource()) {
                    if (resource->ResourceType() == ResourceType::Gold) gold = resource->amount();
                }
            });
        FramesUntil([&] { return gold.has_value(); }, std::chrono::seconds(10));
        return gold;
    }
    /// Buys the starter package, which fills the gold storage, and waits for its answer.
    void FillGold() {
        bool completed = false;
        Engine::CompositeDisposable listening;
        Service<Publisher>()
            .Receive<IAPCompletedEvent>()
            .Subscribe([&](const auto&) { completed = true; })
            .AddTo(listening);
        Service<IAPManager>().OnPurchaseClicked("vorn.package.starter");
        ASSERT_TRUE(FramesUntil([&] { return completed; }, std::chrono::seconds(10)));
    }
    /// Builds a farm for its 60 gold.
    void BuildFarm() {
        const auto cells = Scene<GridManager>().GetPossibleBuildingIndices(
            Rooms().Catalogue().GetRoomSize(RoomType::FoodProduction, 0));
        ASSERT_FALSE(cells.empty());
        ASSERT_NE(Rooms().CreateNewRoom(RoomType::FoodProduction, cells.front()), nullptr);
    }
};

// The server grants the package as it reads the purchase, before the farm's price that the game sends after it; the
// game hears of the grant only with the answer. Built while the answer is on its way, the farm costs the same 60 gold
// on both sides, although the package alone fills the storage.
TEST_F(PurchasePlay, ARoomBuiltWhileAPackagesAnswerIsOnItsWayCostsWhatTheServerCharges) {
    Testing::LogCapture heard;
    const std::int32_t capacity = Stock().ResourceCapacity(ResourceType::Gold);
    ASSERT_GT(Stock().ResourceAmount(ResourceType::Gold) + 5000, capacity) << "the package fills the storage";
    bool completed = false;
    Engine::CompositeDisposable listening;
    Service<Publisher>()
        .Receive<IAPCompletedEvent>()
        .Subscribe([&](const auto&) { completed = true; })
        .AddTo(listening);

    Service<IAPManager>().OnPurchaseClicked("vorn.package.starter");
    // The purchase leaves in a frame's work on the main thread; its answer is read at the start of a later frame.
    ASSERT_TRUE(FramesUntil([&] { return heard.Has(Engine::LogLevel::Info, "[IAPManager] process purchase start."); },
                            std::chrono::seconds(10)));
    ASSERT_FALSE(completed);
    const auto cells =
        Scene<GridManager>().GetPossibleBuildingIndices(Rooms().Catalogue().GetRoomSize(RoomType::FoodProduction, 0));
    ASSERT_FALSE(cells.empty());
    ASSERT_NE(Rooms().CreateNewRoom(RoomType::FoodProduction, cells.front()), nullptr);

    ASSERT_TRUE(FramesUntil([&] { return completed; }, std::chrono::seconds(10)));
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), capacity - 60);
    EXPECT_EQ(ServerGold(), capacity - 60);
}

// The common free chest's gold, like a package's, is granted as the server reads the opening, before the farm's price;
// with the storage full it brings no gold on either side, and the farm leaves both 60 below the cap.
TEST_F(PurchasePlay, ARoomBuiltWhileAFreeChestsAnswerIsOnItsWayCostsWhatTheServerCharges) {
    FillGold();
    const std::int32_t capacity = Stock().ResourceCapacity(ResourceType::Gold);
    ASSERT_EQ(Stock().ResourceAmount(ResourceType::Gold), capacity);
    app.Tap("HomeScreen/Right/Column/Shop");
    app.RunFor(std::chrono::milliseconds(400));
    auto* shop = dynamic_cast<ShopDialog*>(Dialogs().HasDialogByName(ShopDialog::DialogName));
    ASSERT_TRUE(shop && shop->IsShown());
    FreeChest& common = *shop->FreeChests().at(0);
    ASSERT_EQ(common.Type(), ChestType::Common) << "the common chest holds gold";

    // The opening leaves now; its answer can be read only at the start of a later frame.
    common.OnButtonClick();
    BuildFarm();
    ASSERT_EQ(Stock().ResourceAmount(ResourceType::Gold), capacity - 60);

    ASSERT_TRUE(FramesUntil([&] { return Shown<OpenChestDialog>() != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), capacity - 60);
    EXPECT_EQ(ServerGold(), capacity - 60);
}

}  // namespace
}  // namespace Vorn
