/*
 * Runs CastleBgAnimator in a world with a virtual clock, over skeleton data that lists just
 * animation names and durations. The first frame must put the loop on track 0 and a bird on track
 * 1. After that, one PlayCounter per track looks at tracks 1 to 3 after every frame, and its total
 * is held against bounds worked out from the waiting times.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "castle/view/castle_bg_animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn {
namespace {

std::shared_ptr<Engine::SkeletonData> Sky() {
    auto data = std::make_shared<Engine::SkeletonData>();
    for (const auto& [name, duration] :
         {std::pair{"idle", 4.0f}, std::pair{"bird", 2.0f}, std::pair{"all", 1.0f}, std::pair{"cloud_left", 6.0f}}) {
        data->animations.push_back({name, duration, {}, {}, {}});
    }
    return data;
}

/// Counts how often a track starts an animation, from a frame's look at it.
struct PlayCounter {
    int track;
    int plays = 0;
    float last = -1.0f;
    const Engine::TrackEntry* entry = nullptr;

    // Compares with the previous look, so it has to run once after each frame. A new entry counts
    // as a play, and so does the same address with its time run back: 1.9 then 0.0 adds one, 1.9
    // then 1.95 adds none. An empty track clears the entry, so whatever follows it counts again.
    void Look(const Engine::SkeletonAnimation& skeleton) {
        const Engine::TrackEntry* current = skeleton.Tracks().Current(track);
        if (current && (current != entry || current->time < last)) ++plays;
        entry = current;
        last = current ? current->time : -1.0f;
    }
};

TEST(ShellBackground, TheLoopPlaysForEverAndEveryOtherAnimationNowAndThenOnItsOwnTrack) {
    Engine::World world;
    Engine::VirtualClock clock;
    Engine::FrameLoop loop{world, clock};
    Engine::GameObject& object = world.ActiveScene().CreateObject("Background");
    auto& skeleton = object.AddComponent<Engine::SkeletonAnimation>();
    skeleton.Initialise(Sky());
    auto& animator = object.AddComponent<CastleBgAnimator>();
    animator._loopAnimName = "idle";
    animator.Seed(7);

    loop.RunFrame();
    ASSERT_NE(skeleton.Tracks().Current(0), nullptr);
    EXPECT_EQ(skeleton.Tracks().Current(0)->Name(), "idle");
    EXPECT_TRUE(skeleton.Tracks().Current(0)->loop);
    ASSERT_NE(skeleton.Tracks().Current(1), nullptr);
    EXPECT_EQ(skeleton.Tracks().Current(1)->Name(), "bird");

    PlayCounter bird{1}, cloud{2}, nothing{3};
    for (int frame = 0; frame < 60 * 200; ++frame) {
        loop.RunFrame();
        for (PlayCounter* counter : {&bird, &cloud, &nothing}) counter->Look(skeleton);
    }
    // A bird flies every 2 to 21 seconds, a cloud every 6 to 55 after a delay of at most 19: "all" never plays.
    EXPECT_GE(bird.plays, 200 / 21);
    // The bounds take the 12000 frames as 200 seconds; integer division gives 9 to 100 birds and 3
    // to 34 clouds.
    EXPECT_LE(bird.plays, 200 / 2);
    EXPECT_GE(cloud.plays, (200 - 19) / 55);
    EXPECT_LE(cloud.plays, 200 / 6 + 1);
    ASSERT_NE(skeleton.Tracks().Current(2), nullptr);
    EXPECT_EQ(skeleton.Tracks().Current(2)->Name(), "cloud_left");
    // Track 3 would be the next one in use if "all" were given a track like the bird and the
    // cloud.
    EXPECT_EQ(nothing.plays, 0);
    EXPECT_EQ(skeleton.Tracks().Current(0)->Name(), "idle");
}

}  // namespace
}  // namespace Vorn
