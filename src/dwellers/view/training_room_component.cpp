/*
 * Joins a training room's rules to the scene. Seconds, bus events and room callbacks go in as
 * calls on _rules, and the rules answer through the display methods here, which create, place,
 * show and hide the views. OnRoomCreate has to run before OnStart, because the clock and the bus
 * are subscribed only when the rules already exist. The _editing flag is shared: while it is set,
 * countdowns and the tip stay hidden although training goes on.
 */
#include "dwellers/view/training_room_component.h"

#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "kit/home_scene_object_indicator.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"
#include "kit/tip_flags.h"
#include "kit/view_templates.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

std::int64_t TrainingRoomComponent::Now() const { return _gameTime->Time(); }

bool TrainingRoomComponent::IsNormalMode() const { return _gameManager->IsNormal(); }

Engine::GameObject& TrainingRoomComponent::MakeView(std::string_view name, Engine::GameObject& parent) const {
    return InstantiateView(*_assets, *_templates, _container, name, parent);
}

// Leaves _rules null when the record or the unit config is missing; this is why the other methods
// test it before use.
void TrainingRoomComponent::OnRoomCreate() {
    const auto& record = RoomData();
    const auto& unitRules = _config->GetUnitConfig();
    if (!record || !unitRules) return;
    // One empty entry per slot, filled by CountDown when first needed. A negative count is clamped
    // to 0, since the cast to size_t would turn -1 into a huge size.
    _trainingCountDown.assign(static_cast<std::size_t>(std::max(0, View().RoomSlotsCount())), nullptr);
    auto& resources = *_resourceManager;
    _rules = std::make_unique<TrainingRoom>(TrainingRoom::Services{*unitRules, resources.Rules(), resources.Stock(),
                                                                   *_unitManager, *_gameService, *_publisher},
                                            record, _config->GetTrainingRoomConfig(record->RoomType()),
                                            static_cast<ITrainingRoomDisplay&>(*this));
    // Comes after the list is sized: ShowCountdown drops a slot past the end, so a countdown asked
    // for during this call would otherwise be lost.
    _rules->OnCreate(Now());
}

void TrainingRoomComponent::OnStart() {
    if (_rules && IsNormalMode()) {
        _gameTime->Watch().Subscribe([this](std::int64_t time) { _rules->Train(time); }).AddTo(_disposables);
        _publisher->Receive<UnitStarUpgradeEvent>()
            .Subscribe([this](const UnitStarUpgradeEvent& event) { _rules->OnUnitStarUpgrade(event.unitId, Now()); })
            .AddTo(_disposables);
        // A point claimed here retires the tip about finished trainings.
        _publisher->Receive<UnitTrainingCompleteEvent>()
            .Subscribe([this](const UnitTrainingCompleteEvent& event) {
                // The bus carries completions from other rooms too, so only a dweller whose work
                // room is this one counts.
                if (_preferences && event.unit && event.unit->workRoomId() == RoomData()->id()) {
                    RetireTip(*_preferences.Get(), SystemTipsType::trainfinish);
                }
            })
            .AddTo(_disposables);
        // These four events are not filtered by room. CheckTip works out its answer from the
        // current state each time, so an event about another room needs no special case.
        _publisher->Receive<UnitEnterRoomEvent>().Subscribe([this] { CheckTip(); }).AddTo(_disposables);
        _publisher->Receive<UnitLeaveRoomEvent>().Subscribe([this] { CheckTip(); }).AddTo(_disposables);
        _publisher->Receive<RoomUpgradeCompleteEvent>().Subscribe([this] { CheckTip(); }).AddTo(_disposables);
        _publisher->Receive<RoomUpgradeDirectlyEvent>().Subscribe([this] { CheckTip(); }).AddTo(_disposables);
        CheckTip();
    }
    if (_homeUIController) {
        _homeUIController->IsEditMode.Subscribe([this](bool editing) { OnEditMode(editing); }).AddTo(_disposables);
    }
}

void TrainingRoomComponent::OnDestroy() {
    // The subscriptions go first, since their callbacks capture this and use _rules without a
    // check; no second or event may reach the rules once they are released.
    _disposables.Dispose();
    if (_rules) _rules->Release();
    // A ready marker may hang on a dweller's object instead of the room's, so it would not go with
    // the room and is destroyed by hand.
    for (auto& [id, indicator] : _trainingReadyDict) {
        if (indicator) indicator->Object().Destroy();
    }
    _trainingReadyDict.clear();
}

