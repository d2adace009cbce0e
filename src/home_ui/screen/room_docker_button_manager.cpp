/*
 * Fills the action bar with the buttons that suit the selected room and keeps them in step with
 * events. Show builds the button lists once, remembers the room, hides everything, then asks each
 * button of the room's type whether it applies. Upgrade and cancel events later repeat that
 * question, but touch only the buttons whose answer changed, and only while the bar is up for that
 * same room. The clan hall's own rule runs last, on top of the general pass.
 */
#include "home_ui/screen/room_docker_button_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "kit/room_dialog_base.h"
#include "kit/room_docker_button.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "social/rules/clan_manager.h"

namespace Vorn {

namespace {

/// The template's list of buttons for each room type.
constexpr std::pair<std::string_view, RoomType> TypeButtonFields[] = {
    {"_throneButtons", RoomType::ThroneRoom},
    {"_barracksButtons", RoomType::Barracks},
    {"_goldProductionButtons", RoomType::GoldProduction},
    {"_foodProductionButtons", RoomType::FoodProduction},
    {"_ironProductionButtons", RoomType::IronProduction},
    {"_lumberProductionButtons", RoomType::LumberProduction},
    {"_elixirProductionButtons", RoomType::ElixirProduction},
    {"_goldStorageButtons", RoomType::GoldStorage},
    {"_foodStorageButtons", RoomType::FoodStorage},
    {"_ironStorageButtons", RoomType::IronStorage},
    {"_lumberStorageButtons", RoomType::LumberStorage},
    {"_elixirStorageButtons", RoomType::ElixirStorage},
    {"_fighterRoomButtons", RoomType::StrengthTraining},
    {"_mintRoomButtons", RoomType::AgilityTraining},
    {"_intelligenceTrainingButtons", RoomType::IntelligenceTraining},
    {"_spiritTrainingButtons", RoomType::SpiritTraining},
    {"_vitalityTrainingButtons", RoomType::VitalityTraining},
    {"_stairButtons", RoomType::Stair},
    {"_livingRoomButtons", RoomType::LivingRoom},
    {"_clanHallButtons", RoomType::ClanHall},
    {"_equipmentWorkshopButtons", RoomType::EquipmentWorkshop},
    {"_runeWorkshopButtons", RoomType::RuneWorkshop},
};

// Drops null links and repeats while keeping first-seen order, so a button linked twice is asked
// and shown once per pass.
void AddOnce(std::vector<RoomDockerButton*>& buttons, RoomDockerButton* button) {
    if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
}

}  // namespace

void RoomDockerButtonManager::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_roomTitle", _roomTitle);
    fields.Link("_upgradeButton", _upgradeButton);
    fields.Link("_cancelButton", _cancelButton);
    fields.Link("_speedUpButton", _speedUpButton);
    // Indexing creates an entry for each listed type even when no button is linked to it, so
    // InitButtons still gives that type the three shared buttons.
    for (const auto& [name, type] : TypeButtonFields) fields.Links(name, _typeButtons[type]);
}

void RoomDockerButtonManager::OnCreate() {
    Dialog::OnCreate();
    _publisher->Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this](const RoomUpgradeCompleteEvent& event) {
            if (event.room) OnRoomUpgradeComplete(*event.room);
        })
        .AddTo(_disposables);
    // A direct upgrade takes the same path as a completed one, since both can change the buttons
    // and the level in the title.
    _publisher->Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this](const RoomUpgradeDirectlyEvent& event) {
            if (event.room) OnRoomUpgradeComplete(*event.room);
        })
        .AddTo(_disposables);
    _publisher->Receive<RoomUpgradeEvent>()
        .Subscribe([this](const RoomUpgradeEvent& event) {
            if (event.room) OnRoomUpgrade(*event.room);
        })
        .AddTo(_disposables);
    _publisher->Receive<RoomCancelEvent>()
        .Subscribe([this](const RoomCancelEvent& event) {
            if (event.room) OnRoomCancel(*event.room);
        })
        .AddTo(_disposables);
    _publisher->Receive<ClanInfoEvent>()
        .Subscribe([this](const ClanInfoEvent&) { ChangeClanInfo(); })
        .AddTo(_disposables);
}

void RoomDockerButtonManager::OnDestroy() {
    Dialog::OnDestroy();
    // The handlers capture this, so the subscriptions must end with the dialog.
    _disposables.Dispose();
}

void RoomDockerButtonManager::InitButtons() {
    // A filled _allButtons marks the lists as built, so later calls from Show return at once.
    if (!_allButtons.empty()) return;
    for (RoomDockerButton* button : Object().GetComponentsInChildren<RoomDockerButton>(true)) {
        AddOnce(_allButtons, button);
    }
    for (const auto& [type, buttons] : _typeButtons) {
        auto& set = _roomButtonDict[type];
        for (const auto& button : buttons) AddOnce(set, button.Get());
        // The shared buttons follow the type's own. A type with two linked buttons ends up with
        // five entries: its two, then upgrade, cancel and speed-up, if all are linked and
        // distinct.
        AddOnce(set, _upgradeButton.Get());
        AddOnce(set, _cancelButton.Get());
        AddOnce(set, _speedUpButton.Get());
    }
}

// The order matters. The current room is set before ChangeClanInfo reads it, and everything is
// hidden before the show pass, because that pass hides nothing itself. A room without a record, or
// of a type without a list, returns before the dialog opens.
void RoomDockerButtonManager::Show(RoomView& roomView) {
    InitButtons();
    _currentRoomView = Engine::Ref<RoomView>(&roomView);
    UpdateRoomTitle(roomView);
    HideAllButtons();
    const auto& record = roomView.RoomData();
    const auto* buttons = record ? GetRoomButtons(record->RoomType()) : nullptr;
    if (!buttons) return;
    ShowOrHide(*buttons, roomView, false);
    if (record->RoomType() == RoomType::ClanHall) ChangeClanInfo();
    if (!buttons->empty()) Dialog::Show();
}

