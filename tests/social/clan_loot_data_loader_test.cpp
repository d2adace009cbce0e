// The clan loot loader against the sandbox, whose raid periods end on a fixed grid of its clock.

#include "social/rules/clan_loot_data_loader.h"

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

#include "protocol/messages/clan_loot_join.h"
#include "protocol/messages/get_clan_loot_ready_list.h"
#include "records/clan_loot_assemble_data.h"
#include "records/clan_loot_data.h"
#include "records/game_resource.h"
#include "records/unit_data.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;

// A raid period in seconds. The ends that the tests expect are whole multiples of it.
constexpr std::int64_t Week = 7 * 24 * 3600;

class ClanLootTest : public ClockedSandboxTest {
protected:
    // The clock is set in the constructor because GoogleTest runs SetUp after it. Each test thus
    // begins three seconds before the period that ends at 2900 * Week runs out.
    ClanLootTest() { serverNow = 2900 * Week - 3; }
};

TEST_F(ClanLootTest, LootClosesWhenTheClockReachesTheEndAndOpensAgainWithTheNextPeriod) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    auto& loot = player.Loot();
    EXPECT_TRUE(loot.LootEnabled);
    EXPECT_EQ(loot.LootEndTime, 2900 * Week);
    EXPECT_EQ(loot.LootIndex, (std::vector<std::int64_t>{1, 2, 3}));

    // Two of the three seconds left are played, then the last one. The end is exclusive: loot is
    // closed as soon as the clock equals LootEndTime.
    player.Play(2);
    EXPECT_TRUE(loot.LootEnabled) << "one second before the end";
    player.Play(1);
    EXPECT_FALSE(loot.LootEnabled);

    // Ten seconds into the next period a reload must replace the stored end as well as open the
    // loot again; an end left at 2900 * Week would close it at once.
    serverNow = 2900 * Week + 10;
    ASSERT_TRUE(player.Reload());
    EXPECT_TRUE(loot.LootEnabled);
    EXPECT_EQ(loot.LootEndTime, 2901 * Week);
    player.Play(5);
    EXPECT_TRUE(loot.LootEnabled) << "a second of the earlier period does not close the new one";

    // Reset drops the stages together with the open flag, so nothing of the loaded state remains.
    loot.Reset();
    EXPECT_FALSE(loot.LootEnabled);
    EXPECT_TRUE(loot.LootIndex.empty());
}

TEST_F(ClanLootTest, AStageShowsItsBossToClanMembersOnlyAndOnlyWhileItIsOpen) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    // Each use asks the server anew, so the same stage can be compared before and after joining
    // the clan.
    const auto stage = [&](std::int32_t index) { return *Testing::Run(player.service.GetClanLootData(index, 1)); };
    EXPECT_EQ(stage(2)->status(), static_cast<std::int64_t>(RpcResponse::NotInClan));
    EXPECT_EQ(stage(2)->data(), nullptr);

    player.Clans().JoinClan(Wire::Bytes{'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'});
    // Joining is not finished when the call returns. The clan data is the sign that the answer has
    // come, and asking for the stage earlier could still find a player without a clan.
    ASSERT_TRUE(PumpUntil([&] { return player.Clans().ClanData() != nullptr; }));
    const auto open = stage(2);
    EXPECT_EQ(open->status(), 0);
    EXPECT_EQ(open->index(), 2);
    ASSERT_TRUE(open->data() && open->data()->boss());
    EXPECT_EQ(open->data()->boss()->name(), "Ash Wyrm");
    EXPECT_FALSE(open->data()->rewards().empty());
    // The open stages are 1, 2 and 3, so a clan member who asks for stage 9 is told that the loot
    // has ended.
    EXPECT_EQ(stage(9)->status(), static_cast<std::int64_t>(RpcResponse::ClanLootEnded));
}

// Maren of the Iron Wolves has five dwellers; a raid takes three at most, at 100 food each.
TEST_F(ClanLootTest, ARaidTeamTakesOnlyThePlayersOwnDwellersAndChargesPerDwellerOnce) {
    SocialClient maren(*server, "npc-maren");
    ASSERT_TRUE(maren.StartUp());
    // Reads the food from the client's own copy of the game data, which is why the test reloads
    // before it compares. A missing entry counts as 0.
    const auto food = [&] {
        const auto& held = maren.Data().resource();
        const auto entry = std::find_if(held.begin(), held.end(), [](const auto& resource) {
            return resource->ResourceType() == ResourceType::Food;
        });
        return entry == held.end() ? 0 : (*entry)->amount();
    };
    const std::int64_t before = food();

    // The rows run in order against one server and build on each other. The refused teams for
    // stage 1 (none, too many, the same dweller twice, a dweller she lacks, no time) must leave
    // nothing behind, or the valid team {3, 1} would be answered with ClanLootHasAssembled. After
    // it a second team on stage 1 is refused, but stage 2 is still free.
    const struct {
        std::int32_t stage;
        std::vector<std::int64_t> units;
        std::int32_t seconds;
        RpcResponse expected;
    } teams[] = {
        {9, {1}, 600, RpcResponse::ClanLootEnded},
        {1, {}, 600, RpcResponse::Error},
        {1, {1, 2, 3, 4}, 600, RpcResponse::Error},
        {1, {1, 1}, 600, RpcResponse::Error},
        {1, {1, 77}, 600, RpcResponse::Error},
        {1, {1, 2}, 0, RpcResponse::Error},
        {1, {3, 1}, 600, RpcResponse::OK},
        {1, {2}, 600, RpcResponse::ClanLootHasAssembled},
        {2, {2}, 1800, RpcResponse::OK},
    };
    for (const auto& team : teams) {
        const auto answer = *Testing::Run(maren.service.ClanLootAssemble(team.stage, team.units, team.seconds, 1));
        EXPECT_EQ(answer->result(), static_cast<std::int64_t>(team.expected))
            << "stage " << team.stage << " with " << team.units.size();
    }
    ASSERT_TRUE(maren.Reload());
    // Three dwellers went out in the two accepted teams, 3 * 100 = 300, so the seven refused calls
    // may not charge anything.
    EXPECT_EQ(food(), before - 300) << "two dwellers, then one";

    // A team stops assembling at its end: the same stage may be raided again.
    serverNow += 600;
    // The team on stage 1 was given 600 seconds and has now reached its end. Dweller 4 was in
    // neither accepted team, so only the stage is put to the test.
    EXPECT_EQ((*Testing::Run(maren.service.ClanLootAssemble(1, {4}, 600, 1)))->result(), 0);

    SocialClient stranger(*server);
    ASSERT_TRUE(stranger.StartUp());
    EXPECT_EQ((*Testing::Run(stranger.service.ClanLootAssemble(1, {1}, 600, 1)))->result(),
              static_cast<std::int64_t>(RpcResponse::NotInClan));
}

