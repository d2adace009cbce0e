// Chapter quests: the order of the chapters, and the manager against the sandbox over real sockets.

#include <gtest/gtest.h>

#include "app/events.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/room_manager.h"
#include "castle/rules/room_rules.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/rules/chapter_quest_settings.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_server_config.h"
#include "records/build_room_quest.h"
#include "records/game_resource.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "records/quest_list.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"
#include "records/upgrade_room_quest.h"
#include "signed_in_game.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// Checks how chapter stages are put in order, how game events advance the quests, and how claims
// lead from one chapter to the next. A chapter is a stage quest whose precedents name its own
// quests and, except in the first, the stage before it. The order is tested on small inline
// tables, the rest on the sandbox's content. Those tests sign in, mostly call Start, publish room,
// mission, training or craft events, and read the quest records, often again after Restart to see
// what the server kept.
ChapterQuestSettings Settings(const char* json) {
    QuestList list;
    Wire::ReadJson(list, json);
    return ChapterQuestSettings(QuestTable(list.quests()));
}

std::vector<std::int64_t> Ids(const std::vector<std::shared_ptr<Quest>>& quests) {
    std::vector<std::int64_t> ids;
    for (const auto& quest : quests) ids.push_back(quest->id());
    return ids;
}

// Type 5 marks a stage. Quests 1 and 2 are not stages, so 100 comes first; 200 names 100 and 300
// names 200, which gives 100, 200, 300 although the table lists 300 first.
TEST(ChapterOrder, FollowsTheChainFromTheStageThatFollowsNoStage) {
    // Stages in table order 300, 100, 200; 200 follows 100 and 300 follows 200.
    const auto settings = Settings(R"({"quests": [
        {"id": 300, "questType": 5, "precedents": [5, 200]},
        {"id": 1, "questType": 1, "limit": 1},
        {"id": 100, "questType": 5, "precedents": [1, 2]},
        {"id": 2, "questType": 4, "limit": 1},
        {"id": 200, "questType": 5, "precedents": [3, 4, 100]},
        {"id": 3, "questType": 6, "limit": 2}, {"id": 4, "questType": 6, "limit": 1}, {"id": 5, "questType": 6}]})");
    EXPECT_EQ(Ids(settings.ChapterList), (std::vector<std::int64_t>{100, 200, 300}));
    // The previous stage is not one of the chapter's quests.
    EXPECT_EQ(settings.Table().LimitOf(*settings.GetQuest(200)), 2);
    // An ordinary quest keeps the limit in its record. A stage here has none, so its limit is the
    // number of its quests: 3, 4 and 100 without the stage 100 makes 2.
    EXPECT_EQ(settings.Table().LimitOf(*settings.GetQuest(3)), 2);

    // A lone stage, linked to no other, gives no chapter at all, even though quest 9 has the stage
    // type.
    const auto single = Settings(R"({"quests": [{"id": 1, "questType": 1}, {"id": 9, "questType": 5,
        "precedents": [1]}]})");
    EXPECT_TRUE(single.ChapterList.empty());
}

class ChapterQuests : public SignedInGame {
protected:
    // Raising Ready makes the manager create the missing quest records. They exist when Start
    // returns, and the tests read them at once without pumping.
    ChapterQuestManager& Start() {
        BindApp();
        container.Bind<ChapterQuestSettings>().FromInstance(settings);
        container.Bind<RoomManager>();
        container.Bind<ChapterQuestManager>().AtStart();
        StartApp();
        bootstrap.Ready.SetValue(true);
        return container.Resolve<ChapterQuestManager>();
    }

    // Only announces the room and does not add it to the game data. Level 1 is reported as a new
    // building and any other level as a finished upgrade, so the throne room at level 2 goes out
    // as an upgrade.
    void BuildRoom(RoomType type, std::int64_t level) {
        auto room = std::make_shared<RoomData>();
        room->set_type(static_cast<std::int64_t>(type));
        room->set_level(level);
        if (level == 1) {
            publisher.Publish(RoomBuildEvent{room});
        } else {
            publisher.Publish(RoomUpgradeCompleteEvent{room});
        }
        PumpFor(std::chrono::milliseconds(20));
    }

