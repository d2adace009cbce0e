/*
 * Tests HomeSceneCamera's panning, zooming and tweening on a running app. Most input goes the full
 * way, from simulated fingers, mouse or wheel through HomeInputController to a DefaultListener
 * that moves the camera; some tests call a listener or the camera directly to isolate one rule.
 * During a gesture the camera may give way a little past its limits, and once the gesture ends a
 * tween brings it back. Tests therefore check the position while the finger is down, then run the
 * app longer than the tween and check where it rests.
 */
#include "kit/home_scene_camera.h"

#include <memory>

#include <gtest/gtest.h>

#include "castle/rules/grid_manager.h"
#include "engine/scene/scene.h"
#include "home_ui/input/default_listener.h"
#include "kit/home_input_controller.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using namespace std::chrono_literals;

constexpr float Near = -1.7f;  // one 4-unit floor fills a right-angled view at 2, less the near clip
constexpr float Far = -20.0f;

/// A visited castle of 20 columns and 10 floors, 40 by 40 units, seen on a 1280 by 720 screen through a right-angled
/// lens: fully out the view is 71 by 40, wider than the castle and its 1-unit margins.
class HomeCamera : public AppTest {
protected:
    void SetUp() override {
        grid.SetCastleGridSize(20, 10);
        Engine::GameObject& object = app.World().ActiveScene().CreateObject("HomeCamera");
        camera = &object.AddComponent<HomeSceneCamera>();
        camera->Configure({.minZoomDistance = Far, .fieldOfView = 90.0f, .nearClip = 0.3f},
                          glm::vec2(AppDriver::DefaultSurface));
        camera->SetGrid(&grid);
        camera->InitPosition();
        auto& input = object.AddComponent<HomeInputController>();
        // The factory ignores the kind it is asked for. Visit mode asks for Default alone, so one
        // tap raises the counter by one. The listener refers to the camera, which must exist by
        // this point.
        input.Initialize(CastleViewMode::Visit, [this](HomeTouch::ListenerKind) {
            return std::make_unique<DefaultListener>(*camera, [this] { ++cleared; });
        });
        app.RunFrames(1);
    }

    /// World units per pixel at a depth.
    static float PerPixel(float z) { return -2.0f * z / 720.0f; }
    // Half the view's width at the far limit, 20 × 1280 / 720 = 35.56, less the 1-unit margin:
    // with the camera at x = 34.56 the view's left edge is at -1.
    static float FarMinX() { return -Far * 1280.0f / 720.0f - 1.0f; }

    void Press(int finger, glm::vec2 at) {
        app.Input().PressFinger(finger, at);
        app.RunFrames(1);
    }
    void Move(int finger, glm::vec2 to) {
        app.Input().MoveFinger(finger, to);
        app.RunFrames(1);
    }

    GridManager grid;
    HomeSceneCamera* camera = nullptr;
    int cleared = 0;
};

TEST_F(HomeCamera, StartsFullyOutAndATapClearsTheSelection) {
    EXPECT_FLOAT_EQ(camera->MaxZoomDistance(), Near);
    EXPECT_FLOAT_EQ(camera->Position().z, Far);
    // Camera x less half the view's width is the view's left edge. It starts at -3 times the
    // aspect ratio, about -5.33, which is farther left than the -1 that the pan bounds allow at
    // rest.
    EXPECT_NEAR(camera->Position().x - 20.0f * 1280.0f / 720.0f, -3.0f * 1280.0f / 720.0f, 1e-4f);
    app.TapAt({640, 360});
    EXPECT_EQ(cleared, 1);
}

TEST_F(HomeCamera, TheCastleFollowsTheFingerOfADrag) {
    camera->ZoomTo({20.0f, 20.0f, -5.0f}, false, false);
    app.Drag({640, 360}, {540, 300});
    // At z = -5 the view is 10 units high, so a pixel is 10 / 720 units. The finger goes left and
    // down, and the camera goes right and up by the same distance on the ground.
    const float r = PerPixel(-5.0f);
    EXPECT_NEAR(camera->Position().x, 20.0f + 100.0f * r, 1e-4f);
    EXPECT_NEAR(camera->Position().y, 20.0f + 60.0f * r, 1e-4f);
    // The drag ends within the bounds, so there is nothing to snap back to and no tween starts.
    EXPECT_FALSE(camera->IsTweening());
    EXPECT_EQ(cleared, 0);
}

