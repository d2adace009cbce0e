// Achievements: what an entry means against its definition, the server's levels, and the manager against the
// sandbox over real sockets.

#include <gtest/gtest.h>

#include "app/events.h"
#include "goals/rules/achievement_manager.h"
#include "goals/rules/achievement_rules.h"
#include "goals/rules/reward_handler.h"
#include "protocol/messages/claim_achievement_reward.h"
#include "protocol/messages/update_achievement_data.h"
#include "records/achievement_data.h"
#include "records/achievement_entry.h"
#include "records/achievement_level_data.h"
#include "records/achievement_level_reward.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "signed_in_game.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// Checks achievement progress and payouts twice: first the rule functions on hand-built records,
// then the manager signed in to a sandbox server. The rule tests share a definition with limits 1,
// 5 and 9 and use entries whose levelRewards list holds the levels still waiting to be paid. The
// manager tests sign in, call Start, publish game events or claims, and pump until an event or a
// payment shows the answer. StockRewards credits the client's stock, so amounts read before and
// after Restart show whether client and server agree.
std::shared_ptr<AchievementData> Definition() {
    auto definition = std::make_shared<AchievementData>();
    Wire::ReadJson(*definition, R"({"id": 7, "type": 4, "levels": [
        {"level": 1, "limit": 1, "rewards": [{"rewardType": 1, "resourceReward": {"type": 6, "amount": 5}}]},
        {"level": 2, "limit": 5, "rewards": [{"rewardType": 1, "resourceReward": {"type": 6, "amount": 10}}]},
        {"level": 3, "limit": 9, "rewards": [{"rewardType": 1, "resourceReward": {"type": 6, "amount": 15}}]}]})");
    return definition;
}

// Each number in pending becomes a waiting reward with only its level set. On the last level, a
// list that is empty means that everything was paid: Entry(3, 9, {}) is complete, while Entry(3,
// 9, {3}) is not.
std::shared_ptr<AchievementEntry> Entry(std::int64_t level, std::int64_t progress, std::vector<std::int64_t> pending) {
    auto entry = std::make_shared<AchievementEntry>();
    entry->set_achievementId(7);
    entry->set_level(level);
    entry->set_progress(progress);
    for (const auto waiting : pending) {
        auto reward = std::make_shared<AchievementLevelReward>();
        reward->set_level(waiting);
        entry->mutable_levelRewards().push_back(reward);
    }
    return entry;
}

TEST(AchievementRules, CountsWhatTheBadgeShows) {
    const auto definitionRecord = Definition();
    const auto& definition = *definitionRecord;
    struct Case {
        std::shared_ptr<AchievementEntry> entry;
        std::int32_t claimable;
        bool complete;
        std::int64_t reached;
    };
    // A level that the entry has moved past counts as reached whatever the progress: Entry(3, 4,
    // {2, 3}) gives 2 although 4 is below level 2's limit of 5, and level 3 stays out because 4 is
    // below 9. The claimable count is not simply the length of the waiting list: with 1, 2 and 3
    // all waiting at progress 9, it is 2.
    const Case cases[] = {
        {Entry(1, 0, {1}), 0, false, 0}, {Entry(1, 1, {1}), 1, false, 1},       {Entry(3, 4, {2, 3}), 1, false, 2},
        {Entry(3, 9, {3}), 1, false, 3}, {Entry(3, 9, {1, 2, 3}), 2, false, 3}, {Entry(3, 9, {}), 0, true, 3},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(Wire::WriteJson(*item.entry));
        EXPECT_EQ(ClaimableCount(item.entry.get(), definition), item.claimable);
        EXPECT_EQ(IsAchievementComplete(item.entry.get()), item.complete);
        EXPECT_EQ(LevelsReached(*item.entry, definition), item.reached);
    }
    // An achievement without an entry has nothing to claim and is not complete, so both functions
    // must accept null.
    EXPECT_EQ(ClaimableCount(nullptr, definition), 0);
    EXPECT_FALSE(IsAchievementComplete(nullptr));
}

