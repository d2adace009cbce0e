#pragma once
/// State machines of clips, for decorations and props that a template animates: a lift's doors, a heap of gold.
///
/// A controller lists states, each playing a clip at a speed, and transitions between them on triggers, booleans
/// and the time played. An animator runs one controller: each update moves the current clip on, tells the clip's
/// events that were passed, writes the clip's curves through the setters bound to them, and then takes at most one
/// transition whose conditions hold. A trigger stays set until a transition uses it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {

struct AnimatorClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationEvent> events;  // by time
    /// Values of named properties over the clip, written through the animator's bindings.
    std::map<std::string, std::vector<Key<float>>, std::less<>> curves;
};

struct AnimatorCondition {
    enum class Kind { Trigger, IsTrue, IsFalse };
    Kind kind;
    std::string parameter;
};

struct AnimatorTransition {
    /// The state it leaves; empty leaves any state but the one it enters.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// The normalised time the state must have played first, if any.
    std::optional<float> exitTime;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimatorClip> clip;
    float speed = 1;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in order
    /// The state it starts in; empty starts in the first.
    std::string entry;

    const AnimatorState* Find(std::string_view state) const;

    /// Reads a controller file (XML, see content/animators/README.md). Faults throw `XmlError` with the file and
    /// line: a state naming a missing clip, a transition naming a missing state, keys out of order.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& fileName);
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file);
};

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Plays a state from the given normalised time; false when the controller has no such state.
    bool Play(std::string_view state, float normalisedTime = 0);
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    /// The share of the current clip played: 1 at its end, 2.5 half way through its third loop.
    float NormalisedTime() const;

    using Component::Bind;
    /// Routes a curve of the clips to a property.
    void Bind(std::string property, std::function<void(float)> setter);
    /// Hears the clips' events by name; a handler may set triggers or play another state.
    std::function<void(const std::string&)> onEvent;

    float speed = 1;
    bool unscaledTime = false;

    /// Moves the animator on by `seconds`; the update does this.
    void Advance(float seconds);

protected:
    void OnUpdate() override;

private:
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(const AnimatorState& state, float time);
    void WriteCurves() const;

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _state = nullptr;
    float _time = 0;  // seconds into the current state's clip, loops counted
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, bool, std::less<>> _triggers;
    std::map<std::string, std::function<void(float)>, std::less<>> _bindings;
};

class GameObject;

/// Binds every curve of the controller's clips that is named "Part.channel" to the part `root` finds at the path
/// Part: `write` gets the part, the channel and each value. Curves of a part that is not there are left unbound.
void BindPartCurves(Animator& animator, GameObject& root, const AnimatorController& controller,
                    const std::function<void(GameObject& part, std::string_view channel, float value)>& write);

}  // namespace Vorn::Engine
