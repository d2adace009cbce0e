/*
 * Runs animator files, the animator component and tweens through a real frame loop on a virtual
 * clock, so time passes only when a test asks for frames. A controller is parsed from text, and
 * its states then change on triggers, booleans and exit times while their clips write values into
 * bound callbacks. The tween test uses the same loop to show what happens when a tween's object is
 * destroyed midway.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/xml.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

/// A lift whose doors open on a trigger, stay open while someone is in the doorway, and say when they have shut.
constexpr const char* LiftFile = R"(<animator entry="DoorClosed">
  <clip name="Closed"><curve property="door"><key time="0" value="0"/></curve></clip>
  <clip name="Opening" length="0.5" loop="false">
    <curve property="door"><key time="0" value="0"/><key time="0.5" value="1"/></curve>
  </clip>
  <clip name="Open"><curve property="door"><key time="0" value="1"/></curve></clip>
  <clip name="Closing" length="0.5" loop="false">
    <curve property="door"><key time="0" value="1"/><key time="0.5" value="0"/></curve>
    <event time="0.5" name="Shut"/>
  </clip>
  <transition from="DoorClosed" to="Opening" trigger="DoorOpenTrigger"/>
  <transition from="Opening" to="DoorOpened" exit-time="1"/>
  <transition from="DoorOpened" to="Closing" trigger="DoorCloseTrigger" unless="Busy"/>
  <transition from="Closing" to="DoorClosed" exit-time="1"/>
  <state name="DoorClosed" clip="Closed"/>
  <state name="Opening" clip="Opening"/>
  <state name="DoorOpened" clip="Open"/>
  <state name="Closing" clip="Closing" speed="2"/>
</animator>)";

// The file names its states in the entry and the transitions before declaring them, so names can
// be resolved only once the whole text is read. Each call parses a fresh controller.
std::shared_ptr<AnimatorController> Lift() { return AnimatorController::Parse(LiftFile, "lift.animator"); }

TEST(AnimatorFiles, FaultsNameTheirLine) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"<animator>\n<state name='a' clip='b'/>\n</animator>", 2, "no clip named b"},
        {"<animator>\n<state name='a'/>\n<transition from='a' to='c'/>\n</animator>", 3, "no state named c"},
        {"<animator entry='x'>\n<state name='a'/>\n</animator>", 1, "no state named x"},
        {"<animator>\n<clip name='a' loop='yes'/>\n</animator>", 2, "neither true nor false"},
        {"<animator>\n<clip name='a'>\n<curve property='p'>\n<key time='1'/>\n<key time='0'/>\n</curve>\n</clip>\n"
         "</animator>",
         5, "order of time"},
    };
    for (const auto& c : cases) {
        try {
            AnimatorController::Parse(c.text, "bad.animator");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const XmlError& error) {
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

class Animated : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame();
    }

    // The order matters: the loop is built from the world and the clock, so it must come after
    // them, and it is destroyed before them.
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
};

TEST_F(Animated, StatesFollowTriggersBooleansAndExitTimesAndClipsWriteTheirCurves) {
    GameObject& lift = world.ActiveScene().CreateObject("Lift");
    Animator& animator = lift.AddComponent<Animator>();
    // No curve writes -1, so the 0 checked below proves that the closed clip reached the binding
    // before any frame ran.
    float door = -1;
    std::vector<std::string> heard;
    animator.SetController(Lift());
    // The callbacks refer to locals while the animator lives on in the fixture's world, so no
    // frame may run after the test body ends.
    animator.Bind("door", [&](float value) { door = value; });
    animator.onEvent = [&](const std::string& name) { heard.push_back(name); };
    EXPECT_TRUE(animator.IsInState("DoorClosed"));
    EXPECT_EQ(door, 0.0f);

    animator.SetTrigger("DoorOpenTrigger");
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Opening"));
    // A frame is a sixtieth of a second, so 15 frames are half of the 0.5 s clip. The tolerance of
    // 0.05 leaves room for one frame, about 0.033 of the clip.
    Frames(15);  // a quarter second into the opening
    EXPECT_NEAR(door, 0.5f, 0.05f);
    EXPECT_NEAR(animator.NormalisedTime(), 0.5f, 0.05f);
    // That makes 35 frames in the opening state, past the 30 its clip needs to reach exit time 1.
    Frames(20);
    EXPECT_TRUE(animator.IsInState("DoorOpened"));
    EXPECT_EQ(door, 1.0f);

    // The close trigger waits while someone is in the doorway, and is not lost meanwhile.
    animator.SetBool("Busy", true);
    animator.SetTrigger("DoorCloseTrigger");
    Frames(30);
    EXPECT_TRUE(animator.IsInState("DoorOpened"));
    animator.SetBool("Busy", false);
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Closing"));
    // The new state must already have written its curve within those two frames, not merely have
    // been entered.
    EXPECT_LT(door, 1.0f);
    Frames(16);  // the closing state plays at double speed: 0.25 s
    EXPECT_TRUE(animator.IsInState("DoorClosed"));
    EXPECT_EQ(door, 0.0f);
    // The event sits on the clip's last moment, where the state also exits, and it must still be
    // heard exactly once.
    EXPECT_EQ(heard, std::vector<std::string>{"Shut"});

    animator.speed = 0;
    animator.SetTrigger("DoorOpenTrigger");
    Frames(10);
    EXPECT_TRUE(animator.IsInState("Opening")) << "a transition on a trigger needs no time";
    EXPECT_EQ(animator.NormalisedTime(), 0.0f) << "but at speed 0 the clip stands still";
    // Play goes straight to a state without any transition and answers whether the state exists.
    EXPECT_TRUE(animator.Play("DoorOpened"));
    EXPECT_FALSE(animator.Play("Flying"));
}

TEST_F(Animated, ATweenOnAnObjectDiesWithItAndARunnerMovesTweensWithTheFrame) {
    GameObject& keeper = world.ActiveScene().CreateObject("Tweens");
    // The runner sits on an object of its own, so destroying the gem leaves the tweener running.
    Tweener& tweener = keeper.AddComponent<TweenRunner>().Tweener();
    GameObject& coin = world.ActiveScene().CreateObject("Coin");
    GameObject& gem = world.ActiveScene().CreateObject("Gem");
    bool coinLanded = false;
    tweener.Add(Tweens::JumpLocal(coin, {3, 0, 0}, 1, 1, 0.5f)).OnComplete([&] { coinLanded = true; });
    tweener.Add(Tweens::ScaleLocal(gem, {2, 2, 2}, 0.5f)).OnComplete([&] { ADD_FAILURE() << "the gem is gone"; });
    Frames(10);
    // Ten frames into a tween of thirty. The remaining frames run well past its end, so a
    // completion that still fired would be caught.
    gem.Destroy();
    Frames(30);
    EXPECT_TRUE(coinLanded);
    EXPECT_EQ(coin.Transform().LocalPosition(), glm::vec3(3, 0, 0));
    // Both tweens must be gone from the list, the finished one and the one whose object was
    // destroyed.
    EXPECT_EQ(tweener.Count(), 0u);
}

}  // namespace
}  // namespace Vorn::Engine
