#pragma once
/// When a press on the home screen becomes a long touch or a drag, and what a two-finger frame changes.

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace Vorn::HomeTouch {

/// Seconds a press must be held, strictly longer, to become a long touch.
inline constexpr float LONG_TOUCH_TIME = 0.3f;
/// Pixels a finger must move from where it went down, strictly farther, to become a drag.
inline constexpr float DRAG_THRESHOLD = 5.0f;

bool IsLongTouch(float heldSeconds);
bool IsDrag(glm::vec2 touchDown, glm::vec2 now);
/// How much farther apart two fingers are than in the previous frame, in pixels; positive when they spread.
float PinchDistanceChange(glm::vec2 before0, glm::vec2 before1, glm::vec2 now0, glm::vec2 now1);

/// The side, in interface units, of the least area that a fingertip hits at once.
inline constexpr float FINGER_SIZE = 48.0f;

/// A rectangle on the screen, in pixels.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

/// Which of the rectangles a finger at `point` means: each counts as grown about its centre to at least `finger`
/// pixels a side, and of those that then hold the point the one whose centre is nearest wins. None when none holds it.
std::optional<std::size_t> PickUnderFinger(const std::vector<ScreenRect>& rects, glm::vec2 point, float finger);

}  // namespace Vorn::HomeTouch

#include <vector>

#include "records/enums.h"

namespace Vorn::HomeTouch {

/// The listeners of a castle's touches, first asked first.
enum class ListenerKind { Tutorial, Building, Indicator, Unit, Room, Default };

/// The player's own castle offers every listener; a visited, scouted or revenge castle only pans, zooms and clears the
/// selection.
std::vector<ListenerKind> ListenerChain(CastleViewMode mode);

}  // namespace Vorn::HomeTouch
