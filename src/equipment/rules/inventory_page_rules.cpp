/*
 * Narrows a list of stored items to one tab and sorts what is left for display. A tab key becomes
 * a tab by exact name, each item is then tested against that tab, and the items that pass are
 * sorted by the same comparer that callers can use on their own. No state is kept between calls.
 * The result holds the caller's own pointers, so it is usable only while the wrappers behind them
 * live.
 */
#include "equipment/rules/inventory_page_rules.h"

#include <algorithm>
#include <utility>

#include "equipment/rules/stored_item.h"
#include "records/equipment_entry.h"
#include "records/stored_item_data.h"

namespace Vorn::InventoryPageRules {
namespace {

constexpr std::pair<std::string_view, InventoryTab> TabNames[] = {
    {"All", InventoryTab::All},     {"Weapon", InventoryTab::Weapon},
    {"Armor", InventoryTab::Armor}, {"Accessories", InventoryTab::Accessories},
    {"Chest", InventoryTab::Chest}, {"CraftPiece", InventoryTab::CraftPiece},
    {"Rune", InventoryTab::Rune},
};

// Gives no value both for an item that is not equipment and for equipment without a definition. An
// empty optional compares unequal to every type, so the Weapon and Armor tests need no check of
// their own.
std::optional<EquipmentType> KindOf(const StoredItem& item) {
    const auto* equipment = dynamic_cast<const StoredEquipment*>(&item);
    if (!equipment || !equipment->EquipmentData) return std::nullopt;
    return static_cast<EquipmentType>(equipment->EquipmentData->equipmentType());
}

bool OnTab(InventoryTab tab, const StoredItem& item) {
    const ItemType type = item.GetItemType();
    switch (tab) {
        case InventoryTab::All: return true;
        case InventoryTab::Chest: return type == ItemType::ChestItem;
        case InventoryTab::Rune: return type == ItemType::RuneItem;
        case InventoryTab::Weapon: return KindOf(item) == EquipmentType::WeaponEquipment;
        case InventoryTab::Armor: return KindOf(item) == EquipmentType::ArmorEquipment;
        case InventoryTab::Accessories: {
            const auto kind = KindOf(item);
            // The presence test has to come first: without a value there is nothing to
            // dereference, and chests and runes, which have no kind, must not pass as accessories.
            return kind && *kind != EquipmentType::WeaponEquipment && *kind != EquipmentType::ArmorEquipment;
        }
        case InventoryTab::CraftPiece: return false;
    }
    return false;
}

std::int64_t IdOf(const StoredItem& item) { return item.ItemData ? item.ItemData->id() : 0; }

}  // namespace

std::optional<InventoryTab> ParseTab(std::string_view key) {
    for (const auto& [name, tab] : TabNames) {
        if (name == key) return tab;
    }
    return std::nullopt;
}

bool IsListed(InventoryTab tab) { return tab != InventoryTab::CraftPiece; }

std::vector<const StoredItem*> ItemsOfTab(InventoryTab tab, const std::vector<const StoredItem*>& items) {
    std::vector<const StoredItem*> listed;
    for (const StoredItem* item : items) {
        // Null pointers are dropped here, which lets the comparer below take references without a
        // test.
        if (item && OnTab(tab, *item)) listed.push_back(item);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const StoredItem* left, const StoredItem* right) { return InventoryComparer(*left, *right); });
    return listed;
}

bool InventoryComparer(const StoredItem& left, const StoredItem& right) {
    const auto leftType = static_cast<int>(left.GetItemType());
    const auto rightType = static_cast<int>(right.GetItemType());
    // The numeric order of the item types separates the groups, so renumbering that enum would
    // reorder the page.
    if (leftType != rightType) return leftType < rightType;
    const auto* leftEquipment = dynamic_cast<const StoredEquipment*>(&left);
    const auto* rightEquipment = dynamic_cast<const StoredEquipment*>(&right);
    if (leftEquipment && rightEquipment && leftEquipment->Entry && rightEquipment->Entry) {
        const auto rarity = [](const StoredEquipment& item) {
            return item.EquipmentData ? item.EquipmentData->rarity() : 0;
        };
        // Higher rarity wins before level is looked at: rarity 3 at level 1 goes ahead of rarity 2
        // at level 9. Only a tie in both falls to the smaller equipment id.
        if (rarity(*leftEquipment) != rarity(*rightEquipment)) return rarity(*leftEquipment) > rarity(*rightEquipment);
        const auto leftLevel = leftEquipment->Entry->craftLevel();
        const auto rightLevel = rightEquipment->Entry->craftLevel();
        if (leftLevel != rightLevel) return leftLevel > rightLevel;
        return leftEquipment->Entry->equipmentId() < rightEquipment->Entry->equipmentId();
    }
    return IdOf(left) < IdOf(right);
}

}  // namespace Vorn::InventoryPageRules
