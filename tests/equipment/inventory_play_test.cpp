// The inventory as a player meets it: the storeroom from the home screen, and a dweller's card, where items are put
// on, swapped, taken off and broken apart, and runes go into sockets. What the dweller wears and what the storeroom
// holds come back after a restart.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/localization.h"
#include "app/scene_loader.h"
#include "castle/changed_account.h"
#include "castle/home_scene_game.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/view/invenory_scene_ui_controller.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/equipment_info_view.h"
#include "equipment/view/inventory_item_buttons_view.h"
#include "equipment/view/inventory_page_control.h"
#include "equipment/view/rune_views.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {
namespace {

constexpr std::int64_t Aldric = 1, GoldMine = 3;
constexpr std::int64_t Sword = 1001, Staff = 1004, Vest = 2001;
constexpr std::int64_t SwordItem = 1, StaffItem = 2, VestItem = 3, RuneItem = 4, ChestItem = 5;
// An item whose equipment the rules no longer define, kept only by the storeroom's own test.
constexpr std::int64_t LostItem = 9, Lost = 9999;
constexpr std::int64_t RingItem = 10, Ring = 3001, BootsItem = 11, Boots = 5001;
constexpr std::string_view CardPath = "UnitInfoDialog/Frame";
constexpr std::string_view CardGrid = "UnitInfoDialog/Frame/Inventory/InventoryPage/Grid/Viewport/Content";
constexpr std::string_view StoreGrid = "InventoryDialog/Frame/Page/InventoryPage/Grid/Viewport/Content";

nlohmann::json Equipment(std::int64_t id, std::int64_t equipmentId, std::int64_t level, int reviewed) {
    return {{"id", id},
            {"count", 1},
            {"reviewed", reviewed},
            {"item",
             {{"type", 2},
              {"equipmentItem",
               {{"equipmentId", equipmentId},
                {"craftLevel", level},
                {"statParameters", {{{"statType", 30}, {"statValue", {{"absoluteValue", 10 * level}}}}}},
                {"resources", {{{"type", 5}, {"amount", 15}}}}}}}}};
}

/// Aldric at work in the gold mine wearing nothing, and a storeroom of a sword, a staff, a vest, a rune and a chest.
class InventoryPlay : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        content = Testing::SandboxContentWithNewAccount("inventory", [this](nlohmann::json& account) {
            account["unitData"][0]["workRoomId"] = GoldMine;
            for (auto& resource : account["resource"]) {
                if (resource["type"] == 5) resource["amount"] = 100;
            }
            account["storedItems"] = {
                Equipment(SwordItem, Sword, 2, 0),
                Equipment(StaffItem, Staff, 1, 1),
                Equipment(VestItem, Vest, 1, 1),
                {{"id", RuneItem},
                 {"count", 3},
                 {"reviewed", 0},
                 {"item",
                  {{"type", 3},
                   {"runeItem",
                    {{"runeType", 1},
                     {"rarity", 3},
                     {"statParameters", {{{"statType", 1}, {"statValue", {{"absoluteValue", 4}}}}}},
                     {"resources", {{{"type", 5}, {"amount", 7}}}}}}}}},
                {{"id", ChestItem},
                 {"count", 1},
                 {"reviewed", 0},
                 {"item", {{"type", 1}, {"chestItem", {{"chestType", 2}}}}}},
            };
            if (withLostItem) account["storedItems"].push_back(Equipment(LostItem, Lost, 1, 1));
            if (withAccessories) {
                account["storedItems"].push_back(Equipment(RingItem, Ring, 1, 1));
                account["storedItems"].push_back(Equipment(BootsItem, Boots, 1, 1));
            }
        });
        sandboxContent = content;
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
    }
    void TearDown() override {
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    UnitView& Dweller() { return *Scene<UnitViewManager>().GetUnit(Aldric); }
    InventoryManager& Inventory() { return game->Project().Resolve<InventoryManager>(); }
    std::int32_t Iron() {
        return game->Project().Resolve<ResourceManager>().Stock().ResourceAmount(ResourceType::Iron);
    }
    std::string In(std::string_view path) { return std::string(CardPath) + "/" + std::string(path); }

    void OpenCard() {
        ASSERT_TRUE(TapDweller(Dweller()));
        app.RunFor(std::chrono::milliseconds(500));
        ASSERT_TRUE(game->Dialogs()->GetDialog<UnitInfoDialog>()->IsShown());
    }
    /// The tile of an item in a grid, found by what it shows.
    std::string Tile(std::string_view grid, std::int64_t itemId) {
        auto& content = app.Find(grid);
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            const auto* tile = content.Child(i).GetComponent<InventoryItemView>();
            if (tile && tile->ItemData && tile->ItemData->id() == itemId)
                return std::string(grid) + "/" + content.Child(i).Name();
        }
        ADD_FAILURE() << "no tile of item " << itemId << " in " << grid;
        return {};
    }
    void TapAndWait(const std::string& name) {
        ASSERT_TRUE(app.Tap(name)) << name;
        app.RunFor(std::chrono::milliseconds(400));
    }
    /// The worn weapon's equipment as the dweller's record holds it, 0 for none.
    std::int64_t WornWeapon() {
        for (const auto& slot : Dweller().Data()->slots()) {
            if (slot->type() == 1) return slot->equipment() ? slot->equipment()->equipmentId() : 0;
        }
        return -1;
    }
    std::vector<std::int64_t> HeldIds() {
        std::vector<std::int64_t> ids;
        for (const auto& item : *Inventory().InventoryData) ids.push_back(item->id());
        return ids;
    }
    void Restart() {
        ASSERT_TRUE(ServerCaughtUp());
        game.reset();
        ASSERT_TRUE(ReachHomeScene());
    }

    std::filesystem::path content;
    bool withLostItem = false;
    bool withAccessories = false;
};