// Entering the editor hides every countdown made so far and the tip. Leaving it brings back only
// the countdowns of dwellers who are still training; ready markers are not touched.
void TrainingRoomComponent::OnEditMode(bool editing) {
    _editing = editing;
    if (editing) {
        for (auto& countDown : _trainingCountDown) {
            if (countDown) countDown->Object().SetActive(false);
        }
        if (_trainingTipsIndicator) _trainingTipsIndicator->Object().SetActive(false);
        return;
    }
    if (!IsNormalMode() || !_rules) return;
    for (const auto& unit : GetUnitsInRoom()) {
        const auto slot = unit->workRoomSlot;
        if (slot < 0 || unit->TrainingReady || !_rules->IsUnitTrainable(*unit)) continue;
        // Reads the list directly instead of calling CountDown, so no view is made here. A slot
        // without one gets it at the next ShowCountdown.
        if (static_cast<std::size_t>(slot) < _trainingCountDown.size() && _trainingCountDown[slot]) {
            _trainingCountDown[slot]->Object().SetActive(true);
        }
    }
    CheckTip();
}

void TrainingRoomComponent::CheckTip() {
    if (!_rules || !IsNormalMode()) return;
    const bool show = !_editing && _rules->ShowsTip() && !_roomManager->IsRoomUpgrading(RoomData()->id());
    // The tip is made the first time it has to show; after that the same object is only switched
    // on and off.
    if (show && !_trainingTipsIndicator) {
        auto& tip = MakeView("_trainingTipsIndicator", Object());
        _trainingTipsIndicator = tip.GetComponent<TrainingTipsIndicator>();
        if (_trainingTipsIndicator) _trainingTipsIndicator->RoomId = RoomData()->id();
        tip.Transform().SetLocalPosition(MarkerOffset(-0.01f));
    }
    if (_trainingTipsIndicator) _trainingTipsIndicator->Object().SetActive(show);
}

// Returns the slot's countdown, making it on first use. The caller checks the range first, because
// at() throws for a slot outside the list. A new view starts inactive, so it is not seen before
// ShowCountdown has placed it and set its time.
TrainingCountDown& TrainingRoomComponent::CountDown(std::int32_t slot) {
    auto& entry = _trainingCountDown.at(static_cast<std::size_t>(slot));
    if (!entry) {
        auto& made = MakeView("TrainingCountDown", Object());
        made.SetActive(false);
        entry = made.GetComponent<TrainingCountDown>();
        if (!entry) throw std::runtime_error("the countdown template has no TrainingCountDown");
    }
    return *entry;
}

void TrainingRoomComponent::ShowCountdown(const UnitData& unit, std::int64_t secondsLeft) {
    const auto slot = unit.workRoomSlot;
    // With 4 slots, 0 to 3 pass; -1 and 4 are ignored.
    if (slot < 0 || static_cast<std::size_t>(slot) >= _trainingCountDown.size()) return;
    auto& countDown = CountDown(slot);
    // Without a view of the dweller the countdown keeps the position it already has.
    if (_unitViewManager) {
        if (auto* view = _unitViewManager->GetUnit(unit.id())) {
            countDown.Transform().SetPosition(view->Transform().Position());
        }
    }
    countDown.unitId = unit.id();
    // During editing the time is still updated but the view stays hidden, so it is current when
    // OnEditMode shows it again.
    countDown.Object().SetActive(!_editing);
    countDown.UpdateLeftTime(secondsLeft);
}

void TrainingRoomComponent::HideCountdown(const UnitData& unit) {
    const auto slot = unit.workRoomSlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= _trainingCountDown.size()) return;
    if (auto& countDown = _trainingCountDown[slot]) countDown->Object().SetActive(false);
}

void TrainingRoomComponent::ShowReadyMarker(const std::shared_ptr<UnitData>& unit) {
    // The lookup inserts an empty entry for a new dweller. A repeated call finds the existing
    // marker and only binds it again, so a dweller never has two.
    auto& entry = _trainingReadyDict[unit->id()];
    UnitView* view = _unitViewManager ? _unitViewManager->GetUnit(unit->id()) : nullptr;
    if (!entry) {
        // The marker follows the dweller when there is a view to hang it on, and otherwise sits on
        // the room.
        auto& made = MakeView("TrainingReadyIndicator", view ? view->Object() : Object());
        entry = made.GetComponent<TrainingReadyIndicator>();
        if (!entry) throw std::runtime_error("the ready marker template has no TrainingReadyIndicator");
    }
    entry->SetUnit(unit);
    entry->TrainingRoom = this;
    if (view) view->AddStatusIndicator(*entry);
}

