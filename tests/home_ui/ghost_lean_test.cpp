/*
 * Runs GhostLean over one table: a positive dx draws the root toward the pose's second point, a
 * negative one toward its third, by a share capped at one unit and at maxDragDelta.
 */
#include "home_ui/rules/ghost_lean.h"

#include <gtest/gtest.h>

namespace Vorn {
namespace {

TEST(GhostLean, LeansAgainstTheMoveInProportionUpToAFullUnit) {
    const GhostPose pose{{0.0f, 2.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    struct Case {
        float dx, maxDragDelta;
        glm::vec2 root;
    };
    // A dx of 0.5 goes half way from (0, 2) to (-1, 1), giving (-0.5, 1.5).
    const Case cases[] = {
        {0.0f, 10.0f, {0.0f, 2.0f}},  {0.5f, 10.0f, {-0.5f, 1.5f}},    {1.0f, 10.0f, {-1.0f, 1.0f}},
        {7.0f, 10.0f, {-1.0f, 1.0f}}, {-0.25f, 10.0f, {0.25f, 1.75f}}, {-3.0f, 10.0f, {1.0f, 1.0f}},
        {0.8f, 0.4f, {-0.4f, 1.6f}},  // a small ceiling holds the lean back
    };
    for (const Case& c : cases) {
        const glm::vec2 root = GhostLean(pose, c.dx, c.maxDragDelta);
        EXPECT_FLOAT_EQ(root.x, c.root.x) << c.dx;
        EXPECT_FLOAT_EQ(root.y, c.root.y) << c.dx;
    }
}

}  // namespace
}  // namespace Vorn
