/*
 * Keeps two lists in step: the stored records in `InventoryData` and the typed wrappers in
 * `Items`. A load or reload rebuilds both from the server's answer, and additions, removals and
 * disenchanting change both before listeners are told. Reloads and disenchant requests are held in
 * `perLogin`, which a reset ends and replaces.
 */
#include "equipment/rules/inventory_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/rune_entry.h"
#include "records/stored_item_data.h"

namespace Vorn {

InventoryManager::InventoryManager() : perLogin(std::make_unique<Engine::CompositeDisposable>()) {}

// This subscription is tied to the object's lifetime and not to `perLogin`, so refresh events
// still work after a reset.
void InventoryManager::Initialize(Engine::CompositeDisposable& lifetime) {
    _publisher->Receive<InventoryRefreshDataEvent>()
        .Subscribe([this](const InventoryRefreshDataEvent&) { Reload(); })
        .AddTo(lifetime);
}

void InventoryManager::Dispose() {
    perLogin->Dispose();
    InitializableDisposableObject::Dispose();
}

Engine::Observable<bool> InventoryManager::Load() {
    // The request is sent on subscription, once for each subscriber. A null answer counts as an
    // empty inventory and still completes the step with true.
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        // Ending the subscription ends the request.
        return _gameService->GetInventoryData().Subscribe(
            [this, observer](const std::shared_ptr<GetInventoryData::response>& answer) {
                Init(answer ? answer->data() : std::vector<std::shared_ptr<StoredItemData>>{});
                Engine::Log::Info("InventoryManager: {} items", Items.size());
                observer.OnNext(true);
                observer.OnCompleted();
            },
            // Left unanswered the start-up would wait for ever; failing lets the reload try again.
            [observer](std::exception_ptr error) { observer.OnError(error); });
    });
}

// Wrappers are destroyed here, so pointers handed out by GetByItemType end with them. Until the
// next load the null list makes additions and removals of records do nothing.
void InventoryManager::Reset() {
    InventoryData = nullptr;
    Items.clear();
    perLogin->Dispose();
    perLogin = std::make_unique<Engine::CompositeDisposable>();
}

// The current inventory stays in use until the answer arrives. A reset in between ends the
// request, so a late answer cannot refill the cleared lists.
void InventoryManager::Reload() {
    _gameService->GetInventoryData()
        .Subscribe([this](const std::shared_ptr<GetInventoryData::response>& answer) {
            Init(answer ? answer->data() : std::vector<std::shared_ptr<StoredItemData>>{});
            PublishChanged();
        })
        .AddTo(*perLogin);
}

// A new list object is created, so a holder of the previous `InventoryData` pointer keeps the old
// records.
void InventoryManager::Init(std::vector<std::shared_ptr<StoredItemData>> records) {
    Items.clear();
    InventoryData = std::make_shared<StoredItems>(std::move(records));
    for (const auto& record : *InventoryData) {
        auto item = StoredItem::Load(record);
        // A record without a wrapper still stays in `InventoryData`, where its id counts for
        // numbering. `Items` can therefore be shorter, and positions in the two lists need not
        // match.
        if (!item) continue;
        if (item->IsNewItem()) BattleRewardHasNewItem.SetValue(true);
        Items.push_back(std::move(item));
    }
}

// A record without a positive id is never reported as held, so unnumbered records cannot be
// mistaken for one another.
bool InventoryManager::IsItemExistInInventory(const StoredItemData& record) const {
    if (!InventoryData || record.id() <= 0) return false;
    return std::any_of(InventoryData->begin(), InventoryData->end(),
                       [&](const auto& held) { return held && held->id() == record.id(); });
}

// The pointers are owned by `Items` and last only until their wrapper is removed or the inventory
// is reloaded or reset.
std::vector<StoredItem*> InventoryManager::GetByItemType(ItemType type) const {
    std::vector<StoredItem*> found;
    for (const auto& item : Items) {
        if (item->GetItemType() == type) found.push_back(item.get());
    }
    return found;
}