// Aldric, Maren's deputy, joins her team; the teams that still take members are served in pages.
TEST_F(ClanLootTest, AClanMateJoinsAnAssemblingTeamOnceWhileItsTimeLasts) {
    SocialClient maren(*server, "npc-maren");
    SocialClient aldric(*server, "npc-aldric");
    ASSERT_TRUE(maren.StartUp() && aldric.StartUp());
    // The stage number doubles as the dweller's id, so each of the three teams has a dweller of
    // its own.
    for (const std::int32_t stage : {1, 2, 3}) {
        ASSERT_EQ((*Testing::Run(maren.service.ClanLootAssemble(stage, {stage}, 600, 1)))->result(), 0);
    }
    // Aldric asks for the pages, which shows that the list holds teams of his clan and not just
    // his own.
    const auto page = [&](std::int32_t offset, std::int32_t limit) {
        return *Testing::Run(aldric.service.GetClanLootReadyList(offset, limit));
    };
    const auto first = page(0, 2);
    EXPECT_EQ(first->status(), 0);
    // The count is the number of all open teams, not the size of the page: 3 here, though the
    // limit cuts the page to 2. A limit of -1 takes the rest, so offset 2 leaves one.
    EXPECT_EQ(first->count(), 3);
    ASSERT_EQ(first->data().size(), 2u);
    EXPECT_EQ(page(2, -1)->data().size(), 1u);
    // This refers into the first page, which stays alive to the end of the test, so the team's id
    // remains usable after the team has changed on the server.
    const auto& team = *first->data()[0];
    EXPECT_EQ(team.teammate(), std::vector<std::string>{"npc-maren"});
    EXPECT_EQ(team.index(), 1);
    ASSERT_EQ(team.units().size(), 1u);

    const auto join = [&](SocialClient& who, std::int64_t stage, std::int64_t id, std::vector<std::int64_t> units) {
        return (*Testing::Run(who.service.ClanLootJoin(stage, id, std::move(units))))->result();
    };
    // Order matters here too. The first three calls must fail without adding Aldric, so that the
    // fourth can succeed; only then is his next try a repeat. Each call names stage and team
    // together, and a right id under the wrong stage is not found.
    const struct {
        SocialClient* who;
        std::int64_t stage;
        std::int64_t id;
        std::vector<std::int64_t> units;
        RpcResponse expected;
    } joins[] = {
        {&aldric, 1, team.id() + 99, {1}, RpcResponse::ClanLootTeamNotFound},
        {&aldric, 2, team.id(), {1}, RpcResponse::ClanLootTeamNotFound},  // not that stage's team
        {&aldric, 1, team.id(), {1, 2, 3, 4}, RpcResponse::Error},        // more than one may send
        {&aldric, 1, team.id(), {1, 4}, RpcResponse::OK},
        {&aldric, 1, team.id(), {3}, RpcResponse::ClanLootHasJoined},
        {&maren, 1, team.id(), {4}, RpcResponse::ClanLootHasJoined},  // the captain is in it
    };
    for (const auto& each : joins) {
        EXPECT_EQ(join(*each.who, each.stage, each.id, each.units), static_cast<std::int64_t>(each.expected))
            << each.id << " on " << each.stage;
    }
    // The team is fetched again because the first page shows it as it was before the join. It now
    // holds Maren's one dweller and Aldric's two.
    const auto joined = page(0, -1)->data()[0];
    EXPECT_EQ(joined->teammate(), (std::vector<std::string>{"npc-maren", "npc-aldric"}));
    EXPECT_EQ(joined->units().size(), 3u);

    SocialClient stranger(*server);
    ASSERT_TRUE(stranger.StartUp());
    EXPECT_EQ(join(stranger, 1, team.id(), {1}), static_cast<std::int64_t>(RpcResponse::NotInClan));

    // Once the team's time has run out it takes no one and leaves the list.
    serverNow += 600;
    // Aldric never joined the team on stage 2, so it is the elapsed time and not an earlier join
    // that turns him away.
    EXPECT_EQ(join(aldric, 2, first->data()[1]->id(), {2}),
              static_cast<std::int64_t>(RpcResponse::ClanLootAssembleStarted));
    EXPECT_EQ(page(0, -1)->count(), 0);
}

TEST_F(ClanLootTest, ARefusedStatLeavesLootClosedWithNoStages) {
    // The refusal must be in place before StartUp, which loads the loot. Signing in still succeeds
    // without it.
    server->Refuse(GetClanLootStat::Tag);
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    EXPECT_FALSE(player.Loot().LootEnabled);
    EXPECT_TRUE(player.Loot().LootIndex.empty());
}

}  // namespace
}  // namespace Vorn
