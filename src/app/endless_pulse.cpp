/*
 * Keeps one looping scale tween on one object; _pulse doubles as the running flag, so starting
 * again stops the old tween first.
 */
#include "app/endless_pulse.h"

#include "engine/scene/game_object.h"

namespace Vorn {

void EndlessPulse::Start(Engine::GameObject& object, float scale, float seconds, Engine::Ease ease) {
    Stop();
    auto& pulse = _tweener.Add(Engine::Tweens::ScaleLocal(object, {scale, scale, 1.0f}, seconds));
    pulse.SetEase(ease).SetLoops(-1, Engine::LoopType::Yoyo);
    _pulse = pulse;
}

void EndlessPulse::Stop() {
    if (!_pulse) return;
    // Rewinds before Kill, while the tween can still write the starting scale back.
    _pulse->Goto(0.0f);
    _pulse->Kill();
    _pulse = nullptr;
}

void EndlessPulse::Set(Engine::GameObject* object, bool on, float scale, float seconds, Engine::Ease ease) {
    if (!on) {
        Stop();
    } else if (!On() && object) {
        Start(*object, scale, seconds, ease);
    }
}

}  // namespace Vorn
