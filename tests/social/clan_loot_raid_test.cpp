// Clan raids fought by the sandbox and replayed by the client. The rules are a copy of the shipped ones in which the
// first stage's boss is a straw dummy that any team beats for a little gold, and a team is full at four dwellers.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "battle/battle_state.h"
#include "battle/dweller_battle_values.h"
#include "battle/fighter_animation.h"
#include "fighting_sandbox.h"
#include "protocol/messages/claim_mail_reward.h"
#include "protocol/messages/get_clan_loot_battle_data.h"
#include "protocol/messages/get_clan_loot_my_finished_list.h"
#include "records/battle_remaining_health.h"
#include "records/battle_result.h"
#include "records/clan_loot_assemble_data.h"
#include "records/clan_loot_data.h"
#include "records/data_helper.h"
#include "records/game_resource.h"
#include "records/mail_data.h"
#include "records/reward_data.h"
#include "records/unit_data.h"
#include "support/game/fight_replay.h"

namespace Vorn {
namespace {

namespace fs = std::filesystem;
using Testing::SocialClient;
using Status = ClanLootAssembleStatus;

constexpr std::int64_t Week = 7 * 24 * 3600;
// Written into the copied server rules below and compared with the size of a full team, so the two
// cannot drift apart.
constexpr std::int64_t TeamSize = 4;
// Little enough to fit into any castle's gold storage.
constexpr std::int64_t DummyGold = 300;

using Testing::ReadJson;
using Testing::WriteJson;

/// The dummy on stage 1 and teams of four.
void MakeRaidRules(const fs::path& rules) {
    const auto stage = rules / "social" / "loot" / "stages" / "stage_1.json";
    auto dummy = ReadJson(stage);
    // Both sets of stats are lowered to 1, so the dummy is weak whichever of them a reader takes.
    for (const char* stats : {"baseStat", "currentStat"}) {
        for (auto& stat : dummy["boss"][stats]) stat["value"] = 1;
    }
    // Without soldiers the boss is the only opponent, which the won raid checks as a team of size
    // 1.
    dummy["soldiers"] = nlohmann::json::array();
    nlohmann::json gold = {{"rewardType", 1}, {"resourceReward", {{"type", 1}, {"amount", DummyGold}}}};
    // The explicit array call makes a list with one reward in it. Plain braces around a single
    // JSON value can be taken as a copy of that value instead.
    dummy["rewards"] = nlohmann::json::array({gold});
    WriteJson(stage, dummy);
    const auto config = rules / "server_config.json";
    auto server = ReadJson(config);
    // Only this key changes; the rest of the configuration is written back as it was read.
    server["commonConfig"]["clanLootMaxUnit"] = TeamSize;
    WriteJson(config, server);
}

class ClanLootRaidTest : public Testing::FightingSandbox {
protected:
    // The clock starts 100 seconds after a period has begun. The period thus lasts until 2901 *
    // Week, far longer than the two hours that the longest test here spends on its raids.
    ClanLootRaidTest() : FightingSandbox("raids", 2900 * Week + 100) {}

    void SetUp() override {
        // The rules are rewritten in the copy before the server starts, so it runs with them from
        // the beginning.
        MakeRaidRules(CopyContent());
        StartServer();
    }

