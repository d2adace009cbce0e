/*
 * Moves a dweller through training: TrainUnit asks DwellerRules for a plan and writes it to the
 * unit, Train counts down and marks what has run out, and a claim or a paid finish both end in
 * Complete, which raises the stat and tries to start the next point. Progress lives on the unit
 * records. The room itself remembers only, by dweller id, who stands at the work slot and which
 * countdowns and markers it has put up, so that it takes down just those.
 */
#include "dwellers/rules/training_room.h"

#include "app/events.h"
#include "app/publisher.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_rules.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/numbers.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/server_unit_config.h"
#include "records/unit_data.h"

namespace Vorn {

TrainingRoom::TrainingRoom(Services services, std::shared_ptr<RoomData> room,
                           std::shared_ptr<const ServerRoomConfig::TrainingRoom> training,
                           ITrainingRoomDisplay& display)
    : services(services), room(std::move(room)), training(std::move(training)), display(display) {}

Units TrainingRoom::Dwellers() const {
    const auto list = services.units.GetUnitDataInRoom(room->RoomId());
    return list ? *list : Units{};
}

bool TrainingRoom::IsUpgrading() const { return room->IsUpgrading(); }

UnitStat TrainingRoom::Stat() const { return training ? DwellerRules::TrainedStat(*training) : UnitStat{}; }

bool TrainingRoom::IsTrainingMaxValue(const UnitData& unit) const {
    return DwellerRules::IsTrainingMaxValue(services.rules, unit);
}

// Without a training part every dweller counts as being at the room's limit, which makes
// IsUnitTrainable false for all.
bool TrainingRoom::IsTrainingRoomMaxValue(const UnitData& unit) const {
    return !training || DwellerRules::IsTrainingRoomMaxValue(*training, *room, unit);
}

bool TrainingRoom::IsUnitTrainable(const UnitData& unit) const {
    return !IsTrainingMaxValue(unit) && !IsTrainingRoomMaxValue(unit);
}

std::shared_ptr<UnitData> TrainingRoom::GetTrainingUnitAtSlot(std::int32_t slot) const {
    for (const auto& unit : Dwellers()) {
        if (unit->workRoomSlot == slot) return unit;
    }
    return nullptr;
}

bool TrainingRoom::ShowsTip() const { return Dwellers().empty() && !IsUpgrading(); }

// When there is no plan, the unit is left exactly as it was.
bool TrainingRoom::TrainUnit(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    if (!unit || !training) return false;
    const auto plan = DwellerRules::PlanTraining(services.rules, *training, *room, *unit, now);
    if (!plan) return false;
    StartTraining(unit, plan->start, plan->end, plan->stat, now);
    return true;
}

// The times and the stat are written before the countdown and the event, because ShowCountdown
// reads the end time from the unit. If the dweller is not yet at its slot, the countdown waits for
// UnitArrivedAtWorkingSlot.
void TrainingRoom::StartTraining(const std::shared_ptr<UnitData>& unit, std::int64_t start, std::int64_t end,
                                 UnitStat stat, std::int64_t now) {
    unit->set_trainingStartTime(start);
    unit->set_trainingEndTime(end);
    unit->SetTrainingStat(stat);
    ShowCountdown(*unit, now);
    services.bus.Publish(UnitTrainingStartEvent{unit});
}

void TrainingRoom::Train(std::int64_t now) {
    for (const auto& unit : Dwellers()) {
        if (!DwellerRules::IsUnitTraining(*unit)) continue;
        if (now < unit->trainingEndTime()) {
            // Only refreshes a countdown that ShowCountdown has already put up. With an end of
            // 100, second 99 shows 1 and second 100 goes to TrainingTimesUp.
            if (countdowns.contains(unit->id())) display.ShowCountdown(*unit, unit->trainingEndTime() - now);
        } else {
            TrainingTimesUp(unit);
        }
    }
}

void TrainingRoom::TrainingTimesUp(const std::shared_ptr<UnitData>& unit) {
    // Train comes here every second for a finished training, so this stops the repeats. The flag
    // alone is not enough: a dweller may be flagged ready while this room has no marker for it,
    // and then the marker is drawn without a second event.
    if (unit->TrainingReady && readyMarkers.contains(unit->id())) return;
    const bool announced = unit->TrainingReady;
    unit->TrainingReady = true;
    if (countdowns.erase(unit->id())) display.HideCountdown(*unit);
    ShowReady(unit);
    if (!announced) services.bus.Publish(UnitTrainingReadyEvent{unit});
}

void TrainingRoom::CompleteTraining(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    if (unit && DwellerRules::IsUnitTrainingAndReady(*unit, now)) Complete(unit, false, now);
}

bool TrainingRoom::SpeedUpTraining(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    // A training whose time is up cannot be bought, only claimed.
    if (!unit || !DwellerRules::IsUnitTraining(*unit) || unit->trainingEndTime() - now <= 0) return false;
    const std::int32_t throneLevel = RoomRules::ThroneLevel(services.units.GetAllRooms());
    // The price has to be worked out before Complete, which may write the times of the next
    // training to the same unit.
    const std::int32_t diamonds = DwellerRules::TrainingSpeedUpDiamonds(services.castle, throneLevel, *unit, now);
    if (!services.stock.HasEnoughResource(ResourceType::Diamond, diamonds)) return false;
    services.stock.ConsumeResource(ResourceType::Diamond, diamonds);
    Complete(unit, true, now);
    return true;
}

void TrainingRoom::Complete(const std::shared_ptr<UnitData>& unit, bool speedUp, std::int64_t now) {
    // Read first, because Stop resets the unit's training stat.
    const UnitStat stat = unit->TrainingStat();
    const std::int32_t value = Engine::WrapAdd(DwellerValues::GetBaseStatValue(*unit, stat), 1);
    DwellerRules::SetBaseStatValue(*unit, stat, value);
    services.gameService.UnitTrainingComplete(*unit, stat, value, speedUp);
    services.bus.Publish(UnitTrainingCompleteEvent{unit, stat, value, speedUp});
    display.PlayLevelUp(*unit);
    // Must come before TrainUnit: a ready flag left over from this point would keep the next one
    // from being announced.
    Stop(*unit);
    if (!TrainUnit(unit, now)) {
        display.DispatchUnitOffWork(unit);
        // Off work, the dweller no longer counts as standing at its slot, so no countdown appears
        // until it arrives again.
        atWorkingPosition[unit->id()] = false;
    }
}

// The display is told to hide only what this room has shown. The start and end times stay on the
// unit.
void TrainingRoom::Stop(UnitData& unit) {
    if (countdowns.erase(unit.id())) display.HideCountdown(unit);
    if (readyMarkers.erase(unit.id())) display.HideReadyMarker(unit);
    unit.SetTrainingStat(UnitStat::UnknownUnitStat);
    unit.TrainingReady = false;
}

// The event goes out for any dweller passed in, whether or not a training was running.
void TrainingRoom::CancelTraining(const std::shared_ptr<UnitData>& unit) {
    if (!unit) return;
    Stop(*unit);
    services.bus.Publish(UnitTrainingCancelEvent{unit});
}

void TrainingRoom::CancelTrainingInRoom() {
    for (const auto& unit : Dwellers()) CancelTraining(unit);
}

void TrainingRoom::TrainAllUnitsInRoom(std::int64_t now) {
    for (const auto& unit : Dwellers()) TrainUnit(unit, now);
}

// In a room under upgrade nobody starts here; OnRoomUpgradeComplete or OnRoomCancel starts them
// later.
void TrainingRoom::OnCreate(std::int64_t now) {
    if (!IsUpgrading()) TrainAllUnitsInRoom(now);
}

bool TrainingRoom::IsUnitWorking(const UnitData& unit) const { return DwellerRules::IsUnitTraining(unit); }

void TrainingRoom::UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    // Set before anything is shown, since ShowCountdown refuses a dweller that is not marked as
    // standing at its slot.
    atWorkingPosition[unit->id()] = true;
    if (DwellerRules::IsUnitTrainingAndReady(*unit, now)) {
        // Draws the marker only. If the ready flag is not set yet, the next Train sets it and
        // publishes the event.
        ShowReady(unit);
    } else if (IsUnitTrainable(*unit)) {
        ShowCountdown(*unit, now);
    }
}

