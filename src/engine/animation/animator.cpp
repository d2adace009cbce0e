/*
 * Turns XML text into a checked state-machine controller and then runs one, frame by frame, for a
 * scene component. Parsing rejects duplicate names, unknown references and keys out of time order
 * by throwing, so the runtime half can look names up without reporting errors. Playback keeps a
 * raw pointer into the controller's state list plus a running time. Entering a state, advancing it
 * and binding a property all end in the same curve-writing step, which pushes sampled values out
 * through the setters. Triggers, booleans and bindings belong to the animator, not the controller,
 * so they survive a change of controller.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/xml.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"

namespace Vorn::Engine {

const AnimatorState* AnimatorController::Find(std::string_view state) const {
    for (const AnimatorState& candidate : states) {
        if (candidate.name == state) return &candidate;
    }
    return nullptr;
}

// Reading a controller file.

namespace {

class ControllerReader : public XmlAttributeReader {
public:
    using XmlAttributeReader::XmlAttributeReader;

    std::shared_ptr<AnimatorClip> Clip(const XmlElement& element) const {
        auto clip = std::make_shared<AnimatorClip>();
        clip->name = Text(element, "name");
        clip->length = Number(element, "length").value_or(1.0f);
        clip->loop = Flag(element, "loop", true);
        for (const XmlElement& child : element.children) {
            if (child.name == "event") {
                clip->events.push_back({Number(child, "time").value_or(0.0f), Text(child, "name")});
            } else if (child.name == "curve") {
                // Two curve elements for the same property share one key list, so the second
                // continues the first and its keys must not start before the first one's last key.
                std::vector<Key<float>>& keys = clip->curves[Text(child, "property")];
                for (const XmlElement& key : child.children) {
                    if (key.name != "key") Fail(key, fmt::format("<{}> is not a key", key.name));
                    const float time = Number(key, "time").value_or(0.0f);
                    // Equal times pass, so two keys may share a moment; only a step backwards is
                    // refused.
                    if (!keys.empty() && time < keys.back().time) Fail(key, "keys must come in order of time");
                    const std::string* curve = key.Attribute("curve");
                    if (curve && *curve != "linear" && *curve != "stepped") {
                        Fail(key, fmt::format("curve=\"{}\" is neither linear nor stepped", *curve));
                    }
                    keys.push_back({time, Number(key, "value").value_or(0.0f),
                                    curve && *curve == "stepped" ? Curve::Stepped : Curve::Linear});
                }
            } else {
                Fail(child, fmt::format("<{}> does not belong in a clip", child.name));
            }
        }
        // Events, unlike keys, may be written in any order. The stable sort keeps events of equal
        // time in file order, which is the order handlers hear them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return clip;
    }

    /// "DoorOpenTrigger", or several apart by spaces.
    static std::vector<std::string> Names(const std::string* text) {
        std::vector<std::string> names;
        if (!text) return names;
        // For "A  B" the scan takes A, meets an empty stretch at the second space and skips it,
        // then takes B up to the end of the text. Repeated, leading or trailing spaces therefore
        // never yield an empty name.
        std::size_t at = 0;
        while (at < text->size()) {
            const std::size_t end = std::min(text->find(' ', at), text->size());
            if (end > at) names.push_back(text->substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& fileName) {
    const XmlElement root = ParseXml(text, fileName);
    const ControllerReader read(fileName);
    if (root.name != "animator") read.Fail(root, "an animator file begins with <animator>");
    auto controller = std::make_shared<AnimatorController>();
    std::map<std::string, std::shared_ptr<AnimatorClip>, std::less<>> clips;
    // These pointers reach into root's children, so root has to stay alive and unchanged until the
    // second loop is done.
    std::vector<const XmlElement*> transitions;
    for (const XmlElement& element : root.children) {
        if (element.name == "clip") {
            auto clip = read.Clip(element);
            if (!clips.emplace(clip->name, clip).second) read.Fail(element, "a second clip named " + clip->name);
        } else if (element.name == "state") {
            const std::string& name = read.Text(element, "name");
            if (controller->Find(name)) read.Fail(element, "a second state named " + name);
            std::shared_ptr<AnimatorClip> clip;
            if (const std::string* clipName = element.Attribute("clip")) {
                // Clips are looked up as the file is read, so a clip has to stand before each
                // state that plays it. A state without a clip attribute is legal and keeps a null
                // clip.
                const auto found = clips.find(*clipName);
                if (found == clips.end()) read.Fail(element, fmt::format("no clip named {} before it", *clipName));
                clip = found->second;
            }
            controller->states.push_back({name, std::move(clip), read.Number(element, "speed").value_or(1.0f)});
        } else if (element.name == "transition") {
            transitions.push_back(&element);
        } else {
            read.Fail(element, fmt::format("<{}> does not belong in an animator", element.name));
        }
    }
    // Transitions may come before the states they name, so they are checked once every state is known.
    for (const XmlElement* element : transitions) {
        AnimatorTransition transition;
        if (const std::string* from = element->Attribute("from")) transition.from = *from;
        transition.to = read.Text(*element, "to");
        // An empty from means any state and names nothing to check, so a null pointer takes its
        // place and is skipped.
        for (const std::string* state : {&transition.to, transition.from.empty() ? nullptr : &transition.from}) {
            if (state && !controller->Find(*state)) read.Fail(*element, fmt::format("no state named {}", *state));
        }
        using Kind = AnimatorCondition::Kind;
        // The three attributes feed one list and all of its conditions must hold together:
        // trigger="Go" when="Ready Lit" needs the trigger and both booleans.
        for (const std::string& name : ControllerReader::Names(element->Attribute("trigger"))) {
            transition.conditions.push_back({Kind::Trigger, name});
        }
        for (const std::string& name : ControllerReader::Names(element->Attribute("when"))) {
            transition.conditions.push_back({Kind::IsTrue, name});
        }
        for (const std::string& name : ControllerReader::Names(element->Attribute("unless"))) {
            transition.conditions.push_back({Kind::IsFalse, name});
        }
        transition.exitTime = read.Number(*element, "exit-time");
        controller->transitions.push_back(std::move(transition));
    }
    if (const std::string* entry = root.Attribute("entry")) {
        if (!controller->Find(*entry)) read.Fail(root, fmt::format("no state named {}", *entry));
        controller->entry = *entry;
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw XmlError(file.string(), 0, "cannot be read");
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return Parse(text, file.string());
}

// The current state points into the old controller's list, so it is cleared before anything can
// use it. With a null or empty controller it stays null and Advance does nothing. An entry that is
// not found, as when it is left empty, falls back to the first state.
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

// Takes effect at once, without looking at transitions or using up triggers. On a clip 2 seconds
// long, a normalised time of 0.25 starts at 0.5 seconds; a state without a clip starts at 0.
// Naming the current state restarts it.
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

// A state with no clip or no length counts as fully played, so an exit time of up to 1 is met
// immediately. Without looping the share stops at 1, while the raw time behind it goes on growing.
float Animator::NormalisedTime() const {
    if (!_state || !_state->clip || _state->clip->length <= 0.0f) return 1.0f;
    const float share = _time / _state->clip->length;
    return _state->clip->loop ? share : std::min(share, 1.0f);
}

// A second setter for the same property replaces the first. The curves are written straight away
// so that the property takes the present value instead of waiting for the next update.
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
        // Names are copied out before any handler runs, because a handler may replace the
        // controller and with it the clip that owns the events.
        std::vector<std::string> told;
        WalkTimeline(
            playing.clip->events, playing.clip->length, playing.clip->loop, from, _time,
            [&](const std::string& name) { told.push_back(name); }, [] {});
        // A handler may play another state; the rest of this clip's events are still told, as they were passed.
        const auto handler = onEvent;
        for (const std::string& name : told) handler(name);
    }
    // If a handler has moved to another state, its transitions wait for the next update. Triggers
    // and booleans that a handler sets without changing state are already seen by the loop below.
    if (_state != &playing) return;
    for (const AnimatorTransition& transition : _controller->transitions) {
        if (!Holds(transition)) continue;
        // Only the transition taken spends its triggers; one refused for another reason leaves
        // them set. The new state starts at 0, so time played beyond an exit time is not carried
        // over.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(condition.parameter);
        }
        if (const AnimatorState* next = _controller->Find(transition.to)) Enter(*next, 0);
        return;
    }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // Needs a current state, which Advance has checked. The any-state form refuses its own target,
    // otherwise a boolean that stays true would restart that state on every update. A transition
    // that names the same state as from and to is allowed.
    if (transition.from.empty() ? transition.to == _state->name : transition.from != _state->name) return false;
    if (transition.exitTime && NormalisedTime() < *transition.exitTime) return false;
    // An empty condition list holds, so a transition with just an exit time fires as soon as that
    // time is reached.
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
    // At 5 seconds a looping clip of length 2 is sampled at 1, and at exactly 2 it is back at 0. A
    // clip that does not loop is held at 2, so its final values stay.
    if (clip.length > 0.0f) at = clip.loop ? std::fmod(_time, clip.length) : std::min(_time, clip.length);
    for (const auto& [property, keys] : clip.curves) {
        const auto bound = _bindings.find(property);
        if (bound != _bindings.end()) bound->second(Sample(keys, at));
    }
}

void Animator::OnUpdate() { Advance(unscaledTime ? Time().unscaledDelta : Time().delta); }

void BindPartCurves(Animator& animator, GameObject& root, const AnimatorController& controller,
                    const std::function<void(GameObject& part, std::string_view channel, float value)>& write) {
    for (const AnimatorState& state : controller.states) {
        if (!state.clip) continue;
        for (const auto& [property, keys] : state.clip->curves) {
            // Splitting at the last dot lets the part's path contain dots itself: "Lift.Door.x"
            // gives the part "Lift.Door" and the channel "x". A property without a dot is passed
            // over.
            const auto dot = property.rfind('.');
            GameObject* part = dot == std::string::npos ? nullptr : root.Find(property.substr(0, dot));
            if (!part) continue;
            Ref<GameObject> moved(*part);
            // The setter outlives this call inside the animator, so it holds its own copies of the
            // channel and the write function and tests the part again at each value. A property
            // found in several states is simply bound again to the same part.
            animator.Bind(property, [moved, channel = property.substr(dot + 1), write](float value) {
                if (moved) write(*moved, channel, value);
            });
        }
    }
}

}  // namespace Vorn::Engine
