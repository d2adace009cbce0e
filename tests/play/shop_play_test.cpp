// The shop as a player uses it, by taps alone over the real sandbox: diamonds bought from the diamond counter's plus
// through the desktop store, a resource pack paid in diamonds, the free chest opened and its rewards brought home,
// a chest of the inventory opened, and packages bought from the gift bag; a restart then finds every gain as the
// server holds it.

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/inventory_page_control.h"
#include "home_ui/dialogs/gift_bag_dialog.h"
#include "records/equipment_card_data.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "shop/rules/iap_manager.h"
#include "shop/view/buy_resource_dialog.h"
#include "shop/view/chest_dialog.h"
#include "shop/view/open_chest_dialog.h"
#include "shop/view/shop_dialog.h"
#include "support/game/workshop_content.h"

namespace Vorn {
namespace {

constexpr std::int64_t ChestItemId = 41;

/// The new account with a silver chest in its inventory that surely holds 120 gold and two common cards.
class ShopPlay : public Testing::HomeSceneGame {
protected:
    ShopPlay() {
        sandboxContent = Testing::SandboxWithWorkshop("shop-play", [](nlohmann::json& account) {
            nlohmann::json gold = {{"rewardType", 1},
                                   {"resourceReward", {{"resourceType", 1}, {"range", {{"min", 120}, {"max", 120}}}}}};
            nlohmann::json cards = {{"rewardType", 5},
                                    {"equipmentCardReward", {{"rarity", 1}, {"range", {{"min", 2}, {"max", 2}}}}}};
            account["storedItems"] = {
                {{"id", ChestItemId},
                 {"index", 0},
                 {"count", 1},
                 {"reviewed", 1},
                 {"item", {{"type", 1}, {"chestItem", {{"chestType", 2}, {"definitelyRewards", {gold, cards}}}}}}}};
        });
    }
    ~ShopPlay() override { std::filesystem::remove_all(sandboxContent); }

    DialogManager& Dialogs() { return *game->Dialogs(); }
    ResourceStock& Stock() { return Service<ResourceManager>().Stock(); }
    std::int32_t Amount(ResourceType type) { return Stock().ResourceAmount(type); }
    template <typename T>
    T* Shown() {
        T* dialog = dynamic_cast<T*>(Dialogs().HasDialogByName(T::DialogName));
        return dialog && dialog->IsShown() ? dialog : nullptr;
    }
    void Press(Engine::GameObject& control) {
        ASSERT_TRUE(app.TapObject(control));
        app.RunFor(std::chrono::milliseconds(500));
    }
    void Press(std::string_view name) { Press(app.Find(name)); }

    /// A swipe across the shop's row of cards, to the end where the diamond packs are.
    void SwipeShopToTheEnd() {
        const glm::vec2 centre = app.ScreenCentre(app.Find("ShopDialog/Frame/Panel/Scroll"));
        for (int swipe = 0; swipe < 3; ++swipe) {
            app.Drag(centre + glm::vec2(400.0f, 0.0f), centre - glm::vec2(400.0f, 0.0f));
            app.RunFor(std::chrono::milliseconds(600));
        }
    }

    std::int64_t Copies(std::int64_t equipmentId) {
        const auto card = Service<EquipmentCardManager>().GetCardData(equipmentId);
        return card ? card->amount() : 0;
    }
    std::int64_t AllCopies() {
        std::int64_t copies = 0;
        for (const auto& card : Data().equipmentCardData()) copies += card->amount();
        return copies;
    }
    /// The storeroom's tile of the chest, once the storeroom shows it.
    std::string ChestTile() {
        const std::string grid = "InventoryDialog/Frame/Page/InventoryPage/Grid/Viewport/Content";
        auto* content = app.TryFind(grid);
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            const auto* tile = content->Child(i).GetComponent<InventoryItemView>();
            if (tile && tile->ItemData && tile->ItemData->id() == ChestItemId &&
                app.IsShown(grid + "/" + content->Child(i).Name()))
                return grid + "/" + content->Child(i).Name();
        }
        return {};
    }
    bool HoldsTheChest() {
        const auto& items = *Service<InventoryManager>().InventoryData;
        return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->id() == ChestItemId; });
    }

    /// What the player holds, as the screen shows it, to compare with what the server gives the next start.
    struct Holdings {
        std::vector<std::int32_t> stock;
        std::vector<std::pair<std::int64_t, std::int64_t>> cards;
        std::vector<std::int64_t> items;
        bool operator==(const Holdings&) const = default;
    };
    Holdings Held() {
        Holdings held;
        for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron, ResourceType::Diamond}) {
            held.stock.push_back(Amount(type));
        }
        for (const auto& card : Data().equipmentCardData()) {
            if (card->amount() > 0) held.cards.emplace_back(card->equipmentId(), card->amount());
        }
        std::sort(held.cards.begin(), held.cards.end());
        for (const auto& item : *Service<InventoryManager>().InventoryData) held.items.push_back(item->id());
        std::sort(held.items.begin(), held.items.end());
        return held;
    }
};

