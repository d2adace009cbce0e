#pragma once
/// Types the text of its label out, a character every `interval` seconds, as a speaker in the tutorial talks.
/// Tags are not characters: they are kept whole, so colours hold from the first letter on.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Label;
}

namespace Vorn {

class TextTyper : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Stops typing and shows the whole text.
    void SetText(std::string text);
    void StartTyping(std::optional<std::string> text) { StartTyping(std::move(text), {}, 0, 0); }
    /// Stops any typing under way, waits `startDelay`, types, then waits `interval` and `endDelay` before
    /// `endCallback`. Without a text, the label's own is typed.
    void StartTyping(std::optional<std::string> text, std::function<void()> endCallback, float startDelay,
                     float endDelay);
    bool IsTyping() const { return _typing.IsRunning(); }

    /// The first `count` characters of a rich text, with every tag before them kept.
    static std::string FirstCharacters(std::string_view text, std::size_t count);
    /// The characters of a rich text, tags left out.
    static std::size_t CountCharacters(std::string_view text);

protected:
    void OnCreate() override;

private:
    Engine::Routine Type(std::function<void()> endCallback, float startDelay, float endDelay);
    void StopTyping();
    void ShowCharacters(std::size_t count);

    float interval = 0.02f;
    Engine::Ref<Engine::Label> _text;
    std::string _full;
    Engine::RoutineHandle _typing;
};

}  // namespace Vorn
