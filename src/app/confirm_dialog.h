#pragma once
/// The two-button questions: the plain confirmation, the notice that start-up and the connection show (it cannot be
/// dismissed, so a player never loses the only way to reconnect) and the quit confirmation of the back key.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/inject/inject.h"

namespace Vorn::Engine {
class FrameLoop;
class Label;
}  // namespace Vorn::Engine

namespace Vorn {

class BackKeyManager;
class ILocalization;

/// OK and an optional cancel. Each runs its action once, before the dialog begins to hide. The question is its
/// caller's: set it before showing, or the template's own text stays.
class ConfirmDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ConfirmDialog";

    void Bind(Engine::Fields& fields) override;
    void SetOKListener(std::function<void()> action) { okCallback = std::move(action); }
    void SetCancelListener(std::function<void()> action) { cancelCallback = std::move(action); }
    /// The question as a text of the player's language, kept through a language change.
    void SetMessageByKey(std::string key, std::vector<std::string> args = {});
    /// The question exactly as given.
    void SetMessageText(std::string text);

protected:
    void OnCreate() override;
    Engine::Button* OkButton() const { return okButton.Get(); }
    Engine::Button* CancelButton() const { return cancelButton.Get(); }

private:
    void Answer(const std::function<void()>& action);

    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Label> message;
    Engine::InjectOptional<ILocalization> localization;
    std::function<void()> okCallback;
    std::function<void()> cancelCallback;
};

/// Opened and closed by the back key; its OK ends the app.
class QuitConfirmDialog : public ConfirmDialog {
public:
    static constexpr std::string_view DialogName = "QuitConfirmDialog";

protected:
    void OnCreate() override;

private:
    Engine::InjectOptional<Engine::FrameLoop> _loop;
};

/// A message with OK and, when asked, cancel. While it is up the back key does nothing. Callers set it up, then show
/// it directly: `SetConfirmButtonTextByKey`, `SetCancelButtonShow`, `Init`, `Show`. A notice asked for while the
/// previous one is still going away shows as soon as it has gone.
class MessageConfirmDialog : public ConfirmDialog {
public:
    static constexpr std::string_view DialogName = "MessageConfirmDialog";
    static constexpr int BackKeyPriority = -10000;

    void Bind(Engine::Fields& fields) override;

    /// A null message leaves the text shown before; null actions clear them.
    void Init(std::optional<std::string> message, std::function<void()> onConfirm, std::function<void()> onCancel);
    void SetConfirmButtonTextByKey(std::string_view key);
    void SetCancelButtonShow(bool show);

    void Show() override;
    void Hide() override;
    void OnHideComplete() override;

protected:
    void OnDestroy() override;

private:
    bool OnBackClicked() const { return true; }
    Engine::Routine CentreButtonsNextFrame();

    Engine::Ref<Engine::Label> _message;
    Engine::Ref<Engine::Label> _okText;
    Engine::Ref<Engine::Label> _cancelText;
    Engine::InjectOptional<BackKeyManager> _backKeyManager;
    Engine::InjectOptional<ILocalization> _localization;
    bool _showWhenHidden = false;
};

}  // namespace Vorn
