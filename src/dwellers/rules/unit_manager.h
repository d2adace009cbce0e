#pragma once
/// The dwellers of the player's castle: the records of the loaded game state, changed in place and never copied.
/// It answers who lives where and how many live in the castle, numbers the work slots, moves dwellers when rooms
/// merge, and performs the roster's side of pregnancy, birth and growing up together with the server's queries.
/// Every change is made locally first and then reported. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "castle/rules/room_hooks.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/subject.h"
#include "protocol/messages/query_unit_ready_to_give_birth.h"
#include "protocol/messages/query_unit_ready_to_grow_up.h"
#include "protocol/messages/unit_bubble_up.h"

namespace Vorn {

class GameData;
class GameDataLoader;
class GameTime;
class GameBootstrap;
class IGameService;
class Publisher;
class RoomData;
class ServerConfigManager;
class UnitData;

using Units = std::vector<std::shared_ptr<UnitData>>;

class UnitManager final : public InitializableDisposableObject,
                          public IGameReset,
                          public IRoomLinkListener,
                          public IRoomWorkers {
public:
    UnitManager(GameDataLoader& gameData, ServerConfigManager& config, IGameService& gameService,
                GameBootstrap& bootstrap, Publisher& bus, GameTime& gameTime);

    using InitializableDisposableObject::Initialize;
    void Dispose() override;
    /// Drops every answer still awaited; the subscriptions of Initialize stay.
    void Reset() override;

    /// The start-up pass over the freshly loaded roster, then the population is announced.
    void Init();
    /// Asks the server about pregnant women whose child is not known and children not yet allowed to grow up, and
    /// numbers the dwellers of every room 0, 1, 2, ... in roster order.
    void InitUnitData(const Units& units);

    /// The first record with the id, or null.
    std::shared_ptr<UnitData> GetUnitData(std::int64_t id) const;
    /// The dwellers of a room in roster order. A room id of 0 or below answers `list` untouched; otherwise a given
    /// list is refilled, and without one the answer is null when the room has nobody.
    std::shared_ptr<Units> GetUnitDataInRoom(std::int64_t roomId, std::shared_ptr<Units> list = nullptr) const;
    /// Id 0 counts the dwellers without a room.
    std::int32_t GetUnitCountInRoom(std::int64_t roomId) const;
    /// A new list of the shared records.
    Units GetAllUnits() const;
    /// Refills the list with the dwellers of the first barracks; empty without one.
    void GetBarracksUnits(Units& list) const;
    /// The population: every dweller not waiting outside.
    std::int32_t GetUnitCount() const;
    /// The population, replayed to each new subscriber (0 before the first load).
    Engine::Observable<std::int32_t> GetUnitCountChangedObservable() const { return unitCountChanged; }
    /// The rooms of the loaded game state, in their order.
    const std::vector<std::shared_ptr<RoomData>>& GetAllRooms() const;

    /// The father of a pregnant woman's child: the roster's record of her husband, or the husband's record itself
    /// when he is no longer in the roster; null without a husband.
    std::shared_ptr<UnitData> GetFather(const UnitData& mother) const;

    void AddUnitData(std::shared_ptr<UnitData> unit);
    /// Still announces the population when the record was not in the roster.
    void RemoveUnitData(const std::shared_ptr<UnitData>& unit);

    /// Moves the dwellers of the merged rooms into the new one, by ascending id, numbering their slots from 0.
    void OnRoomLink(const RoomData& linkedRoom, const std::vector<std::shared_ptr<RoomData>>& oldRooms);
    void OnRoomLink(const std::shared_ptr<RoomData>& merged,
                    const std::vector<std::shared_ptr<RoomData>>& old) override;
    /// What the room's dwellers yield of the resource in an hour, together.
    std::int64_t GetProductionPerHour(const RoomData& room, ResourceType resource) const override;

    /// Reports a pregnancy that the living room has just begun and asks whether the child is ready.
    void UnitPregnant(UnitData& unit);
    /// The birth: the mother rests, the child joins the roster, the server hears of it and is asked when the child
    /// may grow up. Nothing happens without a child.
    void UnitGiveBirth(UnitData& mother, std::shared_ptr<UnitData> child, std::int64_t birthTime);
    void UnitGrowUp(UnitData& unit);

    /// Dwellers that just received a reward bubble; no replay.
    Engine::Observable<std::shared_ptr<UnitData>> NewUnitBubbleObservable() const { return unitBubble; }

    void OnQueryUnitReadyToGiveBirth(const QueryUnitReadyToGiveBirth::response& answer);
    void OnQueryUnitReadyToGrowUp(const QueryUnitReadyToGrowUp::response& answer);
    void OnUnitBubbleUp(const UnitBubbleUp::request& push);

private:
    void Initialize(Engine::CompositeDisposable& subscriptions) override;
    /// Empty before the first load.
    const Units& Roster() const;
    void AskReadyToGiveBirth(std::int64_t unitId);
    void AskReadyToGrowUp(std::int64_t unitId);
    void AnnouncePopulation();

    GameDataLoader& gameData;
    ServerConfigManager& config;
    IGameService& gameService;
    GameBootstrap& bootstrap;
    Publisher& bus;
    GameTime& gameTime;

    std::unique_ptr<Engine::CompositeDisposable> _disposables;
    Engine::Subject<std::shared_ptr<UnitData>> unitBubble;
    Engine::ReplayLastSubject<std::int32_t> unitCountChanged{0};
};

}  // namespace Vorn
