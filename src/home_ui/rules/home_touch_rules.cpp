#include "home_ui/rules/home_touch_rules.h"

#include <glm/geometric.hpp>

namespace Vorn::HomeTouch {

bool IsLongTouch(float heldSeconds) { return heldSeconds > LONG_TOUCH_TIME; }

bool IsDrag(glm::vec2 touchDown, glm::vec2 now) { return glm::distance(now, touchDown) > DRAG_THRESHOLD; }

float PinchDistanceChange(glm::vec2 before0, glm::vec2 before1, glm::vec2 now0, glm::vec2 now1) {
    return glm::distance(now0, now1) - glm::distance(before0, before1);
}

}  // namespace Vorn::HomeTouch

namespace Vorn::HomeTouch {

std::vector<ListenerKind> ListenerChain(CastleViewMode mode) {
    if (mode != CastleViewMode::Normal) return {ListenerKind::Default};
    return {ListenerKind::Tutorial, ListenerKind::Building, ListenerKind::Indicator,
            ListenerKind::Unit,     ListenerKind::Room,     ListenerKind::Default};
}

}  // namespace Vorn::HomeTouch
