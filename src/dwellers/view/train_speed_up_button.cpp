/*
 * Shows the training in one slot of the selected room and offers to finish it for diamonds. Show
 * looks up the room and the unit at _roomSlot, UpdateInfo fills the labels, and training events
 * bring the button up or take it down while the room stays selected. _trainingRoom marks that a
 * training room is selected, and _currentUnit is the unit a speed-up would apply to.
 */
#include "dwellers/view/train_speed_up_button.h"

#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/view/training_room_component.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/room_view.h"
#include "records/unit_data.h"

namespace Vorn {

void TrainSpeedUpButton::Bind(Engine::Fields& fields) {
    RoomDockerButton::Bind(fields);
    // The slot comes from the bound fields, so several buttons can each serve a different slot of
    // the same room.
    fields.Value("_roomSlot", _roomSlot);
    fields.Link("_unitName", _unitName);
    fields.Link("_unitLevel", _unitLevel);
    fields.Link("_diamondNumber", _diamondNumber);
    fields.Link("_statIcon", _statIcon);
}

void TrainSpeedUpButton::OnCreate() {
    RoomDockerButton::OnCreate();
    // These subscriptions last from creation to destruction, not just while the button is visible,
    // so the handlers must cope with having no room or unit.
    _publisher->Receive<UnitTrainingStartEvent>()
        .Subscribe([this](const UnitTrainingStartEvent& event) { OnUnitTrainingStart(event.unit); })
        .AddTo(_eventListeners);
    _publisher->Receive<UnitTrainingReadyEvent>()
        .Subscribe([this](const UnitTrainingReadyEvent& event) { HideButtonIfItsCurrentUnit(event.unit); })
        .AddTo(_eventListeners);
    _publisher->Receive<UnitTrainingCompleteEvent>()
        .Subscribe([this](const UnitTrainingCompleteEvent& event) { HideButtonIfItsCurrentUnit(event.unit); })
        .AddTo(_eventListeners);
    _publisher->Receive<UnitTrainingCancelEvent>()
        .Subscribe([this](const UnitTrainingCancelEvent& event) { HideButtonIfItsCurrentUnit(event.unit); })
        .AddTo(_eventListeners);
}

void TrainSpeedUpButton::OnDestroy() { _eventListeners.Dispose(); }

bool TrainSpeedUpButton::WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool) {
    // The room's behaviour decides, not its record: a room that is upgrading or whose behaviour is
    // not a TrainingRoomComponent gets no button.
    return !isUpgrading && dynamic_cast<TrainingRoomComponent*>(roomView.Behaviour()) != nullptr;
}

void TrainSpeedUpButton::Show() {
    // The base shows the button first; it is hidden again below when the slot holds no training
    // unit, or by UpdateInfo when the point is already ready.
    RoomDockerButton::Show();
    RoomView* room = CurrentRoom();
    _trainingRoom = room ? dynamic_cast<TrainingRoomComponent*>(room->Behaviour()) : nullptr;
    _currentUnit = _trainingRoom ? _trainingRoom->GetTrainingUnitAtSlot(_roomSlot) : nullptr;
    if (_currentUnit) {
        UpdateInfo(*_currentUnit);
    } else {
        HideSelf();
    }
}

void TrainSpeedUpButton::Hide() {
    RoomDockerButton::Hide();
    // With the room forgotten, a training that starts after this no longer brings the button back.
    _trainingRoom = nullptr;
    _currentUnit = nullptr;
}

// Hides the button but keeps _trainingRoom, unlike Hide, so that OnUnitTrainingStart can show it
// again when a new training begins in this slot.
void TrainSpeedUpButton::HideSelf() { RoomDockerButton::Hide(); }

void TrainSpeedUpButton::OnUnitTrainingStart(const std::shared_ptr<UnitData>& unit) {
    if (!unit || !_trainingRoom) return;
    const auto atSlot = _trainingRoom->GetTrainingUnitAtSlot(_roomSlot);
    // The event may concern a unit in another slot or another room; only the one now training at
    // this slot is taken, matched by id.
    if (!atSlot || atSlot->id() != unit->id()) return;
    // Shown before the update, because UpdateInfo may hide it again and has to have the last word.
    RoomDockerButton::Show();
    _currentUnit = atSlot;
    UpdateInfo(*atSlot);
}

void TrainSpeedUpButton::UpdateInfo(const UnitData& unit) {
    const auto info = DwellerRules::GetUnitTrainingInfo(unit, _gameTime->Time());
    if (!info.isTraining || info.isReady) {
        HideSelf();
        return;
    }
    _unitName->SetPlainText(unit.name());
    const auto value = DwellerValues::GetBaseStatValue(unit, info.trainingStat);
    // A stat of 7 reads "7 + 1": training adds one point at a time.
    _unitLevel->SetPlainText(std::to_string(value) + " + 1");
    // The price of the time left when the button is shown or a training starts, not every second.
    _needDiamonds = _resourceManager->CalcDiamondEquivalent(nullptr, info.leftTime);
    _diamondNumber->SetPlainText(PriceText());
    _statIcon->SetSprite(_statSettings->GetTrainingIcon(info.trainingStat));
}

void TrainSpeedUpButton::HideButtonIfItsCurrentUnit(const std::shared_ptr<UnitData>& unit) {
    if (!unit || !_currentUnit || unit->id() != _currentUnit->id()) return;
    HideSelf();
    // Clearing the unit makes HasSpeedUp false and ShowDialog do nothing, so a finished or
    // cancelled training can't be paid for from here.
    _currentUnit = nullptr;
}

void TrainSpeedUpButton::ShowDialog(RoomDialogBase& dialog) {
    if (_currentUnit) SpeedUpDockerButton::ShowDialog(dialog);
}

bool TrainSpeedUpButton::HasSpeedUp() const { return _currentUnit && _trainingRoom; }

// Uses the room without a null check and so relies on HasSpeedUp being true.
void TrainSpeedUpButton::SpeedUp() { _trainingRoom->SpeedUpTraining(_currentUnit); }

}  // namespace Vorn
