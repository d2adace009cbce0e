#pragma once
/// Tweens: values that glide from where they are to where they are told to go, over game or real seconds.
///
/// A tween reads its start value at its first update after its delay, not when it is made, so a tween queued behind
/// another starts from wherever the first one left the value. It eases out by default, lands exactly on its end value
/// (integers round to the nearest), and dies silently, without its completion, once its target is destroyed. Any
/// float, vector or colour property can be driven through a getter and a setter, so the interface's widgets use the
/// same tweens as the scene's objects.
///
/// Tweens live in a `Tweener`, which the frame advances (a `TweenRunner` component does so each update). Callers keep
/// a `Ref<Tween>` to kill or complete one from outside; the handle reads null once the tween has ended.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/easing.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

enum class LoopType {
    /// Every loop runs from the start value to the end value again.
    Restart,
    /// Loops run there and back in turn.
    Yoyo,
};

class Tween : public Referent {
public:
    /// What a tween does with its eased progress `eased` (0..1, past those for back and elastic shapes) and its raw
    /// share `linear` of the current loop.
    struct Body {
        std::function<void()> begin;
        std::function<void(float eased, float linear)> apply;
    };

    Tween(Ref<Referent> target, float duration, Body body);
    ~Tween() override;

    Tween& SetEase(Ease ease);
    /// Seconds before the tween begins; its start value is read when they are over.
    Tween& SetDelay(float seconds);
    /// `count` loops in all; -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real seconds, untouched by the time scale or a pause.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> action);

    /// Ends the tween where it stands; `complete` first moves it to its end and runs its completion.
    void Kill(bool complete = false);
    /// Moves the tween to its end and runs its completion (an endless loop ends on the end of its current loop).
    void Complete() { Kill(true); }

    bool IsAlive() const { return !_killed && !IsDestroyed(); }
    bool IsComplete() const { return _completed; }
    bool IsUnscaled() const { return _unscaled; }
    /// Delay plus every loop; infinite for endless loops.
    float TotalDuration() const;

    /// Advances by `seconds`. Answers false once the tween has ended.
    bool Advance(float seconds);
    /// Places the tween at `time` seconds from its beginning (delay included), as a sequence does with its parts.
    void Goto(float time);

protected:
    virtual void Begin();
    virtual void Apply(float eased, float linear, int loop);
    /// A sequence calls this on its parts when it starts a loop again.
    virtual void Rewind();

private:
    friend class TweenSequence;
    friend class Tweener;

    Ref<Referent> _target;
    bool _hasTarget;
    float _duration;
    Body _body;
    Ease _ease = Ease::OutQuad;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    std::function<void()> _onComplete;
    float _elapsed = 0;
    bool _begun = false;
    bool _completed = false;
    bool _killed = false;
    int _loop = 0;
};

/// Parts placed on one timeline: appended one after another, or inserted at a time to run alongside. The sequence
/// owns its parts and advances them itself; its own ease is linear unless set.
class TweenSequence : public Tween {
public:
    TweenSequence();

    /// After everything placed so far.
    TweenSequence& Append(std::unique_ptr<Tween> part);
    TweenSequence& Insert(float time, std::unique_ptr<Tween> part);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> action);
    TweenSequence& InsertCallback(float time, std::function<void()> action);
    float Length() const { return _length; }

protected:
    void Begin() override;
    void Apply(float eased, float linear, int loop) override;
    void Rewind() override;

private:
    struct Part {
        float at;
        std::unique_ptr<Tween> tween;
    };
    std::vector<Part> _parts;
    float _length = 0;
    int _lastLoop = -1;
};

/// Keeps tweens and advances them each frame. Parts of a sequence belong to the sequence, not here.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    ~Tweener();

    /// Takes the tween and answers it, to be set up; a `Ref<Tween>` reaches it later and reads null once it ends.
    template <typename T>
    T& Add(std::unique_ptr<T> tween) {
        T& added = *tween;
        _tweens.push_back(std::move(tween));
        return added;
    }
    /// Game seconds and real seconds since the last update. Tweens added meanwhile wait for the next one.
    void Update(float delta, float unscaledDelta);
    /// Kills every tween of a target, with or without completing them.
    void KillTweensOf(const Referent& target, bool complete = false);
    void Clear();
    std::size_t Count() const { return _tweens.size(); }

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
    bool _updating = false;
};

/// Advances a tweener with the frame. Put one on an object that outlives scenes for the game's shared tweener.
class TweenRunner : public Component {
public:
    Engine::Tweener& Tweener() { return _tweener; }

protected:
    void OnUpdate() override;

private:
    Engine::Tweener _tweener;
};

/// Ways to blend values for tweens; integers round to the nearest.
float Blend(float from, float to, float share);
int Blend(int from, int to, float share);
glm::vec2 Blend(const glm::vec2& from, const glm::vec2& to, float share);
glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, float share);
glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, float share);

namespace Tweens {

/// A tween of any blendable property, read through `get` at its start and written through `set`.
template <typename T>
std::unique_ptr<Tween> To(Ref<Referent> target, std::function<T()> get, std::function<void(const T&)> set, T end,
                          float duration) {
    auto start = std::make_shared<T>();
    Tween::Body body;
    body.begin = [get = std::move(get), start] { *start = get(); };
    body.apply = [set = std::move(set), start, end](float eased, float) {
        set(eased == 1.0f ? end : Blend(*start, end, eased));
    };
    return std::make_unique<Tween>(std::move(target), duration, std::move(body));
}

/// Calls `set` with the eased share 0..1 of the way; for effects that compute their own values.
std::unique_ptr<Tween> Progress(Ref<Referent> target, std::function<void(float)> set, float duration);

/// A position that jumps there in `jumps` arcs of `height` (along world y), landing exactly.
std::unique_ptr<Tween> Jump(Ref<Referent> target, std::function<glm::vec3()> get,
                            std::function<void(const glm::vec3&)> set, glm::vec3 end, float height, int jumps,
                            float duration);
/// Pushes a value by `strength` and lets it spring back, `vibrato` swings a second, ending exactly where it began.
std::unique_ptr<Tween> Punch(Ref<Referent> target, std::function<glm::vec3()> get,
                             std::function<void(const glm::vec3&)> set, glm::vec3 strength, float duration,
                             float vibrato = 10.0f);
/// Shakes a value by up to `strength` in random directions, fading out and ending exactly where it began. The same
/// seed shakes the same way.
std::unique_ptr<Tween> Shake(Ref<Referent> target, std::function<glm::vec3()> get,
                             std::function<void(const glm::vec3&)> set, glm::vec3 strength, float duration,
                             std::uint32_t seed = 1, float vibrato = 10.0f);

}  // namespace Tweens
}  // namespace Vorn::Engine

namespace Vorn::Engine {
class GameObject;
namespace Tweens {

/// Tweens of an object's placement in its parent; they die with the object.
std::unique_ptr<Tween> MoveLocal(GameObject& object, glm::vec3 end, float duration);
std::unique_ptr<Tween> ScaleLocal(GameObject& object, glm::vec3 end, float duration);
std::unique_ptr<Tween> JumpLocal(GameObject& object, glm::vec3 end, float height, int jumps, float duration);
std::unique_ptr<Tween> PunchScale(GameObject& object, glm::vec3 strength, float duration, float vibrato = 10.0f);
std::unique_ptr<Tween> ShakeLocal(GameObject& object, glm::vec3 strength, float duration, std::uint32_t seed = 1);

}  // namespace Tweens
}  // namespace Vorn::Engine
