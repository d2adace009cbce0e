/*
 * Runs the speech bubble's opening and puts its text on the label once the opening ends. Enabling
 * the animated part starts a tween that its per-frame update drives; on completion a callback
 * leads to the bubble's StartInputText, which writes the text SetDialog stored. When the animation
 * is skipped or no animated part is linked, SetDialog writes the text itself. A separate typed
 * label keeps its text until it is shown or asked to type.
 */
#include "tutorial/view/tutorial_bubble.h"

#include <algorithm>
#include <utility>

#include "app/localization.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "app/text_typer.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace Vorn {

void TutorialBubbleInfo::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Value("openSeconds", _openSeconds);
    fields.Value("openFrom", _openFrom);
}

void TutorialBubbleInfo::TutorialInfoTextAnimationEnd() {
    if (OnAnimationEnd) OnAnimationEnd();
}

// Real seconds, as the dialogs open: a guide shown over a paused battle opens all the same.
void TutorialBubbleInfo::OnEnable() {
    _tweener.Clear();
    // Sets the small, transparent pose at once, because the tween moves only when OnUpdate runs.
    Open(0.0f);
    auto& opening = _tweener.Add(Engine::Tweens::Progress(
        Engine::Ref<Engine::Referent>(this), [this](float share) { Open(share); }, _openSeconds));
    opening.SetEase(Engine::Ease::OutBack).SetUnscaled().OnComplete([this] { TutorialInfoTextAnimationEnd(); });
    _opening = &opening;
}

void TutorialBubbleInfo::OnDisable() {
    _tweener.Clear();
    // Leaves the part at full size and opacity, so a half-finished opening does not stay in its
    // transform.
    Open(1.0f);
}

void TutorialBubbleInfo::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// With the default _openFrom of 0.3, a share of 0.5 gives scale 0.65 and already full alpha.
// OutBack carries the share past 1, so the scale overshoots while the clamp holds alpha at 1.
void TutorialBubbleInfo::Open(float share) {
    const float scale = _openFrom + (1.0f - _openFrom) * share;
    Transform().SetLocalScale({scale, scale, 1.0f});
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetAlpha(std::clamp(share * 2.0f, 0.0f, 1.0f));
}

void TutorialInfoTextView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_infoText", _infoText);
    fields.Value("_text", _text);
}

void TutorialInfoTextView::SetText(std::string text) {
    _text = std::move(text);
    if (Object().ActiveInHierarchy()) TypingText();
}

void TutorialInfoTextView::TypingText() {
    // An empty text starts no typing.
    if (_text.empty() || !_infoText) return;
    _infoText->StartTyping(_text);
}

void TutorialBubble::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.OptionalLink("_infoTextContainer", _infoTextContainer);
    fields.Link("_text", _text);
    fields.Link("_npcImage", _npcImage);
    fields.Link("_npc1Object", _npc1Object);
    fields.Link("_npc2Object", _npc2Object);
}

void TutorialBubble::OnStart() {
    if (auto* info = _infoTextContainer.Get()) info->OnAnimationEnd = [this] { StartInputText(); };
}

void TutorialBubble::OnDestroy() {
    // The callback captures this bubble, so it must not remain on the part once the bubble is
    // gone.
    if (auto* info = _infoTextContainer.Get()) info->OnAnimationEnd = nullptr;
}

void TutorialBubble::SetDialog(const std::string& textKey, const std::string& npcIconName, bool skipBubbleAnimation) {
    _startInputText = false;
    _curSymbolsCount = 0;
    if (auto* label = _text.Get()) label->SetText("");
    const auto* localization = _localization.Get();
    // A key without a translation, or a missing localization service, shows the key itself.
    _targetText = localization ? localization->Get(textKey).value_or(textKey) : textKey;
    // Without an opening animation to wait for, the text shows at once.
    if (skipBubbleAnimation || !_infoTextContainer) {
        _startInputText = true;
        SetCurText();
    }
    if (const auto* sounds = _soundSettings.Get()) AudioClipExtension::PlaySound(sounds->Clip("firstlogin_qipao"));
    const bool second = npcIconName == SecondFigure;
    if (auto* npc1 = _npc1Object.Get()) npc1->SetActive(!second);
    if (auto* npc2 = _npc2Object.Get()) npc2->SetActive(second);
    // The second figure leaves the portrait image untouched; npcIconName then only selects the
    // figure.
    if (!second && _npcImage && _spriteSettings) {
        _npcImage->SetSprite(_spriteSettings->GetNpcIcon(npcIconName));
        _npcImage->SetNativeSize();
    }
}

void TutorialBubble::StartInputText() {
    _startInputText = true;
    SetCurText();
}

void TutorialBubble::SetCurText() {
    _curText = _targetText;
    if (auto* label = _text.Get()) label->SetText(_targetText);
    _setTextTime = static_cast<float>(Time().time);
}

// Marks the text as fully displayed and writes it again; a repeated call returns early. SetDialog
// resets the count to 0, and SetCurText does not change it.
void TutorialBubble::CompleteDisplay() {
    if (_targetText.empty() || _curSymbolsCount == _targetText.size()) return;
    _curSymbolsCount = _targetText.size();
    SetCurText();
}

bool TutorialBubble::DisplayIsComplete() const { return _targetText.empty() || _curSymbolsCount == _targetText.size(); }

}  // namespace Vorn
