/*
 * Holds stacks as wrappers over shared records: an addition either raises the count of a matching
 * record or starts a new wrapper. Loading clears the list and sends each record through the same
 * addition, so the change event is called once per stack added and not for the clearing itself.
 */
#include "equipment/rules/item_storage.h"

#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"

namespace Vorn {

void ItemStorage::Load(const std::vector<std::shared_ptr<StoredItemData>>& storedItems) {
    Items.clear();
    for (const auto& record : storedItems) {
        if (auto item = StoredItem::Load(record)) Add(*item, record->count());
    }
}

std::int64_t ItemStorage::Add(const StoredItem& item, std::int64_t count) {
    const auto* entry = item.ItemData ? item.ItemData->item().get() : nullptr;
    for (const auto& held : Items) {
        const auto* heldEntry = held->ItemData ? held->ItemData->item().get() : nullptr;
        if (entry && heldEntry && IsStackable(*heldEntry, *entry)) {
            // The count is written into the record itself, so any other wrapper over that record
            // shows the new total too.
            held->ItemData->set_count(held->ItemData->count() + count);
            OnItemsChanged.Call();
            return held->ItemData->index();
        }
    }
    auto stack = StoredItem::Load(item, count);
    if (!stack) return 0;
    const std::int64_t index = stack->ItemData ? stack->ItemData->index() : 0;
    Items.push_back(std::move(stack));
    OnItemsChanged.Call();
    return index;
}

bool ItemStorage::IsStackable(const ItemEntry& left, const ItemEntry& right) {
    if (left.type() != right.type()) return false;
    if (left.type() == static_cast<std::int64_t>(ItemType::EquipmentItem)) {
        const auto& a = left.equipmentItem();
        const auto& b = right.equipmentItem();
        if (!a || !b || a->equipmentId() != b->equipmentId()) return false;
    }
    // Identity decides in the end: two separate entries with the same type and equipment id still
    // form two stacks.
    return &left == &right;
}

}  // namespace Vorn
