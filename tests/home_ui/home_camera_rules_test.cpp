#include "home_ui/rules/home_camera_rules.h"

#include <cmath>

#include <gtest/gtest.h>

#include "home_ui/rules/home_touch_rules.h"

namespace Vorn {
namespace {

// A right-angled lens makes the view twice as tall as the camera is far: at z = -10 the view is 40 by 20.
constexpr HomeLens Lens{90.0f, 0.3f, {1000.0f, 500.0f}};
constexpr HomeFrame Castle{30.0f, 24.0f, 1.0f, 2.0f, 3.0f, 4.0f};
constexpr HomeZoomLimits Limits{-20.0f, -4.0f};

TEST(HomeCameraRules, SeesMoreOfTheCastleFromFartherOut) {
    const XXXXX view = CalcXXXXX(-10.0f, Lens);
    EXPECT_FLOAT_EQ(view.h, 20.0f);
    EXPECT_FLOAT_EQ(view.w, 40.0f);
    EXPECT_FLOAT_EQ(view.r, 0.04f);
    EXPECT_FLOAT_EQ(view.z, 0.5f);
    EXPECT_FLOAT_EQ(CalcXXXXX(-5.0f, Lens).h, 10.0f);
}

TEST(HomeCameraRules, PanBoundsKeepTheViewOverTheCastleAndItsMargins) {
    // 40 wide is wider than the castle with its margins: the camera is held where the view's left edge is at -1.
    const HomePanBounds far = CalcPanBounds(CalcXXXXX(-10.0f, Lens), Castle);
    EXPECT_FLOAT_EQ(far.min.x, 19.0f);
    EXPECT_FLOAT_EQ(far.max.x, 19.0f);
    EXPECT_FLOAT_EQ(far.min.y, 7.0f);
    EXPECT_FLOAT_EQ(far.max.y, 18.0f);

    const HomePanBounds near = CalcPanBounds(CalcXXXXX(-5.0f, Lens), Castle);
    EXPECT_FLOAT_EQ(near.min.x, 9.0f);
    EXPECT_FLOAT_EQ(near.max.x, 22.0f);
    EXPECT_FLOAT_EQ(near.min.y, 2.0f);
    EXPECT_FLOAT_EQ(near.max.y, 23.0f);
}

TEST(HomeCameraRules, RestrictGivesWayPastTheBoundsUpToItsCeiling) {
    struct Case {
        float value, a, expected;
    };
    const Case cases[] = {
        {5.0f, 4.0f, 5.0f},                              // inside
        {0.0f, 4.0f, 0.0f},                              // on a bound
        {12.0f, 0.0f, 10.0f},                            // no give clamps
        {-3.0f, -1.0f, 0.0f},                            // nor does a negative one
        {12.0f, 4.0f, 10.76f},                           // 2 over: t = 0.2, excess 4 - 1.8²
        {10.01f, 4.0f, 10.004f},                         // starts at a slope of 0.2 × √a
        {30.0f, 4.0f, 14.0f},                            // 20 over is 10 × √a: the ceiling
        {500.0f, 4.0f, 14.0f},   {-30.0f, 4.0f, -4.0f},  // below alike
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Restrict(c.value, 0.0f, 10.0f, c.a), c.expected, 1e-4f) << c.value << " give " << c.a;
    }
}

TEST(HomeCameraRules, SmoothRestrictGivesLessPanTheNearerTheCamera) {
    const HomePanBounds bounds{{0.0f, 0.0f}, {10.0f, 10.0f}};
    const glm::vec3 outFar = RestrictCamPosSmoothly({1000.0f, -1000.0f, -20.0f}, bounds, Limits);
    EXPECT_FLOAT_EQ(outFar.x, 14.0f);
    EXPECT_FLOAT_EQ(outFar.y, -4.0f);
    EXPECT_FLOAT_EQ(outFar.z, -20.0f);

    const glm::vec3 outNear = RestrictCamPosSmoothly({1000.0f, 5.0f, -4.0f}, bounds, Limits);
    EXPECT_FLOAT_EQ(outNear.x, 10.6f);
    EXPECT_FLOAT_EQ(outNear.y, 5.0f);

    // A pinch far past the near limit stops 3 units beyond it; a little past it gives a little.
    EXPECT_FLOAT_EQ(RestrictCamPosSmoothly({5.0f, 5.0f, 100.0f}, bounds, Limits).z, -1.0f);
    const float s = std::sqrt(3.0f);
    EXPECT_NEAR(RestrictCamPosSmoothly({5.0f, 5.0f, -1.0f}, bounds, Limits).z, -4.0f + 3.0f - (0.3f - s) * (0.3f - s),
                1e-5f);
}

TEST(HomeCameraRules, LimitsOfOneDepthGiveAWholeNumberNotNaN) {
    const glm::vec3 p = RestrictCamPosSmoothly({50.0f, 5.0f, -8.0f}, {{0.0f, 0.0f}, {10.0f, 10.0f}}, {-8.0f, -8.0f});
    EXPECT_FLOAT_EQ(p.x, 14.0f);
    EXPECT_FLOAT_EQ(p.z, -8.0f);
}

TEST(HomeCameraRules, HardRestrictClampsAtTheTargetsOwnDepth) {
    const glm::vec3 p = RestrictCamPos({-50.0f, 50.0f, -2.0f}, false, Lens, Castle, Limits);
    // At the near limit z = -4 the view is 16 by 8.
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, 24.0f);
    EXPECT_FLOAT_EQ(p.z, -4.0f);
    // A castle narrower than the view holds the camera where the view's left edge is at -leftBound.
    const HomeFrame narrow{10.0f, 24.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FLOAT_EQ(RestrictCamPos({30.0f, 10.0f, -10.0f}, false, Lens, narrow, Limits).x, 19.0f);
    // Softly, 11 over with a give of 1.875 at z = -10: t = 1.1.
    const float s = std::sqrt(1.875f);
    EXPECT_NEAR(RestrictCamPos({30.0f, 10.0f, -10.0f}, true, Lens, narrow, Limits).x,
                19.0f + 1.875f - (1.1f - s) * (1.1f - s), 1e-4f);
    // A snap back from past the near limit keeps the view of the limit within bounds, not the nearer one's.
    const glm::vec3 back = RestrictCamPos({30.0f, 30.0f, -1.5f}, false, Lens, Castle, Limits);
    EXPECT_FLOAT_EQ(back.x, 24.0f);
    EXPECT_FLOAT_EQ(back.y, 24.0f);
}

TEST(HomeCameraRules, StartsFullyOutShowingTheCastlesLowerLeft) {
    EXPECT_FLOAT_EQ(NearZoomZ(Lens, 4.0f), -1.7f);
    const glm::vec3 start = InitialCameraPosition(Lens, -10.0f);
    EXPECT_FLOAT_EQ(start.x, 14.0f);
    EXPECT_FLOAT_EQ(start.y, 7.0f);
    EXPECT_FLOAT_EQ(start.z, -10.0f);
    const XXXXX view = CalcXXXXX(start.z, Lens);
    EXPECT_FLOAT_EQ(start.x - view.w / 2.0f, -6.0f);
    EXPECT_FLOAT_EQ(start.y - view.h / 2.0f, -3.0f);
}

// The lens sees twice its depth in height. The box lands whole and centred in what the insets leave free, at the
// depth where it first fits on either axis; one too large for the far limit is centred and cut, one too small for
// the near limit centred at it.
TEST(HomeCameraRules, TheStartFramesTheRoomsInTheFreePartOfTheScreen) {
    const HomeInsets insets{0.1f, 0.1f, 0.2f, 0.2f};
    const struct {
        glm::vec2 screen;
        HomeBox box;
        float z;
    } cases[] = {
        {{1000, 500}, {{0, 0}, {18, 6}}, -5.0f},        // wide: the width holds, 18 = h (2 - 0.2)
        {{1000, 500}, {{0, 0}, {9, 12}}, -10.0f},       // tall: the height holds, 12 = h (1 - 0.4)
        {{750, 500}, {{0, 0}, {26, 8}}, -10.0f},        // a narrower screen steps back: 26 = h (1.5 - 0.2)
        {{1000, 500}, {{0, 0}, {90, 8}}, Limits.farZ},  // past the far limit
        {{1000, 500}, {{0, 0}, {1, 1}}, Limits.nearZ},  // nearer than the near limit
    };
    for (const auto& c : cases) {
        const HomeLens lens{90.0f, 0.3f, c.screen};
        const glm::vec3 at = FramingCameraPosition(lens, c.box, insets, Limits);
        EXPECT_NEAR(at.z, c.z, 1e-4f) << c.screen.x;
        const XXXXX view = CalcXXXXX(at.z, lens);
        const glm::vec2 low(at.x - view.w / 2 + insets.left * view.h, at.y - view.h / 2 + insets.bottom * view.h);
        const glm::vec2 high(at.x + view.w / 2 - insets.right * view.h, at.y + view.h / 2 - insets.top * view.h);
        EXPECT_NEAR((low.x + high.x) / 2, (c.box.min.x + c.box.max.x) / 2, 1e-4f);
        EXPECT_NEAR((low.y + high.y) / 2, (c.box.min.y + c.box.max.y) / 2, 1e-4f);
        if (at.z > Limits.farZ) {
            EXPECT_LE(low.x, c.box.min.x + 1e-4f);
            EXPECT_GE(high.x, c.box.max.x - 1e-4f);
            EXPECT_LE(low.y, c.box.min.y + 1e-4f);
            EXPECT_GE(high.y, c.box.max.y - 1e-4f);
        }
    }
    // Uneven insets move the box off the screen's middle, into the middle of the free part.
    const glm::vec3 raised = FramingCameraPosition(Lens, {{0, 0}, {18, 6}}, {0.1f, 0.1f, 0.3f, 0.1f}, Limits);
    EXPECT_NEAR(raised.y, 3.0f - 0.1f * CalcXXXXX(raised.z, Lens).h, 1e-4f);
}

TEST(HomeCameraRules, SecondTapsAlternateInAndOut) {
    EXPECT_FLOAT_EQ(RoomZoomZ(-10.0f, Limits), -4.0f);
    EXPECT_FLOAT_EQ(RoomZoomZ(-4.01f, Limits), -4.0f);
    EXPECT_FLOAT_EQ(RoomZoomZ(-4.0f, Limits), -20.0f);
    EXPECT_FLOAT_EQ(RoomZoomZ(-3.0f, Limits), -20.0f);
}

TEST(HomeCameraRules, PickingUpADwellerPullsOnlyANearerCameraOut) {
    EXPECT_EQ(PickUpZoomZ(-3.0f), -4.5f);
    EXPECT_EQ(PickUpZoomZ(-4.5f), -4.5f);
    EXPECT_EQ(PickUpZoomZ(-4.6f), std::nullopt);
}

TEST(HomeCameraRules, EdgePanGrowsWithTheDepthIntoTheBands) {
    const glm::vec2 screen{1000.0f, 500.0f};
    struct Case {
        glm::vec2 at;
        bool inBand;
        glm::vec2 pan;  // over one second
    };
    const Case cases[] = {
        {{200.0f, 250.0f}, false, {0.0f, 0.0f}},  {{199.0f, 250.0f}, true, {-0.15f, 0.0f}},
        {{0.0f, 250.0f}, true, {-30.0f, 0.0f}},   {{1000.0f, 500.0f}, true, {30.0f, 30.0f}},
        {{900.0f, 75.0f}, true, {15.0f, -15.0f}}, {{800.0f, 350.0f}, false, {0.0f, 0.0f}},
        {{500.0f, 149.0f}, true, {0.0f, -0.2f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInEdgeBand(c.at, screen), c.inBand) << c.at.x << "," << c.at.y;
        const glm::vec2 pan = EdgePan(c.at, screen, 1.0f);
        EXPECT_NEAR(pan.x, c.pan.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(pan.y, c.pan.y, 1e-4f) << c.at.x << "," << c.at.y;
    }
    EXPECT_FLOAT_EQ(EdgePan({0.0f, 250.0f}, screen, 0.5f).x, -15.0f);
}

TEST(HomeTouchRules, BothThresholdsAreStrict) {
    EXPECT_FALSE(HomeTouch::IsLongTouch(0.3f));
    EXPECT_TRUE(HomeTouch::IsLongTouch(0.31f));
    EXPECT_FALSE(HomeTouch::IsDrag({10.0f, 10.0f}, {15.0f, 10.0f}));
    EXPECT_FALSE(HomeTouch::IsDrag({0.0f, 0.0f}, {3.0f, 4.0f}));
    EXPECT_TRUE(HomeTouch::IsDrag({0.0f, 0.0f}, {4.0f, 4.0f}));
    EXPECT_TRUE(HomeTouch::IsDrag({10.0f, 10.0f}, {10.0f, 4.9f}));
    EXPECT_FLOAT_EQ(HomeTouch::PinchDistanceChange({0, 0}, {100, 0}, {-10, 0}, {110, 0}), 20.0f);
    EXPECT_FLOAT_EQ(HomeTouch::PinchDistanceChange({0, 0}, {100, 0}, {50, 0}, {50, 100}), 0.0f);
}

}  // namespace
}  // namespace Vorn