void TrainingRoom::AfterUnitEnterRoom(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    if (!IsUpgrading()) TrainUnit(unit, now);
}

void TrainingRoom::BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit) {
    CancelTraining(unit);
    atWorkingPosition.erase(unit->id());
    // The agility room's wheel turns only under the dweller of its first slot.
    if (room->RoomType() == RoomType::AgilityTraining && unit->workRoomSlot == 0) {
        services.bus.Publish(GoToEndPointEvent{false});
    }
}

void TrainingRoom::OnUnitStarUpgrade(std::int64_t unitId, std::int64_t now) {
    const auto unit = services.units.GetUnitData(unitId);
    if (!unit || unit->workRoomId() != room->RoomId()) return;
    // A running training is left alone, so a new star does not restart it.
    if (DwellerRules::IsUnitTraining(*unit) || IsUpgrading() || !IsUnitTrainable(*unit)) return;
    display.DispatchUnitOnWork(unit);
    TrainUnit(unit, now);
}

void TrainingRoom::ShowCountdown(const UnitData& unit, std::int64_t now) {
    const auto at = atWorkingPosition.find(unit.id());
    if (unit.workRoomSlot < 0 || at == atWorkingPosition.end() || !at->second) return;
    countdowns.insert(unit.id());
    // The time left stops at zero: an end of 100 seen at 103 shows 0, not -3.
    display.ShowCountdown(unit, std::max<std::int64_t>(0, unit.trainingEndTime() - now));
}

void TrainingRoom::ShowReady(const std::shared_ptr<UnitData>& unit) {
    // The insert succeeds only the first time, so repeated calls draw one marker.
    if (readyMarkers.insert(unit->id()).second) display.ShowReadyMarker(unit);
}

// The stat and times stay on the units, so the trainings themselves are not cancelled. Clearing
// the ready flag also means that the next room to find the training finished publishes the ready
// event again. A second call finds both sets empty and does nothing.
void TrainingRoom::Release() {
    for (const auto id : readyMarkers) {
        if (const auto unit = services.units.GetUnitData(id)) {
            unit->TrainingReady = false;
            display.HideReadyMarker(*unit);
        }
    }
    readyMarkers.clear();
    for (const auto id : countdowns) {
        if (const auto unit = services.units.GetUnitData(id)) display.HideCountdown(*unit);
    }
    countdowns.clear();
}

}  // namespace Vorn
