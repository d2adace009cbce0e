/*
 * Turns inventory records into typed wrappers in two steps: the item type picks the class, then
 * the virtual Init of that class fills in its typed entry. A wrapper can also be made from another
 * one, in which case both point at the same record. A count set through one of them is therefore
 * seen through the other.
 */
#include "equipment/rules/stored_item.h"

#include "engine/core/log.h"
#include "records/chest_entry.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"

namespace Vorn {

namespace {

/// The other wrapper as this kind, or null.
template <typename Kind>
const Kind* SameKind(const StoredItem* other) {
    return dynamic_cast<const Kind*>(other);
}

void SetCount(StoredItem& item, std::int64_t count) {
    if (item.ItemData) item.ItemData->set_count(count);
}

}  // namespace

std::unique_ptr<StoredItem> StoredItem::Create(ItemType type) {
    switch (type) {
        case ItemType::ChestItem: return std::make_unique<StoredChest>();
        case ItemType::EquipmentItem: return std::make_unique<StoredEquipment>();
        case ItemType::RuneItem: return std::make_unique<StoredRune>();
        default: Engine::Log::Error("unknown stored item:("); return nullptr;
    }
}

std::unique_ptr<StoredItem> StoredItem::Load(const std::shared_ptr<StoredItemData>& record) {
    // Passing the unknown type reaches the default branch of Create, so a missing record or item
    // is logged there and comes back as null.
    if (!record || !record->item()) return Create(ItemType::UnknownItem);
    auto item = Create(static_cast<ItemType>(record->item()->type()));
    if (!item) return nullptr;
    item->ItemData = record;
    item->Init(*record);
    return item;
}

std::unique_ptr<StoredItem> StoredItem::Load(const StoredItem& other, std::int64_t count) {
    auto item = Create(other.GetItemType());
    if (!item) return nullptr;
    // The record must be in place before Init runs, because Init writes the count through it; with
    // no record the count would be silently dropped.
    item->ItemData = other.ItemData;
    item->Init(&other, count);
    return item;
}

void StoredChest::Init(const StoredItemData& record) { Entry = record.item() ? record.item()->chestItem() : nullptr; }

void StoredChest::Init(const StoredItem* other, std::int64_t count) {
    const auto* chest = SameKind<StoredChest>(other);
    if (!chest) return;
    Entry = chest->Entry;
    SetCount(*this, count);
}

// Without a record there is no reviewed mark to read, and the item then counts as not new.
bool StoredEquipment::IsNewItem() const { return ItemData && ItemData->reviewed() == 0; }
std::string StoredEquipment::GetIconName() const { return EquipmentData ? EquipmentData->icon() : std::string(); }
std::string StoredEquipment::GetName() const { return EquipmentData ? EquipmentData->nameKey() : std::string(); }

void StoredEquipment::Init(const StoredItemData& record) {
    Entry = record.item() ? record.item()->equipmentItem() : nullptr;
    // The definition is looked up once per loaded record. An entry whose equipment id has no
    // definition keeps its entry but answers an empty icon and name.
    EquipmentData = Entry ? DataHelper::EquipmentData().GetEquipment(Entry->equipmentId()) : nullptr;
}

void StoredEquipment::Init(const StoredItem* other, std::int64_t count) {
    const auto* equipment = SameKind<StoredEquipment>(other);
    if (!equipment) return;
    Entry = equipment->Entry;
    // The definition is taken from the other wrapper, which spares a second lookup.
    EquipmentData = equipment->EquipmentData;
    SetCount(*this, count);
}

bool StoredRune::IsNewItem() const { return ItemData && ItemData->reviewed() == 0; }

void StoredRune::Init(const StoredItemData& record) { Entry = record.item() ? record.item()->runeItem() : nullptr; }

void StoredRune::Init(const StoredItem* other, std::int64_t count) {
    const auto* rune = SameKind<StoredRune>(other);
    if (!rune) return;
    Entry = rune->Entry;
    SetCount(*this, count);
}

}  // namespace Vorn
