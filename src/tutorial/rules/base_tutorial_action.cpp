/*
 * Shared base of the tutorial's actions: a timer with a minimum length, and helpers that pass
 * input limits and arrows to the view. Setup comes first, Start arms the timer, and UpdateOverTime
 * advances it until OverTimeOperation runs.
 */
#include "tutorial/rules/base_tutorial_action.h"

#include <algorithm>

namespace Vorn {

void BaseTutorialAction::Setup(std::shared_ptr<TutorialAction> definition, ITutorialView* view,
                               Engine::Ref<Engine::Referent> viewLife, bool disableInput, bool shadowNeeded) {
    // Read before the move below empties `definition`. MinDuration bounds the value from below, as
    // UpdateOverTime divides by it.
    m_duration = std::max(static_cast<float>(definition ? definition->maxDuration() : 0.0), MinDuration);
    _action = definition ? std::move(definition) : std::make_shared<TutorialAction>();
    _tutorialView = view;
    _tutorialViewLife = std::move(viewLife);
    _isDisableInputNeeded = disableInput;
    _isShadowNeeded = shadowNeeded;
}

void BaseTutorialAction::Start() {
    OnStart();
    _isExecute = true;
    // A second Start while the timer runs keeps the time already passed.
    if (!m_overTimeTweener) {
        m_overTimeValue = 0;
        m_overTimeTweener = 0.0f;
    }
}

void BaseTutorialAction::Stop() {
    // Subscriptions end first, so they cannot fire into an action that OnStop has wound up.
    _disposables.Clear();
    OnStop();
    m_overTimeTweener.reset();
}

void BaseTutorialAction::UpdateOverTime(float seconds) {
    if (!m_overTimeTweener) return;
    *m_overTimeTweener += seconds;
    // With a duration of 4, one second gives a quarter of OverTimeEnd, and five seconds are capped
    // at OverTimeEnd.
    m_overTimeValue = std::min(OverTimeEnd, OverTimeEnd * *m_overTimeTweener / m_duration);
    if (*m_overTimeTweener < m_duration) return;
    // Disarmed before the call, so the operation runs once and may itself arm a new timer through
    // Start.
    m_overTimeTweener.reset();
    OverTimeOperation();
}

void BaseTutorialAction::DisableInput() {
    if (!IsDisableInputNeeded()) return;
    if (auto* view = View()) view->DenyAllUiElements();
}

void BaseTutorialAction::AllowUiElements(std::shared_ptr<std::vector<std::string>> names) {
    if (!IsDisableInputNeeded()) return;
    if (auto* view = View()) view->AllowUiElements(std::move(names));
}

void BaseTutorialAction::AllowElements(std::vector<Engine::Ref<Engine::GameObject>> objects, bool allowDrag) {
    if (!IsDisableInputNeeded()) return;
    _isAllowDrag = allowDrag;
    if (auto* view = View()) view->SetAllowedInputObjects(std::move(objects));
}

void BaseTutorialAction::AllowElement(Engine::GameObject* rootObject, bool allowDrag) {
    if (!IsDisableInputNeeded()) return;
    _isAllowDrag = allowDrag;
    if (auto* view = View()) view->SetAllowedInputRootObject(rootObject);
}

bool BaseTutorialAction::ShowArrowOnUiElement(const std::string& name, ArrowOrientation orientation, glm::vec2 offset) {
    auto* view = View();
    // False when the view is gone as well as when it could not focus the element.
    return view && view->FocusUi(name, orientation, _isShadowNeeded, offset);
}

void BaseTutorialAction::ShowArrowOnSceneElement(Engine::GameObject* object, ArrowOrientation orientation) {
    if (auto* view = View()) view->FocusObject(object, orientation, _isShadowNeeded);
}

}  // namespace Vorn