    // Every team is given 600 seconds, so adding 600 to the clock in a test brings a team just
    // assembled exactly to its end.
    static std::int64_t Assemble(SocialClient& who, std::int32_t stage, std::vector<std::int64_t> units) {
        return (*Testing::Run(who.service.ClanLootAssemble(stage, std::move(units), 600, 1)))->result();
    }
    // Returns the last team of the whole list, or null when none is open. A test with several open
    // teams has to mind which one that is.
    static std::shared_ptr<ClanLootAssembleData> OpenTeam(SocialClient& who) {
        const auto page = *Testing::Run(who.service.GetClanLootReadyList(0, -1));
        return page->data().empty() ? nullptr : page->data().back();
    }
    // Asks with a limit of -1, which for this list still means ten raids at most, as the test with
    // twelve shows. Later ones need an offset.
    static std::shared_ptr<GetClanLootMyFinishedList::response> Finished(SocialClient& who, std::int32_t offset = 0) {
        return *Testing::Run(who.service.GetClanLootMyFinishedList(offset, -1));
    }
    // Only the stage and the id of the given team are sent, so a test may pass a record with
    // nothing else filled in.
    static std::shared_ptr<GetClanLootBattleData::response> Battle(SocialClient& who,
                                                                   const ClanLootAssembleData& team) {
        return *Testing::Run(who.service.GetClanLootBattleData(team.index(), team.id()));
    }
    // Gives 0 for a resource without an entry, so a difference of two amounts works even when the
    // first payment creates the entry.
    static std::int64_t Amount(const GameData& data, ResourceType type) {
        const auto& held = data.resource();
        const auto entry = std::find_if(held.begin(), held.end(),
                                        [type](const auto& resource) { return resource->ResourceType() == type; });
        return entry == held.end() ? 0 : (*entry)->amount();
    }
};

void ExpectReplaysTo(const BattleResult& record, Status status) {
    // The fight as the client's simulation runs it from the record, squads and numbers only.
    const auto replay =
        Testing::PlayFight(record.team0(), record.team1(), record.randomNumbers(), record.randomMax(), record.frames());
    // Team 0 is the raiders and team 1 the boss's side. Any status other than Win expects the boss
    // to win, so this is meant for fights that really took place.
    EXPECT_EQ(replay.winner, status == Status::Win ? BattleConstants::Team::_0 : BattleConstants::Team::_1);
    // The same winner could come out of a fight that ran differently; the same number of frames
    // makes that far less likely.
    EXPECT_EQ(replay.frames, record.frames());
}

TEST_F(ClanLootRaidTest, AWonRaidFellsTheBossReplaysToTheSameEndAndMailsTheLootToEveryMember) {
    auto maren = SignIn("npc-maren");
    auto aldric = SignIn("npc-aldric");
    ASSERT_EQ(Assemble(*maren, 1, {1, 2}), 0);
    // Aldric finds Maren's team in the list of his clan. The record is kept, since its id
    // identifies the raid in the checks that follow.
    const auto team = OpenTeam(*aldric);
    ASSERT_TRUE(team);
    ASSERT_EQ((*Testing::Run(aldric->service.ClanLootJoin(1, team->id(), {3})))->result(), 0);
    EXPECT_TRUE(Finished(*maren)->data().empty()) << "the team assembles for ten minutes";
    // Corwin's own team is due a second later, when the dummy has already fallen.
    auto corwin = SignIn("npc-corwin");
    // Corwin is in the same clan and attacks the same stage, but his team ends one second after
    // Maren's. That fixes the order in which the two meet the boss.
    now += 1;
    ASSERT_EQ(Assemble(*corwin, 1, {1}), 0);
    // The ids of the mails present before the fight are noted, so that the loot can be found later
    // as the one mail not among them.
    std::vector<Wire::Bytes> welcome;
    for (const auto& mail : *maren->Mail().MailData()) welcome.push_back(mail->id());

    // Since Maren's team was assembled 601 seconds have passed, and since Corwin's 600. Both are
    // due at once, yet hers must be fought first.
    now += 600;
    // Captain and helper must see the same raid, and each can fetch and replay its battle.
    for (SocialClient* member : {maren.get(), aldric.get()}) {
        const auto finished = Finished(*member);
        ASSERT_EQ(finished->count(), 1);
        const auto& fought = *finished->data().front();
        EXPECT_EQ(fought.id(), team->id());
        EXPECT_EQ(fought.status(), static_cast<std::int64_t>(Status::Win));
        EXPECT_EQ(fought.teammate(), (std::vector<std::string>{"npc-maren", "npc-aldric"}));
        ASSERT_TRUE(fought.boss());
        EXPECT_EQ(fought.boss()->currentHp(), 0);

        const auto battle = Battle(*member, fought);
        ASSERT_EQ(battle->status(), 0);
        ASSERT_TRUE(battle->battleData());
        const auto& record = *battle->battleData();
        // Two dwellers of Maren's and one of Aldric's. Three are below the limit of four, so the
        // team waited for its time to run out.
        EXPECT_EQ(record.team0().size(), 3u);
        EXPECT_EQ(record.team1().size(), 1u) << "the dummy stands alone";
        EXPECT_EQ(record.winner(), 0);
        ExpectReplaysTo(record, Status::Win);
    }
    EXPECT_TRUE(OpenTeam(*maren) == nullptr);

    // Corwin's team had nothing left to fight: it finishes without a result, a battle or loot.
    const auto late = Finished(*corwin);
    ASSERT_EQ(late->count(), 1);
    EXPECT_EQ(late->data().front()->status(), static_cast<std::int64_t>(Status::NA));
    const auto nothing = Battle(*corwin, *late->data().front());
    // The refusal says why there is no battle to show, and no battle data comes with it.
    EXPECT_EQ(nothing->status(), static_cast<std::int64_t>(RpcResponse::ClanLootBossDead));
    EXPECT_FALSE(nothing->battleData());
    EXPECT_EQ(corwin->Mail().NewMailCount.Value(), 2) << "only the welcome mails";

    // The boss stays down for the clan until the raid period ends.
    const auto stage = *Testing::Run(maren->service.GetClanLootData(1, 2));
    EXPECT_EQ(stage->status(), static_cast<std::int64_t>(RpcResponse::ClanLootBossDead));
    // Dweller 4 has not been sent anywhere, so it is the dead boss that stops this team.
    EXPECT_EQ(Assemble(*maren, 1, {4}), static_cast<std::int64_t>(RpcResponse::ClanLootBossDead));

    // Each member's loot waits in a mail, pushed to those who are connected; claiming it pays once.
    ASSERT_TRUE(PumpUntil([&] { return maren->Mail().NewMailCount.Value() == 3; })) << "two welcome mails and the loot";
    const auto& mails = *maren->Mail().MailData();
    const auto loot = std::find_if(mails.begin(), mails.end(), [&](const auto& mail) {
        return std::find(welcome.begin(), welcome.end(), mail->id()) == welcome.end();
    });
    ASSERT_NE(loot, mails.end());
    const auto& rewards = (*loot)->rewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards.front()->resourceReward()->amount(), DummyGold);
    // The id is copied because the reload below refreshes the mail list that the iterator points
    // into.
    const Wire::Bytes mailId = (*loot)->id();
    // The amount before claiming has to be the server's present one. Reloading on both sides of
    // the claims makes the difference come from them alone.
    ASSERT_TRUE(maren->Reload());
    const std::int64_t goldBefore = Amount(maren->Data(), ResourceType::Gold);
    EXPECT_EQ((*Testing::Run(maren->service.ClaimMailReward(mailId)))->result(), 0);
    // The second claim must fail and pay nothing: the gold rises by 300 in all, not 600.
    EXPECT_NE((*Testing::Run(maren->service.ClaimMailReward(mailId)))->result(), 0);
    ASSERT_TRUE(maren->Reload());
    EXPECT_EQ(Amount(maren->Data(), ResourceType::Gold), goldBefore + DummyGold);
    ASSERT_TRUE(aldric->Reload());
    const auto& held = *aldric->Mail().MailData();
    // All members get the loot under one mail id, and Maren's claim must not take the mail away
    // from Aldric.
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const auto& mail) { return mail->id() == mailId; }))
        << "the same raid's mail";

    // This is exactly the end of the period. It already belongs to the next one, for which the
    // stage is open again.
    now = 2901 * Week;
    EXPECT_EQ((*Testing::Run(maren->service.GetClanLootData(1, 3)))->status(), 0) << "a new period, a new boss";
}

