/*
 * Turns pointer events into button clicks and toggle changes, and keeps what each control shows in
 * step with its state. A button recomputes its scale, sprite and colour from stored values after a
 * change, so one look never builds on another. A tapped toggle asks its group before it changes,
 * and the group turns the others off first. A progress bar turns a clamped share into the anchors
 * of its fill.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"

namespace Vorn::Engine {

void Button::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("interactable", _interactable);
    fields.OptionalLink("target", _target);
    fields.Sprite("pressedSprite", _pressedSprite);
    fields.Sprite("disabledSprite", _disabledSprite);
    fields.Colour("disabledColor", _disabledColour);
    fields.Value("pressedScale", _pressedScale);
    fields.Sound("clickSound", _clickSound);
}

void Button::OnCreate() {
    if (!_target) _target = GetComponent<UiImage>();
    // The normal look is read before ShowState first writes to the image; read later, a disabled
    // sprite or colour could be taken for the normal one.
    if (_target) {
        _normalSprite = _target->SpriteName();
        _normalColour = _target->Colour();
    }
    ShowState();
}

void Button::OnDisable() {
    _pressed = false;
    ShowState();
}

void Button::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // Without this, a button held while it is switched off and on again would come back looking
    // pressed.
    if (!interactable) _pressed = false;
    ShowState();
}

bool Button::IsInteractable() const { return _interactable && GroupsAllowInteraction(Object()); }

void Button::ShowState() {
    const bool usable = IsInteractable();
    Transform().SetLocalScale(
        glm::vec3(_pressed && usable ? _pressedScale : 1.0f, _pressed && usable ? _pressedScale : 1.0f, 1.0f));
    if (!_target) return;
    std::string sprite = _normalSprite;
    // Disabled wins over pressed, and an empty sprite for either state falls through to the normal
    // one.
    if (!usable && !_disabledSprite.empty())
        sprite = _disabledSprite;
    else if (_pressed && usable && !_pressedSprite.empty())
        sprite = _pressedSprite;
    _target->SetSprite(sprite);
    // A disabled sprite is its own look; without one the button is greyed.
    _target->SetColour(!usable && _disabledSprite.empty() ? _normalColour * _disabledColour : _normalColour);
}

void Button::SetSprites(std::string normal, std::string pressed) {
    _normalSprite = std::move(normal);
    _pressedSprite = std::move(pressed);
    ShowState();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Interface::Of(World()).PlayClickSound(_clickSound);
    _onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ShowState();
}
void Button::OnPointerUp(const PointerEvent&) {
    // No usability check here, unlike on the way down: a press must end even if the button became
    // unusable meanwhile.
    _pressed = false;
    ShowState();
}
void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Toggle::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("isOn", _isOn);
    fields.Value("interactable", _interactable);
    fields.OptionalLink("onLook", _onLook);
    fields.OptionalLink("offLook", _offLook);
    fields.OptionalLink("group", _group);
    fields.Sound("clickSound", _clickSound);
}

void Toggle::OnCreate() {
    if (_group) _group->Register(*this);
    Show();
}
void Toggle::OnDestroy() {
    if (_group) _group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group) _group->Unregister(*this);
    _group = group;
    if (group) group->Register(*this);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    // Asked before the state changes: listeners of a toggle that the group turns off hear false
    // before this one's hear true, and a refusal leaves everything as it was.
    if (_group && !_group->Changing(*this, on)) return;
    _isOn = on;
    Show();
    _onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!_interactable || !GroupsAllowInteraction(Object())) return;
    Interface::Of(World()).PlayClickSound(_clickSound);
    SetIsOn(!_isOn);
}

void Toggle::Show() {
    if (_onLook) _onLook->SetActive(_isOn);
    if (_offLook) _offLook->SetActive(!_isOn);
}

void ToggleGroup::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Value("allowSwitchOff", _allowSwitchOff);
}

void ToggleGroup::Register(Toggle& toggle) {
    // Dropping the old entry first keeps a toggle that registers again listed once, and clears out
    // references to destroyed toggles.
    std::erase_if(_toggles, [&](const Ref<Toggle>& known) { return !known || known.Get() == &toggle; });
    _toggles.emplace_back(toggle);
    // A group holds at most one toggle on: one that joins on turns the others off.
    if (toggle.IsOn()) Changing(toggle, true);
}
void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& known) { return !known || known.Get() == &toggle; });
}

bool ToggleGroup::Changing(Toggle& toggle, bool on) {
    // By default the toggle that is on may not go off, so tapping it again changes nothing until
    // another comes on.
    if (!on) return _allowSwitchOff;
    for (auto& other : _toggles) {
        if (other && other.Get() != &toggle && other->IsOn()) {
            // Written directly because SetIsOn(false) would come back here and be refused while
            // switching off is not allowed.
            other->_isOn = false;
            other->Show();
            other->_onValueChanged.Invoke(false);
        }
    }
    return true;
}

Toggle* ToggleGroup::Active() const {
    for (const auto& toggle : _toggles) {
        if (toggle && toggle->IsOn()) return toggle.Get();
    }
    return nullptr;
}

void ProgressBar::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Link("fill", _fill);
    fields.Value("value", _value);
}

void ProgressBar::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    // A value of 0.25 puts the right anchor at a quarter of the parent's width; 1.4 is clamped to
    // 1.
    _fill->SetAnchors({0, 0}, {_value, 1});
    _fill->Object().SetActive(_value > 0.0f);
}

}  // namespace Vorn::Engine
