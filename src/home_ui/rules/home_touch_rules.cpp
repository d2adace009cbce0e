/*
 * Sorts raw touch measurements into long touches, drags, pinches and picks, and lists who is asked
 * about a touch. Nothing is remembered between calls, so the caller keeps the touch-down point and
 * the previous frame's fingers.
 */
#include "home_ui/rules/home_touch_rules.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Vorn::HomeTouch {

bool IsLongTouch(float heldSeconds) { return heldSeconds > LONG_TOUCH_TIME; }

bool IsDrag(glm::vec2 touchDown, glm::vec2 now) { return glm::distance(now, touchDown) > DRAG_THRESHOLD; }

float PinchDistanceChange(glm::vec2 before0, glm::vec2 before1, glm::vec2 now0, glm::vec2 now1) {
    return glm::distance(now0, now1) - glm::distance(before0, before1);
}

std::optional<std::size_t> PickUnderFinger(const std::vector<ScreenRect>& rects, glm::vec2 point, float finger) {
    std::optional<std::size_t> picked;
    float nearest = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const glm::vec2 centre = (rects[i].min + rects[i].max) * 0.5f;
        // Each axis grows separately: a 20 by 100 rectangle with a finger of 48 gets half sizes of
        // 24 and 50.
        const glm::vec2 half = glm::max((rects[i].max - rects[i].min) * 0.5f, glm::vec2(finger * 0.5f));
        const glm::vec2 off = glm::abs(point - centre);
        if (off.x > half.x || off.y > half.y) continue;
        const float distance = glm::distance(point, centre);
        // The picked test lets the first hit in, as nearest starts at 0. On equal distances the
        // earlier rectangle stays.
        if (!picked || distance < nearest) {
            picked = i;
            nearest = distance;
        }
    }
    return picked;
}

}  // namespace Vorn::HomeTouch

namespace Vorn::HomeTouch {

std::vector<ListenerKind> ListenerChain(CastleViewMode mode) {
    if (mode != CastleViewMode::Normal) return {ListenerKind::Default};
    return {ListenerKind::Tutorial, ListenerKind::Building, ListenerKind::Indicator,
            ListenerKind::Unit,     ListenerKind::Room,     ListenerKind::Default};
}

}  // namespace Vorn::HomeTouch
