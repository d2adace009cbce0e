// Ranks, kicks and the clan's settings against the sandbox, over real sockets. The Iron Wolves are led by Maren,
// with Aldric as deputy and Corwin as a soldier.

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/messages/clan_demote_rank.h"
#include "protocol/messages/clan_kick.h"
#include "protocol/messages/clan_promote_rank.h"
#include "protocol/messages/clan_send_message.h"
#include "protocol/messages/update_clan.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/clan_message.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;
using Testing::Wolves;

// Signs in as members of one clan and sends rank changes, kicks and edits of the settings straight
// through each client's service, comparing the answer codes. The steps of the first test share one
// server state, so each relies on those before it, and a listening member then confirms which of
// them were announced. The second test sends edits that must fail before those that must pass,
// then fetches the clan to see what was stored. Codes are cast here to the 64-bit number in which
// the answers carry them.
std::int64_t Code(RpcResponse response) { return static_cast<std::int64_t>(response); }

class ClanRanksTest : public SandboxTest {};

TEST_F(ClanRanksTest, RanksChangeOnlyBelowTheOwnAndTheLeaderAloneKicks) {
    SocialClient maren(*server, "npc-maren");
    SocialClient aldric(*server, "npc-aldric");
    SocialClient newcomer(*server);
    ASSERT_TRUE(maren.StartUp() && aldric.StartUp() && newcomer.StartUp());
    newcomer.Clans().JoinClan(Wolves);
    ASSERT_TRUE(PumpUntil([&] { return newcomer.Clans().ClanData() != nullptr; }));
    const std::string fresh = newcomer.Data().player()->id();
    std::vector<std::shared_ptr<ClanMessage>> heard;
    // Subscribed after the newcomer's own join and before the first step, so the list holds only
    // what the steps cause.
    newcomer.service.OnServerRequest<ClanSendMessage::request>().Subscribe(
        [&](const std::shared_ptr<ClanSendMessage::request>& push) { heard.push_back(push->message()); });

    enum class Act { Promote, Demote, Kick };
    // A lower number is a higher rank. The newcomer starts as a soldier at 4 and goes to 3, then
    // 2, then back to 3, so moving or dropping a row changes what the later rows must expect.
    const struct {
        SocialClient* who;
        Act act;
        std::string target;
        RpcResponse expected;
        std::int64_t role;  // the member's role after an accepted change of rank
    } steps[] = {
        {&aldric, Act::Promote, fresh, RpcResponse::OK, 3},
        {&aldric, Act::Promote, fresh, RpcResponse::Error, 0},          // to the deputy's own rank
        {&aldric, Act::Demote, "npc-maren", RpcResponse::Error, 0},     // above the deputy
        {&newcomer, Act::Demote, "npc-corwin", RpcResponse::Error, 0},  // an officer changes no ranks
        {&maren, Act::Promote, fresh, RpcResponse::OK, 2},
        {&maren, Act::Promote, fresh, RpcResponse::Error, 0},  // one leader a clan
        {&maren, Act::Demote, fresh, RpcResponse::OK, 3},
        {&aldric, Act::Demote, "npc-corwin", RpcResponse::Error, 0},  // a soldier is the lowest
        {&aldric, Act::Kick, "npc-corwin", RpcResponse::Error, 0},    // only the leader kicks
        {&maren, Act::Kick, "npc-maren", RpcResponse::Error, 0},
        {&maren, Act::Promote, "npc-grisel", RpcResponse::NotFound, 0},  // of another clan
        {&maren, Act::Kick, "npc-corwin", RpcResponse::OK, 0},
    };
    // Keeps the answer of the accepted kick, whose member list is checked after the loop.
    std::shared_ptr<ClanKick::response> kicked;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.target);
        auto& service = step.who->service;
        // Starts at a value that none of the expected codes has, so a step that set no result
        // could not pass for an accepted one.
        std::int64_t result = -1;
        std::int64_t role = 0;
        if (step.act == Act::Promote) {
            const auto answer = *Testing::Run(service.ClanPromoteRank(step.target));
            std::tie(result, role) = std::pair(answer->result(), answer->role());
        } else if (step.act == Act::Demote) {
            const auto answer = *Testing::Run(service.ClanDemoteRank(step.target));
            std::tie(result, role) = std::pair(answer->result(), answer->role());
        } else {
            const auto answer = *Testing::Run(service.ClanKick(step.target));
            result = answer->result();
            if (result == 0) kicked = answer;
        }
        EXPECT_EQ(result, Code(step.expected));
        // The role is compared only where a change was accepted; the 0 in the other rows is a
        // filler and is not checked.
        if (step.expected == RpcResponse::OK && step.act != Act::Kick) {
            EXPECT_EQ(role, step.role);
        }
    }
    ASSERT_NE(kicked, nullptr);
    // There were four members with the newcomer, so three are left once Corwin is gone.
    ASSERT_EQ(kicked->members().size(), 3u);
    for (const auto& member : kicked->members()) EXPECT_NE(member->id(), "npc-corwin");

    // The other members hear each change, the kick included.
    ASSERT_TRUE(PumpUntil([&] { return heard.size() == 4; }));
    const std::pair<ClanMessageType, std::string> told[] = {{ClanMessageType::PromoteRank, fresh},
                                                            {ClanMessageType::PromoteRank, fresh},
                                                            {ClanMessageType::DemoteRank, fresh},
                                                            {ClanMessageType::Kick, "npc-corwin"}};
    // Four of the twelve steps are accepted and the eight refused ones announce nothing. The
    // pushes must also come in the order of the steps.
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i]->msgType(), static_cast<std::int64_t>(told[i].first)) << i;
        EXPECT_EQ(heard[i]->toUserId(), told[i].second) << i;
    }
    // The second promotion took the newcomer from 3 to 2, and the push carries the new role, not
    // the old one.
    EXPECT_EQ(heard[1]->clanRole(), static_cast<std::int64_t>(ClanRole::DeputyLeader));

    // The kicked member's own game state has let the clan go.
    SocialClient corwin(*server, "npc-corwin");
    // Corwin signs in only now, after the kick, so the missing clan can come only from what the
    // server stored for him.
    ASSERT_TRUE(corwin.StartUp());
    EXPECT_FALSE(corwin.Data().HasClanId());
    EXPECT_EQ(corwin.Clans().ClanData(), nullptr);
}

