/*
 * Drives UpgradeTimers by hand through a subject that stands for the server's seconds, so no real
 * time passes. Each test sets the current second, starts timers with a start and a duration, then
 * pushes later seconds. It checks three results side by side: the progress shown to subscribers,
 * the room ids handed to the completion, and the number of working builders.
 */
#include "castle/rules/upgrade_timers.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using Progress = UpgradeTimers::Progress;

class Timers : public ::testing::Test {
protected:
    // Sends both ends of the range, one value per second.
    void Tick(std::int64_t from, std::int64_t to) {
        for (std::int64_t second = from; second <= to; ++second) clock.OnNext(second);
    }
    UpgradeTimers::Completion Record() {
        return [this](std::int64_t roomId) { completed.push_back(roomId); };
    }

    // Replays its latest second to a new subscriber, beginning with 0. It is declared before the
    // timers because they are constructed from it.
    Engine::ReplayLastSubject<std::int64_t> clock{0};
    UpgradeTimers timers{clock};
    std::vector<std::int64_t> completed;
};

TEST_F(Timers, ATimerCountsDownAndCompletesOnTheFirstSecondAtItsEnd) {
    clock.OnNext(1000);
    std::vector<Progress> shown;
    bool ended = false;
    timers.Start(7, 1000, 4, Record());
    timers.GetUpgradingObservable(7).Subscribe([&](const Progress& p) { shown.push_back(p); },
                                               [](std::exception_ptr) {}, [&] { ended = true; });
    EXPECT_EQ(timers.WorkingBuilders().Value(), 1);
    Tick(1001, 1003);
    EXPECT_THAT(completed, ::testing::IsEmpty());
    // Skips 1004, the exact end, to show that a late second completes the timer too. It adds no
    // progress entry, so the list stops at one second left, 1 / 4 = 0.25.
    clock.OnNext(1005);
    // The second heard as the timer started comes first, to a view that subscribed after it.
    EXPECT_THAT(shown, ElementsAre(Progress{4, 1.0f}, Progress{3, 0.75f}, Progress{2, 0.5f}, Progress{1, 0.25f}));
    EXPECT_THAT(completed, ElementsAre(7));
    EXPECT_TRUE(ended);
    EXPECT_EQ(timers.WorkingBuilders().Value(), 0);
    EXPECT_FALSE(timers.IsRunning(7));
}

// A timer resumed at start-up may first hear the 0 of a clock that has not yet heard the server.
TEST_F(Timers, ASecondBeforeTheStartShowsAndCompletesNothing) {
    std::vector<Progress> shown;
    timers.Start(7, 1'700'000'000, 60, Record());
    timers.GetUpgradingObservable(7).Subscribe([&](const Progress& p) { shown.push_back(p); });
    clock.OnNext(0);
    EXPECT_THAT(shown, ::testing::IsEmpty());
    EXPECT_TRUE(timers.IsRunning(7));
    // Thirty of the 60 seconds have passed, which leaves 30 and a share of 0.5.
    clock.OnNext(1'700'000'030);
    EXPECT_THAT(shown, ElementsAre(Progress{30, 0.5f}));
}

TEST_F(Timers, AnUpgradeThatEndedMeanwhileCompletesAtOnce) {
    clock.OnNext(5000);
    // The end, 1060, lies before the current second 5000, so completion runs during Start and no
    // builder stays taken.
    timers.Start(7, 1000, 60, Record());
    EXPECT_THAT(completed, ElementsAre(7));
    EXPECT_EQ(timers.WorkingBuilders().Value(), 0);
}

TEST_F(Timers, EachTimerTakesABuilderUntilItEndsOrIsStopped) {
    clock.OnNext(1000);
    timers.Start(1, 1000, 100, Record());
    timers.Start(2, 1000, 100, Record());
    // A second start for a room that already has a timer changes nothing: the duration stays 100
    // and no third builder is taken.
    timers.Start(2, 1000, 5, Record());
    EXPECT_EQ(timers.WorkingBuilders().Value(), 2);
    EXPECT_EQ(timers.Timing(2), std::make_pair(std::int64_t{1000}, std::int64_t{100}));
    EXPECT_TRUE(timers.Stop(1));
    EXPECT_FALSE(timers.Stop(1));
    EXPECT_EQ(timers.WorkingBuilders().Value(), 1);
    // Passes the end at 1100 of both timers, but the stopped one must not complete.
    Tick(1001, 1200);
    EXPECT_THAT(completed, ElementsAre(2));
    timers.Start(3, 1200, 100, Record());
    // Timer 3 would end at 1300; after the reset the seconds up to 1400 must not complete it.
    timers.Reset();
    Tick(1201, 1400);
    EXPECT_THAT(completed, ElementsAre(2));
    EXPECT_EQ(timers.WorkingBuilders().Value(), 0);
}

TEST_F(Timers, ARoomWithoutATimerHasAStreamThatEndsAtOnce) {
    bool ended = false;
    timers.GetUpgradingObservable(9).Subscribe([](const Progress&) {}, [](std::exception_ptr) {},
                                               [&] { ended = true; });
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Vorn
