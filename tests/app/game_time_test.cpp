/*
 * Drives GameTime by hand through a virtual clock and checks which seconds it publishes, then
 * checks how GameInfo moves player values between loaded data and stored preferences. In the clock
 * tests Advance moves the time, Set gives the server's second, and Tick publishes what has passed
 * since, which the fixture's subscription gathers in heard. In the preference tests a changed
 * value waits in the main thread's queue until RunPending, so the order of change, queue run and
 * check matters.
 */
#include "app/game_time.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "app_fakes.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "records/game_data.h"
#include "records/player.h"

namespace Vorn {
namespace {

class GameTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.Initialize();
        subscription = clock.Watch().Subscribe([this](std::int64_t second) { heard.push_back(second); });
        // Drops whatever the subscription itself may have delivered, so that a test starts with
        // nothing heard.
        heard.clear();
    }
    // The callback captures the fixture, so it is cut off before the fixture goes.
    void TearDown() override { subscription.Dispose(); }

    Engine::VirtualClock realTime;
    GameTime clock{realTime};
    std::vector<std::int64_t> heard;
    Engine::Disposable subscription;
};

TEST_F(GameTimeTest, PublishesEverySecondOnceAndCarriesTheFraction) {
    clock.Tick();
    EXPECT_EQ(clock.Time(), 0);
    EXPECT_TRUE(heard.empty()) << "nothing is published before the server's time is known";

    clock.Set(1000);
    // Set publishes 1000 itself. After 3.7 seconds one Tick delivers the three whole seconds
    // missed and keeps the 0.7, so a further 0.3 reaches 1004.
    realTime.Advance(3.7);
    clock.Tick();
    EXPECT_EQ(heard, (std::vector<std::int64_t>{1000, 1001, 1002, 1003}));
    EXPECT_EQ(clock.Time(), 1003);
    realTime.Advance(0.3);
    clock.Tick();
    EXPECT_EQ(heard.back(), 1004);
    // GetTime answers for a given moment without a tick: 1004 + 2.5 is 1006.5, cut to 1006.
    EXPECT_EQ(clock.GetTime(realTime.Now() + 2.5), 1006);
}

