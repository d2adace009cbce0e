#include "app/standard_dialogs.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

namespace Vorn {

void MessageDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("okButton", okButton);
    fields.Link("messageText", messageText);
    fields.Link("messageImage", messageImage);
    fields.Sprite("defaultMessageSprite", defaultMessageSprite);
}

void MessageDialog::OnCreate() {
    Dialog::OnCreate();
    okButton->OnClick().Add([this] {
        if (!IsShown()) return;
        if (auto run = okCallback) run();
        Hide();
    });
}

void MessageDialog::SetMessageText(std::string text, std::string sprite, bool isNativeSize) {
    message = std::move(text);
    messageText->SetText(message);
    messageImage->SetSprite(std::move(sprite));
    if (isNativeSize) messageImage->SetNativeSize();
}

void InputDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("submitButton", submitButton);
    fields.Links("submitFields", submitFields);
}

void InputDialog::OnCreate() {
    Dialog::OnCreate();
    submitButton->OnClick().Add([this] { Submit(); });
}

void InputDialog::Submit() {
    if (!submitCallback) return;
    std::map<std::string, std::string> entered;
    for (const auto& field : submitFields) {
        if (field) entered[field->Object().Name()] = field->Text();
    }
    if (submitCallback(entered)) Hide();
}

void PanelDialog::OnCreate() {
    Dialog::OnCreate();
    if (auto* close = CloseButton()) close->OnClick().Add([this] { HideImmediately(); });
}

void WeakConnectionDialog::Show() {
    const bool wasHidden = IsHidden();
    Dialog::Show();
    // A dialog that the base showing has already completed is not completed twice.
    if (!wasHidden || IsShowing()) OnShowComplete();
}

void WeakConnectionDialog::Hide() {
    Dialog::Hide();
    if (IsHiding()) OnHideComplete();
}

void LoadingDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("LoadingText", LoadingText);
}

void LoadingDialog::Show() {
    Dialog::Show();
    // One pulse at a time: it ends by itself when the dialog goes out of sight.
    if (!IsHidden() && !_pulse.IsRunning()) _pulse = StartRoutine(Pulse());
}

// Up to one and a half times its size in a second and back, evenly, for as long as the dialog is up.
Engine::Routine LoadingDialog::Pulse() {
    Engine::Transform& text = LoadingText->Object().Transform();
    for (float elapsed = 0;; elapsed += Time().unscaledDelta) {
        const float phase = std::fmod(elapsed, 2.0f);
        const float scale = 1.0f + 0.5f * (phase < 1.0f ? phase : 2.0f - phase);
        text.SetLocalScale(glm::vec3(scale, scale, 1.0f));
        co_await Engine::NextFrame();
    }
}

}  // namespace Vorn