TEST_F(ClanLootRaidTest, ALostRaidLeavesTheBossWoundedForTheClansNextTeam) {
    auto maren = SignIn("npc-maren");
    // Asks the server each time, so the name fits the first call only: after the lost raid the
    // same lambda returns the wounded boss.
    const auto full = [&] { return (*Testing::Run(maren->service.GetClanLootData(3, 1)))->data()->boss(); };
    // The full health is worked out from the boss's values before any fight and serves as the
    // upper bound for the wounded one.
    const std::int64_t health = DwellerValues::GetHealth(*full());
    ASSERT_EQ(Assemble(*maren, 3, {1}), 0);
    now += 600;

    const auto finished = Finished(*maren);
    ASSERT_EQ(finished->count(), 1);
    const auto& fought = *finished->data().front();
    EXPECT_EQ(fought.status(), static_cast<std::int64_t>(Status::Lose));
    const auto record = Battle(*maren, fought)->battleData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->winner(), 1);
    ExpectReplaysTo(*record, Status::Lose);
    EXPECT_TRUE(record->rewards().empty());

    const auto wounded = full();
    ASSERT_TRUE(wounded->HasCurrentHp());
    // Strictly between zero and full: the single dweller did some harm but did not win.
    EXPECT_LT(wounded->currentHp(), health);
    EXPECT_GT(wounded->currentHp(), 0);
    // The record lists what health the boss's side had left. The boss is looked up by id, as
    // soldiers may stand in the list as well.
    const auto& left = record->team1RemainingHealth();
    const auto boss =
        std::find_if(left.begin(), left.end(), [&](const auto& each) { return each->unitId() == wounded->id(); });
    ASSERT_NE(boss, left.end());
    // Three places must agree on the boss's health: the stage, the battle record and the list of
    // finished raids.
    EXPECT_EQ(wounded->currentHp(), (*boss)->health());
    EXPECT_EQ(fought.boss()->currentHp(), wounded->currentHp()) << "the list shows the boss as the team left it";

    // The next team starts where the last one stopped.
    ASSERT_EQ(Assemble(*maren, 3, {2}), 0);
    now += 600;
    // The finished raids come newest first, so the front one is the second raid.
    const auto next = Battle(*maren, *Finished(*maren)->data().front())->battleData();
    ASSERT_TRUE(next);
    const auto& bossFought = *next->team1().front();
    EXPECT_EQ(bossFought.id(), wounded->id());
    // The record holds the boss as the fight began. A replay from full health would end
    // differently, so the wound has to be part of it.
    EXPECT_EQ(bossFought.currentHp(), wounded->currentHp());
    // A mail sent by mistake would come as a push. The short wait gives it time to arrive before
    // the count is read.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(maren->Mail().NewMailCount.Value(), 2) << "only the welcome mails";
}

