/*
 * Moves values over time: a tween turns elapsed seconds into a loop number and a share of that
 * loop, eases the share and hands it to callbacks. Tweener::Update calls Advance, which adds up
 * the time and calls Goto; Goto runs Begin once to read the start value, then writes through
 * Apply. A sequence overrides Apply to call Goto on its parts, so they follow its clock. Dead
 * tweens stay listed until a sweep, because completions may run while the list is walked.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {

// A null reference can mean that no target was given or that it was destroyed, so _hasTarget
// records which. It reads the member because the parameter has already been moved from.
Tween::Tween(Ref<Referent> target, float duration, Body body)
    : _target(std::move(target)),
      _hasTarget(bool(_target)),
      _duration(std::max(duration, 0.0f)),
      _body(std::move(body)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(seconds, 0.0f);
    return *this;
}

// Any negative count becomes -1, the endless mark, and 0 is raised to 1, so a finite tween runs at
// least one loop.
Tween& Tween::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
}

float Tween::TotalDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _delay + _duration * float(_loops);
}

void Tween::Kill(bool complete) {
    if (!IsAlive()) return;
    if (complete && !_completed && (!_hasTarget || _target)) {
        if (_loops < 0) {
            // An endless loop ends where its current loop would.
            if (!_begun) {
                _begun = true;
                Begin();
            }
            // Odd yoyo loops run back to the start, so loop 1 ends on 0 while loops 0 and 2 end on
            // 1. The value goes to Apply without passing through the ease.
            const bool backwards = _loopType == LoopType::Yoyo && _loop % 2 == 1;
            Apply(backwards ? 0.0f : 1.0f, backwards ? 0.0f : 1.0f, _loop);
            _completed = true;
            if (_onComplete) _onComplete();
        } else {
            Goto(TotalDuration());
        }
    }
    _killed = true;
    MarkDestroyed();
}

// Retires a tween once it has completed, which Goto alone does not do. Sequence parts are driven
// through Goto, so they outlive their completion and can play again in the next loop.
bool Tween::Advance(float seconds) {
    if (!IsAlive()) return false;
    _elapsed += seconds;
    Goto(_elapsed);
    if (_completed && IsAlive()) {
        _killed = true;
        MarkDestroyed();
    }
    return IsAlive();
}

void Tween::Goto(float time) {
    if (_killed) return;
    if (_hasTarget && !_target) {
        // The target went away: the tween goes with it, and its completion never runs.
        _killed = true;
        MarkDestroyed();
        return;
    }
    if (time < _delay && !_begun) return;
    if (!_begun) {
        _begun = true;
        Begin();
    }
    // A sequence going back (yoyo) past a part's start puts the part on its start exactly.
    const float local = std::max(time - _delay, 0.0f);
    bool finished = false;
    int loop = 0;
    float share = 1.0f;
    if (_loops >= 0 && (_duration <= 0.0f || local >= _duration * float(_loops))) {
        finished = true;
        loop = _loops - 1;
    } else if (_duration > 0.0f) {
        // With a duration of 2, a delay of 1 and three loops, time 4.5 gives local 3.5, loop 1 and
        // share 0.75, which yoyo turns into 0.25.
        loop = int(std::floor(local / _duration));
        share = std::clamp((local - float(loop) * _duration) / _duration, 0.0f, 1.0f);
    }
    _loop = loop;
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) share = 1.0f - share;
    Apply(Eased(_ease, share), share, loop);
    if (finished && !_completed) {
        // The flag is set before the action runs, so a completion that calls Kill(true) on its own
        // tween does not run twice.
        _completed = true;
        if (_onComplete) _onComplete();
    }
}

void Tween::Begin() {
    if (_body.begin) _body.begin();
}

void Tween::Apply(float eased, float linear, int) {
    if (_body.apply) _body.apply(eased, linear);
}

// Clears only the completion mark. _begun stays set, so a replayed part keeps the start value it
// read the first time.
void Tween::Rewind() { _completed = false; }

// Sequences.

TweenSequence::TweenSequence() : Tween(nullptr, 0.0f, {}) { SetEase(Ease::Linear); }

TweenSequence& TweenSequence::Append(std::unique_ptr<Tween> part) { return Insert(_length, std::move(part)); }

// Parts may overlap: with a length of 2, a 3-second part inserted at 1 makes the length 4, where
// the next Append lands. _duration mirrors the length because Goto and TotalDuration work from it.
TweenSequence& TweenSequence::Insert(float time, std::unique_ptr<Tween> part) {
    time = std::max(time, 0.0f);
    // An endless part would never let the sequence end; it counts as one loop on the timeline.
    const float length = part->_loops < 0 ? part->_delay + part->_duration : part->TotalDuration();
    _length = std::max(_length, time + length);
    _duration = _length;
    _parts.push_back({time, std::move(part)});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    _length += std::max(seconds, 0.0f);
    _duration = _length;
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
    return InsertCallback(_length, std::move(action));
}

TweenSequence& TweenSequence::InsertCallback(float time, std::function<void()> action) {
    // A callback is a tween of zero duration with no body: the first Goto that reaches it finishes
    // it and runs its action.
    auto call = std::make_unique<Tween>(nullptr, 0.0f, Body{});
    call->OnComplete(std::move(action));
    return Insert(time, std::move(call));
}

void TweenSequence::Begin() {}

// Turns the eased share into a time on the timeline: at length 4, a share of 0.25 is second 1, so
// a part at 0.5 gets Goto(0.5). Parts run in the order they were added, so when two write the same
// value the later added one wins.
void TweenSequence::Apply(float eased, float, int loop) {
    // A new loop clears the parts' completion marks, so their completions can run again. The
    // initial -1 keeps the first loop from counting as a restart.
    if (loop != _lastLoop) {
        if (_lastLoop >= 0) Rewind();
        _lastLoop = loop;
    }
    const float time = eased * _length;
    // Parts are placed by index: a part's completion may add nothing here, but it may kill the sequence.
    for (std::size_t i = 0; i < _parts.size() && !IsDestroyed(); ++i) {
        Part& part = _parts[i];
        // A part not reached yet is left alone, so it does not read its start value early. One
        // that has begun also gets negative times, which Goto clamps to its start.
        if (time >= part.at || part.tween->_begun) part.tween->Goto(time - part.at);
    }
}

void TweenSequence::Rewind() {
    Tween::Rewind();
    for (Part& part : _parts) part.tween->Rewind();
}

// The runner.

Tweener::~Tweener() = default;

void Tweener::Update(float delta, float unscaledDelta) {
    // Tweens that a completion adds join after this pass, so they start on the next update.
    const std::size_t count = _tweens.size();
    _updating = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The tween is its own heap object, so this reference holds even if a completion adds
        // tweens and the vector moves its pointers.
        Tween& tween = *_tweens[i];
        tween.Advance(tween.IsUnscaled() ? unscaledDelta : delta);
    }
    _updating = false;
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& tween) { return !tween->IsAlive(); });
}

// Killed tweens keep their slots until Update or Clear sweeps them, so calling this from a
// completion does not shift the indices Update is walking.
void Tweener::KillTweensOf(const Referent& target, bool complete) {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Tween& tween = *_tweens[i];
        if (tween._target.Get() == &target) tween.Kill(complete);
    }
}

void Tweener::Clear() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->Kill();
    // A completion that clears while the update walks the list leaves the removal to the update.
    if (_updating) return;
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& tween) { return !tween->IsAlive(); });
}

void TweenRunner::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// Blending.

float Blend(float from, float to, float share) { return from + (to - from) * share; }
int Blend(int from, int to, float share) { return int(std::lround(float(from) + (float(to) - float(from)) * share)); }
glm::vec2 Blend(const glm::vec2& from, const glm::vec2& to, float share) { return from + (to - from) * share; }
glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, float share) { return from + (to - from) * share; }
glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, float share) { return from + (to - from) * share; }

namespace Tweens {
namespace {

/// A repeatable pseudo-random offset in -1..1 on each axis for swing `index` of a shake.
glm::vec3 Wobble(std::uint32_t seed, std::uint32_t index) {
    glm::vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        std::uint32_t x = seed * 0x9e3779b9u + index * 0x85ebca6bu + std::uint32_t(axis) * 0xc2b2ae35u;
        x ^= x >> 16;
        x *= 0x7feb352du;
        x ^= x >> 15;
        x *= 0x846ca68bu;
        x ^= x >> 16;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 up to just under 2, so x =
        // 0 becomes -1 and x = 0x80000000 becomes 0.
        result[axis] = float(x >> 8) / float(1u << 23) - 1.0f;
    }
    return result;
}

using Getter = std::function<glm::vec3()>;
using Setter = std::function<void(const glm::vec3&)>;

/// A tween that starts from the getter's value and writes `start + offset(linear)`, exactly `start` at the end.
std::unique_ptr<Tween> Around(Ref<Referent> target, Getter get, Setter set, float duration,
                              std::function<glm::vec3(float)> offset) {
    // begin writes this value and apply reads it; they are separate function objects, so they
    // share it through a pointer.
    auto start = std::make_shared<glm::vec3>();
    Tween::Body body;
    body.begin = [get = std::move(get), start] { *start = get(); };
    body.apply = [set = std::move(set), start, offset = std::move(offset)](float, float linear) {
        set(linear >= 1.0f ? *start : *start + offset(linear));
    };
    auto tween = std::make_unique<Tween>(std::move(target), duration, std::move(body));
    tween->SetEase(Ease::Linear);
    return tween;
}

// The object is captured by reference, so the tween must also have it as its target: Goto stops
// before calling this once the target is gone.
Getter LocalPosition(GameObject& object) {
    return [&object] { return object.Transform().LocalPosition(); };
}
Setter SetLocalPosition(GameObject& object) {
    return [&object](const glm::vec3& value) { object.Transform().SetLocalPosition(value); };
}

}  // namespace

std::unique_ptr<Tween> Progress(Ref<Referent> target, std::function<void(float)> set, float duration) {
    Tween::Body body;
    body.apply = [set = std::move(set)](float eased, float) { set(eased); };
    return std::make_unique<Tween>(std::move(target), duration, std::move(body));
}

std::unique_ptr<Tween> Jump(Ref<Referent> target, Getter get, Setter set, glm::vec3 end, float height, int jumps,
                            float duration) {
    auto start = std::make_shared<glm::vec3>();
    jumps = std::max(jumps, 1);
    Tween::Body body;
    body.begin = [get = std::move(get), start] { *start = get(); };
    body.apply = [set = std::move(set), start, end, height, jumps](float eased, float linear) {
        if (linear >= 1.0f) return set(end);
        glm::vec3 at = Blend(*start, end, eased);
        // The arc follows the raw share, so jumps take equal time whatever the ease. With 2 jumps,
        // share 0.25 is the top of the first arc and share 0.5 is back at zero height.
        const float arc = linear * float(jumps);
        at.y += height * std::sin(std::numbers::pi_v<float> * (arc - std::floor(arc)));
        set(at);
    };
    return std::make_unique<Tween>(std::move(target), duration, std::move(body));
}

std::unique_ptr<Tween> Punch(Ref<Referent> target, Getter get, Setter set, glm::vec3 strength, float duration,
                             float vibrato) {
    // A vibrato of 10 over 0.5 seconds gives 5 swings, and a very short punch still gets one. With
    // 5 swings, share 0.05 gives a sine of 1 and a fade of 0.95, so 95% of the strength.
    const float swings = std::max(vibrato * duration, 1.0f);
    return Around(std::move(target), std::move(get), std::move(set), duration, [strength, swings](float linear) {
        return strength * std::sin(2.0f * std::numbers::pi_v<float> * swings * linear) * (1.0f - linear);
    });
}

std::unique_ptr<Tween> Shake(Ref<Referent> target, Getter get, Setter set, glm::vec3 strength, float duration,
                             std::uint32_t seed, float vibrato) {
    const float swings = std::max(vibrato * duration, 1.0f);
    return Around(std::move(target), std::move(get), std::move(set), duration, [strength, swings, seed](float linear) {
        const float at = linear * swings;
        const auto index = std::uint32_t(at);
        // Blending towards the next random offset avoids a jump when the index changes. With 5
        // swings, share 0.5 gives 2.5: halfway between offsets 2 and 3, then halved by the fade.
        const glm::vec3 wobble = Blend(Wobble(seed, index), Wobble(seed, index + 1), at - float(index));
        return strength * wobble * (1.0f - linear);
    });
}

std::unique_ptr<Tween> MoveLocal(GameObject& object, glm::vec3 end, float duration) {
    return To<glm::vec3>(Ref<Referent>(&object), LocalPosition(object), SetLocalPosition(object), end, duration);
}

std::unique_ptr<Tween> ScaleLocal(GameObject& object, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        Ref<Referent>(&object), [&object] { return object.Transform().LocalScale(); },
        [&object](const glm::vec3& value) { object.Transform().SetLocalScale(value); }, end, duration);
}

std::unique_ptr<Tween> JumpLocal(GameObject& object, glm::vec3 end, float height, int jumps, float duration) {
    return Jump(Ref<Referent>(&object), LocalPosition(object), SetLocalPosition(object), end, height, jumps, duration);
}

std::unique_ptr<Tween> PunchScale(GameObject& object, glm::vec3 strength, float duration, float vibrato) {
    return Punch(
        Ref<Referent>(&object), [&object] { return object.Transform().LocalScale(); },
        [&object](const glm::vec3& value) { object.Transform().SetLocalScale(value); }, strength, duration, vibrato);
}

// Objects shaken with the same seed, strength and duration get the same offsets, so separate
// motion needs different seeds.
std::unique_ptr<Tween> ShakeLocal(GameObject& object, glm::vec3 strength, float duration, std::uint32_t seed) {
    return Shake(Ref<Referent>(&object), LocalPosition(object), SetLocalPosition(object), strength, duration, seed);
}

}  // namespace Tweens
}  // namespace Vorn::Engine