class InventoryWithAccessories : public InventoryPlay {
protected:
    void SetUp() override {
        withAccessories = true;
        InventoryPlay::SetUp();
    }
};

class InventoryWithALostItem : public InventoryPlay {
protected:
    void SetUp() override {
        withLostItem = true;
        InventoryPlay::SetUp();
    }
};

TEST_F(InventoryPlay, TheStoreroomListsItemsByKindInItsOrderAndMarksWhatIsUnseen) {
    EXPECT_TRUE(app.IsShown("HomeScreen/Left/Column/Inventory/Badge")) << "unseen items raise the dot";
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Inventory"));
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(game->Dialogs()->GetDialog<InventoryDialog>()->IsShown());
    EXPECT_FALSE(app.IsShown("HomeScreen/Left/Column/Inventory/Badge")) << "looking lowers it";
    EXPECT_FALSE(Inventory().BattleRewardHasNewItem.Value());

    // The chest first, then the rarest and highest equipment, the rune last.
    std::vector<std::int64_t> order;
    auto& grid = app.Find(StoreGrid);
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        EXPECT_EQ(grid.Child(i).Name(), "InventoryItem_" + std::to_string(i));
        order.push_back(grid.Child(i).GetComponent<InventoryItemView>()->ItemData->id());
    }
    EXPECT_EQ(order, (std::vector<std::int64_t>{ChestItem, StaffItem, SwordItem, VestItem, RuneItem}));
    EXPECT_TRUE(app.IsShown(Tile(StoreGrid, SwordItem) + "/New"));
    EXPECT_FALSE(app.IsShown(Tile(StoreGrid, StaffItem) + "/New"));
    EXPECT_EQ(app.LabelText(Tile(StoreGrid, ChestItem) + "/New/Text"), "Open") << "a chest is always new";
    app.SaveShot("inventory_dialog");

    const auto tab = [&](std::string_view name) {
        TapAndWait("InventoryDialog/Frame/Page/InventoryPage/Tabs/" + std::string(name) + "/Off");
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < app.Find(StoreGrid).ChildCount(); ++i)
            ids.push_back(app.Find(StoreGrid).Child(i).GetComponent<InventoryItemView>()->ItemData->id());
        return ids;
    };
    EXPECT_EQ(tab("Weapon"), (std::vector<std::int64_t>{StaffItem, SwordItem}));
    EXPECT_EQ(tab("Armor"), (std::vector<std::int64_t>{VestItem}));
    EXPECT_TRUE(tab("Accessories").empty());
    EXPECT_EQ(tab("Chest"), (std::vector<std::int64_t>{ChestItem}));
    EXPECT_EQ(tab("Rune"), (std::vector<std::int64_t>{RuneItem}));

    // Opening the rune marks it seen once; its dialog offers only to break it apart.
    TapAndWait(Tile(StoreGrid, RuneItem));
    EXPECT_TRUE(game->Dialogs()->GetDialog<RuneInfoDialog>()->IsShown());
    EXPECT_FALSE(app.IsShown(Tile(StoreGrid, RuneItem) + "/New"));
    EXPECT_EQ(app.LabelText("RuneInfoDialog/Frame/Name"), "Rune of Strength");
    EXPECT_TRUE(app.IsShown("RuneInfoDialog/Frame/Buttons/ItemButtons/Disenchant"));
    EXPECT_FALSE(app.IsShown("RuneInfoDialog/Frame/Buttons/ItemButtons/Equip"));
    app.SaveShot("rune_info_dialog");
    Restart();
    for (const auto& item : *Inventory().InventoryData) {
        if (item->id() == RuneItem) {
            EXPECT_EQ(item->reviewed(), 1) << "the server kept the seen mark";
        }
    }
}

