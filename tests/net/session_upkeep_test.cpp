// The heartbeat, the version check and the client's information, on a session with the sandbox.

#include "net/session_upkeep.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "sandbox_fixture.h"

namespace Vorn {
namespace {

struct CountingNotice : IWeakConnectionNotice {
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool shown = false;
};

class UpkeepTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        ASSERT_EQ(Await(network.Load()).value, true);
        ASSERT_EQ(Await(service.Load()).value, true);
        keepalive.Initialize();
    }

    /// One second of the server clock at this real time, with the answers that have arrived by then.
    void SecondAt(double time) {
        PumpFor(std::chrono::milliseconds(30));
        realTime = time;
        seconds.OnNext(static_cast<std::int64_t>(time));
    }

    NetworkService network{{[this] { return "127.0.0.1:" + std::to_string(server->LoginPort()); },
                            [] { return TestIdentity("new"); }, [] {}}};
    RemoteGameService service{network, [] { return std::int64_t{0}; }};
    Engine::MessageBroker bus;
    Engine::Subject<bool> ready;
    Engine::Subject<std::int64_t> seconds;
    double realTime = 0;
    CountingNotice notice;
    Keepalive keepalive{service, {ready, seconds, [this] { return realTime; }, &notice}};
};

TEST_F(UpkeepTest, BeatsAtItsIntervalAndStartsAgainAfterAReset) {
    ready.OnNext(true);
    EXPECT_EQ(keepalive.Beat(), 1);
    for (double time : {1.0, 15.0, 29.5}) SecondAt(time);
    EXPECT_EQ(keepalive.Beat(), 1);
    SecondAt(30);
    EXPECT_EQ(keepalive.Beat(), 2);
    // A loaded machine may take longer than a pumped second to answer; the notice is about the server's silence.
    ASSERT_TRUE(PumpUntil([&] { return keepalive.BeatConfirmed() == 2; }));
    SecondAt(45);
    EXPECT_FALSE(notice.shown);

    keepalive.Reset();
    SecondAt(61);
    EXPECT_EQ(keepalive.Beat(), 0);
    ready.OnNext(true);
    EXPECT_EQ(keepalive.Beat(), 1);
}

TEST_F(UpkeepTest, WithoutAnIntervalBeatsEverySecond) {
    keepalive.SetInterval(0);
    ready.OnNext(true);
    for (double time : {1.0, 2.0, 3.0}) SecondAt(time);
    EXPECT_EQ(keepalive.Beat(), 4);
    EXPECT_FALSE(notice.shown);
}

TEST_F(UpkeepTest, AnUnansweredBeatShowsTheNoticeUntilTheLatestBeatIsAnswered) {
    server->SetStalled(true);
    ready.OnNext(true);
    SecondAt(5);
    EXPECT_FALSE(notice.shown);
    SecondAt(11);
    EXPECT_TRUE(notice.shown);

    server->SetStalled(false);
    SecondAt(30);  // beat 2 goes out and is answered
    EXPECT_TRUE(notice.shown);
    // The notice goes at the first second after the answer, however long a loaded machine takes to bring it.
    ASSERT_TRUE(PumpUntil([&] { return keepalive.BeatConfirmed() == 2; }));
    SecondAt(31);
    EXPECT_FALSE(notice.shown);
}

TEST_F(UpkeepTest, ARequiredUpdateStopsTheStartUp) {
    VersionCheckLoader check(service, bus);
    std::vector<NewVersionAvailableEvent> events;
    auto heard = bus.Receive<NewVersionAvailableEvent>().Subscribe(
        [&](const NewVersionAvailableEvent& event) { events.push_back(event); });

    std::optional<bool> passed;
    check.Load().Subscribe([&](bool value) { passed = value; });
    ASSERT_TRUE(PumpUntil([&] { return passed.has_value(); }));
    EXPECT_TRUE(events.empty());

    server->SetUpdateRequired(true);
    passed.reset();
    check.Load().Subscribe([&](bool value) { passed = value; });
    ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(events[0].force);
    EXPECT_EQ(events[0].update, nullptr);
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(passed.has_value());
}

TEST(VersionCheckLoader, CallsOnlyAHigherMajorOrMinorNewer) {
    for (const char* newer : {"0.8", "1.0", "0.10.1"}) EXPECT_TRUE(VersionCheckLoader::IsNewer(newer)) << newer;
    for (const char* same : {"0.7.99", "0.6", "abc", "", "0.7"})
        EXPECT_FALSE(VersionCheckLoader::IsNewer(same)) << same;
}

TEST(ClientInfoUpdate, TruncatesTheOffsetTowardZero) {
    EXPECT_EQ(ClientInfoUpdate::OffsetHours(330), 5);
    EXPECT_EQ(ClientInfoUpdate::OffsetHours(-210), -3);
    EXPECT_EQ(ClientInfoUpdate::OffsetHours(-60), -1);
}

}  // namespace
}  // namespace Vorn