TEST_F(ClanLootRaidTest, AFullTeamFightsAtOnce) {
    auto maren = SignIn("npc-maren");
    auto aldric = SignIn("npc-aldric");
    ASSERT_EQ(Assemble(*maren, 2, {1, 2, 3}), 0);
    const auto team = OpenTeam(*aldric);
    ASSERT_TRUE(team);
    // Three dwellers and two more make five, one over the limit. The whole group is refused and
    // not cut down to the one that would fit.
    EXPECT_EQ((*Testing::Run(aldric->service.ClanLootJoin(2, team->id(), {1, 2})))->result(),
              static_cast<std::int64_t>(RpcResponse::ClanLootAssembleNoRoom));
    // The fourth dweller fills the team, and this call alone sets off the fight: the clock is not
    // moved in this test.
    ASSERT_EQ((*Testing::Run(aldric->service.ClanLootJoin(2, team->id(), {4})))->result(), 0);

    EXPECT_TRUE(OpenTeam(*maren) == nullptr);
    const auto finished = Finished(*aldric);
    ASSERT_EQ(finished->count(), 1);
    const auto& fought = *finished->data().front();
    EXPECT_EQ(fought.units().size(), static_cast<std::size_t>(TeamSize));
    // This boss keeps its shipped strength, so the test does not settle who wins. It requires only
    // that the fight is over, and the replay below takes the result from the status.
    ASSERT_NE(fought.status(), static_cast<std::int64_t>(Status::Ready));
    const auto record = Battle(*aldric, fought)->battleData();
    ASSERT_TRUE(record);
    // Both castles number their dwellers from 1; in the fight the team's fighters are numbered by their place.
    std::vector<std::int64_t> ids;
    for (const auto& unit : record->team0()) ids.push_back(unit->id());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4}));
    ExpectReplaysTo(*record, static_cast<Status>(fought.status()));
}