TEST_F(InventoryPlay, ADwellerIsEquippedSwappedAndUndressedFromTheCardAndARestartFindsItAll) {
    OpenCard();
    const auto power = app.LabelText(In("Summary/Power/Value"));

    // Put on the sword from the card's own page: it leaves the storeroom and shows on the weapon tile.
    TapAndWait(Tile(CardGrid, SwordItem));
    ASSERT_TRUE(app.IsShown("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Equip"));
    EXPECT_TRUE(app.IsShown("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Disenchant"));
    TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Equip");
    EXPECT_EQ(WornWeapon(), Sword);
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{StaffItem, VestItem, RuneItem, ChestItem}));
    EXPECT_TRUE(app.IsShown(In("Profile/Equipment/Weapon/Item")));
    EXPECT_NE(app.LabelText(In("Summary/Power/Value")), power) << "the sword adds to the fighting power";
    app.SaveShot("unit_info_equipped");

    // The staff is compared with the sword; putting it on sends the sword back with the next id.
    TapAndWait(Tile(CardGrid, StaffItem));
    ASSERT_TRUE(game->Dialogs()->GetDialog<EquipmentItemDialog>()->IsShown());
    app.SaveShot("equipment_compare_dialog");
    TapAndWait("EquipmentItemDialog/Frame/Stored/EquipmentInfoView/Buttons/ItemButtons/Equip");
    EXPECT_EQ(WornWeapon(), Staff);
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{VestItem, RuneItem, ChestItem, 6}));
    EXPECT_EQ(Dweller().GetEquipmentContainer().Count(), 1);

    // The weapon tile opens the staff with Unequip only; taking it off brings it back as item 7.
    TapAndWait(In("Profile/Equipment/Weapon"));
    EXPECT_TRUE(app.IsShown("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Unequip"));
    EXPECT_FALSE(app.IsShown("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Disenchant"));
    TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Unequip");
    EXPECT_EQ(WornWeapon(), 0);
    EXPECT_FALSE(app.IsShown(In("Profile/Equipment/Weapon/Item")));
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{VestItem, RuneItem, ChestItem, 6, 7}));

    // The vest goes on and stays on.
    TapAndWait(Tile(CardGrid, VestItem));
    TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Equip");

    // The sword is broken apart after the warning, which names its refund; a second tap where OK was, while the
    // warning goes away, reaches the card beneath it and changes nothing.
    const std::int32_t iron = Iron();
    TapAndWait(Tile(CardGrid, 6));
    TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Disenchant");
    ASSERT_TRUE(game->Dialogs()->GetDialog<InventoryItemDisenchantWarnDialog>()->IsShown());
    EXPECT_EQ(app.Find("InventoryItemDisenchantWarnDialog/Frame/Resources").ChildCount(), 1u);
    app.SaveShot("disenchant_warning");
    const glm::vec2 okAt = app.ScreenCentre(app.Find("InventoryItemDisenchantWarnDialog/Frame/Buttons/Ok"));
    ASSERT_TRUE(app.Tap("InventoryItemDisenchantWarnDialog/Frame/Buttons/Ok"));
    app.TapAt(okAt);
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Iron(), iron + 15);
    EXPECT_FALSE(game->Dialogs()->GetDialog<EquipmentInfoDialog>()->IsShown()) << "the item's dialog went with it";
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{RuneItem, ChestItem, 7}));

    Restart();
    EXPECT_EQ(WornWeapon(), 0);
    bool vest = false;
    for (const auto& slot : Dweller().Data()->slots())
        vest |= slot->equipment() && slot->equipment()->equipmentId() == Vest;
    EXPECT_TRUE(vest) << "the vest is still worn";
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{RuneItem, ChestItem, 7}));
    EXPECT_EQ(Iron(), iron + 15);
    OpenCard();
    EXPECT_TRUE(app.IsShown(In("Profile/Equipment/Armor/Item")));
}

