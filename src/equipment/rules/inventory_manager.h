#pragma once
/// The player's inventory for the app's lifetime: the stored records as the server keeps them (equipment, runes,
/// chests) and one typed wrapper per record. It is loaded as a step of the start-up chain and again whenever a
/// reward brings items, and it is the only place where items enter or leave the inventory on the client.
///
/// Changes apply locally first. Additions and removals reach the server through the message of the action that
/// caused them; this service reports only the seen mark and disenchanting. A record without an id gets the largest
/// held id plus 1, as the server numbers it. Records are matched by id wherever they are looked up, so a record
/// from before a reload still finds its counterpart. Main thread only; the add, remove and disenchant operations
/// need a loaded inventory.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "equipment/rules/equipment_rules.h"
#include "equipment/rules/stored_item.h"

namespace Vorn {

class IGameService;
class Publisher;
class ResourceManager;

class InventoryManager final : public InitializableDisposableObject, public IGameLoader {
public:
    InventoryManager();

    /// Asks for the inventory and answers true once it is in; a failed call fails the step.
    Engine::Observable<bool> Load() override;
    /// Forgets the inventory and drops every reload and disenchant still waiting for an answer.
    void Reset() override;
    void Dispose() override;

    void AddItem(const std::shared_ptr<StoredItemData>& record, bool publishItemsChangedEvent);
    void AddStoredItem(const std::shared_ptr<StoredItemData>& record) { AddItem(record, true); }
    void RemoveItem(const std::shared_ptr<StoredItemData>& record, bool publishItemsChangedEvent);
    /// Adds the alternative first, so that one without an id is numbered while `itemData` is still held, then
    /// removes `itemData`; one change event either way.
    void ChangeItem(std::shared_ptr<StoredItemData> itemData, std::shared_ptr<StoredItemData> alternativeItemData);
    /// Copies the record's seen mark into the held record of its id and reports it.
    void UpdateItem(const StoredItemData& record);
    /// Takes a held item out, refunds what its entry lists, runs the callback and tells the server; a record that
    /// is not held changes nothing and the callback does not run.
    void DisenchantItem(std::shared_ptr<StoredItemData> record, const std::function<void()>& callback);

    std::int64_t GetNewItemID() const { return EquipmentRules::NextItemId(InventoryData.get()); }
    bool IsItemExistInInventory(const StoredItemData& record) const;
    std::vector<StoredItem*> GetByItemType(ItemType type) const;

    /// The held records; null before the first load and after a reset.
    std::shared_ptr<StoredItems> InventoryData;
    /// The wrappers of the held records, in the order they were loaded or added.
    std::vector<std::unique_ptr<StoredItem>> Items;
    /// Raised by a load that finds an unseen item or a chest; the home screen lowers it.
    Engine::ReactiveProperty<bool> BattleRewardHasNewItem{false};

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void Init(std::vector<std::shared_ptr<StoredItemData>> records);
    void Reload();
    /// Takes the held record of the same id (of the same object when it has none) out of the list.
    std::shared_ptr<StoredItemData> TakeOut(const StoredItemData& record);
    void RemoveWrapper(std::int64_t id);
    void PublishChanged();

    std::unique_ptr<Engine::CompositeDisposable> perLogin;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
