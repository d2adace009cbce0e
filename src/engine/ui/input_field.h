#pragma once
/// A line of text that the player types, UTF-8 throughout. Tapping the field gives it the keyboard; what is typed is
/// shown as plain text, never read as tags. The limit counts characters, not bytes. A backspace arrives as "\b" in
/// the typed text and removes one whole character.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"

namespace Vorn::Engine {

class Label;

class InputField : public Component, public PointerHandler {
public:
    void Bind(Fields& fields) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    /// Characters, not bytes; 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    bool IsFocused() const { return _focused; }
    void Focus();

    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    /// Told when editing ends, by a tap elsewhere or by another field taking the keyboard.
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    /// Takes typed text: the interface calls it for the focused field.
    void Type(std::string_view typed);
    void OnFocusChanged(bool focused);
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override { Show(); }
    void OnDisable() override;

private:
    void Show();

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
    bool _interactable = true;
    Ref<Label> _label;
    Ref<GameObject> _placeholder;
    std::string _focusedSprite;
    std::string _normalSprite;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

/// The number of UTF-8 characters in a text; a malformed byte counts as one.
int CountCharacters(std::string_view utf8);
/// The text cut to at most `limit` whole characters.
std::string_view TakeCharacters(std::string_view utf8, int limit);

}  // namespace Vorn::Engine