TEST_F(InventoryPlay, ARuneGoesIntoASocketThroughThePickerAndComesOutAgain) {
    OpenCard();
    TapAndWait(Tile(CardGrid, StaffItem));
    const std::string sockets = "EquipmentInfoDialog/Frame/Runes/Sockets/";
    TapAndWait(sockets + "Socket0/Select");
    ASSERT_TRUE(game->Dialogs()->GetDialog<EquipmentSelectRuneDialog>()->IsShown());
    EXPECT_EQ(app.LabelText("EquipmentSelectRuneDialog/Frame/Grid/Viewport/Content/Rune_0/Count"), "x3");
    app.SaveShot("select_rune_dialog");
    TapAndWait("EquipmentSelectRuneDialog/Frame/Grid/Viewport/Content/Rune_0");
    EXPECT_FALSE(game->Dialogs()->GetDialog<EquipmentSelectRuneDialog>()->IsShown());
    EXPECT_TRUE(app.IsShown(sockets + "Socket0/Rune"));

    // The other socket's picker leaves out a rune of the same kind and rarity.
    TapAndWait(sockets + "Socket1/Select");
    EXPECT_EQ(app.Find("EquipmentSelectRuneDialog/Frame/Grid/Viewport/Content").ChildCount(), 0u);
    EXPECT_TRUE(app.IsShown("EquipmentSelectRuneDialog/Frame/Empty"));
    TapAndWait("EquipmentSelectRuneDialog/Frame/CloseButton");

    TapAndWait(sockets + "Socket0/Rune");
    app.SaveShot("rune_socket_popup");
    TapAndWait("EquipmentInfoDialog/Frame/RunePopup/Buttons/Remove");
    EXPECT_TRUE(app.IsShown(sockets + "Socket0/Select"));
    EXPECT_FALSE(app.IsShown("EquipmentInfoDialog/Frame/RunePopup"));
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{SwordItem, StaffItem, VestItem, RuneItem, ChestItem}))
        << "socketing changes no record";
}

