#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

/// A lift whose doors open on a trigger, stay open while a boolean holds, and say when they have shut.
std::shared_ptr<AnimatorController> Lift() {
    const auto clip = [](std::string name, float length, bool loop, std::vector<Key<float>> door) {
        auto made = std::make_shared<AnimatorClip>();
        made->name = std::move(name);
        made->length = length;
        made->loop = loop;
        made->curves.emplace("door", std::move(door));
        return made;
    };
    auto closing = clip("Closing", 0.5f, false, {{0, 1}, {0.5f, 0}});
    closing->events = {{0.5f, "Shut"}};
    auto lift = std::make_shared<AnimatorController>();
    lift->states = {{"DoorClosed", clip("Closed", 1, true, {{0, 0}}), 1},
                    {"Opening", clip("Opening", 0.5f, false, {{0, 0}, {0.5f, 1}}), 1},
                    {"DoorOpened", clip("Open", 1, true, {{0, 1}}), 1},
                    {"Closing", closing, 2}};
    using Kind = AnimatorCondition::Kind;
    lift->transitions = {
        {"DoorClosed", "Opening", {{Kind::Trigger, "DoorOpenTrigger"}}, {}},
        {"Opening", "DoorOpened", {}, 1.0f},
        {"DoorOpened", "Closing", {{Kind::Trigger, "DoorCloseTrigger"}, {Kind::IsFalse, "Busy"}}, {}},
        {"Closing", "DoorClosed", {}, 1.0f},
    };
    return lift;
}

class Animated : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame();
    }

    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
};

TEST_F(Animated, StatesFollowTriggersBooleansAndExitTimesAndClipsWriteTheirCurves) {
    GameObject& lift = world.ActiveScene().CreateObject("Lift");
    Animator& animator = lift.AddComponent<Animator>();
    float door = -1;
    std::vector<std::string> heard;
    animator.SetController(Lift());
    animator.Bind("door", [&](float value) { door = value; });
    animator.onEvent = [&](const std::string& name) { heard.push_back(name); };
    EXPECT_TRUE(animator.IsInState("DoorClosed"));
    EXPECT_EQ(door, 0.0f);

    animator.SetTrigger("DoorOpenTrigger");
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Opening"));
    Frames(15);  // a quarter second into the opening
    EXPECT_NEAR(door, 0.5f, 0.05f);
    EXPECT_NEAR(animator.NormalisedTime(), 0.5f, 0.05f);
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
    EXPECT_LT(door, 1.0f);
    Frames(16);  // the closing state plays at double speed: 0.25 s
    EXPECT_TRUE(animator.IsInState("DoorClosed"));
    EXPECT_EQ(door, 0.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"Shut"});

    animator.speed = 0;
    animator.SetTrigger("DoorOpenTrigger");
    Frames(10);
    EXPECT_TRUE(animator.IsInState("Opening")) << "a transition on a trigger needs no time";
    EXPECT_EQ(animator.NormalisedTime(), 0.0f) << "but at speed 0 the clip stands still";
    EXPECT_TRUE(animator.Play("DoorOpened"));
    EXPECT_FALSE(animator.Play("Flying"));
}

TEST_F(Animated, ATweenOnAnObjectDiesWithItAndARunnerMovesTweensWithTheFrame) {
    GameObject& keeper = world.ActiveScene().CreateObject("Tweens");
    Tweener& tweener = keeper.AddComponent<TweenRunner>().Tweener();
    GameObject& coin = world.ActiveScene().CreateObject("Coin");
    GameObject& gem = world.ActiveScene().CreateObject("Gem");
    bool coinLanded = false;
    tweener.Add(Tweens::JumpLocal(coin, {3, 0, 0}, 1, 1, 0.5f)).OnComplete([&] { coinLanded = true; });
    tweener.Add(Tweens::ScaleLocal(gem, {2, 2, 2}, 0.5f)).OnComplete([&] { ADD_FAILURE() << "the gem is gone"; });
    Frames(10);
    gem.Destroy();
    Frames(30);
    EXPECT_TRUE(coinLanded);
    EXPECT_EQ(coin.Transform().LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(tweener.Count(), 0u);
}

}  // namespace
}  // namespace Vorn::Engine