// A record whose id is already held is dropped without an event. With 3 and 7 held, an unnumbered
// record becomes 8; the id is written into the caller's own object.
void InventoryManager::AddItem(const std::shared_ptr<StoredItemData>& record, bool publishItemsChangedEvent) {
    if (!record || !InventoryData || IsItemExistInInventory(*record)) return;
    if (record->id() <= 0) record->set_id(GetNewItemID());
    InventoryData->push_back(record);
    if (auto item = StoredItem::Load(record)) Items.push_back(std::move(item));
    if (publishItemsChangedEvent) PublishChanged();
}

// Returns the held object, which may differ from the one passed in when only the ids match. The
// copy taken before the erase keeps it alive.
std::shared_ptr<StoredItemData> InventoryManager::TakeOut(const StoredItemData& record) {
    if (!InventoryData) return nullptr;
    const auto held = std::find_if(InventoryData->begin(), InventoryData->end(), [&](const auto& candidate) {
        return candidate && (record.id() > 0 ? candidate->id() == record.id() : candidate.get() == &record);
    });
    if (held == InventoryData->end()) return nullptr;
    auto taken = *held;
    InventoryData->erase(held);
    return taken;
}

void InventoryManager::RemoveWrapper(std::int64_t id) {
    const auto found = std::find_if(Items.begin(), Items.end(),
                                    [id](const auto& item) { return item->ItemData && item->ItemData->id() == id; });
    if (found != Items.end()) Items.erase(found);
}

void InventoryManager::RemoveItem(const std::shared_ptr<StoredItemData>& given, bool publishItemsChangedEvent) {
    // The caller's pointer may live in the very wrapper that goes.
    const auto record = given;
    if (record) {
        RemoveWrapper(record->id());
        TakeOut(*record);
    }
    // Unlike an addition, this announces a change even when the record was null or not held.
    if (publishItemsChangedEvent) PublishChanged();
}

void InventoryManager::ChangeItem(std::shared_ptr<StoredItemData> itemData,
                                  std::shared_ptr<StoredItemData> alternativeItemData) {
    // With 4 and 9 held, replacing 9 by an unnumbered record gives it 10; removing 9 first would
    // have given it 5. Both steps stay silent so that listeners never see the half-done swap.
    if (alternativeItemData) AddItem(alternativeItemData, false);
    if (itemData) RemoveItem(itemData, false);
    PublishChanged();
}

void InventoryManager::UpdateItem(const StoredItemData& record) {
    const auto found = std::find_if(Items.begin(), Items.end(), [&](const auto& item) {
        return item->ItemData && item->ItemData->id() == record.id();
    });
    // Without a wrapper of this id nothing is reported to the server either.
    if (found == Items.end()) return;
    (*found)->ItemData->set_reviewed(record.reviewed());
    _gameService->InventoryItemUpdate(record.id(), record.reviewed());
    PublishChanged();
}

void InventoryManager::DisenchantItem(std::shared_ptr<StoredItemData> record, const std::function<void()>& callback) {
    if (!record) return;
    // Taking the record out decides whether the rest runs: a second call for the same item finds
    // nothing, so it is refunded once. Everything below uses the held record, not the caller's.
    const auto held = TakeOut(*record);
    if (!held) return;
    RemoveWrapper(held->id());
    // Listeners of these two events see the item gone but the stock not yet refunded.
    PublishChanged();
    _publisher->Publish(DisassembleEquipEvent{});

    const auto& entry = held->item();
    // The type and the matching payload must both be present for a refund. An entry of another
    // type gives nothing back, yet the callback and the request still follow.
    if (entry && entry->type() == static_cast<std::int64_t>(ItemType::EquipmentItem) && entry->equipmentItem()) {
        _resourceManager->Stock().AddResources(entry->equipmentItem()->resources());
    } else if (entry && entry->type() == static_cast<std::int64_t>(ItemType::RuneItem) && entry->runeItem()) {
        _resourceManager->Stock().AddResources(entry->runeItem()->resources());
    }
    if (callback) callback();
    _gameService->InventoryItemDisenchant(*held).Subscribe([](const auto&) {}).AddTo(*perLogin);
}

void InventoryManager::PublishChanged() { _publisher->Publish(InventoryItemsOnChangedEvent{}); }

}  // namespace Vorn
