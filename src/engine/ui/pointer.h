#pragma once
/// What interface components hear of fingers. A touch goes to the topmost graphic under it that takes taps, then
/// bubbles up its parents to the nearest component that handles it: a tap on a button's label presses the button.

#include <glm/vec2.hpp>

namespace Vorn::Engine {

struct PointerEvent {
    int finger = 0;
    /// Pixels of the surface, origin lower left.
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// The movement since the last event of this finger.
    glm::vec2 delta{0.0f};
};

/// Presses and taps. A tap is a press and release on the same handler that never turned into a drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

/// A finger that moved past the drag threshold after pressing goes to the nearest drag handler from there on.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

/// The wheel turned over the object: `steps` is positive when turned away from the player, which scrolls up.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(float steps) = 0;
};

}  // namespace Vorn::Engine