TEST(AchievementRules, ProgressOpensLevelsAndEachLevelPaysOnce) {
    const auto definitionRecord = Definition();
    const auto& definition = *definitionRecord;
    const auto entryRecord = NewAchievementEntry(definition);
    auto& entry = *entryRecord;
    // With true the value is added, with false it is an absolute count. Adding 6 to a new entry
    // passes the limits 1 and 5 but not 9, so the entry stands at level 3 with three levels in its
    // waiting list.
    AdvanceAchievement(entry, definition, 6, true);
    EXPECT_EQ(entry.level(), 3);
    ASSERT_EQ(entry.levelRewards().size(), 3u);
    // An absolute count that has fallen (a room torn down, a dweller gone) takes nothing back.
    AdvanceAchievement(entry, definition, 2, false);
    EXPECT_EQ(entry.progress(), 6);
    EXPECT_EQ(entry.levelRewards().size(), 3u);

    std::vector<std::shared_ptr<RewardData>> paid;
    // Progress 6 is past level 2's limit of 5, yet the claim is turned down while level 1 is
    // unpaid: levels are claimed in order.
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 2, paid), AchievementClaim::NotReached);
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 1, paid), AchievementClaim::Paid);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]->resourceReward()->amount(), 5);
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 1, paid), AchievementClaim::AlreadyClaimed);
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 2, paid), AchievementClaim::Paid);
    // Level 3 is under way and short of its limit.
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 3, paid), AchievementClaim::NotReached);

    AdvanceAchievement(entry, definition, 9, false);
    EXPECT_EQ(ClaimAchievementLevel(entry, definition, 3, paid), AchievementClaim::Paid);
    EXPECT_TRUE(IsAchievementComplete(&entry));
    // Progress stops at the last level's limit, so adding 100 to 9 leaves 9.
    AdvanceAchievement(entry, definition, 100, true);
    EXPECT_EQ(entry.progress(), 9);
}

/// Credits rewards to the client's copy of the stock, as the reward service does.
class StockRewards final : public IRewardHandler {
public:
    explicit StockRewards(GameDataLoader& gameData) : gameData(gameData) {}
    // Adds each reward to the held resource of the same type. A reward without a resource, or of a
    // type the stock has no record of, changes no amount, but the call still counts as one
    // payment.
    void RewardHander(const std::vector<std::shared_ptr<RewardData>>& rewards) override {
        ++payments;
        for (const auto& reward : rewards) {
            for (auto& held : gameData.Data()->mutable_resource()) {
                if (reward->resourceReward() && held->type() == reward->resourceReward()->type()) {
                    held->set_amount(held->amount() + reward->resourceReward()->amount());
                }
            }
        }
    }
    int payments = 0;

private:
    GameDataLoader& gameData;
};

class Achievements : public SignedInGame {
protected:
    // Call it after SignIn. The bindings come before StartApp, and Load has answered before Ready
    // is raised. The check on Load is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    AchievementManager& Start() {
        BindApp();
        container.Bind<IRewardHandler>().FromInstance(static_cast<IRewardHandler&>(rewards));
        container.Bind<AchievementManager>().AtStart();
        StartApp();
        auto& achievements = container.Resolve<AchievementManager>();
        EXPECT_EQ(AwaitPumped(achievements.Load()).value, true);
        bootstrap.Ready.SetValue(true);
        return achievements;
    }

    // One completed mission is enough for the first level, so exactly one reward waits afterwards;
    // the claim tests rely on that count of 1.
    std::shared_ptr<AchievementEntry> WinMission(AchievementManager& achievements) {
        std::shared_ptr<AchievementEntry> changed;
        publisher.Receive<AchievementProgressChangeEvent>().Subscribe(
            [&](const AchievementProgressChangeEvent& event) { changed = event.entry; });
        publisher.Publish(MissionCompleteEvent{1});
        EXPECT_TRUE(PumpUntil([&] { return changed != nullptr; }));
        EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 1);
        return changed;
    }

    StockRewards rewards{gameData};
};