TEST_F(HomeCamera, APanPastTheEdgeGivesUpToItsCeilingAndSnapsBack) {
    // Fully out the castle is narrower than the view: x is held where the view's left edge is at -1.
    const int finger = Engine::Input::FirstTouchFinger;
    Press(finger, {100, 360});
    // 1100 pixels at 40 / 720 units each are about 61 units, well beyond the 20 units of excess at
    // which a give of 4 is used up. The camera therefore stands at the ceiling itself.
    for (float x = 200; x <= 1200; x += 100) Move(finger, {x, 360});
    EXPECT_NEAR(camera->Position().x, FarMinX() - 4.0f, 1e-3f);
    app.Input().ReleaseFinger(finger, {1200, 360});
    app.RunFrames(1);
    EXPECT_TRUE(camera->IsTweening());
    app.RunFor(350ms);
    EXPECT_FLOAT_EQ(camera->Position().x, FarMinX());
}

TEST_F(HomeCamera, APinchPastTheNearLimitGivesAtMostThreeUnitsAndSnapsBack) {
    camera->ZoomTo({20.0f, 20.0f, -2.0f}, false, false);
    const int first = Engine::Input::FirstTouchFinger, second = first + 1;
    Press(first, {540, 360});
    Press(second, {740, 360});
    // Both fingers move before the one frame runs, so their distance grows by 40 pixels a frame,
    // starting from 200.
    for (float spread = 20; spread <= 600; spread += 20) {
        app.Input().MoveFinger(first, {540 - spread, 360});
        Move(second, {740 + spread, 360});
    }
    EXPECT_GT(camera->Position().z, Near);
    EXPECT_LE(camera->Position().z, Near + 3.0f);
    app.Input().ReleaseFinger(first, {0, 360});
    app.Input().ReleaseFinger(second, {1280, 360});
    app.RunFor(350ms);
    EXPECT_FLOAT_EQ(camera->Position().z, Near);
}

// The mouse is one finger and the wheel a pinch: a mouse drag pans as a finger does, and turning the wheel in past
// the near limit gives way by at most three units and springs back once the wheel rests.
TEST_F(HomeCamera, TheMouseDragsAndTheWheelZoomsWithTheSameElasticEdges) {
    camera->ZoomTo({20.0f, 20.0f, -5.0f}, false, false);
    const int mouse = Engine::Input::MouseFinger;
    Press(mouse, {640, 360});
    // Five equal steps along a straight line, the last one exactly at the release point.
    for (int i = 1; i <= 5; ++i) Move(mouse, glm::mix(glm::vec2(640, 360), glm::vec2(540, 300), i / 5.0f));
    app.Input().ReleaseFinger(mouse, {540, 300});
    app.RunFrames(1);
    const float r = PerPixel(-5.0f);
    EXPECT_NEAR(camera->Position().x, 20.0f + 100.0f * r, 1e-4f);
    EXPECT_NEAR(camera->Position().y, 20.0f + 60.0f * r, 1e-4f);
    EXPECT_EQ(cleared, 0);

    const float before = camera->Position().z;
    app.Input().ScrollWheel(-3.0f, {640, 360});
    app.RunFrames(4);
    EXPECT_LT(camera->Position().z, before) << "the wheel turned back draws the camera out";

    camera->ZoomTo({20.0f, 20.0f, -2.0f}, false, false);
    for (int turn = 0; turn < 40; ++turn) {
        app.Input().ScrollWheel(2.0f, {640, 360});
        app.RunFrames(1);
    }
    // Checked right after the last turn, while the wheel still holds the camera past the limit.
    // The wait that follows has to cover both the wheel coming to rest and the way back.
    EXPECT_GT(camera->Position().z, Near);
    EXPECT_LE(camera->Position().z, Near + 3.0f);
    app.RunFor(400ms);
    EXPECT_FLOAT_EQ(camera->Position().z, Near);
}

TEST_F(HomeCamera, APinchAfterOneThatSnappedBackStartsWhereTheCameraIs) {
    DefaultListener listener(*camera, nullptr);
    camera->ZoomTo({20.0f, 20.0f, -2.0f}, false, false);
    // Calls the listener directly with a huge pinch, so the depth it asks for lies far beyond what
    // the camera may show.
    listener.OnPinch(5000.0f);
    listener.OnRelease({}, {});
    app.RunFor(350ms);
    ASSERT_FLOAT_EQ(camera->Position().z, Near);
    listener.OnPinch(-1.0f);
    // One pixel of pinch moves the camera by its depth / 720, here 0.0024 units. Had the listener
    // kept the depth of the first pinch, one pixel back would leave the camera past the near limit
    // instead of just behind it.
    EXPECT_NEAR(camera->Position().z, Near - 1.0f * 1.7f / 720.0f, 1e-4f);
}

// A gate whose state the test changes while the listener holds a pointer to it, so the listener
// has to ask anew at each gesture.
struct TutorialStep : IHomeTutorialGate {
    bool HasExecutingAction() const override { return running; }
    bool ActionAllowsDrag() const override { return allowsDrag; }
    bool running = false;
    bool allowsDrag = false;
};

