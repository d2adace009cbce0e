/*
 * Drives the movement components of one dweller's view frame by frame and checks where it ends up,
 * which way it faces, what it plays and how often its completion is called. A test adds a motion
 * to the view, gives it a target through Init and then runs frames, at sixty to the second. When a
 * motion arrives it calls the completion and removes itself, so a reference to it must not be used
 * after that. The later tests look at how a motion chooses an animation the figure really has.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/events.h"
#include "dweller_views.h"
#include "engine/animation/skeleton_data.h"

namespace Vorn::Testing {
namespace {

// Keeps the order of the positions. An empty list gives a valid path without points.
Waypoint::PathRef PathThrough(std::vector<glm::vec3> positions) {
    auto path = std::make_shared<Waypoint::Path>();
    for (const auto& position : positions) path->points.push_back(std::make_shared<Waypoint::Point>(position));
    return path;
}

// The view is shared by the steps of a test, so its position, facing and animation carry over from
// one motion to the next unless they are reset.
class Motions : public DwellerViews {
protected:
    UnitView& view = Build(Dweller(4, UnitType::male, {"body", "hair_3", "clothes_2"}));
    int arrivals = 0;
    // Looks the motion up by its base type, so it works for whichever kind is running, and does
    // nothing when the motion has already gone.
    void Stop() {
        if (auto* motion = view.GetComponent<UnitMovementAI>()) motion->DestroyNow();
    }
    // The callback captures the fixture and adds one per arrival, so a completion called twice
    // would show as a count that is too high.
    UnitMovementAI::Completion Count() {
        return [this](UnitView&) { ++arrivals; };
    }
};

TEST_F(Motions, AWalkPassesSeveralPointsInOneFrameAndLandsExactlyOnTheLast) {
    // Three units a second, one sixtieth of a second a frame: a twentieth of a unit a frame.
    auto& walk = Motion<UnitMovePathAI>(view);
    walk.Init(view, PathThrough({{0.02f, 0, 0}, {0.03f, 0, 0}, {0.03f, 0.01f, 0}, {0.5f, 0.01f, 0}}), Count(), 3.0f);
    app.RunFrames(1);
    // A frame's step is 0.05. The first three legs measure 0.02, 0.01 and 0.01, together 0.04, so
    // the remaining 0.01 is spent on the way to the point with index 3.
    EXPECT_EQ(walk._targetPointIndex, 3) << "the first three points lie within one frame's step";
    // The third leg goes straight up, which alone would turn the figure left. The facing must come
    // from the last leg walked in the frame.
    EXPECT_FALSE(view.FlipSkeletonAnimation) << "the last leg of the frame goes right";
    // After the first frame 0.46 is left, which takes ten more steps of 0.05. The last one is cut
    // short so that the walk ends on the point and not past it.
    app.RunFrames(12);
    EXPECT_EQ(view.Transform().Position(), glm::vec3(0.5f, 0.01f, 0.0f));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(view.GetComponent<UnitMovePathAI>(), nullptr) << "an arrived walk goes";
    // More frames after the arrival must not call the completion again.
    app.RunFrames(5);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Motions, AStraightClimbOrAStepInDepthFacesLeft) {
    // None of these targets lies to the right: the first two do not change x and the third lowers
    // it. Facing right takes a step towards greater x.
    for (const glm::vec3 to : {glm::vec3(0, 2, 0), glm::vec3(0, 0, 2), glm::vec3(-1, 0, 0)}) {
        view.Transform().SetPosition(glm::vec3(0.0f));
        // Reset before each walk, so a flip seen afterwards comes from this walk and not from the
        // one before.
        view.FlipSkeletonAnimation = false;
        Motion<UnitMovePathAI>(view).Init(view, PathThrough({to}), Count(), 1.0f);
        // Two frames at speed 1 cover a thirtieth of a unit, so the walk is still under way when
        // its facing is read.
        app.RunFrames(2);
        EXPECT_TRUE(view.FlipSkeletonAnimation) << to.x << " " << to.y << " " << to.z;
        Stop();
    }
}

TEST_F(Motions, ThePaceOfAWalkPicksWalkingOrRunning) {
    // Both kinds of motion walk at speed 1 and a little above it, but a path allows more: 1.005
    // still walks on a path and already runs to a point. The cases lie on both sides of each
    // limit, with the path's between 1.005 and 1.02 and the point's between 1.0005 and 1.002.
    const struct {
        float speed;
        const char* path;
        const char* point;
    } cases[] = {
        {3.0f, "run", "run"},      {1.0f, "walk", "walk"},  {1.005f, "walk", "run"},
        {1.0005f, "walk", "walk"}, {1.002f, "walk", "run"}, {1.02f, "run", "run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // No completion is needed here. The animation is set by Init itself, since no frame runs
        // before it is read.
        Motion<UnitMovePathAI>(view).Init(view, PathThrough({{5, 0, 0}}), nullptr, c.speed);
        EXPECT_EQ(Playing(view), c.path);
        Stop();
        Motion<UnitGoToPointAI>(view).Init(view, {5, 0, 0}, nullptr, AnimationDirection::RIGHT, c.speed);
        EXPECT_EQ(Playing(view), c.point);
        Stop();
    }
    auto& wander = Motion<UnitUnemployedAI>(view);
    wander.Init(view, PathThrough({{5, 0, 0}}), nullptr, 3.0f);
    EXPECT_EQ(Playing(view), "walk") << "a wandering dweller never runs";
}

TEST_F(Motions, AnEmptyPathIsWalkedAtOnce) {
    // A path without points has no last point to reach, so it must count as arrived in the first
    // frame instead of waiting forever or reading past the end.
    Motion<UnitMovePathAI>(view).Init(view, std::make_shared<Waypoint::Path>(), Count(), 1.0f);
    app.RunFrames(1);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Motions, GoingToAPointWaitsItsDelayAndKeepsItsFacing) {
    view.Transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto& go = Motion<UnitGoToPointAI>(view);
    go.Init(view, {1.0f, 0.0f, 0.0f}, Count(), AnimationDirection::LEFT, 4.0f);
    // A quarter of a second is 15 frames. After 14 the dweller has not moved, and after 18 it is
    // on its way. The distance of 1 at speed 4 takes another 15, so the 48 frames run in total are
    // enough.
    go.SetStartAfter(0.25f);
    app.RunFrames(14);
    EXPECT_EQ(view.Transform().Position().x, 0.0f) << "still waiting";
    app.RunFrames(4);
    EXPECT_GT(view.Transform().Position().x, 0.0f);
    EXPECT_TRUE(view.FlipSkeletonAnimation) << "the facing set at the start holds while it moves right";
    app.RunFrames(30);
    EXPECT_EQ(view.Transform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(arrivals, 1);

    // Start and target are the same, so there is no direction to compute and the distance is zero.
    Motion<UnitGoToPointAI>(view).Init(view, view.Transform().Position(), Count(), AnimationDirection::RIGHT, 1.0f);
    app.RunFrames(1);
    EXPECT_EQ(arrivals, 2) << "a point where the dweller stands is reached at once";
}

TEST_F(Motions, AnAnimationTheFigureLacksPlaysIdleAndAnAnimationPlayingGoesOn) {
    auto& motion = Motion<UnitMovePathAI>(view);
    motion.Init(view, PathThrough({{5, 0, 0}}), nullptr, 1.0f);
    app.RunFrames(10);
    // The time on track 0 is compared before and after: setting the name that already plays must
    // leave it untouched, or a walk would jump back to its first step at each call.
    const float walked = view.Skeleton()->Tracks().Current(0)->time;
    motion.SetAnimation("walk", true);
    EXPECT_EQ(view.Skeleton()->Tracks().Current(0)->time, walked) << "the same name does not restart it";
    motion.SetAnimation("juggle", true);
    EXPECT_EQ(Playing(view), "idle");
}

TEST_F(Motions, AFigureWithoutIdleIsReportedOnceAndKeepsWhatItPlays) {
    const auto data = Engine::SkeletonData::Parse(R"(<skeleton>
        <bone name="root"/><bone name="torso" parent="root" length="0.5"/><bone name="head" parent="torso" length="0.3"/>
        <animation name="walk" duration="1"><bone name="torso"><rotate time="0" angle="0"/></bone></animation>
      </skeleton>)",
                                                  "plain.skeleton");
    // Swaps in a skeleton that knows just "walk", so the usual fallback to "idle" has nothing to
    // play.
    view.Skeleton()->Initialise(data);
    auto& motion = Motion<UnitMovePathAI>(view);
    motion.Init(view, PathThrough({{5, 0, 0}}), nullptr, 1.0f);
    // The expectation covers one message, while the loop below asks for the missing animation
    // three times.
    app.ExpectLogError("no \"idle\"");
    for (int i = 0; i < 3; ++i) motion.SetAnimation("juggle", true);
    EXPECT_EQ(Playing(view), "walk");
}

TEST_F(Motions, FunAnimationsAreOnlyThoseTheFigurePlays) {
    auto& motion = Motion<UnitMovePathAI>(view);
    motion.Init(view, PathThrough({{5, 0, 0}}), nullptr, 1.0f);
    settings.animation.FunAnimations = {"juggle", "dance"};
    // Drawn twenty times, so that a choice which merely happened to miss "juggle" once would not
    // pass.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(motion.GetFunAnimation(), "dance");
    settings.animation.FunAnimations = {"juggle"};
    EXPECT_EQ(motion.GetFunAnimation(), "idle") << "nothing playable: rest";
    settings.animation.FunAnimations.clear();
    // With no fun animations at all the dweller rests, and the length of the rest comes from the
    // settings' range, not from the animation.
    const auto rest = motion.GetNextAvailableAnimationDataAndDuration();
    EXPECT_EQ(rest.AnimationName, "idle");
    EXPECT_GE(rest.Duration, settings.animation.IdleDurationRange.Min);
    EXPECT_LE(rest.Duration, settings.animation.IdleDurationRange.Max);
    EXPECT_FLOAT_EQ(motion.GetAnimationDuration("dance"),
                    view.Skeleton()->Skeleton().Data().FindAnimation("dance")->duration);
    // An animation the figure lacks has length zero and is not an error.
    EXPECT_EQ(motion.GetAnimationDuration("juggle"), 0.0f);
}

}  // namespace
}  // namespace Vorn::Testing
