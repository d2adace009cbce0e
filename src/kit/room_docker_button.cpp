/*
 * Turns a tap on an action bar button into a dialog about the selected room or, for a speed-up,
 * into finishing at once. OnRoomViewSelected has to come before Show, since the room speed-up
 * button reads its price and subscribes to the room's upgrade there. A tap runs the public
 * ShowDialog, which picks a dialog by operation and room type, hands it the room and passes it to
 * the protected ShowDialog, the step that speed-up buttons override. Their price in _needDiamonds
 * is shared by the label, the confirmation and the check of the stock.
 */
#include "kit/room_docker_button.h"

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/shared_widgets.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_catalogue.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "kit/diamond_confirm_dialog.h"
#include "kit/room_dialog_base.h"
#include "kit/room_view.h"
#include "records/room_data.h"

namespace Vorn {

namespace {

/// The dialog each operation opens; information depends on the room's type.
std::string_view OperationDialog(RoomOperation operation) {
    switch (operation) {
        case RoomOperation::UpgradeLevel: return "RoomUpgradeDialog";
        case RoomOperation::CanleOperation: return "RoomCancelDialog";
        case RoomOperation::MakeSpeedUp:
        case RoomOperation::TrainSpeedUp1:
        // SpeedUpDockerButton casts what it gets to this dialog's class, so a speed-up operation
        // mapped to another dialog would do nothing when tapped at a price.
        case RoomOperation::TrainSpeedUp2: return DiamondConfirmDialog::DialogName;
        case RoomOperation::Craft: return "EquipmentWorkshopRoomDialog";
        case RoomOperation::Clan: return "ClanDialog";
        case RoomOperation::ResourceRequest: return "RequestResourceDialog";
        case RoomOperation::ClanLoot: return "ClanLootDialog";
        // An empty name means the operation has no dialog. CheckInfo does not get this far,
        // because GetRoomDialogBase handles it first.
        default: return {};
    }
}

std::string_view InfoDialog(RoomType type) {
    switch (type) {
        case RoomType::ThroneRoom: return "ThroneInfoDialog";
        case RoomType::Barracks: return "BarracksInfoDialog";
        case RoomType::GoldProduction:
        case RoomType::FoodProduction:
        case RoomType::ElixirProduction:
        case RoomType::LumberProduction:
        case RoomType::IronProduction: return "ProductionInfoDialog";
        case RoomType::StrengthTraining:
        case RoomType::AgilityTraining:
        case RoomType::IntelligenceTraining:
        case RoomType::SpiritTraining:
        case RoomType::VitalityTraining: return "TrainingInfoDialog";
        case RoomType::LivingRoom: return "LiveRoomInfoDialog";
        case RoomType::EquipmentWorkshop: return "EquipMakeRoomInfoDialog";
        default: return "RoomInfoDialog";
    }
}

}  // namespace

void RoomDialogPair::Bind(Engine::Fields& fields) {
    fields.Add("roomType", [this](const Engine::FieldInput& in) {
        const RoomCatalogue catalogue;
        for (const RoomDef& def : catalogue.Entries()) {
            // The match is exact, so "GoldProduction" is found and "goldproduction" is not. Only
            // types with a catalogue entry are accepted.
            if (ToString(def.type) == in.Text()) {
                roomType = def.type;
                return;
            }
        }
        in.Fail(fmt::format("\"{}\" is not a room type", in.Text()));
    });
    fields.Value("dialog", dialog);
}

void RoomDockerButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("hideWhileUpgrading", _hideWhileUpgrading);
    fields.Choice("operation", _roomOperation,
                  {
                      {"None", RoomOperation::None},
                      {"CheckInfo", RoomOperation::CheckInfo},
                      {"UpgradeLevel", RoomOperation::UpgradeLevel},
                      {"CanleOperation", RoomOperation::CanleOperation},
                      {"MakeSpeedUp", RoomOperation::MakeSpeedUp},
                      {"Craft", RoomOperation::Craft},
                      {"TrainSpeedUp1", RoomOperation::TrainSpeedUp1},
                      {"TrainSpeedUp2", RoomOperation::TrainSpeedUp2},
                      {"Clan", RoomOperation::Clan},
                      {"ResourceRequest", RoomOperation::ResourceRequest},
                      {"ClanLoot", RoomOperation::ClanLoot},
                  });
    fields.Items("replace", _roomDialogs);
}