TEST_F(HomeCamera, ARunningTutorialStepHoldsTheCameraUnlessItAllows) {
    TutorialStep step;
    DefaultListener listener(*camera, nullptr, &step);
    camera->ZoomTo({20.0f, 20.0f, -5.0f}, false, false);
    const glm::vec3 start = camera->Position();
    struct Case {
        bool running, allowsDrag, drags, pinches;
    };
    // With no step running both gestures work, a running step blocks both, and its permission to
    // drag frees the drag but not the pinch.
    for (const Case c :
         {Case{false, false, true, true}, Case{true, false, false, false}, Case{true, true, true, false}}) {
        step.running = c.running;
        step.allowsDrag = c.allowsDrag;
        camera->ZoomTo(start, false, false);
        listener.OnTouch({600, 300});
        EXPECT_EQ(listener.OnDrag({650, 300}), c.drags);
        // The listener's answer and the camera's movement must agree: a declined gesture leaves
        // the camera exactly where it was.
        EXPECT_EQ(camera->Position().x != start.x, c.drags);
        EXPECT_EQ(listener.OnPinch(50.0f), c.pinches);
        EXPECT_EQ(camera->Position().z != start.z, c.pinches);
        // Ends the touch, so that the next case starts a new one.
        listener.Reset();
    }
}

TEST_F(HomeCamera, SecondTapsOnARoomZoomInAndOut) {
    camera->ZoomToRoom({10.0f, 8.0f});
    app.RunFor(550ms);
    EXPECT_FLOAT_EQ(camera->Position().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->Position().y, 8.0f);
    EXPECT_FLOAT_EQ(camera->Position().z, Near);
    camera->ZoomToRoom({10.0f, 8.0f});
    app.RunFor(550ms);
    // From the near limit the second call goes fully out, where the room's position no longer fits
    // the pan bounds. The view is 40 units high there, so y = 8 is raised to 20 less the 1-unit
    // margin, 19.
    EXPECT_FLOAT_EQ(camera->Position().x, FarMinX());
    EXPECT_FLOAT_EQ(camera->Position().y, 19.0f);
    EXPECT_FLOAT_EQ(camera->Position().z, Far);
}

TEST_F(HomeCamera, ATweenKeepsTheZoomLimitsButNotThePanBounds) {
    camera->TweenTo({-100.0f, 500.0f, 10.0f}, 0.5f);
    app.RunFor(550ms);
    // Only z is limited, from 10 to the near limit; x and y arrive far outside the castle as
    // given.
    EXPECT_EQ(camera->Position(), glm::vec3(-100.0f, 500.0f, Near));
    camera->TweenTo({0.0f, 0.0f, Far}, 0.5f);
    // Three frames leave the half-second tween under way. The later wait would carry it to its end
    // if StopTween had not ended it.
    app.RunFrames(3);
    camera->StopTween();
    const glm::vec3 stopped = camera->Position();
    app.RunFor(550ms);
    EXPECT_EQ(camera->Position(), stopped);
}

TEST_F(HomeCamera, CarryingADwellerPullsANearCameraOutAndPansAtTheEdges) {
    camera->ZoomTo({20.0f, 20.0f, -3.0f}, false, false);
    camera->OnDragUnitBegin();
    app.RunFor(550ms);
    EXPECT_FLOAT_EQ(camera->Position().z, -4.5f);
    camera->ZoomTo({20.0f, 20.0f, -6.0f}, false, false);
    camera->OnDragUnitBegin();
    app.RunFor(550ms);
    EXPECT_FLOAT_EQ(camera->Position().z, -6.0f);

    // Follows the ray through a pixel to the plane z = 0. The result depends on where the camera
    // is now, so each point is computed afresh just before its use.
    auto groundAt = [this](glm::vec2 pixel) {
        const Engine::Ray ray = camera->Camera().ScreenRay(pixel, AppDriver::DefaultSurface);
        return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    };
    camera->OnDragUnit(groundAt({640, 360}));
    EXPECT_FALSE(camera->IsTweening());
    EXPECT_EQ(camera->Position(), glm::vec3(20.0f, 20.0f, -6.0f));
    // At the left edge: pulled out a unit over half a second, and panned left at full speed meanwhile.
    camera->OnDragUnit(groundAt({1, 360}));
    // No frame has run since the call, so OnDragUnit itself both starts the tween and makes the
    // first pan step.
    EXPECT_TRUE(camera->IsTweening());
    EXPECT_LT(camera->Position().x, 20.0f);
    app.RunFor(550ms);
    EXPECT_FLOAT_EQ(camera->Position().z, -7.0f);
}

}  // namespace
}  // namespace Vorn::Testing
