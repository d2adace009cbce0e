// The mission ladder loaded from the sandbox over real sockets, and the day's progress on it.

#include "battle_scenes/rules/mission_data_manager.h"

#include <fstream>

#include <gtest/gtest.h>

#include "goals/signed_in_game.h"
#include "protocol/messages/get_mission_data_list.h"
#include "records/mission_data.h"
#include "wire/json.h"

namespace Vorn {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class MissionLadder : public SignedInGame {
protected:
    /// Serves a copy of the content whose ladder holds `held` levels and announces `total`.
    void ServeLadder(std::size_t held, std::int64_t total) {
        contentDir = dataDir / "content";
        std::filesystem::copy(SandboxContent(), contentDir, std::filesystem::copy_options::recursive);
        GetMissionDataList::response ladder;
        Wire::ReadJson(ladder, ReadText(contentDir / "missions" / "missions.json"));
        ladder.mutable_dataList().resize(held);
        ladder.set_totalLevel(total);
        WriteText(contentDir / "missions" / "missions.json", Wire::WriteJson(ladder));
    }

    MissionDataManager& Start() {
        BindApp();
        container.Bind<MissionDataManager>().AtStart();
        StartApp();
        return container.Resolve<MissionDataManager>();
    }
};

TEST_F(MissionLadder, LoadsEveryPageAndTheLevelsWonToday) {
    ASSERT_TRUE(SignIn());
    auto& missions = Start();
    ASSERT_EQ(AwaitPumped(missions.Load()).value, true);

    ASSERT_GE(missions.GetTotalMissions(), 30);
    for (std::int32_t level = 1; level <= missions.GetTotalMissions(); ++level) {
        const auto mission = missions.GetMission(level);
        ASSERT_NE(mission, nullptr) << level;
        EXPECT_EQ(mission->level(), level);
    }
    EXPECT_EQ(missions.GetMission(0), nullptr);
    EXPECT_EQ(missions.GetMission(missions.GetTotalMissions() + 1), nullptr);
    EXPECT_TRUE(missions.TodayCanPlay(3));
}

TEST_F(MissionLadder, TheWinsOfTodayComeBackAfterARestart) {
    ASSERT_TRUE(SignIn());
    WithStore([](Sandbox::CallContext& context) {
        Sandbox::RecordMissionWonToday(context, 3);
        Sandbox::RecordMissionWonToday(context, 5);
    });
    ASSERT_TRUE(Restart());
    auto& missions = Start();
    ASSERT_EQ(AwaitPumped(missions.Load()).value, true);
    EXPECT_FALSE(missions.TodayCanPlay(3));
    EXPECT_TRUE(missions.TodayCanPlay(4));
    EXPECT_FALSE(missions.TodayCanPlay(5));
}

TEST_F(MissionLadder, ReadyOpensTheLevelAfterTheLastWonAndAWinMovesItOnce) {
    ASSERT_TRUE(SignIn());
    auto& missions = Start();
    EXPECT_EQ(missions.EnabledMissionLevel.Value(), 0);
    bootstrap.Ready.SetValue(true);
    EXPECT_EQ(missions.EnabledMissionLevel.Value(), 1);

    missions.CompleteLevel(1);
    missions.CompleteLevel(1);
    EXPECT_EQ(missions.EnabledMissionLevel.Value(), 2);
    EXPECT_FALSE(missions.TodayCanPlay(1));

    missions.Reset();
    EXPECT_EQ(missions.EnabledMissionLevel.Value(), 0);
    EXPECT_EQ(missions.GetTotalMissions(), 0);
    EXPECT_TRUE(missions.TodayCanPlay(1));
}

TEST_F(MissionLadder, TheSandboxAnswersAStartOutsideTheLadderWithAnEmptyPageAndTheTotal) {
    ASSERT_TRUE(SignIn());
    for (const std::int32_t start : {37, 2147483647, -5}) {
        std::shared_ptr<GetMissionDataList::response> page;
        service.GetMissionDataList(start).Subscribe([&](const auto& answer) { page = answer; });
        ASSERT_TRUE(PumpUntil([&] { return page != nullptr; })) << start;
        EXPECT_EQ(page->totalLevel(), 36) << start;
        EXPECT_EQ(page->dataList().size(), start < 1 ? 10u : 0u) << start;
        EXPECT_EQ(page->startLevel(), std::max(start, 1)) << start;
    }
}

// The content announces 25 levels but holds 12: the page after level 12 comes back empty, and asking for it again
// would never end.
TEST_F(MissionLadder, AGapInTheLadderEndsTheLoadWithTheLevelsHeld) {
    ServeLadder(12, 25);
    ASSERT_TRUE(Restart());

    auto& missions = Start();
    ASSERT_EQ(AwaitPumped(missions.Load()).value, true);
    EXPECT_EQ(missions.GetTotalMissions(), 25);
    EXPECT_NE(missions.GetMission(12), nullptr);
    EXPECT_EQ(missions.GetMission(13), nullptr);
}

TEST_F(MissionLadder, ANegativeTotalFailsTheLoad) {
    ServeLadder(12, -3);
    ASSERT_TRUE(Restart());
    auto& missions = Start();
    const auto outcome = AwaitPumped(missions.Load());
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_NE(outcome.detail.find("-3"), std::string::npos);
}

// Pages that do not follow on: one that starts at other levels than those asked for ends the paging with what is
// held, keeping what the earlier pages brought; one that starts below level 1 fails the load.
TEST_F(MissionLadder, APageOfOtherLevelsEndsThePagingAndOneBelowLevelOneFailsIt) {
    ASSERT_TRUE(SignIn());
    auto& missions = Start();
    server->Reshape(GetMissionDataList::Tag, [](Wire::Record& answer) {
        auto& page = static_cast<GetMissionDataList::response&>(answer);
        if (page.startLevel() == 11) page.set_startLevel(5);
    });
    ASSERT_EQ(AwaitPumped(missions.Load()).value, true);
    EXPECT_EQ(missions.GetTotalMissions(), 36);
    // The page claims to start at level 5: it fills only the slots still empty, from level 11 to its end at 14.
    for (std::int32_t level = 1; level <= 14; ++level) {
        ASSERT_NE(missions.GetMission(level), nullptr) << level;
        if (level <= 10) {
            EXPECT_EQ(missions.GetMission(level)->level(), level) << "a level held keeps its mission";
        }
    }
    EXPECT_EQ(missions.GetMission(15), nullptr) << "paging ended with the page of other levels";

    missions.Reset();
    server->Reshape(GetMissionDataList::Tag,
                    [](Wire::Record& answer) { static_cast<GetMissionDataList::response&>(answer).set_startLevel(0); });
    const auto outcome = AwaitPumped(missions.Load());
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_NE(outcome.detail.find("level 0"), std::string::npos) << outcome.detail;
}

}  // namespace
}  // namespace Vorn
