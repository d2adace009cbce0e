#pragma once
/// What the inventory page lists under each of its tabs, and in which order: chests first, then equipment from the
/// rarest and highest level, then runes. The order is stable, so equal items keep the order they came in.

#include <optional>
#include <string_view>
#include <vector>

namespace Vorn {

class StoredItem;

namespace InventoryPageRules {

enum class InventoryTab { All = 0, Weapon = 1, Armor = 2, Accessories = 3, Chest = 4, CraftPiece = 5, Rune = 6 };

/// The tab of a tab key, by its exact name; none for a key that names no tab.
std::optional<InventoryTab> ParseTab(std::string_view key);

/// Whether the tab lists items at all: crafting pieces are no longer kept.
bool IsListed(InventoryTab tab);

/// The items the tab lists, in the order the page shows them. An equipment item whose definition is missing is
/// listed under All only, since it has no kind.
std::vector<const StoredItem*> ItemsOfTab(InventoryTab tab, const std::vector<const StoredItem*>& items);

/// Whether `left` goes before `right` on the page.
bool InventoryComparer(const StoredItem& left, const StoredItem& right);

}  // namespace InventoryPageRules
}  // namespace Vorn
