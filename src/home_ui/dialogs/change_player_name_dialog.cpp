/*
 * Offers the current name for editing and passes the typed text to RenamePlayer, which reports a
 * refusal through a callback; the dialog closes only if none came.
 */
#include "home_ui/dialogs/change_player_name_dialog.h"

#include "app/game_info.h"
#include "app/notification_center.h"
#include "castle/rules/game_manager.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "home_ui/rules/home_screen_rules.h"
#include "home_ui/screen/home_counters.h"

namespace Vorn {

void ChangePlayerNameDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_nameInput", _nameInput);
    fields.Link("_doneButton", _doneButton);
}

void ChangePlayerNameDialog::OnCreate() {
    Dialog::OnCreate();
    // The field accepts 8 characters more than the longest name, so it does not itself enforce the
    // name's length.
    _nameInput->SetCharacterLimit(HomeScreenRules::MaxNameLength + 8);
    _doneButton->OnClick().Clear();
    _doneButton->OnClick().Add([this] { ChangeName(); });
}

void ChangePlayerNameDialog::Show() {
    if (!_gameManager->IsVisit()) Dialog::Show();
    _nameInput->SetText(_gameInfo->UserName.Value());
}

void ChangePlayerNameDialog::ChangeName() {
    // The callback writes to this local by reference, so it must run before RenamePlayer returns;
    // the flag is read straight afterwards.
    bool refused = false;
    RenamePlayer(_nameInput->Text(), *_gameInfo, *_gameService, *_gameData, [this, &refused](std::string_view refusal) {
        refused = true;
        if (auto* toasts = _notification.Get()) toasts->MessageKey(refusal);
    });
    if (!refused) Close();
}

}  // namespace Vorn