void RoomDockerButton::OnCreate() {
    // A later pair for the same type replaces an earlier one.
    for (const auto& pair : _roomDialogs) _roomDialogDict[pair.roomType] = pair.dialog;
    // An object without a Button gets a click action of its own, so a tap reaches the same
    // ShowDialog in both layouts.
    if (auto* button = GetComponent<Engine::Button>()) {
        button->OnClick().Add([this] { ShowDialog(); });
    } else {
        Object().AddComponent<ClickAction>().onClick = [this] { ShowDialog(); };
    }
}

void RoomDockerButton::OnRoomViewSelected(RoomView& roomView) { _roomView = Engine::Ref<RoomView>(&roomView); }

// Subclasses that override this do not call it, so for them the hideWhileUpgrading field has no
// effect.
bool RoomDockerButton::WillShowOnRoomSelected(RoomView&, bool isUpgrading, bool) {
    return !(isUpgrading && _hideWhileUpgrading);
}

void RoomDockerButton::Show() {
    _shown = true;
    Object().SetActive(true);
}

void RoomDockerButton::Hide() {
    Object().SetActive(false);
    _shown = false;
}

// Both halves are needed: the flag stays set when a parent is switched off, and an object can be
// active in the layout before Show was ever called.
bool RoomDockerButton::IsShowing() const { return _shown && Object().ActiveInHierarchy(); }

void RoomDockerButton::ShowDialog() {
    RoomView* room = CurrentRoom();
    if (!room || !room->RoomData()) return;
    RoomDialogBase* dialog = GetDialog(room->RoomData()->RoomType());
    if (!dialog) return;
    // The dialog reads its room while it is being shown, so the room has to be set first.
    dialog->SetRoomView(room);
    ShowDialog(*dialog);
}

void RoomDockerButton::ShowDialog(RoomDialogBase& dialog) { dialog.Show(); }

RoomDialogBase* RoomDockerButton::GetDialog(RoomType roomType) {
    RoomDialogBase* own = GetRoomDialogBase();
    const auto replaced = _roomDialogDict.find(roomType);
    // An empty dialog name in a pair keeps the usual dialog. A named one is used even when the
    // operation has no dialog of its own.
    if (replaced == _roomDialogDict.end() || replaced->second.empty()) return own;
    RoomDialogBase* replacement = FetchDialog(replaced->second);
    // A replacement that cannot be fetched falls back to the usual dialog.
    return replacement ? replacement : own;
}

RoomDialogBase* RoomDockerButton::GetRoomDialogBase() {
    if (_roomOperation == RoomOperation::CheckInfo) return CheckRoomInfo();
    const std::string_view name = OperationDialog(_roomOperation);
    return name.empty() ? nullptr : FetchDialog(name);
}

RoomDialogBase* RoomDockerButton::CheckRoomInfo() {
    RoomView* room = CurrentRoom();
    if (!room || !room->RoomData()) return nullptr;
    return FetchDialog(InfoDialog(room->RoomData()->RoomType()));
}

RoomDialogBase* RoomDockerButton::FetchDialog(std::string_view name) {
    // A dialog that is not a RoomDialogBase comes back as null, which callers treat like a missing
    // one.
    return dynamic_cast<RoomDialogBase*>(_dialogManager->GetDialog(name));
}

bool RoomUpgradeButton::WillShowOnRoomSelected(RoomView&, bool isUpgrading, bool isMaxLevel) {
    return !isUpgrading && !isMaxLevel;
}

bool RoomCancelButton::WillShowOnRoomSelected(RoomView& roomView, bool isUpgrading, bool) {
    // A room going from level 1 to 2 can be cancelled; one still at level 0 cannot.
    return isUpgrading && roomView.RoomData() && roomView.RoomData()->Level() > 0;
}

