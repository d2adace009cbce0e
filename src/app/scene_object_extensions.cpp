/*
 * Helpers for timed callbacks, rolling numbers, label integers, child removal and scroll
 * positions. The timed ones check that the component is active and then start a coroutine on it,
 * which waits, does its work and calls the completion last. When the component is inactive,
 * scheduling returns nothing and drops its callbacks, while a roll jumps straight to its end.
 */
#include "app/scene_object_extensions.h"

#include <charconv>
#include <vector>

#include "app/number_roll.h"
#include "engine/core/ref.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"

namespace Vorn::SceneObjectExtensions {
namespace {

Engine::Routine Once(float delay, std::function<void()> action) {
    co_await Engine::Seconds(delay);
    if (action) action();
}

// Waits before the first test, so the predicate is not called in the frame that starts the loop. A
// delay of zero or less tests once a frame. Without a predicate the loop does not end by itself,
// and `complete` is not reached.
Engine::Routine Loop(float delay, std::function<bool()> predicate, std::function<void()> complete) {
    for (;;) {
        if (delay > 0) {
            co_await Engine::Seconds(delay);
        } else {
            co_await Engine::NextFrame();
        }
        if (predicate && predicate()) break;
    }
    if (complete) complete();
}

// The label is held by Ref and tested at each step, because it can go away during the roll; the
// roll then runs on unseen and still calls the completion.
Engine::Routine Roll(const Engine::Component& behaviour, Engine::Ref<Engine::Label> label, NumberRoll roll,
                     std::function<void()> completion) {
    while (!roll.Done()) {
        co_await Engine::NextFrame();
        const std::string shown = roll.Step(behaviour.Time().delta);
        if (label) label->SetText(shown);
    }
    if (completion) completion();
}

}  // namespace

std::optional<Engine::RoutineHandle> ScheduleOnce(Engine::Component& behaviour, float delay,
                                                  std::function<void()> action) {
    if (!behaviour.IsActiveAndEnabled()) return std::nullopt;
    return behaviour.StartRoutine(Once(delay, std::move(action)));
}

std::optional<Engine::RoutineHandle> ScheduleLoop(Engine::Component& behaviour, float delay,
                                                  std::function<bool()> predicate, std::function<void()> complete) {
    if (!behaviour.IsActiveAndEnabled()) return std::nullopt;
    return behaviour.StartRoutine(Loop(delay, std::move(predicate), std::move(complete)));
}

void RollToNumber(Engine::Component& behaviour, Engine::Label& label, std::int64_t start, std::int64_t end, float time,
                  std::string format, std::function<void()> completion) {
    // The final value appears at once as a plain integer, without `format`, and the completion
    // runs before this call returns.
    if (!label.Object().ActiveInHierarchy() || !behaviour.IsActiveAndEnabled()) {
        SetInt(label, end);
        if (completion) completion();
        return;
    }
    NumberRoll roll(start, end, time, std::move(format));
    // Written here because the routine waits a frame before its first step; the label would
    // otherwise show its old text until then.
    label.SetText(roll.First());
    behaviour.StartRoutine(Roll(behaviour, Engine::Ref<Engine::Label>(label), std::move(roll), std::move(completion)));
}

void SetInt(Engine::Label& label, std::int64_t value) { label.SetText(std::to_string(value)); }

// Reads the leading digits, with an optional minus: "12/30" gives 12. Empty text, text such as
// "x5" and values too large for 64 bits give 0.
std::int64_t GetInt(const Engine::Label& label) {
    const std::string& text = label.Text();
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void DestroyChildren(Engine::GameObject& object) { object.DestroyChildren(); }

void DestroyChildrenImmediate(Engine::GameObject& object) {
    // Collected first: destroying a child changes the list being walked.
    std::vector<Engine::Ref<Engine::GameObject>> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(object.Child(i));
    for (auto& child : children) {
        // Destroying one child may already have taken a later one with it, so each reference is
        // tested first.
        if (child) child->DestroyNow();
    }
}

void ScrollToTop(Engine::ScrollView& view) { view.SetNormalizedPosition({0.0f, 1.0f}); }
void ScrollToBottom(Engine::ScrollView& view) { view.SetNormalizedPosition({0.0f, 0.0f}); }
void ScrollToLeft(Engine::ScrollView& view) { view.SetNormalizedPosition({0.0f, 0.0f}); }
void ScrollToRight(Engine::ScrollView& view) { view.SetNormalizedPosition({1.0f, 0.0f}); }

}  // namespace Vorn::SceneObjectExtensions