// The view must have a record, which both callers check first. With onlyChanges false the buttons
// are taken as already hidden and are only shown; with true each answer is compared with
// IsShowing, so a button that is already up is not shown again.
void RoomDockerButtonManager::ShowOrHide(const std::vector<RoomDockerButton*>& buttons, RoomView& roomView,
                                         bool onlyChanges) {
    const RoomData& room = *roomView.RoomData();
    // Both flags are read once, so all buttons in the pass judge the same state.
    const bool isUpgrading = _roomManager->IsRoomUpgrading(room.RoomId());
    const bool isMaxLevel = IsMaxLevel(room);
    for (RoomDockerButton* button : buttons) {
        const bool show = button->WillShowOnRoomSelected(roomView, isUpgrading, isMaxLevel);
        if (!onlyChanges) {
            if (show) ShowButton(*button, roomView);
        } else if (show && !button->IsShowing()) {
            ShowButton(*button, roomView);
        } else if (!show && button->IsShowing()) {
            button->Hide();
        }
    }
}

// A level above the maximum also counts as maxed: with a maximum of 10, level 9 gives false, 10
// and 11 give true. Without a config the answer is false.
bool RoomDockerButtonManager::IsMaxLevel(const RoomData& room) const {
    const auto config = _configManager->GetRoomConfig(room.RoomType());
    return config && room.Level() >= config->MaxLevel();
}

void RoomDockerButtonManager::UpdateRoomTitle(RoomView& roomView) {
    if (!roomView.RoomData()) return;
    _roomTitle->Text().SetComposedText(
        RoomTitle(roomView.NameKey(), static_cast<std::int64_t>(roomView.RoomData()->level())));
}

// Hide goes only to buttons that report themselves as showing, but each one is deactivated, so a
// button that was merely active disappears too. The list is empty until InitButtons has run.
void RoomDockerButtonManager::HideAllButtons() {
    for (RoomDockerButton* button : _allButtons) {
        if (button->IsShowing()) button->Hide();
        button->Object().SetActive(false);
    }
}

// The pointer leads into _roomButtonDict and stays valid, as entries are never removed and a map
// does not move them.
const std::vector<RoomDockerButton*>* RoomDockerButtonManager::GetRoomButtons(RoomType roomType) const {
    const auto found = _roomButtonDict.find(roomType);
    return found == _roomButtonDict.end() ? nullptr : &found->second;
}

void RoomDockerButtonManager::ShowButton(RoomDockerButton& button, RoomView& roomView) {
    // The button receives its room before it appears, so it is never on screen still tied to an
    // earlier one.
    button.OnRoomViewSelected(roomView);
    button.Show();
}

void RoomDockerButtonManager::HideButton(RoomDockerButton& button) { button.Hide(); }

// The event may concern a room other than the selected one, so the ids are compared. A hidden or
// closing bar ignores it, because the next Show chooses the buttons afresh.
void RoomDockerButtonManager::UpdateButtonVisibility(const RoomData& room) {
    if (IsHidden() || IsHiding()) return;
    RoomView* current = CurrentRoomView();
    if (!current || !current->RoomData() || current->RoomData()->RoomId() != room.RoomId()) return;
    const auto* buttons = GetRoomButtons(room.RoomType());
    if (!buttons) return;
    ShowOrHide(*buttons, *current, true);
    // The general pass may just have shown or hidden the second clan button by its own answer, so
    // the clan rule is applied again.
    if (room.RoomType() == RoomType::ClanHall) ChangeClanInfo();
}

void RoomDockerButtonManager::OnRoomUpgradeComplete(const RoomData& room) {
    if (IsHidden() || IsHiding()) return;
    UpdateButtonVisibility(room);
    RoomView* current = CurrentRoomView();
    // The title holds the level, so completion refreshes it, unlike a start or a cancel. The room
    // test is repeated because UpdateButtonVisibility does not report whether it matched.
    if (current && current->RoomData() && current->RoomData()->RoomId() == room.RoomId()) UpdateRoomTitle(*current);
}

void RoomDockerButtonManager::ChangeClanInfo() {
    const auto found = _typeButtons.find(RoomType::ClanHall);
    // The buttons are found by position: index 1 must be active for anything to happen, and index
    // 2 is the one switched. The linked list is used because AddOnce may drop entries from the
    // other one and shift the positions.
    if (found == _typeButtons.end() || found->second.size() < 3) return;
    RoomDockerButton* first = found->second[1].Get();
    RoomDockerButton* second = found->second[2].Get();
    if (!first || !second || !first->Object().ActiveSelf()) return;
    const bool inClan = _clanManager && _clanManager->ClanData() != nullptr;
    // A button that only turned active would open its dialog for the room it was last shown for, or for none.
    RoomView* current = CurrentRoomView();
    if (inClan && current) {
        ShowButton(*second, *current);
    } else if (!inClan && second->IsShowing()) {
        second->Hide();
    }
    second->Object().SetActive(inClan);
}

// The bar may be hidden before any room was ever selected, as when the layout editor closes at once.
void RoomDockerButtonManager::OnHideComplete() {
    RoomView* current = CurrentRoomView();
    if (current && current->RoomData()) {
        if (const auto* buttons = GetRoomButtons(current->RoomData()->RoomType())) {
            for (RoomDockerButton* button : *buttons) {
                if (button->IsShowing()) button->Hide();
            }
        }
    }
    Dialog::OnHideComplete();
}

}  // namespace Vorn
