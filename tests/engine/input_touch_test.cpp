/*
 * Feeds raw events to the input class and checks what each frame reports. Events wait in a queue
 * until BeginFrame, which turns them into touches, back presses and typed text. A finger changes
 * phase at most once a frame, so quick events are spread over later frames instead of being lost.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace Vorn::Engine {
namespace {

// A missing touch fails the test here and then yields Cancelled, which avoids following a null
// pointer.
TouchPhase PhaseOf(const Input& input, int finger) {
    const Touch* touch = input.FindTouch(finger);
    EXPECT_NE(touch, nullptr) << "finger " << finger;
    return touch != nullptr ? touch->phase : TouchPhase::Cancelled;
}

TEST(InputTouch, AFingerGoesThroughItsPhasesOneFrameAtATime) {
    Input input;
    input.PressFinger(1, {10, 20});
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Stationary);
    // Two moves in one frame merge into one delta: (18, 24) - (10, 20) = (8, 4).
    input.MoveFinger(1, {15, 20});
    input.MoveFinger(1, {18, 24});
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->delta, glm::vec2(8, 4));
    input.ReleaseFinger(1, {18, 24});
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Ended);
    // An ended touch is reported for one frame and then dropped.
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTouch, APressAndReleaseWithinOneFrameAreSpreadOverTwo) {
    Input input;
    input.PressFinger(Input::MouseFinger, {5, 5});
    input.MoveFinger(Input::MouseFinger, {6, 5});
    input.ReleaseFinger(Input::MouseFinger, {7, 5});
    // A second tap in the same frame waits for its own frames too.
    input.Tap(Input::MouseFinger, {40, 40});
    input.PressFinger(2, {90, 90});

    // The press takes the first frame, its release the second, and the tap the next two.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        input.BeginFrame();
        EXPECT_EQ(PhaseOf(input, Input::MouseFinger), phase);
    }
    // The touch now shows the second tap's position, even though it is just ending.
    EXPECT_EQ(input.FindTouch(Input::MouseFinger)->position, glm::vec2(40, 40));
    // Another finger is not held back by the mouse's waiting events.
    EXPECT_EQ(PhaseOf(input, 2), TouchPhase::Stationary);
}

TEST(InputTouch, LosingFocusCancelsTouchesAndPauses) {
    Input input;
    std::vector<bool> heard;
    input.AddPauseListener([&](bool paused) { heard.push_back(paused); });
    input.PressFinger(1, {1, 1});
    input.BeginFrame();
    // This release was queued before the focus was lost, so finger 1 ends normally, while finger
    // 3, still down, is cancelled.
    input.ReleaseFinger(1, {1, 1});
    input.PressFinger(3, {2, 2});
    input.SetFocus(false);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, 1), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(input, 3), TouchPhase::Cancelled);
    EXPECT_TRUE(input.Paused());
    input.SetFocus(true);
    // The late release of a cancelled finger must not bring its touch back.
    input.ReleaseFinger(3, {2, 2});
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_FALSE(input.Paused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(InputTouch, TheWheelIsAPinchOfTwoFingers) {
    Input input;
    input.ScrollWheel(2.0f, {100, 100});
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(PhaseOf(input, Input::PinchFingers[0]), TouchPhase::Began);
    // The two fingers start PinchSpan apart with the wheel's position midway between them.
    const float before =
        input.FindTouch(Input::PinchFingers[1])->position.x - input.FindTouch(Input::PinchFingers[0])->position.x;
    EXPECT_FLOAT_EQ(before, Input::PinchSpan);
    EXPECT_FLOAT_EQ(input.FindTouch(Input::PinchFingers[0])->position.x + before / 2, 100.0f);

    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, Input::PinchFingers[0]), TouchPhase::Moved);
    const float after =
        input.FindTouch(Input::PinchFingers[1])->position.x - input.FindTouch(Input::PinchFingers[0])->position.x;
    // Each wheel step multiplies the span once, so two steps apply the scale twice.
    EXPECT_NEAR(after, Input::PinchSpan * Input::PinchStepScale * Input::PinchStepScale, 0.01f);

    // Scrolling the other way brings the fingers closer together. Only the direction is checked
    // here, not the exact span.
    input.ScrollWheel(-1.0f, {100, 100});
    input.BeginFrame();
    input.BeginFrame();
    const float closed =
        input.FindTouch(Input::PinchFingers[1])->position.x - input.FindTouch(Input::PinchFingers[0])->position.x;
    EXPECT_LT(closed, after);
    input.BeginFrame();
    EXPECT_EQ(PhaseOf(input, Input::PinchFingers[1]), TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTouch, BackAndTextLastOneFrame) {
    Input input;
    // Two back presses are reported in two successive frames, whereas the two pieces of text join
    // within one frame.
    input.PressBack();
    input.PressBack();
    input.EnterText("Ald");
    input.EnterText("ermoor 城");
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(input.TypedText(), "Aldermoor 城");
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(input.TypedText(), "");
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
}  // namespace Vorn::Engine