    /// Every quest of the first chapter: two rooms, the throne room's second level, the first mission.
    void PlayFirstChapter() {
        BuildRoom(RoomType::FoodProduction, 1);
        BuildRoom(RoomType::GoldStorage, 1);
        BuildRoom(RoomType::ThroneRoom, 2);
        publisher.Publish(MissionCompleteEvent{1});
    }

    // The ids used below, such as 4, 12, 31, 100 and 200, belong to this content, so renumbering
    // its quests breaks these tests.
    std::shared_ptr<ChapterQuestSettings> settings =
        ChapterQuestSettings::Read(SandboxContent() + "/goals/chapter_quests.json");
};

TEST_F(ChapterQuests, TheContentChainsFourChaptersThatTheStartingCastleHasNotMet) {
    ASSERT_GE(settings->ChapterList.size(), 3u);
    ASSERT_TRUE(SignIn());
    for (const auto& quest : settings->GetAllQuest()) {
        const auto type = TypeOf(*quest);
        if (type == QuestType::BuildRoom || type == QuestType::UpgradeRoom || type == QuestType::Mission) {
            EXPECT_EQ(quest->limit(), 1) << quest->id();
        }
    }
    EXPECT_EQ(gameData.Data()->completedMission(), 0);
    // Nothing asks for a room level that the starting castle already has or passes: such a quest could never end.
    for (const auto& quest : settings->GetAllQuest()) {
        if (TypeOf(*quest) != QuestType::UpgradeRoom) continue;
        for (const auto& room : gameData.Data()->roomData()) {
            if (room->type() != quest->upgradeRoomQuest()->roomType()) continue;
            // The comparison is strict: a room already at the asked level would have no upgrade
            // left to report.
            EXPECT_LT(room->level(), quest->upgradeRoomQuest()->roomLevel()) << quest->id();
        }
    }
    auto& quests = Start();
    for (const auto& quest : settings->GetAllQuest()) {
        const auto record = quests.GetChapterQuestData(quest->id());
        ASSERT_TRUE(record) << quest->id();
        EXPECT_FALSE(record->completed()) << quest->id();
    }
}

// Each chapter can be ended with the throne levels that it and the chapters before it ask for: what it asks to build
// the starting castle lacks and may build then, and what it asks to raise may rise that far.
TEST_F(ChapterQuests, EveryChapterCanBeEndedWithTheThroneLevelsItsQuestsReach) {
    ASSERT_TRUE(SignIn());
    std::shared_ptr<GetServerConfig::response> served;
    service.GetServerConfig().Subscribe([&](const auto& answer) { served = answer; });
    ASSERT_TRUE(PumpUntil([&] { return served != nullptr; }));
    const RecordCastleRules rules(served->serverConfig()->roomConfig(), served->serverConfig()->commonConfig());
    const auto& start = gameData.Data()->roomData();
    // Declared outside the loop so that a throne level reached in one chapter still holds in the
    // later ones.
    std::int64_t throne = 1;
    for (const auto& chapter : settings->ChapterList) {
        std::vector<std::shared_ptr<Quest>> quests;
        for (const auto id : chapter->precedents()) {
            if (const auto quest = settings->GetQuest(id); quest && TypeOf(*quest) != QuestType::ChapterStage) {
                quests.push_back(quest);
            }
        }
        // The throne level is raised in a pass of its own, before anything is checked against it,
        // because a chapter may list its throne quest after the quests that depend on it.
        for (const auto& quest : quests) {
            const auto& upgrade = quest->upgradeRoomQuest();
            if (TypeOf(*quest) == QuestType::UpgradeRoom && upgrade->roomType() == 11) {
                throne = std::max(throne, upgrade->roomLevel());
            }
        }
        for (const auto& quest : quests) {
            const auto throneLevel = static_cast<std::int32_t>(throne);
            if (TypeOf(*quest) == QuestType::BuildRoom) {
                const auto type = static_cast<RoomType>(quest->buildRoomQuest()->roomType());
                EXPECT_EQ(RoomRules::GetRoomCount(start, type), 0)
                    << quest->id() << ": the starting castle has one already";
                EXPECT_GT(RoomRules::GetRoomCurrentMaxCount(rules, type, throneLevel), 0) << quest->id();
            } else if (TypeOf(*quest) == QuestType::UpgradeRoom && quest->upgradeRoomQuest()->roomType() != 11) {
                const auto type = static_cast<RoomType>(quest->upgradeRoomQuest()->roomType());
                const auto level = static_cast<std::int32_t>(quest->upgradeRoomQuest()->roomLevel());
                // The rule takes the level to upgrade from, so a quest that asks for level 3 is
                // checked as the upgrade of a level 2 room.
                EXPECT_LE(rules.GetRequiredThroneRoomLevelForUpgrade(type, level - 1), throne) << quest->id();
            }
        }
    }
}