TEST_F(Achievements, TheSandboxDefinesEveryType) {
    ASSERT_TRUE(SignIn());
    auto& achievements = Start();
    for (int type = 1; type <= 10; ++type) {
        const auto definition = achievements.GetAchievement(static_cast<AchievementType>(type), 0);
        ASSERT_NE(definition, nullptr) << type;
        EXPECT_NE(achievements.GetEntry(definition->id()), nullptr) << type;
    }
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 0);
    EXPECT_GT(achievements.GetTotalAchievementLevelCount(), 30);
}

TEST_F(Achievements, EachEventReportsToItsAchievementOnly) {
    ASSERT_TRUE(SignIn());
    auto& achievements = Start();
    std::vector<std::shared_ptr<AchievementEntry>> changes;
    publisher.Receive<AchievementProgressChangeEvent>().Subscribe(
        [&](const AchievementProgressChangeEvent& event) { changes.push_back(event.entry); });
    // Waits for the first change, then pumps 30 ms more so that a second, unwanted report would
    // arrive before the size is checked. A failed ASSERT leaves only this lambda, so the test goes
    // on with the next event. Clearing the list first keeps earlier changes out of the count.
    const auto expect = [&](auto event, AchievementType type, std::int64_t subtype, std::int64_t progress) {
        changes.clear();
        publisher.Publish(event);
        ASSERT_TRUE(PumpUntil([&] { return !changes.empty(); })) << static_cast<int>(type);
        PumpFor(std::chrono::milliseconds(30));
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0]->achievementId(), achievements.GetAchievement(type, subtype)->id());
        EXPECT_EQ(changes[0]->progress(), progress);
    };
    auto kitchen = std::make_shared<RoomData>();
    kitchen->set_type(static_cast<std::int64_t>(RoomType::FoodProduction));
    kitchen->set_level(3);
    // Progress is the room's level, 3, not the number of upgrades, and it goes to subtype 22
    // alone; subtype 20 of the same type stays at 0.
    expect(RoomUpgradeCompleteEvent{kitchen}, AchievementType::UpgradeRoom, 22, 3);
    EXPECT_EQ(achievements.GetEntry(achievements.GetAchievement(AchievementType::UpgradeRoom, 20)->id())->progress(),
              0);
    expect(UnitTrainingCompleteEvent{nullptr, UnitStat::Agility, 12}, AchievementType::Training, 2, 12);
    expect(OpenChestEvent{}, AchievementType::OpenBox, 0, 1);
    expect(OpenChestEvent{}, AchievementType::OpenBox, 0, 2);
    // An attack counts when it begins, whatever its outcome.
    expect(BattlePVPEvent{}, AchievementType::WinPVP, 0, 1);
    expect(UnitGrownUpEvent{}, AchievementType::GrownUpChild, 0, 1);
    // The 3 in the event is not an amount: one finished mission adds 1.
    expect(MissionCompleteEvent{3}, AchievementType::WinPVE, 0, 1);
    expect(EquipmentCraftClaimEvent{}, AchievementType::MakeEquip, 0, 1);
    expect(DisassembleEquipEvent{}, AchievementType::DisassembleEquip, 0, 1);

    changes.clear();
    // Four stars must report nothing. There is no event to wait for, so the test pumps for a fixed
    // time and then checks that the list is still empty; five stars do count.
    publisher.Publish(UnitStarUpgradeEvent{1, 4});
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(changes.empty());
    expect(UnitStarUpgradeEvent{1, 5}, AchievementType::PeopleFiveStar, 0, 1);
}

