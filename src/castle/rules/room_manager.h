#pragma once
/// Owns the player's room records and every change to them: building, upgrades and how they end (on time,
/// cancelled, sped up, found finished at start-up), merges of equal neighbours and layout saves. Each change is made
/// locally first, charged through the resource service, sent to the server one-way and published on the bus;
/// nothing is rolled back when the server disagrees, as the next full load settles it. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/configured_castle_rules.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/room_catalogue.h"
#include "castle/rules/room_rules.h"
#include "castle/rules/upgrade_timers.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"

namespace Vorn {

class GameDataLoader;
class GameTime;
class IGameService;
class IPremiumStatus;
class IRoomLinkListener;
class Publisher;
class ResourceManager;

class RoomManager final : public InitializableDisposableObject, public IGameReset {
public:
    Engine::ReactiveProperty<std::int32_t> MaxUnitCount{0};
    Engine::ReactiveProperty<std::int32_t> TotalBuilders{0};
    const Engine::ReactiveProperty<std::int32_t>& WorkingBuilders() const { return timers.WorkingBuilders(); }
    std::int32_t AvailableBuilders() const { return TotalBuilders.Value() - WorkingBuilders().Value(); }

    /// The start-up pass over the freshly loaded game state: builders, the room-id counter, upgrades that ended
    /// while the game was closed, timers for the others, merges, and the dweller capacity.
    void OnGameReady();

    std::shared_ptr<RoomData> GetRoom(std::int64_t roomId) const;
    std::shared_ptr<RoomData> GetRoom(RoomType type) const;
    Rooms GetAllRooms() const { return OwnRooms(); }
    const RoomCatalogue& Catalogue() const { return catalogue; }
    const CastleRules& Rules() const { return rules; }

    /// Builders bought in the shop, up to the most the rules allow.
    void AddTotalBuilders(std::int64_t count);
    bool IsRoomUpgrading(std::int64_t roomId) const { return timers.IsRunning(roomId); }
    Engine::Observable<UpgradeTimers::Progress> GetUpgradingObservable(std::int64_t roomId) const;
    std::int32_t GetRoomSpeedUpDiamonds(std::int64_t roomId) const;

    /// Builds a room at the cell, paid with resources. Null, with nothing charged, sent or added, when the stock
    /// does not cover the build.
    std::shared_ptr<RoomData> CreateNewRoom(RoomType type, GridIndex leftmost);
    void UpgradeRoom(const std::shared_ptr<RoomData>& room);
    /// For diamonds, at once.
    void UpgradeRoomDirectly(const std::shared_ptr<RoomData>& room);
    /// Nothing is refunded.
    void CancelUpgrade(std::int64_t roomId);
    void SpeedUpUpgrade(std::int64_t roomId);

    std::int32_t GetRoomCount(RoomType type) const { return RoomRules::GetRoomCount(OwnRooms(), type); }
    std::int32_t GetRoomCurrentMaxCount(RoomType type) const;
    RoomRefusal CanBuildRoom(RoomType type) const;
    RoomRefusal CanUpgradeRoom(const RoomData& room) const;
    std::string GetUpgradeRestrictMessages(const RoomData& room) const;
    bool TryLinkRoom(const std::shared_ptr<RoomData>& room);
    void TryLinkAllRooms();
    /// Moves rooms to new leftmost cells, tells the server, then merges what now stands together.
    void SaveChangedRoomLayout(const std::vector<std::pair<std::shared_ptr<RoomData>, GridIndex>>& moved);
    bool RoomReachedMaxLimit(RoomType type) const { return RoomRules::RoomReachedMaxLimit(rules, OwnRooms(), type); }
    /// The throne level that allows one more room of the type, while the current one allows no more.
    std::optional<std::int32_t> RoomReachedLevelLimit(RoomType type) const;
    bool HasResourceProductionRoom(ResourceType resource) const;
    /// Dwellers the rooms house; the own rooms when null.
    std::int32_t GetMaxUnitsNumber(const Rooms* rooms = nullptr) const;

    void Reset() override { timers.Reset(); }

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    Rooms& OwnRooms() const;
    std::int32_t ThroneLevel() const;
    std::int64_t NextRoomId() { return _globalRoomId++; }
    bool StartUpgrade(RoomData& room, bool direct, bool useDiamonds);
    void StartTimer(const RoomData& room);
    void Complete(std::int64_t roomId, bool cancel, bool speedUp);
    void AfterUpgrade(const std::shared_ptr<RoomData>& room);
    bool CraftsRunning() const;
    Engine::Observable<std::int64_t> Seconds() const;

    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<IPremiumStatus> _premium;
    Engine::InjectOptional<IRoomLinkListener> _linkListener;
    ConfiguredCastleRules rules;
    RoomCatalogue catalogue;
    // The clock is found on first use, when the first timer subscribes.
    UpgradeTimers timers{Engine::Observable<std::int64_t>::Create(
        [this](const Engine::Observer<std::int64_t>& observer) { return Seconds().Subscribe(observer); })};
    std::int64_t _globalRoomId = 0;
};

}  // namespace Vorn
