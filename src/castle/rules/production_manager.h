#pragma once
/// Keeps one notification channel per own production room for the room behaviours and collect markers, applies the
/// server's pushes of production holdings, and takes collected amounts out of a room's holding, telling the server.
/// Channels are made for the own rooms whichever castle is on screen, so a room merged or built during a visit
/// still collects when the player is back. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/configured_castle_rules.h"
#include "castle/rules/production_rules.h"
#include "engine/inject/inject.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "records/enums.h"
#include "records/room_data.h"

namespace Vorn {

class GameDataLoader;
class GameTime;
class IGameService;
class IRoomWorkers;
class Publisher;
class ResourceManager;
class RoomProductionHoldingIndication;

class ProductionManager final : public InitializableDisposableObject, public IGameReset {
public:
    struct Signal {
        ResourceType type = ResourceType::None;
        bool showMarker = false;
        bool storageFull = false;
    };

    /// The room's channel; a stream that completes at once for a room without one. It replays nothing.
    Engine::Observable<Signal> GetProductionObservable(std::int64_t roomId) const;
    /// The start-up pass: a channel for every own production room.
    void OnGameReady();
    /// Takes what fits into the stock out of the room's holding and reports it; true when everything was taken.
    /// The caller adds `collected` to the stock when its effect lands.
    bool Collect(std::int64_t roomId, std::int32_t& collected, ResourceType& type);
    std::int32_t GetRoomProductionCapacity(const RoomData* room) const;
    /// What the room's working dwellers add per hour; 0 for a room that produces nothing.
    std::int64_t GetRoomUnitsProductionPerHour(const RoomData& room) const;
    /// The room's own production per second with its dwellers', and its holding capacity.
    ProductionRules::Rate CalcProductionPerSecondAndCapacity(const RoomData& room) const;
    /// The whole castle's production per second of a resource.
    float CalcProductionPerSecond(ResourceType resource) const;

    void Reset() override { channels.clear(); }

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void InitRoomProduction(const std::shared_ptr<RoomData>& room);
    void OnRoomLinked(const std::shared_ptr<RoomData>& merged, const std::vector<std::shared_ptr<RoomData>>& old);
    void OnHoldingsPushed(const std::vector<std::shared_ptr<RoomProductionHoldingIndication>>& indications);
    const std::vector<std::shared_ptr<RoomData>>& OwnRooms() const;

    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::InjectOptional<IRoomWorkers> _workers;
    ConfiguredCastleRules rules;
    std::map<std::int64_t, Engine::Subject<Signal>> channels;
};

}  // namespace Vorn