void TrainingRoomComponent::HideReadyMarker(const UnitData& unit) {
    const auto found = _trainingReadyDict.find(unit.id());
    if (found == _trainingReadyDict.end()) return;
    if (auto& indicator = found->second) {
        UnitView* view = _unitViewManager ? _unitViewManager->GetUnit(unit.id()) : nullptr;
        // A marker handed to the dweller's view is taken back through that view; with no view it
        // is destroyed here.
        if (view) {
            view->RemoveStatusIndicator(*indicator);
        } else {
            indicator->Object().Destroy();
        }
    }
    // Erased last, because indicator refers into this entry.
    _trainingReadyDict.erase(found);
}

void TrainingRoomComponent::PlayLevelUp(const UnitData& /*unit*/) {
    // The dweller's work motion plays its own level-up when it hears of the completion on the bus.
}

void TrainingRoomComponent::DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) {
    View().DispatchUnitOnWork(unit);
}

void TrainingRoomComponent::DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) {
    View().DispatchUnitOffWork(unit);
}

// Both hold the record themselves: what a completion announces may make the caller let go of its own.
void TrainingRoomComponent::CompleteTraining(std::shared_ptr<UnitData> unit) {
    if (_rules && unit) _rules->CompleteTraining(unit, Now());
}

// False also when the room has no rules or the unit is null.
bool TrainingRoomComponent::SpeedUpTraining(std::shared_ptr<UnitData> unit) {
    return _rules && unit && _rules->SpeedUpTraining(unit, Now());
}

bool TrainingRoomComponent::IsUnitTrainable(const UnitData& unit) const {
    return _rules && _rules->IsUnitTrainable(unit);
}

// Without rules this and the neighbouring queries answer false, so false alone does not mean that
// the dweller can still train.
bool TrainingRoomComponent::IsTrainingMaxValue(const UnitData& unit) const {
    return _rules && _rules->IsTrainingMaxValue(unit);
}

bool TrainingRoomComponent::IsTrainingRoomMaxValue(const UnitData& unit) const {
    return _rules && _rules->IsTrainingRoomMaxValue(unit);
}

std::shared_ptr<UnitData> TrainingRoomComponent::GetTrainingUnitAtSlot(std::int32_t slot) const {
    return _rules ? _rules->GetTrainingUnitAtSlot(slot) : nullptr;
}

// Null for a slot out of range and for one whose countdown was never made. A countdown that is
// returned may be hidden.
TrainingCountDown* TrainingRoomComponent::CountDownOf(std::int32_t slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _trainingCountDown.size()) return nullptr;
    return _trainingCountDown[slot].Get();
}

TrainingReadyIndicator* TrainingRoomComponent::ReadyIndicatorOf(std::int64_t unitId) const {
    const auto found = _trainingReadyDict.find(unitId);
    return found == _trainingReadyDict.end() ? nullptr : found->second.Get();
}

TrainingTipsIndicator* TrainingRoomComponent::TipsIndicator() const { return _trainingTipsIndicator.Get(); }

bool TrainingRoomComponent::IsUnitWorking(const UnitData& unit) const { return _rules && _rules->IsUnitWorking(unit); }

void TrainingRoomComponent::UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit) {
    if (_rules && IsNormalMode()) _rules->UnitArrivedAtWorkingSlot(unit, Now());
}

// Unlike completion and cancelling below, this is passed on in any mode and needs no time.
void TrainingRoomComponent::OnRoomUpgrade() {
    if (_rules) _rules->OnRoomUpgrade();
}

void TrainingRoomComponent::OnRoomUpgradeComplete() {
    if (_rules && IsNormalMode()) _rules->OnRoomUpgradeComplete(Now());
}

void TrainingRoomComponent::OnRoomCancel() {
    if (_rules && IsNormalMode()) _rules->OnRoomCancel(Now());
}

void TrainingRoomComponent::AfterUnitEnterRoom(const std::shared_ptr<UnitData>& unit) {
    if (_rules && IsNormalMode()) _rules->AfterUnitEnterRoom(unit, Now());
}

// Not limited to normal mode, unlike entering.
void TrainingRoomComponent::BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit) {
    if (_rules) _rules->BeforeUnitLeaveRoom(unit);
}

}  // namespace Vorn
