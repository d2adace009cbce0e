#pragma once
/// The runtime form of one action of a tutorial step: a small state machine that finds what it points at (its guide
/// object), shows the arrow, the speech bubble or the drag hand through the scene's overlay, holds the player's input
/// to that object while it runs, and says when it is complete. The overlay starts the actions of a step one after
/// another, polls each until it is complete and stops it; every frame it lets the started ones' time-outs run.
/// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/reactive/disposable.h"
#include "records/enums.h"
#include "records/tutorial_action.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

/// What an action asks of the overlay of the scene it runs in. The overlay may be destroyed with its scene before
/// the action is: an action then finds none and shows nothing.
class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    /// Every button of the scene's interface and the topmost dialog is denied.
    virtual void DenyAllUiElements() = 0;
    /// Only the buttons on objects of these names are allowed; the list is held, not copied.
    virtual void AllowUiElements(std::shared_ptr<std::vector<std::string>> names) = 0;
    virtual void AllowAllUiElements() = 0;
    /// While input is held, only touches on these castle objects pass.
    virtual void SetAllowedInputObjects(std::vector<Engine::Ref<Engine::GameObject>> objects) = 0;
    /// While input is held, only touches on this castle object or one of its direct children pass.
    virtual void SetAllowedInputRootObject(Engine::GameObject* root) = 0;
    /// Points the arrow at the first active interface element of that name; false when there is none.
    virtual bool FocusUi(const std::string& name, ArrowOrientation orientation, bool shadow, glm::vec2 offset) = 0;
    /// Points the arrow at a castle object.
    virtual void FocusObject(Engine::GameObject* target, ArrowOrientation orientation, bool shadow) = 0;
};

class BaseTutorialAction {
public:
    /// The time-out's tweened value runs from 0 to this over the duration; only its end matters.
    static constexpr float OverTimeEnd = 15.0f;
    /// No time-out is shorter.
    static constexpr float MinDuration = 1.5f;

    virtual ~BaseTutorialAction() = default;

    TutorialActionType Type() const { return static_cast<TutorialActionType>(_action->actionType()); }
    TutorialUIContainerType UIContainerType() const {
        return static_cast<TutorialUIContainerType>(_action->uiContainerType());
    }
    bool IgnoreOverTime() const { return _action->ignoreOverTime(); }
    bool finishStepFlag() const { return _action->finishStepFlag(); }
    std::int32_t GetSkipId() const { return static_cast<std::int32_t>(_action->skipById()); }
    bool IsExecute() const { return _isExecute; }
    /// The overlay that made the action, while it lives.
    const ITutorialView* Overlay() const { return View(); }
    const TutorialAction& Definition() const { return *_action; }
    float Duration() const { return m_duration; }

    /// The definition and the overlay, the input and shadow flags as the factory decides, and the time-out's
    /// length: the definition's, but never under 1.5 s. The factory of the views calls it once.
    void Setup(std::shared_ptr<TutorialAction> definition, ITutorialView* view, Engine::Ref<Engine::Referent> viewLife,
               bool disableInput, bool shadowNeeded);

    /// Subscribes and searches, then the time-out begins.
    void Start();
    /// Ends the subscriptions, removes what the action shows and drops the time-out without running it.
    void Stop();
    /// Lets the time-out run on; the overlay calls it every frame for the started actions.
    void UpdateOverTime(float seconds);
    bool OverTimeRunning() const { return m_overTimeTweener.has_value(); }

    virtual bool IsDisableInputNeeded() const { return _isDisableInputNeeded; }
    virtual bool IsAllowDrag() const { return _isAllowDrag; }
    /// A click that the overlay passes on: the clicked object, possibly none.
    virtual void OnInput(Engine::GameObject*) {}
    virtual bool IsFailed() const { return false; }
    virtual bool IsComplete() const = 0;
    virtual bool IsCanGuide() const = 0;
    virtual void TryFindGuideObject() = 0;

protected:
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual void OverTimeOperation() = 0;

    /// The overlay, or null once it has gone with its scene.
    ITutorialView* View() const { return _tutorialViewLife.Get() ? _tutorialView : nullptr; }

    // The input helpers do nothing unless the action holds input.
    void DisableInput();
    void AllowUiElements(std::shared_ptr<std::vector<std::string>> names);
    void AllowElements(std::vector<Engine::Ref<Engine::GameObject>> objects, bool allowDrag);
    void AllowElement(Engine::GameObject* rootObject, bool allowDrag);
    /// Whether an element of that name was found to point at.
    bool ShowArrowOnUiElement(const std::string& name, ArrowOrientation orientation, glm::vec2 offset = {0, 0});
    void ShowArrowOnSceneElement(Engine::GameObject* object, ArrowOrientation orientation);

    std::shared_ptr<TutorialAction> _action;
    bool _isDisableInputNeeded = false;
    bool _isShadowNeeded = true;
    bool _isAllowDrag = true;
    bool _isExecute = false;
    bool _canGuide = false;
    Engine::CompositeDisposable _disposables;
    float m_duration = MinDuration;
    /// The time-out's value while it runs; none before the start and after it ended or was dropped.
    std::optional<float> m_overTimeTweener;
    float m_overTimeValue = 0;

private:
    ITutorialView* _tutorialView = nullptr;
    Engine::Ref<Engine::Referent> _tutorialViewLife;
};

}  // namespace Vorn
