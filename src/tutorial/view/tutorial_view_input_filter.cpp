/*
 * Limits what the player can touch while a tutorial guides them, through two separate filters. One
 * is a list of element names: each change of it walks the scene's interface and the topmost dialog
 * and switches their buttons on or off, and the buttons switched off are remembered so that
 * lifting the limit can restore them. The other is a set of objects or one root, which switches
 * nothing and only answers whether a hit object may take input. Clicks that reach the filter are
 * handed to the running tutorial actions.
 */
#include "tutorial/view/tutorial_view_input_filter.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/shared_widgets.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "tutorial/rules/base_tutorial_action.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

void TutorialViewInputFilter::DenyAllUiElements() {
    // An empty list refuses every name, while a null pointer allows every name, so the two must
    // not be swapped.
    _allowedElements = std::make_shared<std::vector<std::string>>();
    RefreshUiBehaviourEnableState();
}

void TutorialViewInputFilter::AllowUiElements(std::shared_ptr<std::vector<std::string>> names) {
    // The list is shared with the caller: a later change to it shows in name checks at once, but
    // buttons follow only at the next refresh.
    _allowedElements = std::move(names);
    RefreshUiBehaviourEnableState();
}

void TutorialViewInputFilter::AllowAllUiElements() {
    _allowedElements = nullptr;
    RefreshUiBehaviourEnableState();
    for (Engine::Component* element : GetAllUiIBehaviours(true, true)) {
        if (auto* button = dynamic_cast<Engine::Button*>(element)) SetButton(*button, true);
    }
    // Those turned off in a dialog that has closed, or that another dialog has covered since.
    const auto disabled = std::move(_disabled);
    // The list is emptied before any button is switched, and an entry whose button has since been
    // destroyed is skipped below.
    _disabled.clear();
    for (const auto& button : disabled) {
        if (button && !GreyedOut(*button)) button->SetEnabled(true);
    }
}

void TutorialViewInputFilter::SetAllowedInputObjects(std::vector<Engine::Ref<Engine::GameObject>> objects) {
    // The object list and the root exclude each other, so setting one drops the other. An empty
    // list or a null root then lets no object through.
    _allowedInputRootObject = nullptr;
    _allowedInputObjects = std::move(objects);
}

void TutorialViewInputFilter::SetAllowedInputRootObject(Engine::GameObject* root) {
    _allowedInputObjects.clear();
    _allowedInputRootObject = root;
}

bool TutorialViewInputFilter::IsUiNameAllowed(const std::string& name) const {
    return !_allowedElements ||
           std::find(_allowedElements->begin(), _allowedElements->end(), name) != _allowedElements->end();
}

bool TutorialViewInputFilter::IsUiAllowed(const Engine::GameObject& object) const {
    return IsUiNameAllowed(object.Name());
}

bool TutorialViewInputFilter::IsInputObjectAllowed(const Engine::GameObject* hit) const {
    if (!hit) return false;
    for (const auto& allowed : _allowedInputObjects) {
        if (allowed.Get() == hit) return true;
    }
    const Engine::GameObject* root = _allowedInputRootObject.Get();
    // Only the root and its direct children pass; a grandchild of the root is refused.
    return root && (root == hit || hit->Parent() == root);
}

void TutorialViewInputFilter::RefreshUiBehaviourEnableState() {
    // Inactive objects are included, so a button that is shown later already has the right state.
    // Of the dialogs only the topmost is reached, so buttons in a covered one keep the state they
    // had.
    for (Engine::Component* element : GetAllUiIBehaviours(true, false)) {
        // With the list holding only "Make", a button on an object named "Make" is switched on
        // unless greyed out, and one named "Close" is switched off and remembered.
        if (auto* button = dynamic_cast<Engine::Button*>(element))
            SetButton(*button, IsUiNameAllowed(button->Object().Name()));
    }
}

// A button that the game has greyed out, such as a workshop card's Make while the slot is busy, stays off when the
// tutorial allows it: the tutorial only takes away what the player could otherwise touch.
bool TutorialViewInputFilter::GreyedOut(const Engine::Button& button) {
    const auto* look = dynamic_cast<const ButtonSwitch*>(&button);
    return look && look->IsGreyedOut();
}

void TutorialViewInputFilter::SetButton(Engine::Button& button, bool enabled) {
    // Stopping when the state already matches keeps a button that was off beforehand out of the
    // remembered list.
    if (button.Enabled() == enabled || (enabled && GreyedOut(button))) return;
    button.SetEnabled(enabled);
    if (!enabled) _disabled.emplace_back(&button);
}

std::vector<Engine::Component*> TutorialViewInputFilter::GetAllUiIBehaviours(bool includeInactive,
                                                                             bool includeLastDialog) const {
    std::vector<Engine::Component*> found;
    if (_tutorialView) {
        for (Engine::GameObject* root : _tutorialView->UiRoots()) {
            const auto inRoot = GetActiveUiBehaviours(*root, includeInactive);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        }
    }
    if (Dialog* top = _dialogManager->GetShowPopMaxDialog()) {
        const auto inDialog = GetActiveUiBehaviours(top->Object(), includeInactive);
        found.insert(found.end(), inDialog.begin(), inDialog.end());
        if (includeLastDialog) {
            // When inactive elements were already asked for, this lists the dialog's elements a
            // second time; the repeat changes nothing, because SetButton returns early on a button
            // already in the wanted state.
            const auto again = GetActiveUiBehaviours(top->Object(), true);
            found.insert(found.end(), again.begin(), again.end());
        }
    }
    return found;
}

std::vector<Engine::Component*> TutorialViewInputFilter::GetActiveUiBehaviours(Engine::GameObject& root,
                                                                               bool includeInactive) {
    std::vector<Engine::Component*> found;
    // The lambda receives itself as a parameter so that it can recurse; a parent's components are
    // listed before those of its children.
    const auto visit = [&](auto& self, Engine::GameObject& object) -> void {
        if (!includeInactive && !object.ActiveInHierarchy()) return;
        const bool clickable = object.GetComponent<ClickAction>() != nullptr;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Engine::Component& component = object.ComponentAt(i);
            // Disabled buttons are kept even when inactive elements are left out, since a button
            // switched off must still be found to be switched on again.
            if (!includeInactive && !component.Enabled() && !dynamic_cast<Engine::Button*>(&component)) continue;
            if (dynamic_cast<Engine::Button*>(&component) || dynamic_cast<Engine::ScrollView*>(&component) ||
                (clickable && dynamic_cast<ClickAction*>(&component))) {
                found.push_back(&component);
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
    };
    visit(visit, root);
    return found;
}

void TutorialViewInputFilter::OnPointerClick(const Engine::PointerEvent&) {
    if (!_tutorialView) return;
    // Copies the list, because an action's OnInput may advance the tutorial and change the
    // manager's list during the loop.
    const auto actions = _tutorialView->GetCurrentActions();
    for (const auto& action : actions) {
        // Actions not yet started or already complete get no input. The object passed is the
        // filter's own, not the one under the pointer.
        if (action->IsExecute() && !action->IsComplete()) action->OnInput(&Object());
    }
}

void TutorialClickCatcher::OnPointerClick(const Engine::PointerEvent& event) {
    // The filter is held by a reference that can go empty, in which case the tap is dropped.
    if (auto* filter = _filter.Get()) filter->OnPointerClick(event);
}

}  // namespace Vorn