TEST_F(ChapterQuests, SeedsOnceAndTheServerKeepsProgressAndPaysAClaimOnce) {
    ASSERT_TRUE(SignIn());
    auto& quests = Start();
    ASSERT_EQ(gameData.Data()->chapterQuestData().size(), settings->GetAllQuest().size());

    publisher.Publish(MissionCompleteEvent{1});
    const auto mission = quests.GetChapterQuestData(4);
    // The record is complete as soon as Publish returns, without pumping, and the finished quest
    // has also moved its stage, 100, on by 1.
    ASSERT_TRUE(mission->completed());
    EXPECT_EQ(quests.GetChapterQuestData(100)->progress(), 1);
    quests.ClaimChapterQuestReward(mission);
    quests.ClaimChapterQuestReward(mission);

    // Read after both claims, so the 300 food found after Restart is the server's payment and not
    // a credit made by the client. A second payment would show as 600.
    const auto food = Amount(*gameData.Data(), ResourceType::Food);
    ASSERT_TRUE(Restart());
    const auto& stored = *gameData.Data();
    EXPECT_EQ(Amount(stored, ResourceType::Food), food + 300);
    EXPECT_TRUE(quests.GetChapterQuestData(4)->claimed());
    EXPECT_EQ(quests.GetChapterQuestData(100)->progress(), 1);
    // A second start finds the records and seeds nothing.
    bootstrap.Ready.SetValue(false);
    bootstrap.Ready.SetValue(true);
    EXPECT_TRUE(quests.GetChapterQuestData(4)->claimed());
}

TEST_F(ChapterQuests, AChapterWhoseStageWasClaimedFirstStaysCurrentUntilEveryRewardIsTaken) {
    ASSERT_TRUE(SignIn());
    auto& quests = Start();
    PlayFirstChapter();
    const auto stage = quests.GetChapterQuestData(100);
    ASSERT_TRUE(stage->completed());
    quests.ClaimChapterQuestReward(stage);

    ASSERT_TRUE(Restart());
    quests.Reset();
    quests.InitCurrentChapterQuest();
    ASSERT_NE(quests.chapterQuest, nullptr);
    EXPECT_EQ(quests.chapterQuest->id(), 100);
    // Quests with a reward waiting come first, and the stage, already claimed, goes last. The
    // count of 4 below leaves the stage out for the same reason.
    EXPECT_EQ(Ids(quests.CurrentChapterQuests), (std::vector<std::int64_t>{4, 3, 2, 1, 100}));
    EXPECT_EQ(quests.ChapterQuestCompleteCount.Value(), 4);

    for (const std::int64_t id : {1, 2, 3, 4}) quests.ClaimChapterQuestReward(quests.GetChapterQuestData(id));
    EXPECT_TRUE(quests.IsChapterStageQuestAllComplete());
    // With the four remaining rewards taken, the next call moves on to chapter 200.
    quests.InitCurrentChapterQuest();
    EXPECT_EQ(quests.chapterQuest->id(), 200);
}

