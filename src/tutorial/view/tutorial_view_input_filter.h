#pragma once
/// What the player may touch of the interface while a tutorial action holds input: only the buttons on objects of the
/// names the action allows, or none, or all again. A click on the filter's own object (the overlay's shade) goes to
/// the running actions. It also holds the castle objects that the home scene's first touch listener lets through,
/// and collects the interface elements of the scene's canvas and the topmost dialog, in which the overlay looks for
/// what the actions point at.
///
/// Every button the filter turns off it turns on again when all are allowed, also one in a dialog that has closed
/// or is no longer on top since; a button in a greyed-out look stays off.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {
class Button;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class TutorialViewController;

class TutorialViewInputFilter : public Engine::Component, public Engine::PointerHandler {
public:
    void SetView(TutorialViewController& view) { _tutorialView = &view; }

    void DisableInput() { DenyAllUiElements(); }
    void DenyAllUiElements();
    /// The list is held, not copied: a later change of it changes what a later refresh allows.
    void AllowUiElements(std::shared_ptr<std::vector<std::string>> names);
    void EnableInput() { AllowAllUiElements(); }
    void AllowAllUiElements();
    void SetAllowedInputObjects(std::vector<Engine::Ref<Engine::GameObject>> objects);
    void SetAllowedInputRootObject(Engine::GameObject* root);

    bool IsUiNameAllowed(const std::string& name) const;
    bool IsUiAllowed(const Engine::GameObject& object) const;
    /// Whether a touch on the object passes while input is held: one of the allowed objects, or the allowed root or
    /// one of its direct children.
    bool IsInputObjectAllowed(const Engine::GameObject* hit) const;

    /// Buttons, objects with a click action and scroll views of the scene's canvas and the topmost dialog, in
    /// hierarchy order; the topmost dialog's once more when includeLastDialog.
    std::vector<Engine::Component*> GetAllUiIBehaviours(bool includeInactive, bool includeLastDialog) const;
    static std::vector<Engine::Component*> GetActiveUiBehaviours(Engine::GameObject& root, bool includeInactive);

    void OnPointerClick(const Engine::PointerEvent& event) override;

    const std::vector<Engine::Ref<Engine::GameObject>>& AllowedInputObjects() const { return _allowedInputObjects; }
    Engine::GameObject* AllowedInputRootObject() const { return _allowedInputRootObject.Get(); }

private:
    void RefreshUiBehaviourEnableState();
    void SetButton(Engine::Button& button, bool enabled);
    static bool GreyedOut(const Engine::Button& button);

    TutorialViewController* _tutorialView = nullptr;
    Engine::Inject<DialogManager> _dialogManager;
    std::shared_ptr<std::vector<std::string>> _allowedElements;
    std::vector<Engine::Ref<Engine::GameObject>> _allowedInputObjects;
    Engine::Ref<Engine::GameObject> _allowedInputRootObject;
    std::vector<Engine::Ref<Engine::Button>> _disabled;
};

/// A clear layer over the whole scene that hands a tap to the filter, as the shade does, for an action that dims
/// nothing and yet goes on at the player's next tap wherever it lands.
class TutorialClickCatcher : public Engine::Component, public Engine::PointerHandler {
public:
    void SetFilter(TutorialViewInputFilter& filter) { _filter = &filter; }
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    Engine::Ref<TutorialViewInputFilter> _filter;
};

}  // namespace Vorn
