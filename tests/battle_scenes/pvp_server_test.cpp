// Fights between players on the sandbox over real sockets: the seeded rivals and the ranking, and two real players
// of a copy of the rules without rivals, one of whom attacks the other, who then strikes back once. The sandbox
// fights each battle itself; the client's simulation plays the same set-up to the same end.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "records/battle_setup_record.h"
#include "records/data_helper.h"
#include "records/game_resource.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/pvp_record.h"
#include "records/rank_info.h"
#include "records/reward_data.h"
#include "records/unit_data.h"
#include "sandbox/handlers/raid_battle.h"
#include "social/fighting_sandbox.h"
#include "support/game/fight_replay.h"

namespace Vorn {
namespace {

namespace fs = std::filesystem;
using Testing::SocialClient;

using Testing::ReadJson;
using Testing::WriteJson;

/// The answer of one call, pumped on this thread.
template <typename T>
T Ask(const Engine::Observable<T>& call) {
    // Two things can be missing: the call may bring no answer at all, or bring a null pointer.
    // Both are recorded as a failure and not asserted, because an ASSERT cannot return from a
    // function that has a value to give back.
    const auto answer = Testing::Run(call);
    EXPECT_TRUE(answer && *answer) << "no answer";
    return answer ? *answer : T{};
}

/// Rules without rivals, in which Maren and Aldric each have every dweller in the barracks and a search that costs 100
/// gold, so that each of them can only find the other.
void MakeDuel(const fs::path& rules) {
    auto pvp = ReadJson(rules / "pvp" / "pvp.json");
    pvp["rivals"] = nlohmann::json::array();
    WriteJson(rules / "pvp" / "pvp.json", pvp);
    for (const char* name : {"npc-maren", "npc-aldric"}) {
        const auto file = rules / "social" / "players" / (std::string(name) + ".json");
        auto castle = ReadJson(file);
        // Units are housed by pointing their workRoomId at the barracks. With several barracks the
        // last one listed gets them all, since each pass overwrites the one before.
        for (const auto& room : castle["roomData"]) {
            if (room["type"] != static_cast<int>(RoomType::Barracks)) continue;
            for (auto& unit : castle["unitData"]) unit["workRoomId"] = room["id"];
        }
        // The duel test counts on this amount twice: as the gold taken by the first search and as
        // the price quoted for the next.
        castle["pvpSearchCost"] = {{"type", 1}, {"amount", 100}};
        WriteJson(file, castle);
    }
}

// The helpers read rankings and castles back through the service on each call, so the tests
// compare what the server holds at that moment and not a copy kept by the client.
class PvpServer : public Testing::FightingSandbox {
protected:
    PvpServer() : FightingSandbox("pvp", 1'800'000'000) {}

    /// The shipped rules; with `duel`, rules in which two players can only find each other.
    void Start(bool duel) {
        // The rules are edited in the copy before the server starts, so it never runs a duel on
        // the shipped rivals.
        const fs::path rules = CopyContent();
        if (duel) MakeDuel(rules);
        StartServer();
    }

    static std::vector<std::shared_ptr<RankInfo>> Ranking(SocialClient& who, std::int32_t offset, std::int32_t count) {
        const auto answer = Ask(who.service.GetPVPRankList(offset, count));
        EXPECT_EQ(answer->result(), 0);
        return answer->ranklist();
    }
    static std::int64_t TrophiesOf(SocialClient& who, const std::string& id) {
        // Only the first 100 ranks are searched, and the id need not be that of the player who
        // asks. The -1 returned for an unranked id comes with a recorded failure.
        for (const auto& rank : Ranking(who, 0, 100)) {
            if (rank->id() == id) return rank->trophies();
        }
        ADD_FAILURE() << id << " is not ranked";
        return -1;
    }
    static std::shared_ptr<GameData> ServerState(SocialClient& who) {
        return (Ask(who.service.GetGameData()))->gameData();
    }
};

/// The winner as the client's simulation plays the set-up, as the report says it: 1 for side 0, 0 for side 1.
std::int64_t PlayedWinner(const BattleSetupRecord& setup) {
    // The simulation gets the same frame limit as the sandbox, so both give up on a long fight at
    // the same point. A fight without a winner by then gives -1, which matches neither side.
    const auto end = Testing::PlayFight(setup.team0(), setup.team1(), setup.randomNumbers(), setup.randomMax(),
                                        Sandbox::PlayerFightFrameLimit);
    if (!end.winner) return -1;
    return *end.winner == BattleConstants::Team::_0 ? 1 : 0;
}

std::int64_t GoldOf(const GameData& data) {
    for (const auto& held : data.resource()) {
        if (held->ResourceType() == ResourceType::Gold) return held->amount();
    }
    return 0;
}

TEST_F(PvpServer, RivalsAreSeededOverTheTrophiesAndTheRankingAnswersTheTopInOrder) {
    Start(false);
    auto player = SignIn("new");
    const auto top = Ranking(*player, 0, 1000);
    // At least 20 rivals and the new player must be listed. Asking for 1000 ranks takes in the
    // whole seeded field.
    ASSERT_GE(top.size(), 21u);
    std::size_t rivals = 0;
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max(), most = 0;
    for (const auto& rank : top) {
        if (rank->id().starts_with("rival-")) ++rivals;
        fewest = std::min(fewest, rank->trophies());
        most = std::max(most, rank->trophies());
    }
    EXPECT_GE(rivals, 20u);
    EXPECT_GE(most - fewest, 1000);
    // The strict comparison accepts neighbours with equal trophies, so ties may stand in either
    // order.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(),
                               [](const auto& a, const auto& b) { return a->trophies() > b->trophies(); }));
    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [&](const auto& rank) { return rank->id() == player->userId; }));

    const auto page = Ranking(*player, 2, 3);
    ASSERT_EQ(page.size(), 3u);
    // The offset counts from 0, so a page from offset 2 starts with the third in the ranking.
    // Offsets past the end and negative values give an empty page and no error.
    EXPECT_EQ(page.front()->id(), top[2]->id());
    EXPECT_TRUE(Ranking(*player, 10'000, 5).empty());
    EXPECT_TRUE(Ranking(*player, -4, -1).empty());

    // A new castle has no barracks: no search, and no charge.
    const auto gold = GoldOf(*ServerState(*player));
    EXPECT_EQ((Ask(player->service.SearchPVP()))->result(), static_cast<std::int64_t>(RpcResponse::UnitInvalid));
    EXPECT_EQ(GoldOf(*ServerState(*player)), gold);
}

TEST_F(PvpServer, AnAttackIsFoughtAsTheClientPlaysItAndTheDefenderStrikesBackOnce) {
    Start(true);
    auto maren = SignIn("npc-maren");
    auto aldric = SignIn("npc-aldric");
    // Trophies and gold are read before the search, because the search already takes gold and the
    // fight then moves trophies on both sides.
    const auto marenTrophies = TrophiesOf(*maren, "npc-maren");
    const auto aldricTrophies = TrophiesOf(*maren, "npc-aldric");
    const auto gold = GoldOf(*ServerState(*maren));

    const auto search = Ask(maren->service.SearchPVP());
    ASSERT_EQ(search->result(), 0);
    const auto& info = search->info();
    ASSERT_TRUE(info && info->opponent());
    EXPECT_EQ(info->opponent()->id(), "npc-aldric");
    EXPECT_FALSE(info->opponent()->fighters().empty());
    // Both stakes are positive amounts. The sign of a loss appears only in the reward paid after
    // the fight.
    EXPECT_GT(info->trophies_win(), 0);
    EXPECT_GT(info->trophies_lose(), 0);
    EXPECT_FALSE(info->loot().empty());
    ASSERT_TRUE(search->nextCost());
    EXPECT_EQ(search->nextCost()->amount(), 100);
    EXPECT_EQ(GoldOf(*ServerState(*maren)), gold - 100) << "the search is charged";

    EXPECT_EQ((Ask(maren->service.BattlePVP("npc-grisel")))->result(), static_cast<std::int64_t>(RpcResponse::NotFound))
        << "only the opponent found can be attacked";
    const auto battle = Ask(maren->service.BattlePVP("npc-aldric"));
    ASSERT_EQ(battle->result(), 0);
    const auto& setup = battle->battleData();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->randomMax(), 1 << 24);
    // Side 1 is the opponent, so side 0, whose victory PlayedWinner reports as 1, is the attacker.
    EXPECT_EQ(setup->team1().size(), info->opponent()->fighters().size());
    // The client works out the winner before it reports, so the later checks have a result that
    // does not come from the server.
    const auto win = PlayedWinner(*setup);

    // The report is the opposite of the fight: the loot and the trophies follow the fight.
    const auto report = Ask(maren->service.BattlePVPComplete(win == 1 ? 0 : 1));
    ASSERT_EQ(report->result(), 0);
    // Both stakes are above 0, so a report without a trophy reward leaves 0 here and fails the
    // comparison below.
    std::int64_t trophyReward = 0;
    for (const auto& reward : report->rewards()) {
        if (static_cast<RewardType>(reward->rewardType()) == RewardType::Trophy) trophyReward = reward->trophies();
    }
    EXPECT_EQ(trophyReward, win == 1 ? info->trophies_win() : -info->trophies_lose());
    // Trophies pass from one player to the other: if the attacker gains 30, the defender loses 30,
    // and a lost attack turns both signs around.
    EXPECT_EQ(TrophiesOf(*maren, "npc-maren"), marenTrophies + trophyReward);
    EXPECT_EQ(TrophiesOf(*maren, "npc-aldric"), aldricTrophies - trophyReward);
    // The true result is sent this time and still refused, since the first report already closed
    // the fight.
    EXPECT_EQ((Ask(maren->service.BattlePVPComplete(win)))->result(), static_cast<std::int64_t>(RpcResponse::Error))
        << "a fight is settled once";

    const auto attacks = (Ask(maren->service.GetPVPAttackHistory()))->data();
    ASSERT_EQ(attacks.size(), 1u);
    const auto& fight = *attacks.front();
    EXPECT_EQ(fight.win(), win);
    EXPECT_EQ(fight.version(), "0.7");
    EXPECT_EQ(fight.attackerTrophies(), trophyReward);
    EXPECT_EQ(fight.defenderTrophies(), -trophyReward);
    ASSERT_TRUE(fight.battleData());
    EXPECT_EQ(fight.battleData()->team0().size(), setup->team0().size());
    EXPECT_TRUE(fight.battleData()->randomNumbers().empty()) << "the history leaves the random list out";
    // Fetching a single fight by its id brings the random numbers that the history leaves out.
    // Playing it again from them must give the same winner, which is what a replay depends on.
    const auto whole = (Ask(maren->service.GetPVPRecord(fight.id())))->record();
    ASSERT_TRUE(whole && whole->battleData());
    EXPECT_EQ(whole->battleData()->randomNumbers(), setup->randomNumbers());
    EXPECT_EQ(PlayedWinner(*whole->battleData()), win);

    // The defender sees the defence once as new, and strikes back once.
    auto defences = (Ask(aldric->service.GetPVPDefendHistory()))->data();
    ASSERT_EQ(defences.size(), 1u);
    EXPECT_FALSE(defences.front()->isChecked());
    EXPECT_TRUE(defences.front()->revengable());
    EXPECT_EQ(defences.front()->attackerName(), "Maren");
    EXPECT_TRUE((Ask(aldric->service.GetPVPDefendHistory()))->data().front()->isChecked());
    EXPECT_EQ((Ask(maren->service.GetPVPRevengeInfo(fight.id())))->result(),
              static_cast<std::int64_t>(RpcResponse::NotFound))
        << "only the defender may strike back";

    // Looking up the revenge does not use it up. It has to come before RevengePVP, after which the
    // same question is refused.
    const auto revengeInfo = Ask(aldric->service.GetPVPRevengeInfo(fight.id()));
    ASSERT_EQ(revengeInfo->result(), 0);
    ASSERT_TRUE(revengeInfo->info() && revengeInfo->info()->opponent());
    EXPECT_EQ(revengeInfo->info()->opponent()->id(), "npc-maren");
    const auto revenge = Ask(aldric->service.RevengePVP(fight.id()));
    ASSERT_EQ(revenge->result(), 0);
    ASSERT_TRUE(revenge->battleData());
    const auto revengeWin = PlayedWinner(*revenge->battleData());
    // The revenge is spent when the battle starts, not when it is settled: both calls are refused
    // although the result has not been reported yet.
    for (const auto result : {(Ask(aldric->service.RevengePVP(fight.id())))->result(),
                              (Ask(aldric->service.GetPVPRevengeInfo(fight.id())))->result()}) {
        EXPECT_EQ(result, static_cast<std::int64_t>(RpcResponse::PlayerHasRevenged));
    }
    ASSERT_EQ((Ask(aldric->service.BattlePVPComplete(revengeWin)))->result(), 0);
    // The attack by Maren is the only defence Aldric has, so the last entry is that same fight,
    // now without a revenge left.
    EXPECT_FALSE((Ask(aldric->service.GetPVPDefendHistory()))->data().back()->revengable());
    const auto struck = (Ask(maren->service.GetPVPDefendHistory()))->data();
    ASSERT_EQ(struck.size(), 1u);
    EXPECT_EQ(struck.front()->attackerId(), "npc-aldric");
    // The win is told from the attacker's side here too. Aldric is side 0 of the revenge, so his
    // victory is stored as 1 in the history Maren reads.
    EXPECT_EQ(struck.front()->win(), revengeWin);
}

}  // namespace
}  // namespace Vorn