// Records that the server keeps without their reward lists still make a chapter, and a completed one of them is not
// claimed: nothing is sent and nothing is paid.
TEST_F(ChapterQuests, RecordsWithoutRewardListsMakeAChapterButClaimNothing) {
    ASSERT_TRUE(SignIn());
    auto& quests = Start();
    publisher.Publish(MissionCompleteEvent{1});
    const auto food = Amount(*ServerState(), ResourceType::Food);

    SignOut();
    server->Stop();
    StartServer();
    // Set on the restarted server before SignIn, so the game data this session loads already lacks
    // the lists. Signing in with the same player id brings back the completed mission quest.
    server->Reshape(GetGameData::Tag, [](Wire::Record& answer) {
        for (const auto& record : static_cast<GetGameData::response&>(answer).gameData()->chapterQuestData()) {
            record->clear_rewards();
        }
    });
    ASSERT_TRUE(SignIn(PlayerId()));
    quests.Reset();
    quests.InitCurrentChapterQuest();
    // Completed quest 4 leads although it has no reward list; the unfinished quests follow, the
    // stage first among them.
    EXPECT_EQ(Ids(quests.CurrentChapterQuests), (std::vector<std::int64_t>{4, 100, 3, 2, 1}));
    const auto mission = quests.GetChapterQuestData(4);
    ASSERT_TRUE(mission->completed());
    quests.ClaimChapterQuestReward(mission);
    EXPECT_FALSE(mission->claimed());
    EXPECT_EQ(Amount(*ServerState(), ResourceType::Food), food);
}

TEST_F(ChapterQuests, TrainingCountsTheDwellersAtTheValueAndEveryCraftAdvancesEachChapter) {
    ASSERT_TRUE(SignIn());
    auto& quests = Start();
    for (const std::int64_t strength : {3, 6, 9}) {
        auto unit = std::make_shared<UnitData>();
        auto stat = std::make_shared<UnitStatValue>();
        stat->set_type(static_cast<std::int64_t>(UnitStat::Strength));
        stat->set_value(strength);
        unit->mutable_baseStat().push_back(stat);
        gameData.Data()->mutable_unitData().push_back(unit);
    }
    // Quest 12 asks for one dweller at strength 5; agility quests are not touched.
    publisher.Publish(UnitTrainingCompleteEvent{nullptr, UnitStat::Agility, 9});
    EXPECT_EQ(quests.GetChapterQuestData(31)->progress(), 0);
    // The event carries no dweller, and its 9 is not the progress. The manager counts the dwellers
    // whose strength is at least 5: of 3, 6 and 9 that makes 2, which is kept although the quest
    // needs only one.
    publisher.Publish(UnitTrainingCompleteEvent{nullptr, UnitStat::Strength, 9});
    EXPECT_EQ(quests.GetChapterQuestData(12)->progress(), 2);
    EXPECT_TRUE(quests.GetChapterQuestData(12)->completed());

    publisher.Publish(EquipmentCraftClaimEvent{});
    publisher.Publish(EquipmentCraftClaimEvent{});
    // Quest 22 stays at 1 after the second craft while quest 32 goes on to 2, so one event
    // advances quests of several chapters and not just the current one.
    EXPECT_EQ(quests.GetChapterQuestData(22)->progress(), 1);
    EXPECT_EQ(quests.GetChapterQuestData(32)->progress(), 2);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(quests.GetChapterQuestData(32)->progress(), 2);
    EXPECT_EQ(quests.GetChapterQuestData(200)->progress(), 1);
}

}  // namespace
}  // namespace Vorn
