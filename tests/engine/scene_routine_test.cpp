/*
 * Runs coroutines on a component and checks when they resume, end or are stopped. Walker's
 * routines note their progress in steps; the tests start them with StartRoutine, which runs the
 * body up to its first wait before it returns, and then move virtual time on with the frame loop.
 * A RoutineHandle tells whether a routine still runs and can stop it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/base/log_capture.h"

namespace Vorn::Engine {
namespace {

/// A walker whose routines write down where they are.
class Walker : public Component {
public:
    std::vector<std::string> steps;
    bool arrived = false;
    // StopsItself() stops through this handle, so the test has to store the result of StartRoutine
    // here.
    RoutineHandle walk;

    Routine Walk(double seconds) {
        steps.push_back("set off");
        co_await Seconds(seconds);
        steps.push_back("arrived");
        arrived = true;
    }
    Routine Frames() {
        for (int frame = 1; frame <= 3; ++frame) {
            steps.push_back(fmt::format("frame {}", Time().frameCount));
            co_await NextFrame();
        }
    }
    Routine Phases() {
        co_await FixedStep();
        // Tells whether the routine resumed inside the step itself or merely some time after it.
        steps.push_back(Time().inFixedStep ? "fixed step" : "not in a fixed step");
        co_await EndOfFrame();
        steps.push_back("end of frame");
        co_await RealSeconds(1);
        steps.push_back("a real second");
    }
    Routine Leg(std::string name) {
        steps.push_back(name + " begins");
        co_await NextFrame();
        steps.push_back(name + " ends");
    }
    Routine Journey() {
        co_await Leg("first");
        co_await Leg("second");
        steps.push_back("home");
    }
    Routine AwaitsNothing() {
        // Calling a routine does not run its body, so "unused begins" is not written unless
        // somebody awaits or starts it.
        Routine leg = Leg("unused");
        Routine taken = std::move(leg);
        // The move above left this routine empty, and awaiting an empty one carries straight on.
        co_await std::move(leg);
        steps.push_back("went on");
    }
    Routine StopsItself() {
        co_await NextFrame();  // its handle is known from here on
        steps.push_back("before");
        walk.Stop();
        // The routine does not come back from this wait, as it was stopped while running.
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine Fails() {
        // Waits first, so that the exception comes out of a frame and not out of StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("lost the path");
    }
};

class Routines : public ::testing::Test {
protected:
    Testing::LogCapture log;
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    // Made by member initialisers, so the world has to be declared above.
    GameObject& object = world.ActiveScene().CreateObject("Dweller");
    Walker& walker = object.AddComponent<Walker>();
};

TEST_F(Routines, StartAtOnceAndWaitForGameSecondsThatStretchWithTheTimeScale) {
    walker.StartRoutine(walker.Walk(2));
    EXPECT_EQ(walker.steps, std::vector<std::string>{"set off"});
    world.SetTimeScale(0.5f);
    // At half speed 3.9 s are 1.95 game seconds, just short of the 2 awaited. Another 0.2 s makes
    // 2.05.
    loop.RunFor(3.9);
    EXPECT_FALSE(walker.arrived);
    loop.RunFor(0.2);
    EXPECT_TRUE(walker.arrived);
}

TEST_F(Routines, WaitForFramesFixedStepsTheFramesEndAndRealSeconds) {
    // Brings the frame count to 1. StartRoutine then notes "frame 1" at once, and the loop brings
    // the other two.
    loop.RunFrame();
    walker.StartRoutine(walker.Frames());
    loop.RunFor(0.1);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));

    walker.steps.clear();
    world.SetTimeScale(0);  // game time stands still, the clock does not
    walker.StartRoutine(walker.Phases());
    loop.RunFor(2);
    // The first wait is for a fixed step, so the later waits have not even begun after two real
    // seconds.
    EXPECT_TRUE(walker.steps.empty()) << "no fixed step while the game is paused";
    world.SetTimeScale(1);
    loop.RunFor(2);
    EXPECT_EQ(walker.steps, (std::vector<std::string>{"fixed step", "end of frame", "a real second"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    walker.StartRoutine(walker.Journey());
    // Six frames are plenty, as the two legs wait for one frame each.
    loop.RunFor(0.1);
    EXPECT_EQ(walker.steps,
              (std::vector<std::string>{"first begins", "first ends", "second begins", "second ends", "home"}));

    walker.steps.clear();
    walker.StartRoutine(walker.AwaitsNothing());
    EXPECT_EQ(walker.steps, std::vector<std::string>{"went on"}) << "an empty routine is over at once";
}

TEST_F(Routines, WaitForACondition) {
    bool open = false;
    // The walker and the flag go in as parameters, which the coroutine keeps; captures would be
    // gone with the temporary lambda.
    walker.StartRoutine([](Walker& self, bool& gate) -> Routine {
        co_await Until([&gate] { return gate; });
        self.arrived = true;
    }(walker, open));
    loop.RunFor(1);
    EXPECT_FALSE(walker.arrived);
    open = true;
    loop.RunFrame();
    EXPECT_TRUE(walker.arrived);
}

TEST_F(Routines, StopFromOutsideAndFromInside) {
    RoutineHandle walk = walker.StartRoutine(walker.Walk(1));
    EXPECT_TRUE(walk.IsRunning());
    walk.Stop();
    loop.RunFor(2);
    EXPECT_FALSE(walker.arrived);
    EXPECT_FALSE(walk.IsRunning());

    walker.steps.clear();
    // The handle is stored before the first frame runs, in time for the routine to stop itself
    // through it.
    walker.walk = walker.StartRoutine(walker.StopsItself());
    loop.RunFor(1);
    EXPECT_EQ(walker.steps, std::vector<std::string>{"before"});
    EXPECT_FALSE(walker.walk.IsRunning());
}

TEST_F(Routines, EndWithTheirOwnerOrItsDeactivationButNotWithADisabledComponent) {
    RoutineHandle walk = walker.StartRoutine(walker.Walk(1));
    walker.SetEnabled(false);
    loop.RunFor(1.5);
    EXPECT_TRUE(walker.arrived) << "a disabled component's routine goes on";

    walker.arrived = false;
    walk = walker.StartRoutine(walker.Walk(1));
    // Off and on again without a frame between: switching off ends the routine, and switching on
    // does not bring it back.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(walk.IsRunning());
    loop.RunFor(1.5);
    EXPECT_FALSE(walker.arrived);

    walk = walker.StartRoutine(walker.Walk(1));
    object.Destroy();
    // Destroy() waits for the end of a frame, and the routine ends with its owner there.
    loop.RunFrame();
    EXPECT_FALSE(walk.IsRunning());
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    object.SetActive(false);
    RoutineHandle walk = walker.StartRoutine(walker.Walk(1));
    EXPECT_FALSE(walk.IsRunning());
    // Not even the part before the first wait has run.
    EXPECT_TRUE(walker.steps.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Dweller"));
}

TEST_F(Routines, WhatARoutineThrowsIsLoggedAndEndsOnlyThatRoutine) {
    RoutineHandle failing = walker.StartRoutine(walker.Fails());
    walker.StartRoutine(walker.Walk(0.5));
    loop.RunFor(1);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(walker.arrived);
    EXPECT_TRUE(log.Has(LogLevel::Exception, "a routine of Dweller failed: lost the path"));
    // The failed routine and the finished one have both been removed.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
}  // namespace Vorn::Engine
