/*
 * Runs the training room's dialog and its rows, one for each place in the room. ShowRoomInfo fills
 * the head and then InitUnitStatList gives each row a dweller and a state; after that, training
 * events switch a row's state and clock ticks refresh its time, price and progress. Rows only
 * display and pass clicks on through two callbacks, while the dialog checks the state again and
 * calls the TrainingRoomComponent. Rows are found by the unit record they hold, so a row must be
 * initialised before an event can reach it.
 */
#include "dwellers/view/training_info_dialog.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/resource_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/training_room_component.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

std::string Text(const ILocalization& localization, std::string_view key) {
    // A key without a translation is shown as the key itself rather than as an empty label.
    return localization.Get(key).value_or(std::string(key));
}

}  // namespace

// A row.

void UnitTrainingInfoItem::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_playerName", _playerName);
    fields.Link("_unitAvatar", _unitAvatar);
    fields.Link("_unitStatImage", _unitStatImage);
    fields.Link("_statValueText", _statValueText);
    fields.Link("_trainingState", _trainingState);
    fields.Link("_countTimeText", _countTimeText);
    fields.Link("_diamondValueText", _diamondValueText);
    fields.Link("_unitDataObject", _unitDataObject);
    fields.Link("_idleTips", _idleTips);
    fields.Link("_speedUpButton", _speedUpButton);
    fields.Link("_finishButton", _finishButton);
    fields.Link("_progressImage", _progressImage);
    fields.Link("_normalImage", _normalImage);
    fields.Link("_trainingAttribute", _trainingAttribute);
}

void UnitTrainingInfoItem::OnStart() {
    // The listeners are added once and read the callback at the time of the click. The dialog can
    // therefore assign new callbacks each time it refills the rows without a click firing twice.
    _speedUpButton->OnClick().Add([this] {
        if (_clickSpeedButton) _clickSpeedButton(*this);
    });
    _finishButton->OnClick().Add([this] {
        if (_clickFinishButton) _clickFinishButton(*this);
    });
}

// Resets the row completely, so it can be called again on a row in use. A null unit makes it an
// idle place with the drag hint; a unit gives a neutral held row, which ShowTraining, ShowReady or
// ShowAtLimit then turns into its real state.
void UnitTrainingInfoItem::Init(RoomView& roomView, std::shared_ptr<UnitData> unit, UnitStat stat) {
    _roomView = roomView;
    _unitData = std::move(unit);
    _unitStatImage->SetSprite(_statSettings->GetTrainingIcon(stat));
    _unitAvatar->SetUnitData(_unitData);
    const bool held = _unitData != nullptr;
    _normalImage->SetActive(!held);
    _idleTips->Object().SetActive(!held);
    _unitDataObject->SetActive(held);
    _trainingAttribute->SetActive(held);
    // Both buttons start hidden; ShowTraining and ShowReady each bring up one and hide the other.
    _speedUpButton->Object().SetActive(false);
    _finishButton->Object().SetActive(false);
    if (!held) {
        _playerName->SetPlainText(Text(*_localization, "Idle"));
        _idleTips->SetPlainText(Text(*_localization, "Train_DragTips"));
        return;
    }
    _playerName->SetPlainText(_unitData->name());
    // The texts of the row's previous dweller are cleared here, as the time and price are not
    // written again until ShowTime runs.
    _trainingState->SetPlainText("");
    _countTimeText->SetPlainText("");
    _diamondValueText->SetPlainText("");
    _progressImage->SetFillAmount(0.0f);
    SetValue(DwellerValues::GetBaseStatValue(*_unitData, stat), false);
}

void UnitTrainingInfoItem::SetState(std::string_view key) { _trainingState->SetPlainText(Text(*_localization, key)); }

void UnitTrainingInfoItem::SetValue(std::int32_t value, bool plusOne) {
    const std::string number = std::to_string(value);
    // With plusOne a value of 7 is written as 7 followed by a coloured +1. The color tag is why
    // this goes through SetText, while the other labels take plain text.
    _statValueText->SetText(plusOne ? number + "<color=#00FF02FF>+1</color>" : number);
}