// Twelve raids of Maren's, a dweller each, one after the other.
TEST_F(ClanLootRaidTest, TheFinishedRaidsComeInPagesNewestFirstAndOnlyToTheirMembers) {
    auto maren = SignIn("npc-maren");
    std::vector<std::int64_t> teams;
    for (int raid = 0; raid < 12; ++raid) {
        // The dwellers take turns: raid 0 sends dweller 1, raid 4 dweller 5, raid 5 dweller 1
        // again, and raid 11 dweller 2.
        ASSERT_EQ(Assemble(*maren, 3, {1 + raid % 5}), 0);
        // The id has to be read before the clock moves, because a team whose time is up is no
        // longer in the open list.
        teams.push_back(OpenTeam(*maren)->id());
        // Ends this raid before the next begins; the same captain may not assemble twice on one
        // stage at the same time.
        now += 600;
    }
    const auto first = Finished(*maren);
    EXPECT_EQ(first->status(), 0);
    EXPECT_EQ(first->offset(), 0);
    // The count covers all twelve raids while the page stops at ten, so a client can tell that
    // more are to be fetched.
    EXPECT_EQ(first->count(), 12);
    ASSERT_EQ(first->data().size(), 10u);
    const auto rest = Finished(*maren, 10);
    EXPECT_EQ(rest->offset(), 10);
    ASSERT_EQ(rest->data().size(), 2u);
    std::vector<std::int64_t> listed;
    for (const auto* page : {first.get(), rest.get()}) {
        for (const auto& team : page->data()) listed.push_back(team->id());
    }
    // The two pages joined must be the reverse of the order of assembly, with no raid missing or
    // repeated where they meet.
    EXPECT_EQ(listed, std::vector<std::int64_t>(teams.rbegin(), teams.rend()));
    // An offset equal to the count is valid and gives an empty page.
    EXPECT_TRUE(Finished(*maren, 12)->data().empty());

    // Aldric, of the same clan but in none of the teams, and Grisel of the Oaks get nothing of them.
    auto aldric = SignIn("npc-aldric");
    auto grisel = SignIn("npc-grisel");
    const auto& team = *first->data().front();
    // Maren gets this battle, so the refusals below come from who asks or from the stage named,
    // not from the raid itself.
    EXPECT_EQ(Battle(*maren, team)->status(), 0);
    ClanLootAssembleData elsewhere;
    elsewhere.set_id(team.id());
    // A stage that is surely not the team's own: the raids were on stage 3, so this becomes 1.
    elsewhere.set_index(team.index() == 1 ? 2 : 1);
    const struct {
        SocialClient* who;
        const ClanLootAssembleData* team;
    } refused[] = {{aldric.get(), &team}, {grisel.get(), &team}, {maren.get(), &elsewhere}};
    // All three get the same answer, so an outsider cannot tell a raid that is not theirs from one
    // that does not exist.
    for (const auto& each : refused) {
        const auto answer = Battle(*each.who, *each.team);
        EXPECT_EQ(answer->status(), static_cast<std::int64_t>(RpcResponse::ClanLootTeamNotFound)) << each.who->userId;
        EXPECT_FALSE(answer->battleData());
    }
    EXPECT_EQ(Finished(*aldric)->count(), 0);
    EXPECT_EQ(Finished(*grisel)->count(), 0);
}

}  // namespace
}  // namespace Vorn
