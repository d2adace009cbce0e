#pragma once
/// The base of every window that is not a scene of its own. A dialog is the root component of its template: hidden
/// until shown, drawn on one of five layers, brought in and out by a short fade, and kept for reuse until the scene
/// changes. `DialogManager` makes, registers and finds them; derived dialogs call the base first in every hook.
///
/// Status runs HIDDEN, `Show` to SHOWING, SHOWN, `Hide` to HIDING, HIDDEN. Showing a dialog that is not hidden, or
/// hiding one that is not shown, does nothing.

#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn {

class Dialog;
class Publisher;

/// Taken by a dialog's frame: a tap inside the frame never reaches the dialog's outside-tap handler.
class DialogFrame : public Engine::Component, public Engine::PointerHandler {
public:
    void ClickGround(std::function<void()> action) { action_clickBackGround = std::move(action); }
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    std::function<void()> action_clickBackGround;
};

class Dialog : public Engine::Component, public Engine::PointerHandler {
public:
    /// Higher layers lie above lower ones. System dialogs survive scene changes and are never closed by another.
    enum class DialogType { None = 0, Fixed = 1, Normal = 2, PopUp = 3, Message = 4, System = 5 };
    enum class Status { SHOWING = 0, SHOWN = 1, HIDING = 2, HIDDEN = 3 };
    using DialogCallback = std::function<void(Dialog&)>;

    struct ShowEvent {
        Dialog* dialog;
    };
    struct ShowCompleteEvent {
        Dialog* dialog;
    };
    struct HideEvent {
        Dialog* dialog;
    };
    struct HideCompleteEvent {
        Dialog* dialog;
    };

    void Bind(Engine::Fields& fields) override;

    /// One-time set-up; also run at the start of every `Show`.
    void Init();
    virtual void Show();
    virtual void Hide();
    void Close() { Hide(); }
    void OnShowComplete();
    virtual void OnHideComplete();
    /// Ends at HIDDEN at once, from any status, without the fade.
    void HideImmediately() { OnHideComplete(); }

    void SetClosedCallback(DialogCallback callback) { closeCallback = std::move(callback); }
    void SetShowCompleteCallback(DialogCallback callback) { showCallback = std::move(callback); }

    Status GetStatus() const { return status; }
    bool IsShowing() const { return status == Status::SHOWING; }
    bool IsShown() const { return status == Status::SHOWN; }
    bool IsHiding() const { return status == Status::HIDING; }
    bool IsHidden() const { return status == Status::HIDDEN; }
    bool IsClosed() const { return status == Status::HIDDEN; }
    /// A dialog with a close button may be dismissed by the back key.
    bool DismissOnBackKey() const { return static_cast<bool>(closeButton); }
    DialogType Layer() const { return _dialogType; }

    /// The bus the dialog tells of its showing and hiding; the manager sets it when it registers the dialog on its
    /// layer. From then on each showing also brings the dialog in front of the others of its layer.
    void SetPublisher(Publisher* publisher) {
        _publisher = publisher;
        _onLayer = true;
    }

    /// A tap on the dialog's own area, outside its frame.
    void OnPointerClick(const Engine::PointerEvent& event) override;

protected:
    void OnCreate() override;

    Engine::Button* CloseButton() const { return closeButton.Get(); }

private:
    void Fade(bool in);
    Engine::Routine Transition(bool in);
    /// How much the frame is shrunk so that it fits the screen with a margin: 1 unless the window is too narrow.
    float FitScale() const;
    void ScaleFrame(float grown);
    template <typename Event>
    void Tell(std::string_view notice);

    DialogType _dialogType = DialogType::Normal;
    Engine::Ref<Engine::GameObject> frame;
    Engine::Ref<Engine::Button> closeButton;
    bool dismissOutSide = true;
    /// Seconds of the fade in and out; 0 shows and hides at once.
    float transitionTime = 0.15f;
    Engine::Ref<DialogFrame> dialogFrame;
    Status status = Status::HIDDEN;
    DialogCallback closeCallback;
    DialogCallback showCallback;
    bool inited = false;
    Publisher* _publisher = nullptr;
    bool _onLayer = false;
    Engine::RoutineHandle _transition;
    /// Whether the template's group takes taps; a hiding dialog takes none.
    bool takesTaps = true;
};

}  // namespace Vorn
