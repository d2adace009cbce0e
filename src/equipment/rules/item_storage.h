#pragma once
/// A small stacking store of inventory items, apart from the player's inventory: the inventory test scene copies the
/// inventory into one. An item stacks only onto a wrapper of the very same entry, so a store loaded from records
/// holds one wrapper per record with the counts unchanged.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/publisher.h"
#include "equipment/rules/stored_item.h"

namespace Vorn {

class ItemEntry;

class ItemStorage {
public:
    /// Starts over with a wrapper of each record, at the record's own count.
    void Load(const std::vector<std::shared_ptr<StoredItemData>>& storedItems);
    /// Adds `count` to the stack of the item's entry, or starts a stack over the item's record; answers the stack
    /// record's `index`.
    std::int64_t Add(const StoredItem& item, std::int64_t count);
    static bool IsStackable(const ItemEntry& left, const ItemEntry& right);

    std::vector<std::unique_ptr<StoredItem>> Items;
    /// Fired after every addition.
    LockableVoidEvent OnItemsChanged;
};

}  // namespace Vorn