// Sets only what is visible and the state text. Time, price and progress stay as they were until
// the next tick calls ShowTime.
void UnitTrainingInfoItem::ShowTraining() {
    _unitDataObject->SetActive(true);
    _idleTips->Object().SetActive(false);
    _speedUpButton->Object().SetActive(true);
    _finishButton->Object().SetActive(false);
    SetState("Train_ing");
}

void UnitTrainingInfoItem::ShowReady(std::int32_t value) {
    _unitDataObject->SetActive(true);
    _idleTips->Object().SetActive(false);
    SetValue(value, true);
    SetState("Train_Finish");
    // A tick no longer updates a row whose time is up, so the countdown is set to zero here.
    _countTimeText->SetPlainText(TimeLocalization(*_localization).Get(0));
    _progressImage->SetFillAmount(0.0f);
    _speedUpButton->Object().SetActive(false);
    _finishButton->Object().SetActive(true);
}

void UnitTrainingInfoItem::ShowAtLimit(std::int32_t value, std::string_view tipKey) {
    _unitDataObject->SetActive(false);
    _idleTips->Object().SetActive(true);
    SetValue(value, false);
    // An empty key keeps whatever hint the label already holds.
    if (!tipKey.empty()) _idleTips->SetPlainText(Text(*_localization, tipKey));
}

void UnitTrainingInfoItem::ShowTime(const std::string& left, std::int32_t diamonds, std::int32_t value,
                                    float progress) {
    _countTimeText->SetPlainText(left);
    _diamondValueText->SetPlainText(std::to_string(diamonds));
    SetValue(value, true);
    _progressImage->SetFillAmount(progress);
}

// The dialog.

void TrainingInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_snapshot", _snapshot);
    fields.Link("_description", _description);
    fields.Link("_trainingAttribute", _trainingAttribute);
    fields.Link("_unitStatImage", _unitStatImage);
    fields.Link("_statValueText", _statValueText);
    fields.Links("_trainingInfoItemList", _trainingInfoItemList);
}

// Null when the dialog has no room view or the room's behaviour is of another kind; each caller
// checks for it.
TrainingRoomComponent* TrainingInfoDialog::TrainingRoom() const {
    RoomView* view = GetRoomView();
    return view ? dynamic_cast<TrainingRoomComponent*>(view->Behaviour()) : nullptr;
}

void TrainingInfoDialog::OnStart() {
    // Ticks are followed only in the normal game mode; in other modes the rows keep their state
    // but show no running countdown.
    if (_gameManager->IsNormal()) {
        _gameTime->Watch().Subscribe([this](std::int64_t time) { CountTime(time); }).AddTo(_eventListeners);
    }
    // The events cover units in every room. RowOf returns null for a unit that has no row here,
    // and the handlers then do nothing.
    _publisher->Receive<UnitTrainingStartEvent>()
        .Subscribe([this](const UnitTrainingStartEvent& event) { OnUnitTraining(*event.unit); })
        .AddTo(_eventListeners);
    _publisher->Receive<UnitTrainingReadyEvent>()
        .Subscribe([this](const UnitTrainingReadyEvent& event) { OnUnitTrainingReady(*event.unit); })
        .AddTo(_eventListeners);
    _publisher->Receive<UnitTrainingCompleteEvent>()
        .Subscribe([this](const UnitTrainingCompleteEvent& event) { OnUnitTrainingComplete(*event.unit); })
        .AddTo(_eventListeners);
}

void TrainingInfoDialog::OnDestroy() { _eventListeners.Dispose(); }

void TrainingInfoDialog::Show() {
    RoomDialogBase::Show();
    ShowRoomInfo();
}

void TrainingInfoDialog::ShowRoomInfo() {
    const auto record = Room();
    if (!record) return;
    const auto& room = *record;
    // The picture and description are shown before the config is looked up, so they appear even
    // when the training part below is left out.
    ShowRoomPicture(_snapshot.Get(), _description.Get());
    const auto training = _config->GetTrainingRoomConfig(room.RoomType());
    if (!training) return;
    // Has to be set before InitUnitStatList, which passes it to every row for the icon and the
    // stat value.
    _unitStat = DwellerRules::TrainedStat(*training);
    const auto maximum = DwellerRules::RoomTrainingMaximum(*training, room);
    // Without a maximum for this room the attribute line and the rows are left untouched.
    if (!maximum) return;
    _trainingAttribute->SetActive(true);
    _unitStatImage->SetSprite(_statSettings->GetTrainingIcon(_unitStat));
    _statValueText->SetPlainText(std::to_string(*maximum));
    InitUnitStatList();
}

