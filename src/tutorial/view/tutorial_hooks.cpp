/*
 * Answers questions from other features out of the tutorial's state and feeds one dialog event
 * back into it. TutorialActions reads the manager's current action, while TutorialHomeGate reads
 * the one the overlay is executing. TutorialDialogWatch listens from Initialize until Dispose.
 */
#include "tutorial/view/tutorial_hooks.h"

#include "app/dialog.h"
#include "app/publisher.h"
#include "engine/scene/game_object.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "tutorial/rules/base_tutorial_action.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

std::optional<TutorialActionType> TutorialActions::CurrentTutorialAction() const {
    const auto& action = _manager.CurrentTutorialAction;
    if (!action) return std::nullopt;
    return action->Type();
}

TutorialHomeGate::TutorialHomeGate(TutorialViewController* overlay) : _overlay(overlay) {}

bool TutorialHomeGate::HasExecutingAction() const {
    const auto* overlay = _overlay.Get();
    // With no overlay nothing is executing, and the gate's other answers then allow what is asked.
    return overlay && overlay->GetCurrentExecutingAction() != nullptr;
}

bool TutorialHomeGate::ActionAllowsDrag() const {
    const auto* overlay = _overlay.Get();
    const auto* action = overlay ? overlay->GetCurrentExecutingAction() : nullptr;
    // An executing action can refuse; without one, dragging is allowed.
    return !action || action->IsAllowDrag();
}

bool TutorialHomeGate::HomeCameraCanMove() const {
    const auto* overlay = _overlay.Get();
    return !overlay || overlay->HomeCameraCanMove();
}

bool TutorialHomeGate::UnitCanMoveToRoom(const RoomView& room) const {
    const auto* overlay = _overlay.Get();
    return !overlay || overlay->UnitCanMoveToRoom(room);
}

void TutorialDialogWatch::Initialize() {
    // The handler captures this, so the subscription is kept in _disposables and ends with
    // Dispose.
    _publisher->Receive<Dialog::HideCompleteEvent>()
        .Subscribe([this](const Dialog::HideCompleteEvent& event) {
            // The triggers wait for the workshop's dialog only; a dialog derived from it counts as it.
            if (dynamic_cast<EquipmentWorkshopRoomDialog*>(event.dialog)) {
                _manager->OnDialogHidden(std::string(EquipmentWorkshopRoomDialog::DialogName));
            }
        })
        .AddTo(_disposables);
}

}  // namespace Vorn