TEST_F(ShopPlay, DiamondsAPackAFreeChestAndAStoredChestByTapsAgreeWithTheServerAfterARestart) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(PlayUntil([&] { return Service<IAPManager>().ShopProducts.Value() != nullptr; }))
        << "the store offers its products";

    // Diamonds: the counter's plus opens the shop, and the smallest pack comes from the store and the server.
    const std::int32_t diamonds = Amount(ResourceType::Diamond);
    Press("HomeScreen/Top/Stock/Diamond/Buy");
    auto* shop = Shown<ShopDialog>();
    ASSERT_NE(shop, nullptr) << "the plus opens the shop";
    ASSERT_EQ(shop->DiamondButtons().size(), 5u);
    ASSERT_TRUE(shop->DiamondButtons()[0]->Initialised()) << "the store's offer fills the first pack";
    SwipeShopToTheEnd();
    Press(*shop->DiamondButtons()[0]->Object().Find("Price"));
    ASSERT_TRUE(PlayUntil([&] { return Amount(ResourceType::Diamond) == diamonds + 80; }));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(Shown<ShopDialog>(), nullptr) << "a finished purchase closes the shop";

    // A pack of gold: a tenth of the storage at the full price.
    Press("HomeScreen/Right/Column/Shop");
    ASSERT_NE(Shown<ShopDialog>(), nullptr);
    Press("ShopDialog/Frame/Panel/Scroll/Viewport/Content/Packs/Grid/Gold");
    auto* packs = Shown<BuyResourceDialog>();
    ASSERT_NE(packs, nullptr) << "the gold shortcut opens its packs";
    ASSERT_EQ(packs->Buttons().size(), 3u);
    app.SaveShot("shop_resource_packs");
    const auto& tenth = *packs->Buttons()[0];
    const std::int32_t amount = tenth.Pack().amount;
    const std::int32_t price = tenth.Price();
    ASSERT_GT(amount, 0);
    ASSERT_GT(price, 0);
    const std::int32_t gold = Amount(ResourceType::Gold);
    const std::int32_t before = Amount(ResourceType::Diamond);
    Press(*tenth.Object().Find("BuyButton"));
    EXPECT_EQ(Amount(ResourceType::Gold), gold + amount);
    EXPECT_EQ(Amount(ResourceType::Diamond), before - price);
    Press("BuyResourceDialog/Frame/CloseButton");

    // The free wooden chest: the shop closes, the chest opens and its gains fly home.
    ASSERT_NE(Shown<ShopDialog>(), nullptr);
    auto& wooden = shop->FreeChests()[0]->Object();
    const std::int64_t copies = AllCopies();
    const std::int32_t food = Amount(ResourceType::Food);
    Press(wooden);
    ASSERT_TRUE(PlayUntil([&] { return Shown<OpenChestDialog>() != nullptr; })) << "the free chest opens";
    EXPECT_EQ(Shown<ShopDialog>(), nullptr);
    app.RunFor(std::chrono::milliseconds(2300));
    app.SaveShot("chest_opening_mid_way");
    auto* opening = Shown<OpenChestDialog>();
    ASSERT_TRUE(PlayUntil([&] { return opening->Revealed(); }));
    EXPECT_EQ(Amount(ResourceType::Food), food + 300);
    EXPECT_EQ(AllCopies(), copies + 2);
    Press("OpenChestDialog/Frame/CloseButton");
    EXPECT_EQ(Shown<OpenChestDialog>(), nullptr);

    // The shop again: the wooden chest now counts down, and its button waits.
    Press("HomeScreen/Right/Column/Shop");
    shop = Shown<ShopDialog>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->FreeChests()[0]->Object().Find("Time")->ActiveSelf());
    Press("ShopDialog/Frame/CloseButton");

    // A chest of the inventory, from its tile to what it holds and opened on the server: the chest goes and what
    // it held comes.
    ASSERT_TRUE(HoldsTheChest());
    Press("HomeScreen/Left/Column/Inventory");
    ASSERT_TRUE(PlayUntil([&] { return !ChestTile().empty(); })) << "the inventory shows the chest";
    Press(ChestTile());
    ASSERT_TRUE(PlayUntil([&] { return Shown<ChestDialog>() != nullptr; })) << "the chest's tile shows what it holds";
    const std::int32_t goldBefore = Amount(ResourceType::Gold);
    const std::int64_t copiesBefore = AllCopies();
    Press("ChestDialog/Frame/OpenButton");
    ASSERT_TRUE(PlayUntil([&] { return Shown<OpenChestDialog>() != nullptr; })) << "the chest opens";
    auto* dialog = Shown<OpenChestDialog>();
    ASSERT_TRUE(PlayUntil([&] { return dialog->Revealed(); }));
    EXPECT_EQ(Amount(ResourceType::Gold), goldBefore + 120);
    EXPECT_EQ(AllCopies(), copiesBefore + 2);
    EXPECT_FALSE(HoldsTheChest());
    Press("OpenChestDialog/Frame/CloseButton");

    ASSERT_TRUE(ServerCaughtUp());
    const Holdings held = Held();
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(Held(), held) << "the stock, the cards and the inventory are the server's";
}