void TrainingInfoDialog::InitUnitStatList() {
    RoomView* view = GetRoomView();
    const auto dwellers = _unitManager->GetUnitDataInRoom(view->RoomData()->id());
    // A negative slot count is raised to 0 before the cast; as an unsigned number, -1 would become
    // huge and show every row.
    const auto places = static_cast<std::size_t>(std::max(0, view->RoomSlotsCount()));
    for (std::size_t i = 0; i < _trainingInfoItemList.size(); ++i) {
        auto& row = *_trainingInfoItemList[i];
        // The room shows as many places as it has slots.
        row.Object().SetActive(i < places);
        // Rows follow the order of the dweller list, which may itself be null. With four rows,
        // three slots and two dwellers, the first two rows hold dwellers, the third is idle and
        // the fourth is inactive.
        const auto unit = dwellers && i < dwellers->size() ? (*dwellers)[i] : nullptr;
        // Must come before the switch: the handlers called there find the row through the unit it
        // holds.
        row.Init(*view, unit, _unitStat);
        row._clickSpeedButton = [this](UnitTrainingInfoItem& clicked) { ClickSpeedButton(clicked); };
        row._clickFinishButton = [this](UnitTrainingInfoItem& clicked) { ClickFinishButton(clicked); };
        if (!unit) continue;
        switch (GetUnitTrainState(*unit)) {
            // A dweller who is in the room but not training is displayed as an idle place, so the
            // row is reset without a unit.
            case UnitTrainState::normal: row.Init(*view, nullptr, _unitStat); break;
            case UnitTrainState::training: OnUnitTraining(*unit); break;
            case UnitTrainState::trainend: OnUnitTrainingReady(*unit); break;
            case UnitTrainState::traincomcomplate: OnUnitTrainingComplete(*unit); break;
        }
    }
}

// Answers normal when the room record, its training config or the unit config is absent, so
// nothing can be sped up or finished without the rules.
UnitTrainState TrainingInfoDialog::GetUnitTrainState(const UnitData& unit) const {
    const auto room = Room();
    const auto training = room ? _config->GetTrainingRoomConfig(room->RoomType()) : nullptr;
    const auto& rules = _config->GetUnitConfig();
    if (!training || !rules) return UnitTrainState::normal;
    return DwellerRules::GetUnitTrainState(*rules, *training, *room, unit, _gameTime->Time());
}

std::int32_t TrainingInfoDialog::SpeedUpByDiamondNum(const UnitData& unit) const {
    // With an end time of 1000 and a clock at 940, 60 seconds are priced. From 1000 on the answer
    // is 0, and the resource manager isn't asked.
    const std::int64_t left = unit.trainingEndTime() - _gameTime->Time();
    return left <= 0 ? 0 : _resourceManager->CalcDiamondEquivalent(nullptr, left);
}

UnitTrainingInfoItem* TrainingInfoDialog::RowOf(const UnitData& unit) const {
    for (const auto& row : _trainingInfoItemList) {
        // Compares the address of the record, not its id, so a copy of the same dweller's record
        // finds no row.
        if (row && row->Unit().get() == &unit) return row.Get();
    }
    return nullptr;
}

void TrainingInfoDialog::OnUnitTraining(const UnitData& unit) {
    if (auto* row = RowOf(unit)) row->ShowTraining();
}

void TrainingInfoDialog::OnUnitTrainingReady(const UnitData& unit) {
    auto* row = RowOf(unit);
    // The event alone isn't enough: the record must also have TrainingReady set, or the row keeps
    // its state.
    if (row && unit.TrainingReady) row->ShowReady(DwellerValues::GetBaseStatValue(unit, _unitStat));
}

