// Daily quests against the sandbox over real sockets: the day's list, its progress, its claim and the next day.

#include <gtest/gtest.h>

#include "app/events.h"
#include "goals/rules/daily_quest_manager.h"
#include "protocol/messages/init_daily_quest_data.h"
#include "records/daily_quest_data.h"
#include "records/game_resource.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "signed_in_game.h"

namespace Vorn {
namespace {

constexpr std::int64_t Day = 24 * 60 * 60;

class DailyQuests : public SignedInGame {
protected:
    DailyQuestManager& Start() {
        BindApp();
        container.Bind<DailyQuestSettings>().FromInstance(settings);
        container.Bind<DailyQuestManager>().AtStart();
        StartApp();
        publisher.Receive<DailyQuestInitEvent>().Subscribe([this](const auto&) { ++deals; });
        bootstrap.Ready.SetValue(true);
        EXPECT_TRUE(PumpUntil([this] { return deals == 1; }));
        return container.Resolve<DailyQuestManager>();
    }

    /// Starts the day's list on an answer that leaves its moment open: it is asked for again a second later, once,
    /// not in a loop.
    void StartAndExpectOneAskPerSecond() {
        Start();
        PumpFor(std::chrono::milliseconds(300));
        EXPECT_EQ(deals, 1);
        Wait(1);
        ASSERT_TRUE(PumpUntil([this] { return deals == 2; }));
        PumpFor(std::chrono::milliseconds(200));
        EXPECT_EQ(deals, 2);
    }

    /// The device's clock moves on and the game's clock publishes the seconds.
    void Wait(double seconds) {
        realTime.Advance(seconds);
        gameTime.Tick();
        PumpFor(std::chrono::milliseconds(50));
    }

