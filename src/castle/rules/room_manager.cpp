/*
 * Applies player actions and finished timers to the room list in the loaded game data, leaving the
 * tests and sums to RoomRules. An upgrade runs from StartUpgrade, which charges for it and marks
 * the room, through StartTimer to Complete, which raises the level, reports it and calls
 * AfterUpgrade for capacity and merging. Cancelling and speeding up stop the timer and enter the
 * same Complete. OnGameReady has to run first, as it sets the counter that new and merged rooms
 * take their ids from.
 */
#include "castle/rules/room_manager.h"

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_hooks.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/room_new_pos.h"

namespace Vorn {

void RoomManager::Initialize(Engine::CompositeDisposable&) {}

// A timer starts listening one frame after the upgrade, so the views that open on the upgrade hear its first value.
Engine::Observable<std::int64_t> RoomManager::Seconds() const { return _gameTime->Watch().SubscribeOnMainThread(); }

// Hands out the loaded list itself, so edits land in the game data; before a load it reads as an
// empty castle.
Rooms& RoomManager::OwnRooms() const {
    static Rooms none;
    const auto& data = _gameDataLoader->Data();
    return data ? data->mutable_roomData() : none;
}

std::int32_t RoomManager::ThroneLevel() const { return RoomRules::ThroneLevel(OwnRooms()); }

bool RoomManager::CraftsRunning() const {
    const auto& data = _gameDataLoader->Data();
    return data && data->HasEquipmentCraftData() && !data->equipmentCraftData().empty();
}

// Takes the id counter from the data before the loop, because a finished upgrade can merge rooms
// at once and a merge draws a new id.
void RoomManager::OnGameReady() {
    const auto& data = _gameDataLoader->Data();
    if (!data) return;
    timers.Reset();
    TotalBuilders.SetValue(static_cast<std::int32_t>(data->builders()));
    _globalRoomId = data->globalRoomId();
    // A copy, since Complete may merge rooms and so rewrite the real list while this loop runs.
    const Rooms rooms = OwnRooms();
    for (const auto& room : rooms) {
        if (!room || !room->IsUpgrading()) continue;
        // Start 1000, total 600 and a loaded time of 1700 leave -100, so the upgrade is completed
        // here; at 1400 it gets a timer for the rest.
        const std::int64_t remaining = room->upgradeStartTime() + room->upgradeTotalTime() - data->time();
        if (remaining <= 0 || room->upgradeTotalTime() <= 0) {
            Complete(room->RoomId(), false, false);
        } else {
            StartTimer(*room);
        }
    }
    TryLinkAllRooms();
    MaxUnitCount.SetValue(GetMaxUnitsNumber());
}

std::shared_ptr<RoomData> RoomManager::GetRoom(std::int64_t roomId) const {
    return RoomRules::FindRoom(OwnRooms(), roomId);
}

std::shared_ptr<RoomData> RoomManager::GetRoom(RoomType type) const { return RoomRules::FindRoom(OwnRooms(), type); }

// With 4 builders, 3 bought and a maximum of 5, the total becomes 5.
void RoomManager::AddTotalBuilders(std::int64_t count) {
    const auto& data = _gameDataLoader->Data();
    if (!data) return;
    const auto total = std::min<std::int64_t>(data->builders() + count, rules.GetMaxBuilders());
    data->set_builders(total);
    TotalBuilders.SetValue(static_cast<std::int32_t>(total));
}

Engine::Observable<UpgradeTimers::Progress> RoomManager::GetUpgradingObservable(std::int64_t roomId) const {
    return timers.GetUpgradingObservable(roomId);
}

// Zero without a running timer, so the price has to be read before the timer is stopped.
std::int32_t RoomManager::GetRoomSpeedUpDiamonds(std::int64_t roomId) const {
    const auto timing = timers.Timing(roomId);
    if (!timing) return 0;
    return RoomRules::SpeedUpDiamonds(rules, ThroneLevel(), timing->first, timing->second, _gameTime->Time());
}

// The rules charge the stock and write the start time and duration into the room, which StartTimer
// then reads. A direct upgrade already has its new level and gets no timer.
bool RoomManager::StartUpgrade(RoomData& room, bool direct, bool useDiamonds) {
    const RoomRules::UpgradeStart how{useDiamonds, direct, _premium && _premium->IsPremium(), _gameTime->Time()};
    if (!RoomRules::StartUpgrade(rules, _resourceManager->Stock(), room, ThroneLevel(), how)) return false;
    if (!direct) StartTimer(room);
    return true;
}

void RoomManager::StartTimer(const RoomData& room) {
    timers.Start(room.RoomId(), room.upgradeStartTime(), room.upgradeTotalTime(),
                 [this](std::int64_t roomId) { Complete(roomId, false, false); });
}

// Tests only what the charge tests; builders and room counts are for CanBuildRoom to answer. The
// room joins the list at level 0 and reaches level 1 through Complete.
std::shared_ptr<RoomData> RoomManager::CreateNewRoom(RoomType type, GridIndex leftmost) {
    const RoomRules::UpgradeStart how{false, false, _premium && _premium->IsPremium(), _gameTime->Time()};
    // The id is taken only for a room that was paid for, so refused builds leave no gaps.
    const auto room = RoomRules::BuildRoom(rules, _resourceManager->Stock(), OwnRooms(), type, leftmost, _globalRoomId,
                                           ThroneLevel(), how);
    if (!room) return nullptr;
    NextRoomId();
    StartTimer(*room);
    _gameService->RoomBuild(*room);
    _publisher->Publish(RoomBuildEvent{room});
    return room;
}

void RoomManager::UpgradeRoom(const std::shared_ptr<RoomData>& room) {
    if (!room) return;
    const std::int32_t toLevel = room->Level() + 1;
    if (!StartUpgrade(*room, false, false)) return;
    _gameService->RoomUpgrade(*room, toLevel);
    _publisher->Publish(RoomUpgradeEvent{room, toLevel});
}

void RoomManager::UpgradeRoomDirectly(const std::shared_ptr<RoomData>& room) {
    if (!room) return;
    // Read before StartUpgrade, which raises the level of a direct upgrade at once; read
    // afterwards it would be one too high.
    const std::int32_t toLevel = room->Level() + 1;
    if (!StartUpgrade(*room, true, true)) return;
    _gameService->RoomUpgradeDirectly(*room, toLevel);
    _publisher->Publish(RoomUpgradeDirectlyEvent{room, toLevel});
    // This path does not go through Complete, so the follow-up is called here, after the event, as
    // a merge may replace the room.
    AfterUpgrade(room);
}

void RoomManager::CancelUpgrade(std::int64_t roomId) {
    if (timers.Stop(roomId)) Complete(roomId, true, false);
}

void RoomManager::SpeedUpUpgrade(std::int64_t roomId) {
    if (!timers.IsRunning(roomId)) return;
    _resourceManager->Stock().ConsumeResource(ResourceType::Diamond, GetRoomSpeedUpDiamonds(roomId));
    timers.Stop(roomId);
    Complete(roomId, false, true);
}

void RoomManager::Complete(std::int64_t roomId, bool cancel, bool speedUp) {
    const auto room = GetRoom(roomId);
    if (!room) return;
    // Cleared before AfterUpgrade, because PlanLink refuses a room that is still upgrading.
    room->set_upgrading(0);
    if (!cancel) room->set_level(room->level() + 1);
    timers.Stop(roomId);
    if (cancel) {
        _gameService->RoomCancel(*room);
        _publisher->Publish(RoomCancelEvent{room});
        return;
    }
    const std::int64_t now = _gameTime->Time();
    _gameService->RoomUpgradeComplete(*room, speedUp, now);
    _publisher->Publish(RoomUpgradeCompleteEvent{room, speedUp, now});
    AfterUpgrade(room);
}

void RoomManager::AfterUpgrade(const std::shared_ptr<RoomData>& room) {
    if (room->IsThroneRoom() && !rules.GetNewRoomsForThroneRoomLevel(room->Level()).empty()) {
        _publisher->Publish(IsNewRoomsCanBuildEvent{true});
    }
    // The merge below leaves this number valid: two living rooms of capacity 4 house 8, and so
    // does the merged one, as 4 times its link of 1 plus 1.
    MaxUnitCount.SetValue(GetMaxUnitsNumber());
    TryLinkRoom(room);
}

std::int32_t RoomManager::GetRoomCurrentMaxCount(RoomType type) const {
    return RoomRules::GetRoomCurrentMaxCount(rules, type, ThroneLevel());
}

RoomRefusal RoomManager::CanBuildRoom(RoomType type) const {
    return RoomRules::CanBuildRoom(rules, OwnRooms(), type, ThroneLevel(), AvailableBuilders());
}

RoomRefusal RoomManager::CanUpgradeRoom(const RoomData& room) const {
    return RoomRules::CanUpgradeRoom(rules, _resourceManager->Stock(), room, AvailableBuilders(), CraftsRunning());
}

std::optional<std::int32_t> RoomManager::RoomReachedLevelLimit(RoomType type) const {
    return RoomRules::RoomReachedLevelLimit(rules, OwnRooms(), type, ThroneLevel());
}

bool RoomManager::HasResourceProductionRoom(ResourceType resource) const {
    return RoomRules::HasResourceProductionRoom(rules, OwnRooms(), resource);
}

std::string RoomManager::GetUpgradeRestrictMessages(const RoomData& room) const {
    return RoomRules::GetUpgradeRestrictMessages(room, CraftsRunning());
}

// An id is drawn only once a plan exists. After true the given record is no longer in the castle's
// list; the plan keeps the old records alive for the listener, the server call and the event.
bool RoomManager::TryLinkRoom(const std::shared_ptr<RoomData>& room) {
    if (!room) return false;
    const auto plan = RoomRules::PlanLink(catalogue, OwnRooms(), *room);
    if (!plan) return false;
    const auto merged = RoomRules::ApplyLink(OwnRooms(), *plan, NextRoomId());
    if (_linkListener) _linkListener->OnRoomLink(merged, plan->group);
    _gameService->RoomLink(*merged, plan->group);
    _publisher->Publish(RoomLinkEvent{merged, plan->group});
    return true;
}

// Starts over on a fresh copy after each merge, since the list has changed. Of three equal rooms
// in a row, an outer one first joins the middle one, then the pair can take the third. It ends
// because a merge leaves fewer rooms than before.
void RoomManager::TryLinkAllRooms() {
    for (bool merged = true; merged;) {
        merged = false;
        const Rooms rooms = OwnRooms();
        for (const auto& room : rooms) {
            if (TryLinkRoom(room)) {
                merged = true;
                break;
            }
        }
    }
}

void RoomManager::SaveChangedRoomLayout(const std::vector<std::pair<std::shared_ptr<RoomData>, GridIndex>>& moved) {
    std::vector<std::shared_ptr<RoomNewPos>> positions;
    for (const auto& [room, cell] : moved) {
        if (!room) continue;
        if (room->gridIndex()) {
            cell.WriteTo(*room->gridIndex());
        } else {
            room->set_gridIndex(cell.ToRoomPos());
        }
        auto position = std::make_shared<RoomNewPos>();
        position->set_id(room->RoomId());
        position->set_pos(cell.ToRoomPos());
        positions.push_back(std::move(position));
    }
    // Sent before merging, because a merge replaces the moved rooms' ids with a new one.
    _gameService->SaveRoomLayout(std::move(positions));
    TryLinkAllRooms();
}

std::int32_t RoomManager::GetMaxUnitsNumber(const Rooms* rooms) const {
    return RoomRules::GetMaxUnitsNumber(rules, rooms ? *rooms : OwnRooms());
}

}  // namespace Vorn
