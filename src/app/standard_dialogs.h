#pragma once
/// The small dialogs that many features share: a message with a picture, a form, a panel that goes at once, the
/// notice of a slow connection and the loading notice.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"

namespace Vorn::Engine {
class InputField;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

/// A message, a picture and OK.
class MessageDialog : public Dialog {
public:
    using OnButtonClick = std::function<void()>;

    void Bind(Engine::Fields& fields) override;
    void SetOKListener(OnButtonClick callback) { okCallback = std::move(callback); }
    /// With the template's own picture, at its native size.
    void SetMessageText(std::string text) { SetMessageText(std::move(text), defaultMessageSprite, true); }
    void SetMessageText(std::string text, std::string sprite) {
        SetMessageText(std::move(text), std::move(sprite), false);
    }
    void SetMessageText(std::string text, std::string sprite, bool isNativeSize);
    const std::string& Message() const { return message; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Label> messageText;
    Engine::Ref<Engine::UiImage> messageImage;
    std::string defaultMessageSprite;
    std::string message;
    OnButtonClick okCallback;
};

/// A form: on submit the callback gets each field's text by the field's object name, and the dialog closes only
/// when the callback accepts.
class InputDialog : public Dialog {
public:
    using OnSubmit = std::function<bool(const std::map<std::string, std::string>& fields)>;

    void Bind(Engine::Fields& fields) override;
    void SetSubmitCallback(OnSubmit callback) { submitCallback = std::move(callback); }
    void Submit();

protected:
    void OnCreate() override;

private:
    OnSubmit submitCallback;
    Engine::Ref<Engine::Button> submitButton;
    std::vector<Engine::Ref<Engine::InputField>> submitFields;
};

/// Its close button takes it away at once, without the fade.
class PanelDialog : public Dialog {
protected:
    void OnCreate() override;
};

/// Shown while the server is slow to answer; it comes and goes at once, and the heartbeat that shows it keeps the
/// instance. Each `Show` reports the dialog shown again.
class WeakConnectionDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "WeakConnectionDialog";

    void Show() override;
    void Hide() override;
};

/// "Loading..." that pulses while it is up.
class LoadingDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "LoadingDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    bool IsPulsing() const { return _pulse.IsRunning(); }

private:
    Engine::Routine Pulse();

    Engine::Ref<Engine::Label> LoadingText;
    Engine::RoutineHandle _pulse;
};

}  // namespace Vorn
