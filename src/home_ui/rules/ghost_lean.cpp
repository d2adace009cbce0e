/*
 * Moves the root linearly from rest towards the target opposite the step; a dx of 0.25 covers a
 * quarter of the way.
 */
#include "home_ui/rules/ghost_lean.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

glm::vec2 GhostLean(const GhostPose& pose, float dx, float maxDragDelta) {
    const float weight = std::min(std::min(std::abs(dx), maxDragDelta), 1.0f);
    if (dx > 0.0f) return pose.rootRest + (pose.targetLeft - pose.rootRest) * weight;
    if (dx < 0.0f) return pose.rootRest + (pose.targetRight - pose.rootRest) * weight;
    return pose.rootRest;
}

}  // namespace Vorn
