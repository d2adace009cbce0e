#pragma once
/// How the ghost of a carried dweller leans while it follows the finger: its body root is pulled from its rest place
/// towards the left target when the finger moves right, towards the right target when it moves left, the more the
/// farther the finger went this frame, fully at a step of one world unit or more.

#include <glm/vec2.hpp>

namespace Vorn {

struct GhostPose {
    glm::vec2 rootRest{0.0f};
    glm::vec2 targetLeft{0.0f};
    glm::vec2 targetRight{0.0f};
};

/// The root's local place for a horizontal step `dx` in world units; no step gives the rest place.
glm::vec2 GhostLean(const GhostPose& pose, float dx, float maxDragDelta = 10.0f);

}  // namespace Vorn
