/*
 * Checks how scenes are loaded, at once or a step per frame, and how the frame loop orders its
 * work and waits on its clock. Scenes are built by functions that place Markers; these and the
 * scene listener write to one diary, so the order of events can be compared as a list of strings.
 * A virtual clock lets an hour of frames pass without waiting. Posted work goes through a queue
 * that belongs to MainThread and not to a fixture, so each test that posts also runs what it
 * posted.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/base/log_capture.h"

namespace Vorn::Engine {
namespace {

// Writes down when it is enabled and started, under the name of the scene it is in at that moment.
// It keeps a reference, so the diary has to outlive it.
class Marker : public Component {
public:
    explicit Marker(std::vector<std::string>& diary) : _diary(diary) {}

protected:
    void OnEnable() override { _diary.push_back(Object().Scene().Name() + " enabled"); }
    void OnStart() override { _diary.push_back(Object().Scene().Name() + " started"); }

private:
    std::vector<std::string>& _diary;
};

class Counting : public FramePresenter {
public:
    int pictures = 0;
    void Present(World&) override { ++pictures; }
};

class SceneLoads : public ::testing::Test {
protected:
    SceneLoads() {
        auto room = [this](const char* name) {
            // The builder runs long after room has returned, so it holds its own copy of the name
            // pointer, which points to a literal.
            return [this, name](Scene& scene) { scene.CreateObject(name).AddComponent<Marker>(diary); };
        };
        world.DefineScene("Home", {room("Castle"), room("Rooms"), room("Dwellers"), room("Interface")});
        world.DefineScene("Battle", {room("Field")});
        world.AddSceneChangeListener([this](Scene& scene) { diary.push_back("now in " + scene.Name()); });
    }

    // Declared before the world and so destroyed after it: the Markers refer to it for as long as
    // the world holds them.
    std::vector<std::string> diary;
    Testing::LogCapture log;
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
};

TEST_F(SceneLoads, ALoadOverFramesReportsProgressAndEnablesItsObjectsWhenItTakesOver) {
    auto loading = world.LoadSceneAsync("Home");
    std::vector<float> progress;
    while (!loading->IsDone()) {
        loop.RunFrame();
        progress.push_back(loading->Progress());
        if (!loading->IsDone()) {
            EXPECT_EQ(world.ActiveScene().Name(), "") << "the old scene stays until then";
        }
    }
    // One of the four builders runs per frame, a quarter of the way each. The last frame also puts
    // the new scene in place.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(world.ActiveScene().Name(), "Home");
    // Nothing is enabled while the scene is being built. All four Markers are enabled together,
    // before the listener hears of the change, and they start only in the next frame.
    EXPECT_EQ(diary, (std::vector<std::string>{"Home enabled", "Home enabled", "Home enabled", "Home enabled",
                                               "now in Home"}));
    loop.RunFrame();
    EXPECT_EQ(diary.back(), "Home started");
}

TEST_F(SceneLoads, ADirectLoadDuringALoadOverFramesWins) {
    auto loading = world.LoadSceneAsync("Home");
    loop.RunFrame();
    world.LoadScene("Battle");
    // A second is 60 frames, far more than the three builders left would need, so the old load
    // would have shown itself if it were still going.
    loop.RunFor(1);
    EXPECT_TRUE(loading->IsSuperseded());
    EXPECT_FALSE(loading->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "Battle");
    EXPECT_EQ(world.Find("Castle"), nullptr) << "the half-built scene is gone";
    // One builder of Home had already run, yet its Marker was never enabled, so Home left no trace
    // in the diary.
    EXPECT_EQ(diary.front(), "Battle enabled");

    auto first = world.LoadSceneAsync("Home");
    auto second = world.LoadSceneAsync("Battle");
    loop.RunFor(1);
    EXPECT_TRUE(first->IsSuperseded());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(world.Find("Castle"), nullptr);
}

TEST_F(SceneLoads, AnUnknownSceneIsLoggedAndNothingChanges) {
    world.LoadScene("Home");
    world.LoadScene("Moon");
    EXPECT_EQ(world.ActiveScene().Name(), "Home");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Moon"));
}

TEST_F(SceneLoads, TheLoopRunsPostedWorkAndDrawsOnlyWhenAsked) {
    Counting presenter;
    loop.SetPresenter(&presenter, false);
    int ran = 0;
    std::vector<std::string> order;
    MainThread::Post([&] { ++ran; });
    const int input = loop.AddFrameStart([&] { order.push_back("input"); });
    Marker& marker = world.ActiveScene().CreateObject("Marker").AddComponent<Marker>(order);
    loop.RunFrame();
    // The Marker is enabled as it is added, before the frame; the frame then runs its start
    // callbacks ahead of OnStart. The first scene has no name, hence the leading spaces.
    EXPECT_EQ(order, (std::vector<std::string>{" enabled", "input", " started"}));
    // Removed so that the callback does not add an entry for each frame of the hour.
    loop.RemoveFrameStart(input);
    marker.Object().Destroy();
    loop.RunFor(3600);  // an hour of play
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(presenter.pictures, 0);
    EXPECT_NEAR(clock.Now(), 3600, 0.02);
    // 3600 seconds at 60 frames make 216000, and the single frame above makes one more.
    EXPECT_EQ(loop.FramesRun(), 216001) << "60 frames a second";
    // A request is good for one picture: of the two frames that follow, only one draws.
    loop.RequestDraw();
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(presenter.pictures, 1);
}

// Between frames the loop waits on its clock: a real one wakes for work posted meanwhile, so that an answer in many
// pieces is not read a piece a frame; a virtual one has no meanwhile and leaves the work to the next frame.
TEST(FrameWaits, ARealClockWakesForPostedWorkAndAVirtualOneGoesOnToItsTime) {
    RealClock real;
    bool ran = false;
    // The post may come before or after the wait begins, and the wait must return true in both
    // cases.
    std::thread poster([&] { MainThread::Post([&] { ran = true; }); });
    EXPECT_TRUE(real.SleepUntilPosted(real.Now() + 60)) << "woken by the post, long before its time";
    poster.join();
    // The posted function runs here, on the main thread, so the plain bool needs no lock.
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(real.SleepUntilPosted(real.Now() + 0.01)) << "nothing posted: it waits its time out";

    VirtualClock virtualClock;
    MainThread::Post([] {});
    // Work is already queued, yet the virtual clock goes straight to 5 and reports no wake-up. The
    // work is still there for RunPending.
    EXPECT_FALSE(virtualClock.SleepUntilPosted(5));
    EXPECT_DOUBLE_EQ(virtualClock.Now(), 5);
    EXPECT_EQ(MainThread::RunPending(), 1u);
}

TEST_F(SceneLoads, ALongFrameCountsAsAThirdOfASecondOfGameTime) {
    loop.RunFrame();
    clock.Advance(600);  // the app was away for ten minutes
    loop.RunFrame();
    EXPECT_FLOAT_EQ(world.Time().unscaledDelta, FrameTime::MaxDelta);
    // Only the frame's delta is capped. The real time keeps the whole ten minutes plus the
    // sixtieth of a second of the first frame.
    EXPECT_NEAR(world.Time().realTime, 600 + 1.0 / 60, 1e-6);
}

}  // namespace
}  // namespace Vorn::Engine
