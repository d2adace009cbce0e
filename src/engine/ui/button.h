#pragma once
/// Controls that a tap uses: buttons, toggles and their groups, and the bar that shows an amount.
///
/// A button's component `Enabled` decides whether it exists for taps at all; `interactable` whether it can be used
/// now. A button that is not interactable still catches the tap (nothing behind it is pressed) but does nothing and
/// shows its disabled look. Canvas groups above it can take interactability away from a whole panel.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {

class GameObject;
class RectTransform;
class UiImage;

/// Listeners that a control calls in the order they were added.
template <typename... Args>
class UiEvent {
public:
    void Add(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    void Clear() { _listeners.clear(); }
    void Invoke(Args... args) const {
        // A listener may add others, or clear the list, while it runs.
        const auto listeners = _listeners;
        for (const auto& listener : listeners) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> _listeners;
};

class Button : public Component, public PointerHandler {
public:
    void Bind(Fields& fields) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself and under canvas groups that allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    /// Changes the button's art, as a button that turns from green to grey when a price can no longer be paid;
    /// an empty pressed sprite keeps the look when pressed.
    void SetSprites(std::string normal, std::string pressed);

    UiEvent<>& OnClick() { return _onClick; }
    /// What a tap does, as a test's player or a tutorial presses it.
    void Click();
    /// The interface sound a click plays; empty for a silent button.
    const std::string& ClickSoundClip() const { return _clickSound; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void ShowState();

    bool _interactable = true;
    bool _pressed = false;
    Ref<UiImage> _target;
    std::string _normalSprite;
    std::string _pressedSprite;
    std::string _disabledSprite;
    glm::vec4 _normalColour{1.0f};
    glm::vec4 _disabledColour{0.62f, 0.6f, 0.58f, 1.0f};
    float _pressedScale = 0.96f;
    std::string _clickSound;
    UiEvent<> _onClick;
};

class ToggleGroup;

/// On or off; in a group, turning one on turns the others off.
class Toggle : public Component, public PointerHandler {
public:
    void Bind(Fields& fields) override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    /// Sets the state without telling the listeners, as a screen does when it first shows a setting.
    void SetIsOnWithoutNotify(bool on);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void SetGroup(ToggleGroup* group);
    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Show();

    bool _isOn = false;
    bool _interactable = true;
    Ref<GameObject> _onLook;
    Ref<GameObject> _offLook;
    Ref<ToggleGroup> _group;
    std::string _clickSound;
    UiEvent<bool> _onValueChanged;
};

class ToggleGroup : public Component {
public:
    void Bind(Fields& fields) override;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    /// The toggle that is on, or null.
    Toggle* Active() const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Turns the others off when one comes on; answers whether `toggle` may go off.
    bool Changing(Toggle& toggle, bool on);

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

/// Shows a share of 0 to 1 by stretching its fill from the left, so a sliced fill keeps its rounded ends.
class ProgressBar : public Component {
public:
    void Bind(Fields& fields) override;

    float Value() const { return _value; }
    void SetValue(float value);

protected:
    void OnCreate() override { SetValue(_value); }

private:
    Ref<RectTransform> _fill;
    float _value = 0.0f;
};

}  // namespace Vorn::Engine
