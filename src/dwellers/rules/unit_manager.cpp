/*
 * Works on the loaded game state's own records, which it looks up again at each call, so there is
 * no second roster to keep in step. Once the bootstrap is ready, Init queries the server about
 * births and children and numbers the work slots. The answers come back through the OnQuery
 * handlers, which look the dweller up by id, store the result on its record and publish an event
 * when there is something to act on. Awaited answers sit in _disposables, apart from the
 * subscriptions made in Initialize. The population is announced by Init, AddUnitData and
 * RemoveUnitData.
 */
#include "dwellers/rules/unit_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "battle/dweller_battle_values.h"
#include "dwellers/rules/dweller_rules.h"
#include "engine/core/numbers.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_bubble.h"
#include "records/unit_data.h"

namespace Vorn {

// Keeps references to all six services, so they must outlive the manager. No work starts here;
// that waits for Initialize.
UnitManager::UnitManager(GameDataLoader& gameData, ServerConfigManager& config, IGameService& gameService,
                         GameBootstrap& bootstrap, Publisher& bus, GameTime& gameTime)
    : gameData(gameData),
      config(config),
      gameService(gameService),
      bootstrap(bootstrap),
      bus(bus),
      gameTime(gameTime),
      _disposables(std::make_unique<Engine::CompositeDisposable>()) {}

void UnitManager::Initialize(Engine::CompositeDisposable& subscriptions) {
    subscriptions.Add(bootstrap.WhenReady([this] { Init(); }));
    subscriptions.Add(gameService.OnServerRequest<UnitBubbleUp::request>().Subscribe(
        [this](const std::shared_ptr<UnitBubbleUp::request>& push) {
            if (push) OnUnitBubbleUp(*push);
        }));
}

// The callbacks of awaited queries capture this, so they are dropped together with the base
// class's subscriptions.
void UnitManager::Dispose() {
    InitializableDisposableObject::Dispose();
    _disposables->Dispose();
}

void UnitManager::Reset() {
    _disposables->Dispose();
    // Queries asked after a reset need a holder that has not been disposed.
    _disposables = std::make_unique<Engine::CompositeDisposable>();
}

const Units& UnitManager::Roster() const {
    // The static empty list gives the returned reference something lasting to refer to while no
    // game data is loaded.
    static const Units none;
    const auto& data = gameData.Data();
    return data ? data->unitData() : none;
}

const std::vector<std::shared_ptr<RoomData>>& UnitManager::GetAllRooms() const {
    static const std::vector<std::shared_ptr<RoomData>> none;
    const auto& data = gameData.Data();
    return data ? data->roomData() : none;
}

void UnitManager::Init() {
    InitUnitData(Roster());
    AnnouncePopulation();
}

// The questions go through the list handed in, while the slots are numbered from the live roster,
// room by room. Dwellers whose workRoomId matches no listed room keep the slot they had.
void UnitManager::InitUnitData(const Units& units) {
    for (const auto& unit : units) {
        if (!unit) continue;
        // A child that is already known needs no second question; its presence is the sign that
        // the server has answered.
        if (unit->IsPregnant() && !unit->PregnantBaby) AskReadyToGiveBirth(unit->id());
        if (unit->HasIsChild() && unit->isChild() && !unit->ReadyToGrowUp) AskReadyToGrowUp(unit->id());
    }
    for (const auto& room : GetAllRooms()) {
        if (!room) continue;
        const auto dwellers = GetUnitDataInRoom(room->RoomId());
        if (!dwellers) continue;
        std::int32_t slot = 0;
        for (const auto& unit : *dwellers) unit->workRoomSlot = slot++;
    }
}

std::shared_ptr<UnitData> UnitManager::GetUnitData(std::int64_t id) const {
    for (const auto& unit : Roster()) {
        if (unit && unit->id() == id) return unit;
    }
    return nullptr;
}

std::shared_ptr<Units> UnitManager::GetUnitDataInRoom(std::int64_t roomId, std::shared_ptr<Units> list) const {
    // Returns before the clear, so a caller's list keeps its old contents for such an id.
    if (roomId <= 0) return list;
    if (list) list->clear();
    for (const auto& unit : Roster()) {
        if (!unit || unit->workRoomId() != roomId) continue;
        // The list is made at the first match, which is why an empty room answers null when no
        // list was given.
        if (!list) list = std::make_shared<Units>();
        list->push_back(unit);
    }
    return list;
}

// Counts by itself because GetUnitDataInRoom does not search for ids of 0 or below.
std::int32_t UnitManager::GetUnitCountInRoom(std::int64_t roomId) const {
    const auto& roster = Roster();
    return static_cast<std::int32_t>(
        std::count_if(roster.begin(), roster.end(), [&](const auto& u) { return u && u->workRoomId() == roomId; }));
}

Units UnitManager::GetAllUnits() const { return Roster(); }

void UnitManager::GetBarracksUnits(Units& list) const {
    list.clear();
    const auto& rooms = GetAllRooms();
    const auto barracks = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) { return r && r->IsBarracks(); });
    if (barracks == rooms.end()) return;
    // A barracks with nobody in it answers null, and the list stays empty from the clear above.
    if (const auto dwellers = GetUnitDataInRoom((*barracks)->RoomId())) list = *dwellers;
}

std::int32_t UnitManager::GetUnitCount() const {
    const auto& roster = Roster();
    return static_cast<std::int32_t>(
        std::count_if(roster.begin(), roster.end(), [](const auto& u) { return u && !u->outside(); }));
}

std::shared_ptr<UnitData> UnitManager::GetFather(const UnitData& mother) const {
    const auto& husband = mother.husband();
    if (!husband) return nullptr;
    // The husband carried by the mother may be a different object from the roster's record with
    // the same id, so the live one is preferred.
    const auto live = GetUnitData(husband->id());
    return live ? live : husband;
}