TEST_F(ClanRanksTest, OnlyTheLeaderEditsTheClanAndOnlyItsFourSettings) {
    SocialClient maren(*server, "npc-maren");
    SocialClient aldric(*server, "npc-aldric");
    ASSERT_TRUE(maren.StartUp() && aldric.StartUp());
    // Sends a whole clan record and answers the result code. Apart from the name and the type, all
    // edits carry the same values.
    const auto edit = [](SocialClient& who, const std::string& name, ClanType type) {
        auto clan = std::make_shared<ClanData>();
        clan->set__id(Wolves);
        clan->set_name(name);
        clan->set_description("We howl at dawn");
        clan->set_type(static_cast<std::int64_t>(type));
        clan->set_requiredTrophies(200);
        // The empty list is deliberate: if the server took the record over whole, the clan would
        // lose its members.
        clan->set_members({});
        return (*Testing::Run(who.service.UpdateClan(clan)))->result();
    };
    EXPECT_EQ(edit(aldric, "Grey Wolves", ClanType::Open), Code(RpcResponse::Error));
    // Differs from the other clan's name in its capitals, so names are compared without regard to
    // case.
    EXPECT_EQ(edit(maren, "ember GUARD", ClanType::Open), Code(RpcResponse::Error)) << "another clan's name";
    EXPECT_EQ(edit(maren, "", ClanType::Open), Code(RpcResponse::Error));
    // The search for a taken name must leave out the clan being edited, or a leader could not
    // change the type and keep the name.
    EXPECT_EQ(edit(maren, "Iron Wolves", ClanType::Closed), 0) << "the clan's own name";
    EXPECT_EQ(edit(maren, "Grey Wolves", ClanType::Private), 0);

    // The edits went through the service directly, so the clan record is fetched again before it
    // is read.
    maren.Clans().RefreshClanData(nullptr);
    ASSERT_TRUE(
        PumpUntil([&] { return maren.Clans().ClanData() && maren.Clans().ClanData()->name() == "Grey Wolves"; }));
    const auto& clan = *maren.Clans().ClanData();
    EXPECT_EQ(clan.description(), "We howl at dawn");
    // Closed was stored first and Private after it, so this also shows that the later edit
    // replaced the earlier one.
    EXPECT_EQ(clan.type(), static_cast<std::int64_t>(ClanType::Private));
    EXPECT_EQ(clan.requiredTrophies(), 200);
    EXPECT_EQ(clan.members().size(), 3u) << "the members are not the leader's to send";
}

}  // namespace
}  // namespace Vorn
