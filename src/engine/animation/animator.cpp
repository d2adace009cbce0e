#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/scene/frame_time.h"

namespace Vorn::Engine {

const AnimatorState* AnimatorController::Find(std::string_view state) const {
    for (const AnimatorState& candidate : states) {
        if (candidate.name == state) return &candidate;
    }
    return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _state = nullptr;
    if (!_controller || _controller->states.empty()) return;
    const AnimatorState* entry = _controller->Find(_controller->entry);
    Enter(entry ? *entry : _controller->states.front(), 0);
}

void Animator::SetTrigger(std::string_view name) { _triggers.insert_or_assign(std::string(name), true); }

void Animator::ResetTrigger(std::string_view name) { _triggers.insert_or_assign(std::string(name), false); }

void Animator::SetBool(std::string_view name, bool value) { _bools.insert_or_assign(std::string(name), value); }

bool Animator::GetBool(std::string_view name) const {
    const auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}

bool Animator::Play(std::string_view state, float normalisedTime) {
    const AnimatorState* found = _controller ? _controller->Find(state) : nullptr;
    if (!found) return false;
    const float length = found->clip ? found->clip->length : 0.0f;
    Enter(*found, normalisedTime * length);
    return true;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return _state ? _state->name : none;
}

float Animator::NormalisedTime() const {
    if (!_state || !_state->clip || _state->clip->length <= 0.0f) return 1.0f;
    const float share = _time / _state->clip->length;
    return _state->clip->loop ? share : std::min(share, 1.0f);
}

void Animator::Bind(std::string property, std::function<void(float)> setter) {
    _bindings.insert_or_assign(std::move(property), std::move(setter));
    WriteCurves();
}

void Animator::Advance(float seconds) {
    if (!_state) return;
    const AnimatorState& playing = *_state;
    const float from = _time;
    _time += seconds * speed * playing.speed;
    WriteCurves();
    if (playing.clip && onEvent) {
        std::vector<std::string> told;
        WalkTimeline(
            playing.clip->events, playing.clip->length, playing.clip->loop, from, _time,
            [&](const std::string& name) { told.push_back(name); }, [] {});
        // A handler may play another state; the rest of this clip's events are still told, as they were passed.
        const auto handler = onEvent;
        for (const std::string& name : told) handler(name);
    }
    if (_state != &playing) return;
    for (const AnimatorTransition& transition : _controller->transitions) {
        if (!Holds(transition)) continue;
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(condition.parameter);
        }
        if (const AnimatorState* next = _controller->Find(transition.to)) Enter(*next, 0);
        return;
    }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.from.empty() ? transition.to == _state->name : transition.from != _state->name) return false;
    if (transition.exitTime && NormalisedTime() < *transition.exitTime) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const AnimatorCondition& c) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger: {
                const auto found = _triggers.find(c.parameter);
                return found != _triggers.end() && found->second;
            }
            case AnimatorCondition::Kind::IsTrue: return GetBool(c.parameter);
            case AnimatorCondition::Kind::IsFalse: return !GetBool(c.parameter);
        }
        return false;
    });
}

void Animator::Enter(const AnimatorState& state, float time) {
    _state = &state;
    _time = time;
    WriteCurves();
}

void Animator::WriteCurves() const {
    if (!_state || !_state->clip) return;
    const AnimatorClip& clip = *_state->clip;
    float at = _time;
    if (clip.length > 0.0f) at = clip.loop ? std::fmod(_time, clip.length) : std::min(_time, clip.length);
    for (const auto& [property, keys] : clip.curves) {
        const auto bound = _bindings.find(property);
        if (bound != _bindings.end()) bound->second(Sample(keys, at));
    }
}

void Animator::OnUpdate() { Advance(unscaledTime ? Time().unscaledDelta : Time().delta); }

}  // namespace Vorn::Engine
