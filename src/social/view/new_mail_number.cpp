/*
 * Mirrors the mail manager's count in a badge and an endless icon tween. The subscription made in
 * OnStart drives UpdateNumber, OnUpdate advances the tween, and OnDestroy ends the subscription,
 * whose callback holds a bare `this`.
 */
#include "social/view/new_mail_number.h"

#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "social/rules/mail_manager.h"

namespace Vorn {

void NewMailNumber::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_badge", _badge);
    fields.Link("_number", _number);
    fields.Link("_mailIcon", _mailIcon);
}

void NewMailNumber::OnStart() {
    // Blank until a count arrives, and for good when no mail manager is bound.
    _badge->SetActive(false);
    _number->SetText("");
    auto* mail = _mailManager.Get();
    if (!mail) return;
    mail->NewMailCount.Subscribe([this](std::int32_t count) { UpdateNumber(count); }).AddTo(_disposables);
}

void NewMailNumber::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

void NewMailNumber::OnDestroy() { _disposables.Dispose(); }

void NewMailNumber::UpdateNumber(std::int32_t count) {
    if (count <= 0) {
        _badge->SetActive(false);
        StopAnim();
        _number->SetText("");
        return;
    }
    _badge->SetActive(true);
    _number->SetText(std::to_string(count));
    // A count going from 2 to 3 changes only the text: a second endless tween would write the same
    // icon's scale alongside the first.
    if (_mailAnim) return;
    auto& rock = _tweener.Add(Engine::Tweens::ScaleLocal(*_mailIcon, glm::vec3(1.12f, 1.12f, 1.0f), 0.45f));
    rock.SetLoops(-1, Engine::LoopType::Yoyo);
    _mailAnim = rock;
}

// Back to the pose of the animation's start, so the icon rests at its own size.
void NewMailNumber::StopAnim() {
    if (_mailAnim) {
        _mailAnim->Goto(0.0f);
        _mailAnim->Kill();
    }
    _mailAnim = nullptr;
}

}  // namespace Vorn
