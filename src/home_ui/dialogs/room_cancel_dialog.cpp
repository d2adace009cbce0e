#include "home_ui/dialogs/room_cancel_dialog.h"

#include "app/dialog_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "records/room_data.h"

namespace Vorn {

void RoomCancelDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("cancelButton", cancelButton);
}

void RoomCancelDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    cancelButton->OnClick().Add([this] { CancelUpgrade(); });
}

// The room may have finished, or its view gone with a merge, while the question was open: then there is nothing
// to cancel, and the question only closes.
void RoomCancelDialog::CancelUpgrade() {
    const auto room = Room();
    if (room && _roomManager->IsRoomUpgrading(room->RoomId())) _roomManager->CancelUpgrade(room->RoomId());
    _dialogManager->HideAllDialog();
}

}  // namespace Vorn
