/*
 * Builds a storeroom by hand and checks which items the inventory tabs list, in what order, and
 * which keys name a tab. Shelf makes and owns the item wrappers, the tests pass its raw pointers
 * to ItemsOfTab, and the answer is turned back into record ids for comparison. The pointers are
 * good only as long as their Shelf, so it is declared before the list that uses it.
 */
#include "equipment/rules/inventory_page_rules.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "equipment/rules/stored_item.h"
#include "records/equipment_entry.h"
#include "records/stored_item_data.h"

namespace Vorn::InventoryPageRules {
namespace {

/// Wrappers made by hand, so that a definition can be missing or of any kind.
class Shelf {
public:
    // With defined false, EquipmentData is left unset and the type and rarity arguments go unused;
    // only the entry keeps the equipment id and level.
    const StoredItem* Equipment(std::int64_t id, std::int64_t equipmentId, EquipmentType type, Rarity rarity,
                                std::int64_t level, bool defined = true) {
        auto item = std::make_unique<StoredEquipment>();
        item->ItemData = Record(id);
        item->Entry = std::make_shared<EquipmentEntry>();
        item->Entry->set_equipmentId(equipmentId);
        item->Entry->set_craftLevel(level);
        if (defined) {
            item->EquipmentData = std::make_shared<ServerEquipmentConfig::Equipment>();
            item->EquipmentData->set_equipmentType(static_cast<std::int64_t>(type));
            item->EquipmentData->set_rarity(static_cast<std::int64_t>(rarity));
        }
        return Keep(std::move(item));
    }
    const StoredItem* Chest(std::int64_t id) {
        auto item = std::make_unique<StoredChest>();
        item->ItemData = Record(id);
        return Keep(std::move(item));
    }
    const StoredItem* Rune(std::int64_t id) {
        auto item = std::make_unique<StoredRune>();
        item->ItemData = Record(id);
        return Keep(std::move(item));
    }
    // Keeps the order of the list, so one comparison checks both membership and sorting. Each item
    // must have its ItemData.
    static std::vector<std::int64_t> Ids(const std::vector<const StoredItem*>& items) {
        std::vector<std::int64_t> ids;
        for (const auto* item : items) ids.push_back(item->ItemData->id());
        return ids;
    }

private:
    static std::shared_ptr<StoredItemData> Record(std::int64_t id) {
        auto record = std::make_shared<StoredItemData>();
        record->set_id(id);
        return record;
    }
    // The returned pointer is to the item on the heap, not to the vector's element, so it stays
    // valid when later calls make the vector grow.
    const StoredItem* Keep(std::unique_ptr<StoredItem> item) {
        items.push_back(std::move(item));
        return items.back().get();
    }
    std::vector<std::unique_ptr<StoredItem>> items;
};

TEST(InventoryPageRules, ChestsComeFirstThenTheRarestAndHighestEquipmentThenRunes) {
    Shelf shelf;
    const std::vector<const StoredItem*> held{
        shelf.Rune(1),
        shelf.Chest(5),
        shelf.Equipment(10, 1001, EquipmentType::WeaponEquipment, Rarity::Rare, 2),
        shelf.Equipment(11, 1001, EquipmentType::WeaponEquipment, Rarity::Rare, 3),
        shelf.Equipment(12, 3001, EquipmentType::SupplyEquipment1, Rarity::Epic, 1),
        shelf.Chest(2),
        // Two equal swords keep the order they are held in.
        shelf.Equipment(14, 1001, EquipmentType::WeaponEquipment, Rarity::Rare, 2),
    };
    // The chests are held as 5, 2 but listed as 2, 5. Item 12 leads the equipment as the only Epic
    // despite its level 1; among the Rare ones level 3 puts 11 before 10 and 14. The rune comes
    // last though it is held first.
    EXPECT_EQ(Shelf::Ids(ItemsOfTab(InventoryTab::All, held)), (std::vector<std::int64_t>{2, 5, 12, 11, 10, 14, 1}));
}

TEST(InventoryPageRules, EachTabListsItsKindAndAnUndefinedItemOnlyAll) {
    Shelf shelf;
    const std::vector<const StoredItem*> held{
        shelf.Equipment(1, 1001, EquipmentType::WeaponEquipment, Rarity::Common, 1),
        shelf.Equipment(2, 2001, EquipmentType::ArmorEquipment, Rarity::Common, 1),
        shelf.Equipment(3, 3001, EquipmentType::SupplyEquipment1, Rarity::Common, 1),
        shelf.Equipment(4, 4001, EquipmentType::SupplyEquipment2, Rarity::Common, 1),
        shelf.Equipment(5, 5001, EquipmentType::SupplyEquipment3, Rarity::Common, 1),
        shelf.Equipment(6, 9999, EquipmentType::WeaponEquipment, Rarity::Common, 1, false),
        shelf.Chest(7),
        shelf.Rune(8),
    };
    struct Case {
        std::string_view key;
        std::vector<std::int64_t> ids;
    };
    // Item 6 was passed as a weapon, but without a definition that type is never stored, so Weapon
    // expects item 1 alone. All places it after the defined equipment and before the rune. The
    // three supply types share Accessories.
    for (const auto& c : {Case{"All", {7, 1, 2, 3, 4, 5, 6, 8}}, Case{"Weapon", {1}}, Case{"Armor", {2}},
                          Case{"Accessories", {3, 4, 5}}, Case{"Chest", {7}}, Case{"Rune", {8}}}) {
        const auto tab = ParseTab(c.key);
        // Stops the test here, since the next line dereferences the tab.
        ASSERT_TRUE(tab) << c.key;
        EXPECT_EQ(Shelf::Ids(ItemsOfTab(*tab, held)), c.ids) << c.key;
    }
    EXPECT_FALSE(ParseTab("weapon")) << "a key names its tab exactly";
    // CraftPiece must still parse, as the result is dereferenced unchecked; it is a known tab that
    // is not listed.
    EXPECT_FALSE(IsListed(*ParseTab("CraftPiece")));
}

}  // namespace
}  // namespace Vorn::InventoryPageRules
