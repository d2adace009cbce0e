#pragma once
/// Small things that views do with scene objects: run something later or once a condition holds, count a label up
/// to a number, read and write a number on a label, clear a parent and scroll a list to an end.
///
/// Each routine belongs to the component given and ends with it; on a component that is not active and enabled
/// nothing starts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace Vorn::Engine {
class GameObject;
class Label;
class ScrollView;
}  // namespace Vorn::Engine

namespace Vorn::SceneObjectExtensions {

/// Runs `action` after `delay` seconds; answers the routine, or nothing when none started.
std::optional<Engine::RoutineHandle> ScheduleOnce(Engine::Component& behaviour, float delay,
                                                  std::function<void()> action);
/// Waits `delay` seconds (a frame when 0 or less) between checks of `predicate`, the first after the first wait,
/// and runs `complete` once it holds.
std::optional<Engine::RoutineHandle> ScheduleLoop(Engine::Component& behaviour, float delay,
                                                  std::function<bool()> predicate, std::function<void()> complete);
inline std::optional<Engine::RoutineHandle> ScheduleLoop(Engine::Component& behaviour, std::function<bool()> predicate,
                                                         std::function<void()> complete) {
    return ScheduleLoop(behaviour, 0, std::move(predicate), std::move(complete));
}

/// Counts the label from `start` to `end` over `time` seconds, the first value as plain digits and later ones
/// through `format` ("{0}") when given. A label out of sight shows `end` at once. A time of 0 lands at once too.
void RollToNumber(Engine::Component& behaviour, Engine::Label& label, std::int64_t start, std::int64_t end, float time,
                  std::string format = {}, std::function<void()> completion = {});

void SetInt(Engine::Label& label, std::int64_t value);
/// The label's number; 0 for a label that holds none.
std::int64_t GetInt(const Engine::Label& label);

/// Every child at the end of the frame, or at once.
void DestroyChildren(Engine::GameObject& object);
void DestroyChildrenImmediate(Engine::GameObject& object);

void ScrollToTop(Engine::ScrollView& view);
void ScrollToBottom(Engine::ScrollView& view);
void ScrollToLeft(Engine::ScrollView& view);
void ScrollToRight(Engine::ScrollView& view);

}  // namespace Vorn::SceneObjectExtensions