TEST_F(Achievements, AClaimPaysOnceAndBothSidesAgreeAfterARestart) {
    ASSERT_TRUE(SignIn());
    auto& achievements = Start();
    const auto entry = WinMission(achievements);
    const auto id = entry->achievementId();
    const auto before = Amount(*gameData.Data(), ResourceType::Diamond);

    achievements.ClaimAchievementReward(id, 1);
    ASSERT_TRUE(PumpUntil([&] { return rewards.payments == 1; }));
    const auto paid = Amount(*gameData.Data(), ResourceType::Diamond);
    EXPECT_GT(paid, before);
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 0);
    EXPECT_TRUE(achievements.IsRewardClaimed(*achievements.GetEntry(id), 1));

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Amount(*gameData.Data(), ResourceType::Diamond), paid);
    // The app is not started a second time, so the same manager is emptied and filled again by
    // hand, with Load finished before Init.
    achievements.Reset();
    ASSERT_EQ(AwaitPumped(achievements.Load()).value, true);
    achievements.Init();
    EXPECT_TRUE(achievements.IsRewardClaimed(*achievements.GetEntry(id), 1));
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 0);

    // The same claim again, as after a lost answer: confirmed, and paid by neither side.
    bool confirmed = false;
    publisher.Receive<AchievementClaimRewardEvent>().Subscribe([&](const auto&) { confirmed = true; });
    // The claim event still arrives for a level already paid, which gives the test something to
    // wait for. The payment count of 1 covers the client, and the amount after the second Restart
    // covers the server.
    achievements.ClaimAchievementReward(id, 1);
    ASSERT_TRUE(PumpUntil([&] { return confirmed; }));
    EXPECT_EQ(rewards.payments, 1);
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 0) << "counted again, never taken below what waits";
    EXPECT_EQ(Amount(*gameData.Data(), ResourceType::Diamond), paid);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Amount(*gameData.Data(), ResourceType::Diamond), paid);
}

TEST_F(Achievements, ARefusedClaimPaysNothingAndKeepsTheEntry) {
    ASSERT_TRUE(SignIn());
    auto& achievements = Start();
    const auto id = WinMission(achievements)->achievementId();
    const auto entry = achievements.GetEntry(id);
    server->Refuse(ClaimAchievementReward::Tag);

    achievements.ClaimAchievementReward(id, 1);
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(rewards.payments, 0);
    // Compares pointers: the very same entry object must still be stored, not an equal copy. Its
    // reward also still counts as claimable.
    EXPECT_EQ(achievements.GetEntry(id), entry);
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 1);
}

// An accepted answer that lacks the entry, to a claim or to progress, changes and pays nothing.
TEST_F(Achievements, AnAnswerWithoutItsEntryPaysNothingAndKeepsTheEntry) {
    ASSERT_TRUE(SignIn());
    auto& achievements = Start();
    const auto id = WinMission(achievements)->achievementId();
    const auto entry = achievements.GetEntry(id);
    server->Reshape(ClaimAchievementReward::Tag, [](Wire::Record& answer) {
        static_cast<ClaimAchievementReward::response&>(answer).set_achievementData(nullptr);
    });
    server->Reshape(UpdateAchievementData::Tag, [](Wire::Record& answer) {
        static_cast<UpdateAchievementData::response&>(answer).set_achievementData(nullptr);
    });
    // One counter serves both event types. It is subscribed after WinMission, so the change made
    // there is not counted.
    int changes = 0;
    publisher.Receive<AchievementClaimRewardEvent>().Subscribe([&](const auto&) { ++changes; });
    publisher.Receive<AchievementProgressChangeEvent>().Subscribe([&](const auto&) { ++changes; });

    achievements.ClaimAchievementReward(id, 1);
    achievements.UpdateAchievementData(id, 1, true);
    ServerState();
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(rewards.payments, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(achievements.GetEntry(id), entry) << "no absent entry stored in its place";
    EXPECT_EQ(achievements.AchievementCanClaimCount.Value(), 1);
}

}  // namespace
}  // namespace Vorn
