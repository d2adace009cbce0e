/*
 * Types a label's text out by rewriting the label with a growing part of _full. The two static
 * helpers step over tags and characters in the same way, so a number from CountCharacters fits
 * FirstCharacters. StartTyping stops the old routine, settles _full and blanks the label before it
 * starts Type. That routine counts _full once at its start, so _full must not change while it
 * runs; both methods that replace the text stop it first.
 */
#include "app/text_typer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

namespace Vorn {
namespace {

// A tag runs from '<' to the next '>'; a '<' without one is a character.
std::size_t TagLength(std::string_view text, std::size_t at) {
    if (text[at] != '<') return 0;
    const auto close = text.find('>', at);
    // Both brackets count: in "<b>" the close is two past the start, which gives 3. Zero tells the
    // callers that no tag starts here.
    return close == std::string_view::npos ? 0 : close - at + 1;
}

// The bytes of the UTF-8 character that starts at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    // Continuation bytes have the form 10xxxxxx. Starting from 1 keeps the callers' loops moving
    // even on a stray continuation byte.
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

}  // namespace

std::string TextTyper::FirstCharacters(std::string_view text, std::size_t count) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t tag = TagLength(text, at)) {
            shown.append(text.substr(at, tag));
            at += tag;
            continue;
        }
        const std::size_t length = CharacterLength(text, at);
        // The walk goes on after the count runs out, so tags behind the cut survive too:
        // "<b>Hi</b>" with a count of 1 gives "<b>H</b>".
        if (count > 0) {
            shown.append(text.substr(at, length));
            --count;
        }
        at += length;
    }
    return shown;
}

std::size_t TextTyper::CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t tag = TagLength(text, at)) {
            at += tag;
        } else {
            at += CharacterLength(text, at);
            ++count;
        }
    }
    return count;
}

void TextTyper::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("interval", interval);
}

void TextTyper::OnCreate() {
    _text = Engine::Ref<Engine::Label>(GetComponent<Engine::Label>());
    if (_text) _full = _text->Text();
}

void TextTyper::SetText(std::string text) {
    StopTyping();
    _full = std::move(text);
    if (_text) _text->SetText(_full);
}

void TextTyper::StartTyping(std::optional<std::string> text, std::function<void()> endCallback, float startDelay,
                            float endDelay) {
    StopTyping();
    if (text) {
        _full = std::move(*text);
    } else if (_text) {
        _full = _text->Text();
    }
    // Hides the characters at once, so the full text is not on view during the start delay.
    ShowCharacters(0);
    _typing = StartRoutine(Type(std::move(endCallback), startDelay, endDelay));
}

void TextTyper::StopTyping() {
    _typing.Stop();
    _typing = {};
}

void TextTyper::ShowCharacters(std::size_t count) {
    if (_text) _text->SetText(FirstCharacters(_full, count));
}

Engine::Routine TextTyper::Type(std::function<void()> endCallback, float startDelay, float endDelay) {
    const std::size_t total = CountCharacters(_full);
    if (startDelay > 0) co_await Engine::Seconds(startDelay);
    co_await Engine::NextFrame();
    float elapsed = 0;
    for (std::size_t shown = 0; shown < total;) {
        // Time is summed instead of adding one character per frame, so a long frame reveals
        // several: at an interval of 0.02, an elapsed 0.05 shows floor(2.5) = 2.
        elapsed += Time().delta;
        // With no interval everything shows at once.
        const float reached = interval > 0 ? std::floor(elapsed / interval) : static_cast<float>(total);
        const std::size_t visible = std::min(static_cast<std::size_t>(reached), total);
        // The label is rewritten only in frames where the number of characters changes.
        if (visible != shown) ShowCharacters(shown = visible);
        if (shown < total) co_await Engine::NextFrame();
    }
    if (interval > 0) co_await Engine::Seconds(interval);
    if (endDelay > 0) co_await Engine::Seconds(endDelay);
    // An empty text skips the loop above but still gets here after the waits.
    if (endCallback) endCallback();
}

}  // namespace Vorn