void UnitManager::AddUnitData(std::shared_ptr<UnitData> unit) {
    if (const auto& data = gameData.Data()) data->mutable_unitData().push_back(std::move(unit));
    AnnouncePopulation();
}

void UnitManager::RemoveUnitData(const std::shared_ptr<UnitData>& unit) {
    if (const auto& data = gameData.Data()) {
        auto& roster = data->mutable_unitData();
        // Compares pointers, not ids: another record object with the same id removes nothing.
        const auto at = std::find(roster.begin(), roster.end(), unit);
        if (at != roster.end()) roster.erase(at);
    }
    AnnouncePopulation();
}

void UnitManager::OnRoomLink(const RoomData& linkedRoom, const std::vector<std::shared_ptr<RoomData>>& oldRooms) {
    // Everyone is gathered before anyone moves. If rooms 5 and 7 merge into 7 and dwellers moved
    // during the search, those from 5 would be found again in 7 and listed twice.
    Units moving;
    for (const auto& room : oldRooms) {
        if (!room) continue;
        if (const auto dwellers = GetUnitDataInRoom(room->RoomId())) {
            moving.insert(moving.end(), dwellers->begin(), dwellers->end());
        }
    }
    // Dwellers 12 from one room and 4 and 9 from another become 4, 9, 12 and take slots 0, 1, 2.
    Engine::StableSortBy(moving, [](const auto& unit) { return unit->id(); });
    std::int32_t slot = 0;
    for (const auto& unit : moving) {
        unit->set_workRoomId(linkedRoom.RoomId());
        unit->workRoomSlot = slot++;
    }
}

void UnitManager::OnRoomLink(const std::shared_ptr<RoomData>& merged,
                             const std::vector<std::shared_ptr<RoomData>>& old) {
    if (merged) OnRoomLink(*merged, old);
}

std::int64_t UnitManager::GetProductionPerHour(const RoomData& room, ResourceType resource) const {
    std::int64_t total = 0;
    if (const auto dwellers = GetUnitDataInRoom(room.RoomId())) {
        for (const auto& unit : *dwellers) total += DwellerValues::GetProductionValue(*unit, resource);
    }
    return total;
}

void UnitManager::UnitPregnant(UnitData& unit) {
    // The pregnancy is reported before the question about its child is sent.
    gameService.UnitPregnant(unit.id());
    AskReadyToGiveBirth(unit.id());
}

void UnitManager::UnitGiveBirth(UnitData& mother, std::shared_ptr<UnitData> child, std::int64_t birthTime) {
    // Without the announced child there is nobody to add; the mother stays pregnant until the server names it.
    if (!child) return;
    mother.SetIsPregnant(false);
    // The child parameter holds its own share of the record, so clearing this field cannot destroy
    // the baby even if the caller passed this very pointer.
    mother.PregnantBaby = nullptr;
    mother.set_loverUnitId(0);
    mother.set_husband(nullptr);
    mother.set_tiredOfLoveEndTime(birthTime + config.TiredOfLoveDuration());
    // Read before the move below, which leaves child null.
    const std::int64_t childId = child->id();
    // The child must be in the roster before the growing-up question is answered, because the
    // handler finds it by id.
    AddUnitData(std::move(child));
    gameService.UnitGiveBirth(mother, birthTime);
    AskReadyToGrowUp(childId);
}

void UnitManager::UnitGrowUp(UnitData& unit) {
    unit.ReadyToGrowUp = false;
    gameService.UnitGrownUp(gameTime.Time(), unit);
}

void UnitManager::AskReadyToGiveBirth(std::int64_t unitId) {
    // Held in _disposables so that Reset can cancel the answer before it reaches a newly loaded
    // roster.
    _disposables->Add(gameService.QueryUnitReadyToGiveBirth(unitId).Subscribe(
        [this](const std::shared_ptr<QueryUnitReadyToGiveBirth::response>& answer) {
            if (answer) OnQueryUnitReadyToGiveBirth(*answer);
        }));
}

void UnitManager::AskReadyToGrowUp(std::int64_t unitId) {
    _disposables->Add(gameService.QueryUnitReadyToGrowUp(unitId).Subscribe(
        [this](const std::shared_ptr<QueryUnitReadyToGrowUp::response>& answer) {
            if (answer) OnQueryUnitReadyToGrowUp(*answer);
        }));
}

void UnitManager::OnQueryUnitReadyToGiveBirth(const QueryUnitReadyToGiveBirth::response& answer) {
    const auto mother = GetUnitData(answer.motherId());
    // The dweller may have left the roster while the question was under way.
    if (!mother) return;
    // An answer without a child clears the field and publishes nothing.
    mother->PregnantBaby = answer.child();
    if (mother->PregnantBaby) bus.Publish(UnitReadyToGiveBirthEvent{mother->id()});
}

void UnitManager::OnQueryUnitReadyToGrowUp(const QueryUnitReadyToGrowUp::response& answer) {
    const auto child = GetUnitData(answer.unitId());
    if (!child) return;
    child->ReadyToGrowUp = answer.ready();
    if (child->ReadyToGrowUp) bus.Publish(UnitReadyToGrowUpEvent{child->id()});
}

void UnitManager::OnUnitBubbleUp(const UnitBubbleUp::request& push) {
    if (!push.HasUnitId() || !push.HasBubble()) return;
    const auto unit = GetUnitData(push.unitId());
    if (!unit) return;
    // Set before the notification, so subscribers read the new bubble from the record.
    unit->set_bubble(push.bubble());
    unitBubble.OnNext(unit);
}

void UnitManager::AnnouncePopulation() { unitCountChanged.OnNext(GetUnitCount()); }

}  // namespace Vorn