void TrainingInfoDialog::OnUnitTrainingComplete(const UnitData& unit) {
    auto* row = RowOf(unit);
    auto* room = TrainingRoom();
    // A dweller who can still train here keeps the row as it is; only one who can't is shown at
    // the limit.
    if (!row || !room || room->IsUnitTrainable(unit)) return;
    // The dweller's own maximum is tested before the room's, so it names the reason when both
    // apply. If neither does, the empty key leaves the hint unchanged.
    const std::string_view tip = room->IsTrainingMaxValue(unit)       ? "Train_MaxTips"
                                 : room->IsTrainingRoomMaxValue(unit) ? "Train_RoomMaxTips"
                                                                      : "";
    row->ShowAtLimit(DwellerValues::GetBaseStatValue(unit, _unitStat), tip);
}

void TrainingInfoDialog::CountTime(std::int64_t time) {
    RoomView* view = GetRoomView();
    if (!view) return;
    const TimeLocalization durations(*_texts);
    for (const auto& unit : view->GetUnitsInRoom()) {
        // Skips units that aren't training, have no work slot or whose time is up. With an end
        // time of 500, a tick at 470 shows 30 seconds left, while the tick at 500 leaves the row
        // to the ready handler.
        if (!DwellerRules::IsUnitTraining(*unit) || time >= unit->trainingEndTime() || unit->workRoomSlot < 0) continue;
        auto* row = RowOf(*unit);
        if (!row) continue;
        row->ShowTime(durations.Get(unit->trainingEndTime() - time), SpeedUpByDiamondNum(*unit),
                      DwellerValues::GetBaseStatValue(*unit, _unitStat), DwellerRules::TrainingProgress(*unit, time));
    }
}

void TrainingInfoDialog::ClickSpeedButton(UnitTrainingInfoItem& row) {
    const auto unit = row.Unit();
    // The button may still be visible when the training has just ended, so the state is worked out
    // again from the clock.
    if (!unit || GetUnitTrainState(*unit) != UnitTrainState::training) return;
    const std::int32_t need = SpeedUpByDiamondNum(*unit);
    // The confirmation is asked for only when there is something to pay. At a price of 0, or with
    // no dialog to show, the click goes straight to ConfirmSpeedup.
    auto* confirm = _dialogManager && need > 0 ? _dialogManager->GetDialog<DiamondConfirmDialog>() : nullptr;
    if (!confirm) {
        ConfirmSpeedup(unit);
        return;
    }
    // The confirmation stays open while the diamonds are short, and may outlive this dialog.
    confirm->SetInfo(SpendDiamondType::SpeedUpTrain, need, unit,
                     [self = Engine::Ref<TrainingInfoDialog>(this)](const std::shared_ptr<UnitData>& which) {
                         // The reference is empty once this dialog is gone; the answer is then
                         // true, so the confirmation has nothing to wait for.
                         return !self || self->ConfirmSpeedup(which);
                     });
    confirm->Show();
}

// Answers whether the confirmation is done with. A unit or room that is no longer there also gives
// true, since asking again could not help; only a shortage of diamonds gives false.
bool TrainingInfoDialog::ConfirmSpeedup(const std::shared_ptr<UnitData>& unit) {
    auto* room = TrainingRoom();
    if (!unit || !room) return true;
    // Priced again rather than taken from the click, because time goes on while the confirmation
    // is open and the price follows the time left.
    const std::int32_t need = SpeedUpByDiamondNum(*unit);
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, need)) {
        if (_notification) _notification->MessageKey("not_enough_diamond");
        return false;
    }
    // The row isn't changed here; its state follows from the training events.
    room->SpeedUpTraining(unit);
    return true;
}

void TrainingInfoDialog::ClickFinishButton(UnitTrainingInfoItem& row) {
    const auto unit = row.Unit();
    // Accepts only a training that has ended and not yet been claimed, so a second click after the
    // state has moved on does nothing.
    if (!unit || GetUnitTrainState(*unit) != UnitTrainState::trainend) return;
    if (auto* room = TrainingRoom()) room->CompleteTraining(unit);
}

}  // namespace Vorn
