// Mission battles on the sandbox over real sockets: a start is checked and charged and fixes the rewards, and the
// completion grants exactly those, once, and survives a restart.

#include <gtest/gtest.h>

#include "goals/signed_in_game.h"
#include "protocol/messages/get_today_finished_missions.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/game_data.h"
#include "records/reward_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Plays mission battles as calls to the sandbox server and compares the answers with the state the
// server then holds. GiveSquad writes a squad, a stock and the progress into the store and signs
// in; Start and Complete send one call each and return its result code, 0 for success. Start can
// also hand out the rewards fixed by the server, which the tests later compare with what Complete
// added. A completion needs a start of the same level before it, and each start can be completed
// once.
class MissionBattles : public SignedInGame {
protected:
    /// A barracks (room 7) with the first two dwellers in it, a stock well under the storage's capacity and the
    /// missions won so far.
    bool GiveSquad(std::int64_t food, std::int64_t completed = 0) {
        WithStore([food, completed](Sandbox::CallContext& context) {
            auto data = context.LoadGameData(context.userId);
            auto barracks = std::make_shared<RoomData>();
            barracks->set_id(7);
            barracks->set_type(static_cast<std::int64_t>(RoomType::Barracks));
            barracks->set_level(1);
            // Appended without looking for an existing room 7, so call this once per test.
            data->mutable_roomData().push_back(barracks);
            for (const auto& unit : data->unitData()) {
                // The dwellers are tied to the barracks by its id alone, so this number must match
                // the one set above.
                if (unit->id() <= 2) unit->set_workRoomId(7);
            }
            data->set_completedMission(completed);
            // Replaces the whole stock, so the sums in the tests start from known amounts.
            data->set_resource({MakeResource(ResourceType::Gold, 100), MakeResource(ResourceType::Food, food)});
            context.SaveGameData(*data);
        });
        // Signing in again as the same player starts the session from the edited record.
        return SignIn(PlayerId());
    }

    std::int64_t Start(std::int32_t level, std::vector<std::shared_ptr<RewardData>>* rewards = nullptr) {
        const auto answer = AwaitPumped(service.MissionBattleStart(level)).value;
        EXPECT_TRUE(answer && *answer);
        if (rewards && answer && *answer) *rewards = (*answer)->rewards();
        // -1 stands for a missing answer, which the EXPECT above has already reported.
        return answer && *answer ? (*answer)->result() : -1;
    }

    // Sends only the level; the report names no rewards, as those were fixed at the start.
    std::int64_t Complete(std::int32_t level) {
        const auto answer = AwaitPumped(service.MissionComplete(level)).value;
        EXPECT_TRUE(answer && *answer);
        return answer && *answer ? (*answer)->result() : -1;
    }

    std::vector<std::int64_t> WonToday() {
        const auto answer = AwaitPumped(service.GetTodayFinishedMissions()).value;
        // No answer and no wins both give an empty list, and no failure is recorded here.
        return answer && *answer ? (*answer)->levels() : std::vector<std::int64_t>{};
    }
};

TEST_F(MissionBattles, AStartIsRefusedWithoutASquadBeyondTheReachedLevelAndWithoutTheCost) {
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Start(1), static_cast<std::int64_t>(RpcResponse::UnitInvalid)) << "the new castle has no barracks";

    // Level 1 is won, and level 2 costs 40 food.
    ASSERT_TRUE(GiveSquad(30, 1));
    // Each row fails for its own reason: 3 skips the unwon level 2, 0 and 37 are no levels at all,
    // and 2 is within reach but 30 food does not pay 40.
    const struct {
        std::int32_t level;
        RpcResponse result;
    } refusals[] = {{3, RpcResponse::Error},
                    {0, RpcResponse::NotFound},
                    {37, RpcResponse::NotFound},
                    {2, RpcResponse::NotEnoughResources}};
    for (const auto& refusal : refusals) {
        EXPECT_EQ(Start(refusal.level), static_cast<std::int64_t>(refusal.result)) << refusal.level;
    }
    EXPECT_EQ(Amount(*ServerState(), ResourceType::Food), 30) << "a refused start charges nothing";

    // The progress from GiveSquad does not count as a win of today, so level 1 can be started once
    // more; the completion below is what closes it for the day.
    ASSERT_EQ(Start(1), 0);
    ASSERT_EQ(Complete(1), 0);
    EXPECT_EQ(Start(1), static_cast<std::int64_t>(RpcResponse::Error)) << "won today already";
}