TEST_F(GameTimeTest, NeitherRepeatsNorSkipsAfterDaysOfPlay) {
    clock.Set(1'700'000'000);
    // Frames of 1/64 s for a stretch beginning two days in, where a float clock can no longer hold the fraction.
    realTime.Advance(48 * 3600.0);
    clock.Tick();
    heard.clear();
    // 7680 frames of 1/64 s make 120 s. 1/64 is exact in binary, so the sum gathers no rounding
    // error and the last frame lands on the final second itself.
    for (int frame = 0; frame < 64 * 120; ++frame) {
        realTime.Advance(1.0 / 64.0);
        clock.Tick();
    }
    ASSERT_FALSE(heard.empty());
    for (std::size_t i = 1; i < heard.size(); ++i) ASSERT_EQ(heard[i], heard[i - 1] + 1) << "at " << i;
    EXPECT_EQ(heard.back(), 1'700'000'000 + 48 * 3600 + 120);
}

TEST_F(GameTimeTest, ANewSubscriberHearsTheLastSecondFirstAlsoAfterAReset) {
    clock.Set(50);
    realTime.Advance(2.0);
    clock.Tick();
    // Reset puts Time back to 0 but leaves the last published second, 52, to be replayed.
    clock.Reset();
    std::vector<std::int64_t> late;
    auto handle = clock.Watch().Subscribe([&late](std::int64_t second) { late.push_back(second); });
    EXPECT_EQ(late, std::vector<std::int64_t>{52});
    EXPECT_EQ(clock.Time(), 0);
    handle.Dispose();
}

// A count-down resumed at a login shows its value in the first frame, not a second late.
TEST_F(GameTimeTest, TheStartingSecondIsHeardAtOnceByOldAndNewSubscribers) {
    clock.Set(50);
    realTime.Advance(2.0);
    clock.Tick();
    clock.Reset();
    heard.clear();
    clock.Set(1000);
    EXPECT_EQ(heard, std::vector<std::int64_t>{1000}) << "before the first tick";
    std::vector<std::int64_t> late;
    auto handle = clock.Watch().Subscribe([&late](std::int64_t second) { late.push_back(second); });
    EXPECT_EQ(late, std::vector<std::int64_t>{1000}) << "not the second of the earlier login";
    realTime.Advance(0.5);
    clock.Tick();
    EXPECT_EQ(heard, std::vector<std::int64_t>{1000}) << "the starting second is not heard twice";
    handle.Dispose();
}

TEST_F(GameTimeTest, WatchingEveryFifthSecondCountsFromTheCall) {
    clock.Set(1000);
    std::vector<std::int64_t> fifths;
    // Seconds pass when their distance from 1000 is a multiple of 5: 1005 and 1010 do, 1011 does
    // not.
    auto handle = clock.Watch(5).Subscribe([&fifths](std::int64_t second) { fifths.push_back(second); });
    realTime.Advance(11.0);
    clock.Tick();
    // The replayed second is the one of the call, and passes the filter as any replay that fits does.
    EXPECT_EQ(fifths, (std::vector<std::int64_t>{1000, 1005, 1010}));
    handle.Dispose();
}

TEST(GameInfoTest, ReadsStoredValuesAndWritesChangesBackOnTheMainThread) {
    Engine::MainThread::BindToThisThread();
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    // The key is the setting's name followed by the user id, which is "new" while no id is stored;
    // after the login the same scheme gives a key ending in u42.
    preferences.SetInt("pvp_locknew", 1);
    GameInfo info;
    info.Init(preferences, DeviceInfo{"device-1", "Linux"});
    EXPECT_EQ(info.UserId.Value(), "new");
    EXPECT_EQ(info.PvpLock.Value(), 1);
    EXPECT_EQ(info.Device, "device-1");

    GameData data;
    auto player = std::make_shared<Player>();
    player->set_id("u42");
    player->set_name("Ada");
    data.set_player(player);
    data.set_trophies(7);
    data.set_newAccount(true);
    // A stale name is put in first, as a name that was already empty would prove nothing.
    info.ClanName.SetValue("Old clan");
    info.OnDataLoaded(data);
    info.FacebookId.SetValue("");
    info.ShowPvePremiumReward.SetValue(3);
    EXPECT_FALSE(preferences.HasKey("user_id")) << "written on the main thread's next turn";
    Engine::MainThread::RunPending();

    EXPECT_EQ(preferences.GetString("user_id"), "u42");
    EXPECT_FALSE(preferences.HasKey("facebook_id")) << "an empty id is not stored";
    EXPECT_EQ(preferences.GetInt("pve_notshow_premiumrewardu42"), 3);
    EXPECT_EQ(info.ClanName.Value(), "") << "no clan id empties the clan name";
    info.ClanName.SetValue("Old clan");
    data.set_clanId({});
    info.OnDataLoaded(data);
    EXPECT_EQ(info.ClanName.Value(), "") << "and so does an empty one";
    EXPECT_TRUE(info.NewAccount);
    EXPECT_EQ(info.Trophies.Value(), 7);
    // On the file already, while the game still runs: a game killed now comes back on its account.
    Engine::Preferences file(store.file);
    EXPECT_EQ(file.GetString("user_id"), "u42");
    EXPECT_EQ(file.GetInt("pve_notshow_premiumrewardu42"), 3);
    info.Release();
}

// Each game has its own player, and a game may end while a change of its player is still on its way to the file.
TEST(GameInfoTest, APlayerThatIsGoneWritesNothingMore) {
    Engine::MainThread::BindToThisThread();
    Testing::TempPreferences store;
    auto info = std::make_unique<GameInfo>();
    info->Init(store.preferences, DeviceInfo{"device-1", "Linux"});
    GameInfo other;
    info->UserId.SetValue("u42");
    EXPECT_EQ(other.UserId.Value(), "") << "another game's player is another";
    // The player goes while its write is still queued; running the queue first would store the id
    // and miss the case.
    info.reset();
    Engine::MainThread::RunPending();
    EXPECT_FALSE(store.preferences.HasKey("user_id"));
}

}  // namespace
}  // namespace Vorn
