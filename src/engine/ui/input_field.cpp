/*
 * Holds one line of typed UTF-8 text and mirrors it in a label, a placeholder and a sprite. Type
 * edits a copy and hands it to SetText, where validation, the character limit and the change event
 * live. Focus takes a round trip: a click asks the interface for the keyboard, and the interface
 * calls back OnFocusChanged, which sets the flag. Show runs after a change of text or focus to
 * bring the visuals in line.
 */
#include "engine/ui/input_field.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"

namespace Vorn::Engine {
namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the character that starts at `at` ends.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    // Steps before looking, so a stray continuation byte still moves a caller's loop forward. `at`
    // must be inside the text.
    ++at;
    while (at < text.size() && Continuation(text[at])) ++at;
    return at;
}

// Whether the text is well-formed UTF-8, as a field must never hold half a character or a forged long form.
bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 A9
        // gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            if (!Continuation(text[i + std::size_t(k)])) return false;
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        // The least code that needs each length. C0 80 decodes to 0, below 0x80, so it is refused.
        static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += std::size_t(length);
    }
    return true;
}

}  // namespace

int CountCharacters(std::string_view utf8) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); i = NextCharacter(utf8, i)) ++count;
    return count;
}

std::string_view TakeCharacters(std::string_view utf8, int limit) {
    std::size_t end = 0;
    for (int taken = 0; end < utf8.size() && taken < limit; ++taken) end = NextCharacter(utf8, end);
    return utf8.substr(0, end);
}

void InputField::Bind(Fields& fields) {
    Component::Bind(fields);
    fields.Link("label", _label);
    fields.OptionalLink("placeholder", _placeholder);
    fields.Value("characterLimit", _characterLimit);
    fields.Value("interactable", _interactable);
    fields.Sprite("focusedSprite", _focusedSprite);
}

void InputField::SetText(std::string_view text) {
    // Malformed text counts as empty, so it clears the field instead of leaving the old text.
    std::string accepted(ValidUtf8(text) ? text : std::string_view());
    if (_characterLimit > 0) accepted = std::string(TakeCharacters(accepted, _characterLimit));
    if (accepted == _text) return;
    _text = std::move(accepted);
    Show();
    _onValueChanged.Invoke(_text);
}

void InputField::Type(std::string_view typed) {
    std::string text = _text;
    for (std::size_t i = 0; i < typed.size();) {
        if (typed[i] == '\b') {
            // Remove the last whole character.
            std::size_t end = text.size();
            while (end > 0 && Continuation(text[end - 1])) --end;
            // `end` is now just past the lead byte, so end - 1 drops the whole character: C3 A9
            // goes from two bytes to none.
            text.resize(end > 0 ? end - 1 : 0);
            ++i;
            continue;
        }
        const std::size_t next = typed.find('\b', i);
        std::string_view piece = typed.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
        // Control characters (a pasted line break, a tab) have no place in a one-line field.
        std::string clean;
        for (char c : piece) {
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
        }
        if (ValidUtf8(clean)) {
            if (_characterLimit > 0) {
                // Counted from the edited copy, so at a limit of 5 with five characters, "\bx"
                // finds room for the x. The room is negative when the limit was lowered below the
                // present length.
                const int room = _characterLimit - CountCharacters(text);
                clean = std::string(TakeCharacters(clean, std::max(room, 0)));
            }
            text += clean;
        }
        i += piece.size();
    }
    // One call for the whole batch, so listeners hear at most one change, and none if the text
    // ends as it began.
    SetText(text);
}

void InputField::Focus() {
    if (!_interactable || !GroupsAllowInteraction(Object())) return;
    Interface::Of(World()).Focus(this);
}

void InputField::OnFocusChanged(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    Show();
    if (!focused) _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnDisable() {
    // Find, because Of throws once the interface is gone. The `_focused` test keeps a disabled
    // field from taking the keyboard from another.
    if (Interface* ui = Interface::Find(World()); ui && _focused) ui->Focus(nullptr);
}

void InputField::Show() {
    _label->SetPlainText(_text);
    if (_placeholder) _placeholder->SetActive(_text.empty() && !_focused);
    if (auto* image = GetComponent<UiImage>(); image && !_focusedSprite.empty()) {
        if (_normalSprite.empty()) _normalSprite = image->SpriteName();
        image->SetSprite(_focused ? _focusedSprite : _normalSprite);
    }
}

}  // namespace Vorn::Engine