    std::shared_ptr<DailyQuestSettings> settings =
        DailyQuestSettings::Read(SandboxContent() + "/goals/daily_quests.json");
    int deals = 0;
};

TEST_F(DailyQuests, TheDayHasOneQuestOfEachKindAndTheSignInIsDone) {
    ASSERT_TRUE(SignIn());
    auto& daily = Start();
    std::set<QuestType> kinds;
    for (const auto& quest : daily.CurrentDailyQuests) {
        EXPECT_TRUE(kinds.insert(TypeOf(*quest)).second);
        EXPECT_GE(quest->id(), 1000);
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(daily.GetDailyQuestData(daily.GetQuest(QuestType::DailySignIn)->id())->completed());
    EXPECT_EQ(daily.DailyQuestCompleteCount.Value(), 1);
    // The answer names the moment of the next deal; the countdown shows the time left.
    EXPECT_EQ(daily.QuestLeftTime % Day, 0);
    Wait(1);
    EXPECT_EQ(daily.LeftTime, daily.QuestLeftTime - gameTime.Time());
}

TEST_F(DailyQuests, GoldCollectionsCountOnceEachAndAClaimIsPaidOnceByTheServer) {
    ASSERT_TRUE(SignIn());
    auto& daily = Start();
    const auto gold = daily.GetDailyQuestData(daily.GetQuest(QuestType::DailyCollectGold)->id());
    publisher.Publish(ResourceCollectedEvent{1, ResourceType::Gold, 1});
    publisher.Publish(ResourceCollectedEvent{1, ResourceType::Gold, 5000});
    publisher.Publish(ResourceCollectedEvent{1, ResourceType::Food, 10});
    EXPECT_EQ(gold->progress(), 2);

    const auto signIn = daily.GetDailyQuestData(daily.GetQuest(QuestType::DailySignIn)->id());
    daily.ClaimDailyQuestReward(signIn);
    daily.ClaimDailyQuestReward(signIn);
    const auto before = Amount(*gameData.Data(), ResourceType::Gold);

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Amount(*gameData.Data(), ResourceType::Gold), before + 100);
    const auto& day = gameData.Data()->dailyQuestData()->questDatas();
    const auto stored = std::find_if(day.begin(), day.end(), [&](const auto& r) { return r->questId() == 1002; });
    ASSERT_NE(stored, day.end());
    EXPECT_EQ((*stored)->progress(), 2);
}

TEST_F(DailyQuests, ANewDayIsDealtWhenTheCountdownEnds) {
    ASSERT_TRUE(SignIn());
    auto& daily = Start();
    const auto signIn = daily.GetDailyQuestData(daily.GetQuest(QuestType::DailySignIn)->id());
    daily.ClaimDailyQuestReward(signIn);
    const auto left = daily.QuestLeftTime - gameTime.Time();
    serverNow = daily.QuestLeftTime + 5;
    Wait(static_cast<double>(left) + 1);
    ASSERT_TRUE(PumpUntil([this] { return deals == 2; }));
    const auto fresh = daily.GetDailyQuestData(signIn->questId());
    EXPECT_FALSE(fresh->claimed());
    EXPECT_TRUE(fresh->completed());
    EXPECT_GT(daily.QuestLeftTime, serverNow.load());

    // A dialog still holding yesterday's gold record, completed then, claims nothing of today's.
    const auto gold = daily.GetDailyQuestData(daily.GetQuest(QuestType::DailyCollectGold)->id());
    auto yesterday = std::make_shared<QuestData>();
    yesterday->set_questId(gold->questId());
    yesterday->set_limit(gold->limit());
    yesterday->set_progress(gold->limit());
    yesterday->set_completed(true);
    yesterday->set_rewards(gold->rewards());
    int claims = 0;
    publisher.Receive<QuestClaimRewardEvent>().Subscribe([&](const auto&) { ++claims; });
    daily.ClaimDailyQuestReward(yesterday);
    EXPECT_EQ(claims, 0);
    EXPECT_FALSE(gold->claimed());
    const auto food = Amount(*gameData.Data(), ResourceType::Food);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Amount(*gameData.Data(), ResourceType::Food), food) << "the server paid nothing either";
}

// The client's table lacks one of the server's quests and puts a gold quest that the server never deals before
// the one it does: only the first of a kind is followed, so collecting gold advances neither.
TEST_F(DailyQuests, OnlyQuestsOfTheTableShowAndOnlyTheFirstOfAKindAdvances) {
    std::vector<std::shared_ptr<Quest>> quests;
    for (const auto& quest : settings->Table().All()) {
        if (quest->id() != 1005) quests.push_back(quest);
    }
    auto other = std::make_shared<Quest>();
    other->set_id(1006);
    other->set_questType(static_cast<std::int64_t>(QuestType::DailyCollectGold));
    other->set_limit(1);
    quests.insert(quests.begin() + 1, other);
    settings = std::make_shared<DailyQuestSettings>(QuestTable(quests));

    ASSERT_TRUE(SignIn());
    auto& daily = Start();
    EXPECT_EQ(daily.CurrentDailyQuests.size(), 4u);
    EXPECT_EQ(daily.GetQuest(QuestType::DailyCollectGold)->id(), 1006);
    publisher.Publish(ResourceCollectedEvent{1, ResourceType::Gold, 1});
    EXPECT_EQ(daily.GetDailyQuestData(1006), nullptr);
    EXPECT_EQ(daily.GetDailyQuestData(1002)->progress(), 0);
}

// The device's clock runs a day ahead of the server's: the answered moment has passed already. The list is asked
// for again once a second, not in a loop.
TEST_F(DailyQuests, AResetMomentInThePastAsksAgainOncePerSecond) {
    ASSERT_TRUE(SignIn());
    clockAhead = 2 * Day;
    StartAndExpectOneAskPerSecond();
}

// An answer that names no reset moment at all asks again a second later too, not in a loop.
TEST_F(DailyQuests, AnAnswerWithoutAResetMomentAsksAgainOncePerSecond) {
    ASSERT_TRUE(SignIn());
    server->Reshape(InitDailyQuestData::Tag, [](Wire::Record& answer) {
        auto& day = static_cast<InitDailyQuestData::response&>(answer);
        InitDailyQuestData::response withoutMoment;
        withoutMoment.set_result(day.result());
        withoutMoment.set_dailyQuestData(day.dailyQuestData());
        day.DecodeAt(withoutMoment.EncodeToBytes());
    });
    StartAndExpectOneAskPerSecond();
}

}  // namespace
}  // namespace Vorn
