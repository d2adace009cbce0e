#include "app/confirm_dialog.h"

#include "app/back_key_manager.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Vorn {

void ConfirmDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("okButton", okButton);
    fields.Link("cancelButton", cancelButton);
    fields.OptionalLink("message", message);
}

void ConfirmDialog::SetMessageByKey(std::string key, std::vector<std::string> args) {
    if (!message) return;
    // A label bound to its template's key would put that key back at its first frame and at a language change.
    if (auto* bound = message->Object().GetComponent<LocalizedLabel>()) {
        bound->Text().SetTextByKey(std::move(key), std::move(args));
        return;
    }
    if (auto* texts = localization.Get()) message->SetPlainText(texts->Get(key, args));
}

void ConfirmDialog::SetMessageText(std::string text) {
    if (!message) return;
    if (auto* bound = message->Object().GetComponent<LocalizedLabel>()) {
        bound->SetText(std::move(text));
        return;
    }
    message->SetPlainText(std::move(text));
}

void ConfirmDialog::OnCreate() {
    Dialog::OnCreate();
    okButton->OnClick().Add([this] { Answer(okCallback); });
    cancelButton->OnClick().Add([this] { Answer(cancelCallback); });
}

// Only a dialog that is fully up answers: a second tap while it goes away must not repeat the action.
void ConfirmDialog::Answer(const std::function<void()>& action) {
    if (!IsShown()) return;
    // The action may replace itself (a caller sets the next question's action), so run a copy.
    if (auto run = action) run();
    Hide();
}

void QuitConfirmDialog::OnCreate() {
    ConfirmDialog::OnCreate();
    SetOKListener([this] {
        if (auto* loop = _loop.Get()) loop->Quit();
    });
}

void MessageConfirmDialog::Bind(Engine::Fields& fields) {
    ConfirmDialog::Bind(fields);
    fields.Link("_message", _message);
    fields.Link("_okText", _okText);
    fields.Link("_cancelText", _cancelText);
}

void MessageConfirmDialog::Init(std::optional<std::string> message, std::function<void()> onConfirm,
                                std::function<void()> onCancel) {
    if (message) _message->SetText(std::move(*message));
    SetOKListener(std::move(onConfirm));
    SetCancelListener(std::move(onCancel));
}

void MessageConfirmDialog::SetConfirmButtonTextByKey(std::string_view key) {
    // A label bound to its template's key would put that key back at its first frame and at a language change.
    if (auto* bound = _okText->Object().GetComponent<LocalizedLabel>()) {
        bound->SetTextByKey(std::string(key));
        return;
    }
    if (auto* localization = _localization.Get()) _okText->SetText(localization->Get(key).value_or(std::string(key)));
}

void MessageConfirmDialog::SetCancelButtonShow(bool show) {
    if (auto* cancel = CancelButton()) cancel->Object().SetActive(show);
}

void MessageConfirmDialog::Show() {
    if (IsHiding()) {
        // The previous notice is still going away; this one follows as soon as it has.
        _showWhenHidden = true;
        return;
    }
    ConfirmDialog::Show();
    if (IsHidden()) return;
    if (auto* keys = _backKeyManager.Get())
        keys->AddBackHandler(
            this, [this] { return OnBackClicked(); }, BackKeyPriority);
    StartRoutine(CentreButtonsNextFrame());
}

void MessageConfirmDialog::Hide() {
    _showWhenHidden = false;
    ConfirmDialog::Hide();
}

void MessageConfirmDialog::OnHideComplete() {
    ConfirmDialog::OnHideComplete();
    if (std::exchange(_showWhenHidden, false)) Show();
    // The back key stays blocked exactly while a notice is on screen.
    if (IsHidden()) {
        if (auto* keys = _backKeyManager.Get()) keys->RemoveBackHandler(this);
    }
}

void MessageConfirmDialog::OnDestroy() {
    if (auto* keys = _backKeyManager.Get()) keys->RemoveBackHandler(this);
    ConfirmDialog::OnDestroy();
}

// The cancel button may just have come or gone: the row of buttons centres again once it has been placed.
Engine::Routine MessageConfirmDialog::CentreButtonsNextFrame() {
    co_await Engine::NextFrame();
    auto* button = OkButton();
    if (!button) co_return;
    for (Engine::GameObject* at = &button->Object(); at; at = at->Parent()) {
        if (at->GetComponent<Engine::HorizontalLayout>()) {
            if (auto* rect = at->GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*rect);
            co_return;
        }
    }
}

}  // namespace Vorn