TEST_F(MissionBattles, AWinGrantsExactlyTheRewardsFixedAtTheStartOnceAndARestartKeepsThem) {
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(GiveSquad(500));
    ASSERT_EQ(Start(1), 0);
    ASSERT_EQ(Complete(1), 0);

    std::vector<std::shared_ptr<RewardData>> rewards;
    ASSERT_EQ(Start(2, &rewards), 0);
    // Taken between start and completion, when the cost is paid but the rewards are not yet
    // granted: 500 + 120 - 40 = 580 food. The sums after the win build on it.
    const auto charged = ServerState();
    EXPECT_EQ(Amount(*charged, ResourceType::Food), 500 + 120 - 40) << "level 1's food, less level 2's cost";
    ASSERT_EQ(rewards.size(), 2u);
    std::int64_t gold = 0, food = 0;
    for (const auto& reward : rewards) {
        // Whatever is not gold is counted as food, so a third kind of resource would break the
        // food sum below.
        const auto& resource = reward->resourceReward();
        (resource->ResourceType() == ResourceType::Gold ? gold : food) += resource->amount();
    }
    // The refusal must leave the started level 2 open, as the next completion shows.
    EXPECT_EQ(Complete(3), static_cast<std::int64_t>(RpcResponse::Error)) << "a level that was not started";
    ASSERT_EQ(Complete(2), 0);
    EXPECT_EQ(Complete(2), static_cast<std::int64_t>(RpcResponse::Error)) << "a second report grants nothing";

    // Restarting before the state is read makes the checks below cover what was stored.
    ASSERT_TRUE(Restart());
    const auto won = ServerState();
    EXPECT_EQ(Amount(*won, ResourceType::Gold), Amount(*charged, ResourceType::Gold) + gold);
    EXPECT_EQ(Amount(*won, ResourceType::Food), Amount(*charged, ResourceType::Food) + food);
    EXPECT_EQ(won->completedMission(), 2);
    // Levels 1 and 2 count once each; the two refused reports add nothing.
    EXPECT_EQ(won->missionCompletedTimes(), 2);
    EXPECT_EQ(WonToday(), (std::vector<std::int64_t>{1, 2}));
}

// A boss names only the rarities of the card it may bring: the start draws one, and the win brings that one.
TEST_F(MissionBattles, TheStartDrawsTheBosssCardAndTheWinBringsThatCard) {
    ASSERT_TRUE(SignIn());
    // With 11 levels won, level 12 is the next one that may be started.
    ASSERT_TRUE(GiveSquad(500, 11));
    std::vector<std::shared_ptr<RewardData>> rewards;
    ASSERT_EQ(Start(12, &rewards), 0);
    std::shared_ptr<EquipmentCardData> drawn;
    for (const auto& reward : rewards) {
        if (static_cast<RewardType>(reward->rewardType()) == RewardType::Card) drawn = reward->cardReward();
    }
    ASSERT_NE(drawn, nullptr);
    // A nonzero id shows that a particular card was drawn at the start, before the battle is won.
    ASSERT_NE(drawn->equipmentId(), 0);
    ASSERT_EQ(Complete(12), 0);
    const auto won = ServerState();
    const auto& cards = won->equipmentCardData();
    const auto card = std::find_if(cards.begin(), cards.end(),
                                   [&](const auto& held) { return held->equipmentId() == drawn->equipmentId(); });
    ASSERT_NE(card, cards.end());
    // Equal amounts hold only if the castle had none of this card before the win.
    EXPECT_EQ((*card)->amount(), drawn->amount());
}

TEST_F(MissionBattles, AStartNeverCompletedCountsAsLostAtTheNextStart) {
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(GiveSquad(500));
    ASSERT_EQ(Start(1), 0);
    // The open first start does not block this one; it is booked as the single loss counted below,
    // and the completion belongs to the second start.
    ASSERT_EQ(Start(1), 0);
    ASSERT_EQ(Complete(1), 0);
    const auto state = ServerState();
    EXPECT_EQ(state->missionFailedTimes(), 1);
    EXPECT_EQ(state->missionCompletedTimes(), 1);
}

}  // namespace
}  // namespace Vorn
