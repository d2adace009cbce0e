#pragma once
/// The workshop's one craft slot in the home scene: timed crafts that count on the server's seconds, crafts bought
/// at once, speed-ups, claims into the inventory, and the card-level rules with the card upgrade. Every change
/// applies to the live game state first and is then reported; answers are only logged and nothing is rolled back.
///
/// One instance per home scene. Timers run only for the player's own castle and end with the scene. The dialogs
/// this service would open are announced on streams for the views: the craft result with its item, and the keys
/// of the toasts that a refusal shows. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/subject.h"
#include "equipment/rules/equipment_rules.h"

namespace Vorn {

class EquipmentCardData;
class EquipmentCraftProgressData;
class GameBootstrap;
class GameDataLoader;
class GameManager;
class GameTime;
class IGameService;
class IPremiumStatus;
class InventoryManager;
class Publisher;
class ResourceManager;
class RoomManager;
class ServerConfigManager;

class EquipmentWorkshopManager final : public InitializableDisposableObject {
public:
    /// Seconds left and the share of the craft still to run.
    using Countdown = std::pair<std::int64_t, float>;

    void Dispose() override;

    /// The slot: the first craft of the game state, or null.
    std::shared_ptr<EquipmentCraftProgressData> GetEquipmentCraftData() const;
    std::shared_ptr<EquipmentCraftProgressData> GetEquipmentCraftData(std::int64_t equipmentId) const;
    bool IsEquipmentCrafting(std::int64_t equipmentId) const { return timers.count(equipmentId) > 0; }
    /// The craft's countdown, the latest value first, ending when it completes; at once complete when no timer runs
    /// for it.
    Engine::Observable<Countdown> GetCraftingObservable(std::int64_t equipmentId) const;

    /// Starts a timed craft from the card's level; without the resources nothing happens (callers test first).
    void EquipmentCraft(const EquipmentCardData& card);
    /// Crafts at once for the diamond price of the cost and the whole duration.
    void EquipmentCraftDirectly(const EquipmentCardData& card);
    /// Pays the diamonds of the time left, if any, and completes the craft.
    void SpeedUpCraftingEquipment(const std::shared_ptr<EquipmentCraftProgressData>& craft);
    /// Builds the item into the inventory, empties the slot, announces the result and tells the server. The record is
    /// held for the call: listeners of the announcement may let go of the one the caller passed.
    void EquipmentCraftClaim(std::shared_ptr<EquipmentCraftProgressData> craft);

    /// Copies needed to reach `level`.
    std::int64_t GetCardUpgradeDataLevelAmount(std::int64_t equipmentId, std::int64_t level) const;
    bool IsCardMaxLevel(const EquipmentCardData& card) const;
    /// The highest level that upgrades may reach with the player's workshop.
    std::int64_t GetRoomCurrentCraftLevel() const;
    /// Raises the card one level and tells the server; false at the highest configured level. Copies, cost and
    /// the workshop's cap are the dialog's to test and to charge.
    bool EquipmentCardUpgrade(EquipmentCardData& card);

    /// The item of each claim, for the craft result dialog.
    Engine::Observable<std::shared_ptr<StoredItemData>> CraftResults() const { return craftResults; }
    /// The text keys of the toasts to show.
    Engine::Observable<std::string> Toasts() const { return toasts; }

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    struct Timer {
        std::int64_t startTime = 0;
        std::int64_t totalTime = 0;
        // A view made after a second was counted, as one made at start-up is, hears it at once.
        Engine::ReplayLastSubject<Countdown> subject;
        Engine::Disposable disposable;
    };

    void Init();
    void CreateEquipmentCraftWrapper(const std::shared_ptr<EquipmentCraftProgressData>& craft);
    void CompleteEquipmentCraft(const std::shared_ptr<EquipmentCraftProgressData>& craft);
    void EndTimer(std::int64_t equipmentId);
    std::shared_ptr<EquipmentCraftProgressData> AddNewEquipmentCraftProgressData(bool crafting,
                                                                                 std::int64_t equipmentId,
                                                                                 std::int64_t craftLevel,
                                                                                 std::int64_t duration);
    void RemoveEquipmentCraftData(std::int64_t equipmentId);
    Costs GetEquipmentDisenchantResource(const Costs* craftCost) const;
    bool IsPremium() const;

    std::map<std::int64_t, Timer> timers;
    Engine::CompositeDisposable own;
    Engine::Subject<std::shared_ptr<StoredItemData>> craftResults;
    Engine::Subject<std::string> toasts;

    Engine::Inject<GameBootstrap> _gameBootstrap;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<ServerConfigManager> _serverConfigManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<InventoryManager> _inventoryManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<IPremiumStatus> _premium;
};

}  // namespace Vorn
