#pragma once
/// The tutorial's speech bubble: one of two figures beside a bubble that opens with an animation and then shows a
/// localized text, whole. A new text while the bubble is open replaces the old one at once.

#include <string>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ILocalization;
class SoundSettings;
class SpriteSettings;
class TextTyper;

/// The bubble's animated part: each time it is shown it pops open, growing out of the speaker and fading in with a
/// small overshoot, and tells the bubble when the opening has ended. Hidden half-way, it opens anew next time.
class TutorialBubbleInfo : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// The opening animation calls it at its end.
    void TutorialInfoTextAnimationEnd();
    std::function<void()> OnAnimationEnd;
    bool IsOpening() const { return _opening.Get() != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Open(float share);

    float _openSeconds = 0.25f;
    /// The size the part starts at, against its own.
    float _openFrom = 0.3f;
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _opening;
};

/// A typed label that the tutorial's interface may carry: it types its text when it is given one while shown, or
/// when an animation of its own asks for it.
class TutorialInfoTextView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Keeps the text, and types it at once when the label is shown; a hidden one waits for `SetTextEvent`.
    void SetText(std::string text);
    /// Called by an animation event.
    void SetTextEvent() { TypingText(); }
    void TypingText();

private:
    Engine::Ref<TextTyper> _infoText;
    std::string _text;
};

class TutorialBubble : public Engine::Component {
public:
    /// The portrait name that shows the second figure.
    static constexpr std::string_view SecondFigure = "soldier";

    void Bind(Engine::Fields& fields) override;

    void SetDialog(const std::string& textKey, const std::string& npcIconName, bool skipBubbleAnimation);
    void StartInputText();
    void SetCurText();
    void CompleteDisplay();
    bool DisplayIsComplete() const;
    const std::string& CurrentText() const { return _curText; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Ref<TutorialBubbleInfo> _infoTextContainer;
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<Engine::UiImage> _npcImage;
    Engine::Ref<Engine::GameObject> _npc1Object;
    Engine::Ref<Engine::GameObject> _npc2Object;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<SpriteSettings> _spriteSettings;

    std::string _targetText;
    std::string _curText;
    float _setTextTime = 0;
    std::size_t _curSymbolsCount = 0;
    bool _startInputText = false;
};

}  // namespace Vorn