// The gift bag's starter package opens the hero's, who joins outside the castle with the id the server gave him.
TEST_F(ShopPlay, PackagesOfTheGiftBagAreBoughtByTapsAndTheHeroStaysAfterARestart) {
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_TRUE(PlayUntil([&] { return app.IsShown("HomeScreen/Right/Column/GiftBag"); }))
        << "the bag's button shows with the offers";
    Press("HomeScreen/Right/Column/GiftBag");
    auto* bag = Shown<GiftBagDialog>();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->Buttons().size(), 2u);
    ASSERT_NE(bag->ShownGift(), nullptr);
    EXPECT_EQ(bag->ShownGift()->Product().id, "vorn.package.starter") << "the first package is shown";
    Press(bag->Buttons()[1]->Object());
    EXPECT_EQ(bag->ShownGift()->Product().id, "vorn.package.builder") << "a picture shows its own package";
    Press(bag->Buttons()[0]->Object());

    const std::int32_t diamonds = Amount(ResourceType::Diamond);
    Press(*bag->ShownGift()->Object().Find("BuyButton"));
    ASSERT_TRUE(PlayUntil([&] { return Amount(ResourceType::Diamond) == diamonds + 300; }));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(Shown<GiftBagDialog>(), nullptr) << "a bought package closes the bag";

    const auto heroOffered = [&] {
        const auto offers = Service<IAPManager>().PackageProducts.Value();
        return offers && std::any_of(offers->begin(), offers->end(),
                                     [](const auto& offer) { return offer.id == "vorn.package.hero"; });
    };
    ASSERT_TRUE(PlayUntil(heroOffered)) << "the server offers the hero's package at once";
    Press("HomeScreen/Right/Column/GiftBag");
    bag = Shown<GiftBagDialog>();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->Buttons().size(), 2u) << "the builder's and the hero's; the starter is bought";
    Press(bag->Buttons()[1]->Object());
    ASSERT_EQ(bag->ShownGift()->Product().id, "vorn.package.hero");
    app.SaveShot("gift_bag_hero");
    Press(*bag->ShownGift()->Object().Find("BuyButton"));
    const auto knight = [&]() -> std::shared_ptr<UnitData> {
        for (const auto& unit : Service<UnitManager>().GetAllUnits()) {
            if (unit->name() == "Sir Oswin") return unit;
        }
        return nullptr;
    };
    ASSERT_TRUE(PlayUntil([&] { return knight() != nullptr; })) << "the hero joins";
    const std::int64_t id = knight()->id();
    EXPECT_TRUE(knight()->outside());

    ASSERT_TRUE(ServerCaughtUp());
    const Holdings held = Held();
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    EXPECT_EQ(Held(), held);
    ASSERT_NE(knight(), nullptr);
    EXPECT_EQ(knight()->id(), id) << "the hero keeps the id the server gave him";
}

}  // namespace
}  // namespace Vorn