// The test scene shows the storeroom alone and puts the dwellers on its floor beside a copy of the inventory, whose
// records keep their own counts.
TEST_F(InventoryPlay, TheTestSceneShowsTheStoreroomAndTheDwellers) {
    ASSERT_TRUE(game->Scenes()->LoadScene(Scenes::INVENTORY_SCENE));
    ASSERT_TRUE(app.RunUntil([this] { return !game->Scenes()->IsLoading(); }, std::chrono::seconds(10)));
    ASSERT_EQ(game->Scenes()->ActiveSceneName(), Scenes::INVENTORY_SCENE);
    auto* scene = InvenorySceneUIController::Instance;
    ASSERT_NE(scene, nullptr);

    TapAndWait("InventoryScene/Interface/Buttons/Inventory");
    const std::string grid = "InventoryScene/Interface/InventoryDialog/Frame/Page/InventoryPage/Grid/Viewport/Content";
    EXPECT_EQ(app.Find(grid).ChildCount(), 5u);
    app.SaveShot("inventory_scene_storeroom");
    TapAndWait("InventoryScene/Interface/InventoryDialog/Frame/CloseButton");

    TapAndWait("InventoryScene/Interface/Buttons/LoadUnits");
    EXPECT_NE(scene->CurrentUnit(), nullptr);
    EXPECT_EQ(app.Find("InventoryScene/Units").ChildCount(),
              game->Project().Resolve<GameDataLoader>().Data()->unitData().size())
        << "every dweller of the game";
    ASSERT_NE(scene->Storage(), nullptr);
    std::vector<std::int64_t> counts;
    for (const auto& item : scene->Storage()->Items) counts.push_back(item->ItemData->count());
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 1, 1, 3, 1}));
    app.SaveShot("inventory_scene_dwellers");
}

// Every kind of item shows on the body: a ring on the hand and boots on the feet, over the armour, in the castle and
// in the card's own figure.
TEST_F(InventoryWithAccessories, ARingAndBootsPutOnFromTheCardShowOnTheDweller) {
    OpenCard();
    for (const std::int64_t item : {VestItem, RingItem, BootsItem}) {
        TapAndWait(Tile(CardGrid, item));
        TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Equip");
    }
    EXPECT_TRUE(app.IsShown(In("Profile/Equipment/Supply1/Item")));
    EXPECT_TRUE(app.IsShown(In("Profile/Equipment/Supply3/Item")));
    auto& figure = Dweller().Skeleton()->Skeleton();
    const auto attachment = [&](std::string_view slot) {
        const auto* shown = figure.FindSlot(slot) ? figure.FindSlot(slot)->attachment : nullptr;
        return shown ? shown->image : std::string();
    };
    EXPECT_EQ(attachment("ring"), "accessory_ring.svg");
    EXPECT_EQ(attachment("foot_front"), "accessory_boot.svg") << "the boots over the vest's";
    EXPECT_EQ(attachment("torso"), "armor_a_torso.svg");
    app.SaveShot("unit_info_accessories");
}

// Rules that dropped an equipment leave its items readable: the tile and the dialog say what little is known, and
// the item can still be broken apart.
TEST_F(InventoryWithALostItem, AnItemWithoutADefinitionShowsAsUnknownAndCanBeBrokenApart) {
    ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Inventory"));
    app.RunFor(std::chrono::milliseconds(400));
    ASSERT_EQ(HeldIds(), (std::vector<std::int64_t>{SwordItem, StaffItem, VestItem, RuneItem, ChestItem, LostItem}));
    const std::string tile = Tile(StoreGrid, LostItem);
    EXPECT_EQ(app.Find(tile + "/Frame/Icon").GetComponent<Engine::UiImage>()->SpriteName(), "icon_item_unknown");
    TapAndWait(tile);
    EXPECT_EQ(app.LabelText("EquipmentInfoDialog/Frame/BaseData/EquipmentBaseData/Name"), "Unknown item");
    app.SaveShot("unknown_item_dialog");
    TapAndWait("EquipmentInfoDialog/Frame/Buttons/ItemButtons/Disenchant");
    TapAndWait("InventoryItemDisenchantWarnDialog/Frame/Buttons/Ok");
    EXPECT_EQ(HeldIds(), (std::vector<std::int64_t>{SwordItem, StaffItem, VestItem, RuneItem, ChestItem}));
}

}  // namespace
}  // namespace Vorn