void SpeedUpDockerButton::ShowDialog(RoomDialogBase& dialog) {
    // A free speed-up skips the question; the dialog passed in was fetched for nothing and stays
    // closed.
    if (_needDiamonds <= 0) {
        ConfirmSpeedup();
        return;
    }
    // A replacement dialog of another class cannot ask for a price, so the tap then ends here.
    auto* confirm = dynamic_cast<DiamondConfirmDialog*>(&dialog);
    if (!confirm) return;
    // The confirmation may outlive the bar's button: the scene ends both, in either order.
    confirm->SetInfo(_spendType, _needDiamonds,
                     [self = Engine::Ref<SpeedUpDockerButton>(this)] { return !self || self->ConfirmSpeedup(); });
    confirm->Show();
}

bool SpeedUpDockerButton::ConfirmSpeedup() {
    if (!HasSpeedUp()) return true;
    // The price is read at the moment of confirming, not when the question was opened: if it has
    // fallen from 12 to 10 since, 10 diamonds are enough.
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, _needDiamonds)) {
        if (_notification) _notification->MessageKey("not_enough_diamond");
        return false;
    }
    // SpeedUp is given no price; this method only makes sure the stock covers it.
    SpeedUp();
    return true;
}

std::string SpeedUpDockerButton::PriceText() const {
    if (_needDiamonds > 0) return std::to_string(_needDiamonds);
    return _localization ? _localization->Get("free").value_or("free") : "free";
}

void RoomSpeedUpButton::Bind(Engine::Fields& fields) {
    RoomDockerButton::Bind(fields);
    fields.Link("diamondNumber", diamondNumber);
    fields.Link("diamondIcon", diamondIcon);
}

bool RoomSpeedUpButton::WillShowOnRoomSelected(RoomView&, bool isUpgrading, bool) { return isUpgrading; }

void RoomSpeedUpButton::Show() {
    // The price is written once directly, so the label is right before the observable reports its
    // first change.
    RoomDockerButton::Show();
    UpdateDiamond();
    RegisterUpgradeListener();
}

void RoomSpeedUpButton::Hide() {
    RoomDockerButton::Hide();
    // A hidden button need not follow the upgrade; Show subscribes again for whichever room is
    // then current.
    DeregisterUpgradeListener();
}

// The subscription's callback holds a bare pointer to this button, so it has to end before the
// button does.
void RoomSpeedUpButton::OnDestroy() { DeregisterUpgradeListener(); }

void RoomSpeedUpButton::UpdateDiamond() {
    RoomView* room = CurrentRoom();
    // With the room gone, the last price and label stay as they were.
    if (!room || !room->RoomData()) return;
    _needDiamonds = _roomManager->GetRoomSpeedUpDiamonds(room->RoomData()->RoomId());
    diamondIcon->SetActive(_needDiamonds > 0);
    diamondNumber->SetText(PriceText());
}

void RoomSpeedUpButton::RegisterUpgradeListener() {
    // Dropping the earlier subscription first keeps it at one when Show runs twice, or runs for
    // another room without a Hide between.
    DeregisterUpgradeListener();
    RoomView* room = CurrentRoom();
    if (!room || !room->RoomData()) return;
    // The subscription is tied to this room's id, so selecting another room does not move it until
    // Show runs again.
    _roomUpgradeListener =
        _roomManager->GetUpgradingObservable(room->RoomData()->RoomId()).Subscribe([this](auto) { UpdateDiamond(); });
}

void RoomSpeedUpButton::DeregisterUpgradeListener() { _roomUpgradeListener.Dispose(); }

// A confirmation left open over a room whose view is gone has nothing left to pay for.
bool RoomSpeedUpButton::HasSpeedUp() const {
    const RoomView* room = CurrentRoom();
    return room && room->RoomData();
}

// The room and its record are followed unchecked, which relies on ConfirmSpeedup having asked
// HasSpeedUp just before.
void RoomSpeedUpButton::SpeedUp() { _roomManager->SpeedUpUpgrade(CurrentRoom()->RoomData()->RoomId()); }

}  // namespace Vorn
