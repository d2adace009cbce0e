// The clan service and the clan messages against the sandbox, over real sockets.

#include "social/rules/clan_manager.h"

#include <functional>

#include <gtest/gtest.h>

#include "app/events.h"
#include "protocol/messages/clan_send_message.h"
#include "records/clan_data.h"
#include "records/clan_member.h"
#include "records/clan_message.h"
#include "records/clan_resource_request.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;
using Testing::Wolves;
// Drives clients through founding, joining and leaving clans against a sandbox server, and feeds
// clan messages to a client by hand. The usual path is to start a client, call an action on its
// clan service, then pump until its clan record is another object or its count of sent messages
// has moved. The actions return before their answer, so the record may be read only after such a
// wait. A reload or a second client shows what the server kept, apart from what the first client
// merely holds.
const Wire::Bytes Oaks = {'c', 'l', 'a', 'n', '-', 'o', 'a', 'k', 's'};

class ClanTest : public SandboxTest {
protected:
    /// Waits until the clan record has changed from what it was.
    bool AwaitClanChange(SocialClient& client, const std::shared_ptr<ClanData>& before) {
        // Compares the pointers, not the contents, so a change made inside the same record never
        // ends the wait. The caller's `before` keeps the old record alive, so a new one cannot
        // turn up at its address. Pass null to wait for a first clan; a record that becomes null
        // also counts as a change.
        return PumpUntil([&] { return client.Clans().ClanData() != before; });
    }
};

TEST_F(ClanTest, AClanFoundedIsTheGameStatesAndTheServersAfterARestart) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    EXPECT_EQ(player.Clans().ClanData(), nullptr);
    EXPECT_EQ(player.Sent(), 3) << "a clanless player asks for no clan, only the game data, the loot and the mail";

    // Subscribed before the founding, so that the event cannot pass unheard. The size check
    // further down also catches an event that is raised twice.
    std::vector<Wire::Bytes> created;
    player.publisher.Receive<ClanCreateEvent>().Subscribe(
        [&](const ClanCreateEvent& event) { created.push_back(event._clanId); });
    // Taken before the founding, because the price is checked against it only after the reload.
    const std::int32_t gold = player.Stock().ResourceAmount(ResourceType::Gold);
    player.Clans().CreateClan("Red Lanterns", "Night owls", static_cast<std::int64_t>(ClanType::Open), 50);
    ASSERT_TRUE(AwaitClanChange(player, nullptr));
    // A reference into the record the service holds now. The edits below act on this same object,
    // so everything read through it must be read before them.
    const auto& clan = *player.Clans().ClanData();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], clan._id());
    EXPECT_EQ(player.Data().clanId(), clan._id());
    EXPECT_EQ(player.gameInfo.ClanName.Value(), "Red Lanterns");
    EXPECT_EQ(player.Clans().GetMyClanRole(), ClanRole::Leader);
    EXPECT_EQ(player.Clans().GetMyRequestResourceInfo(), nullptr);

    // The screens change the record in place: the player's own request is found among the others'.
    const auto request = [](std::string userId) {
        auto entry = std::make_shared<ClanResourceRequest>();
        entry->set_userId(std::move(userId));
        return entry;
    };
    const auto mine = request(player.Data().player()->id());
    // The player has two entries here, the second and the third. The lookup must answer `mine`
    // itself, which shows that it skips the other user's entry and stops at the first match.
    player.Clans().ClanData()->set_requests({request("npc-maren"), mine, request(player.Data().player()->id())});
    EXPECT_EQ(player.Clans().GetMyRequestResourceInfo(), mine);
    player.Clans().ClanData()->clear_requests();
    EXPECT_EQ(player.Clans().GetMyRequestResourceInfo(), nullptr);
    // The founder is the only member, so after this no entry carries the player's id. The role
    // then falls back to the lowest one, Soldier, instead of staying Leader.
    player.Clans().ClanData()->mutable_members().front()->set_id("someone-else");
    EXPECT_EQ(player.Clans().GetMyClanRole(), ClanRole::Soldier);

    // The sandbox took the founding price, as the clan hall does on the client.
    const auto founded = player.Clans().ClanData();
    // The changed member id exists only in the client's copy. The reload fetches the clan and the
    // stock again, so what follows tests the server's state.
    ASSERT_TRUE(player.Reload());
    ASSERT_TRUE(AwaitClanChange(player, founded));
    // The wait above would also end on a record that had become null, so this has to be ruled out
    // before the record is read.
    ASSERT_NE(player.Clans().ClanData(), nullptr);
    EXPECT_EQ(player.Clans().ClanData()->name(), "Red Lanterns");
    EXPECT_EQ(player.Clans().ClanData()->members().size(), 1u);
    EXPECT_EQ(player.Stock().ResourceAmount(ResourceType::Gold), gold - 1000);

    // A name that is taken, in any case, is refused silently.
    SocialClient rival(*server);
    ASSERT_TRUE(rival.StartUp());
    rival.Clans().CreateClan("red lanterns", "", 0, 0);
    // A refusal changes nothing that could be waited for, so the test gives the answer a fixed
    // time to arrive and then checks that all is as before.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(rival.Clans().ClanData(), nullptr);
    EXPECT_FALSE(rival.Data().HasClanId());
}

TEST_F(ClanTest, AJoinIsSentOnceUntilItsAnswerAndTheMembersHearOfIt) {
    SocialClient founder(*server);
    ASSERT_TRUE(founder.StartUp());
    founder.Clans().CreateClan("Lantern Hall", "", 0, 0);
    ASSERT_TRUE(AwaitClanChange(founder, nullptr));
    std::vector<std::shared_ptr<ClanMessage>> heard;
    // The founder listens before anyone joins, since a push is heard only by those already
    // subscribed.
    founder.service.OnServerRequest<ClanSendMessage::request>().Subscribe(
        [&](const std::shared_ptr<ClanSendMessage::request>& push) { heard.push_back(push->message()); });

    SocialClient joiner(*server);
    ASSERT_TRUE(joiner.StartUp());
    const std::int64_t before = joiner.Sent();
    // Nothing is pumped between the two calls, so the first join is still unanswered when the
    // second is made. The second must be dropped: the count rises by one, not by two.
    joiner.Clans().JoinClan(founder.Clans().ClanData()->_id());
    joiner.Clans().JoinClan(founder.Clans().ClanData()->_id());
    EXPECT_EQ(joiner.Sent(), before + 1);
    ASSERT_TRUE(AwaitClanChange(joiner, nullptr));
    EXPECT_EQ(joiner.Data().clanId(), founder.Clans().ClanData()->_id());
    EXPECT_EQ(joiner.Clans().ClanData()->members().size(), 2u);

    // The push reaches the founder over another connection than the joiner's answer, so the one
    // having arrived says nothing about the other. It needs its own wait.
    ASSERT_TRUE(PumpUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0]->msgType(), static_cast<std::int64_t>(ClanMessageType::Join));
    EXPECT_EQ(heard[0]->toUserId(), joiner.Data().player()->id());

    // Once answered, a tap sends again; a member is refused another clan, and nothing changes.
    const auto clan = joiner.Clans().ClanData();
    joiner.Clans().JoinClan(Wolves);
    EXPECT_EQ(joiner.Sent(), before + 2);
    PumpFor(std::chrono::milliseconds(100));
    // The same object as before, so the refused join has not even replaced the record with an
    // equal one.
    EXPECT_EQ(joiner.Clans().ClanData(), clan);
}

TEST_F(ClanTest, AReloadDuringAJoinLetsThePlayerJoinAgain) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    // While the server is stalled the join gets no answer, so the client still counts it as under
    // way when the reload comes.
    server->SetStalled(true);
    player.Clans().JoinClan(Wolves);
    PumpFor(std::chrono::milliseconds(50));
    server->SetStalled(false);
    ASSERT_TRUE(player.Reload());

    // If the mark of a join under way outlived the reload, this call would be dropped as a repeat.
    player.Clans().JoinClan(Wolves);
    ASSERT_TRUE(AwaitClanChange(player, nullptr));
    EXPECT_EQ(player.Clans().ClanData()->name(), "Iron Wolves");
}

// A founding or a leave whose answer a reload dropped is sent again when the player tries once more.
TEST_F(ClanTest, AReloadDuringAFoundingOrALeaveLetsThePlayerTryAgain) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    player.Clans().JoinClan(Wolves);
    ASSERT_TRUE(AwaitClanChange(player, nullptr));
    // The order matters: the player is in a clan at this point, so the leave comes first and the
    // founding follows from a player without one. Both lambdas refer to `player`, which outlives
    // the array.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"leave", [&] { player.Clans().LeaveClan(); }},
        {"found", [&] { player.Clans().CreateClan("Red Lanterns", "", static_cast<std::int64_t>(ClanType::Open), 0); }},
    };
    for (const auto& [what, act] : actions) {
        server->SetStalled(true);
        act();
        PumpFor(std::chrono::milliseconds(50));
        server->SetStalled(false);
        ASSERT_TRUE(player.Reload()) << what;
        // Counted after the reload, so that the messages of signing in again are not taken for the
        // repeated action.
        const std::int64_t before = player.Sent();
        act();
        EXPECT_TRUE(PumpUntil([&] { return player.Sent() == before + 1; })) << what << " is sent again";
        // Leaves time for the answer, so that the leave is settled before the founding begins.
        PumpFor(std::chrono::milliseconds(100));
    }
}

TEST_F(ClanTest, AClosedClanOrAnUnknownOneRefusesSilently) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    // Trying both ids with one client also shows that a refusal counts as an answer: were the
    // first join still held as under way, the second would not be sent.
    for (const auto& id : {Oaks, Wire::Bytes{'n', 'o', 'n', 'e'}}) {
        const std::int64_t before = player.Sent();
        player.Clans().JoinClan(id);
        ASSERT_TRUE(PumpUntil([&] { return player.Sent() == before + 1; }));
        PumpFor(std::chrono::milliseconds(50));
        EXPECT_EQ(player.Clans().ClanData(), nullptr);
        EXPECT_FALSE(player.Data().HasClanId());
    }
}

TEST_F(ClanTest, ALeavingLeaderHandsTheClanOnAndLeavesNoClanBehind) {
    SocialClient leader(*server);
    ASSERT_TRUE(leader.StartUp());
    leader.Clans().CreateClan("Short Lived", "", 0, 0);
    ASSERT_TRUE(AwaitClanChange(leader, nullptr));
    SocialClient member(*server);
    ASSERT_TRUE(member.StartUp());
    member.Clans().JoinClan(leader.Clans().ClanData()->_id());
    ASSERT_TRUE(AwaitClanChange(member, nullptr));
    std::vector<std::shared_ptr<ClanMessage>> heard;
    member.service.OnServerRequest<ClanSendMessage::request>().Subscribe(
        [&](const std::shared_ptr<ClanSendMessage::request>& push) { heard.push_back(push->message()); });

    int left = 0;
    leader.publisher.Receive<ClanLeaveEvent>().Subscribe([&](const ClanLeaveEvent&) { ++left; });
    leader.Clans().LeaveClan();
    // The leader's own event and the push to the member travel separately and may come in either
    // order, so the wait is for both.
    ASSERT_TRUE(PumpUntil([&] { return left == 1 && heard.size() == 1; }));
    EXPECT_EQ(leader.Clans().ClanData(), nullptr);
    EXPECT_FALSE(leader.Data().HasClanId());
    EXPECT_EQ(leader.gameInfo.ClanName.Value(), "");
    EXPECT_EQ(heard[0]->msgType(), static_cast<std::int64_t>(ClanMessageType::LeaveClan));

    // Kept for two uses: to tell the refreshed record from the old one, and to supply the clan's
    // id after the member has left and holds no record.
    const auto before = member.Clans().ClanData();
    member.Clans().RefreshClanData(nullptr);
    ASSERT_TRUE(AwaitClanChange(member, before));
    // The member joined second and now leads, so the server passed the lead on when the founder
    // left.
    EXPECT_EQ(member.Clans().GetMyClanRole(), ClanRole::Leader);
    EXPECT_EQ(member.Clans().ClanData()->membersCount(), 1);

    // The last member out ends the clan.
    member.Clans().LeaveClan();
    ASSERT_TRUE(PumpUntil([&] { return member.Clans().ClanData() == nullptr; }));
    SocialClient seeker(*server);
    ASSERT_TRUE(seeker.StartUp());
    // Joining by the old id must find nothing. Had the clan stayed behind without members, the
    // seeker would now hold a record.
    seeker.Clans().JoinClan(before->_id());
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(seeker.Clans().ClanData(), nullptr);
}

// Uses no fixture, because two servers must be started one after the other on the same folder. The
// test therefore binds the main thread and cleans up after itself.
TEST(ClanStore, AClanKeepsItsNewMembersWhenTheSandboxRestarts) {
    Engine::MainThread::BindToThisThread();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-clans-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::string joined;
    for (int start = 0; start < 2; ++start) {
        Sandbox::Server server(SandboxOptions(folder.string()));
        server.Start();
        {
            // The first round signs in as a new player and joins; the second signs in under the id
            // saved from the first. The inner block destroys the client before the server is
            // stopped.
            SocialClient player(server, start == 0 ? "new" : joined);
            ASSERT_TRUE(player.StartUp());
            if (start == 0) {
                player.Clans().JoinClan(Wolves);
                ASSERT_TRUE(PumpUntil([&] { return player.Clans().ClanData() != nullptr; }));
                joined = player.Data().player()->id();
            } else {
                ASSERT_TRUE(PumpUntil([&] { return player.Clans().ClanData() != nullptr; }));
                const auto& members = player.Clans().ClanData()->members();
                // The three members the Iron Wolves ship with and the one who joined in the first
                // round, who stands last.
                EXPECT_EQ(members.size(), 4u);
                EXPECT_EQ(members.back()->id(), joined);
            }
        }
        server.Stop();
        // Runs what the client and the server left queued for the main thread, so that nothing
        // from this round is run in the next.
        Engine::MainThread::RunPending();
    }
    Engine::MainThread::Clear();
    std::filesystem::remove_all(folder);
}

/// One clan message and what it must do to a member of the Iron Wolves.
struct MessageCase {
    ClanMessageType type;
    // When false the sender is another member, "npc-aldric". The sender's name is "Ann" either
    // way.
    bool fromMe;
    bool toMe;
    const char* key;  // empty: no notice
    // The name the notice must show: "Ann" stands for the sender, "Bob" for the receiver.
    const char* name;
    std::optional<ClanRole> role;
    // Whether the message makes the client ask for the clan again, seen as one more message sent.
    bool reloads;
    std::int32_t credited = 0;
};

TEST_F(ClanTest, EachClanMessageShowsItsNoticeReloadsWhenAnotherPlayerSentItAndCreditsOnlyItsReceiver) {
    SocialClient player(*server);
    ASSERT_TRUE(player.StartUp());
    player.Clans().JoinClan(Wolves);
    ASSERT_TRUE(AwaitClanChange(player, nullptr));
    const std::string me = player.Data().player()->id();

    const MessageCase cases[] = {
        {ClanMessageType::Join, false, false, "message_joined_clan", "Bob", ClanRole::Soldier, true},
        {ClanMessageType::Join, true, true, "message_joined_clan", "Bob", ClanRole::Soldier, false},
        {ClanMessageType::Request, false, false, "message_request_resource", "Ann", std::nullopt, true},
        // A donation reloads even when the player gave it, and credits only the player it was given to.
        {ClanMessageType::Donate, true, false, "message_donate_resource", "Ann", std::nullopt, true, 0},
        {ClanMessageType::Donate, false, true, "message_donate_resource", "Ann", std::nullopt, true, 7},
        {ClanMessageType::PromoteRank, false, false, "message_promote_rank", "Bob", ClanRole::Soldier, true},
        {ClanMessageType::DemoteRank, true, false, "message_demote_rank", "Bob", ClanRole::Soldier, false},
        {ClanMessageType::Kick, false, false, "message_clan_kick", "Bob", std::nullopt, true},
        {ClanMessageType::LeaveClan, false, false, "message_leave_clan", "Ann", std::nullopt, true},
        {ClanMessageType::Chat, false, false, "", "", std::nullopt, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(ToString(each.type));
        auto message = std::make_shared<ClanMessage>();
        message->set_msgType(static_cast<std::int64_t>(each.type));
        message->set_fromUserId(each.fromMe ? me : "npc-aldric");
        message->set_fromUserName("Ann");
        message->set_toUserId(each.toMe ? me : "npc-corwin");
        message->set_toUserName("Bob");
        message->set_clanRole(static_cast<std::int64_t>(ClanRole::Soldier));
        message->set_resourceType(static_cast<std::int64_t>(ResourceType::Diamond));
        // Set for every type, though only a donation to the player may credit it. A kick or a
        // promotion that touched the stock would show up as 7 diamonds too many.
        message->set_donateAmount(7);
        ClanSendMessage::request push;
        push.set_message(message);

        // The callback does its work before it returns, so the counts are compared without
        // pumping. The refreshes of earlier cases are thus still unanswered, and each later one
        // must be sent all the same.
        const std::int64_t sent = player.Sent();
        const std::int32_t diamonds = player.Stock().ResourceAmount(ResourceType::Diamond);
        const auto notice = player.Messages().ClanMessageCallback(push);
        EXPECT_EQ(player.Sent(), sent + (each.reloads ? 1 : 0));
        if (*each.key) {
            EXPECT_EQ(notice, (ClanNotice{each.key, each.name, each.role}));
        } else {
            EXPECT_EQ(notice, std::nullopt);
        }
        EXPECT_EQ(player.Stock().ResourceAmount(ResourceType::Diamond), diamonds + each.credited);
        // Holds for the kick as well: a kick aimed at another member leaves the player's clan in
        // place.
        EXPECT_NE(player.Clans().ClanData(), nullptr);
    }
    // A push that carries no message gives no notice.
    EXPECT_EQ(player.Messages().ClanMessageCallback(ClanSendMessage::request{}), std::nullopt);

    // A kick of the player ends the clan at once, here and in the game state, and the name goes with it.
    auto kick = std::make_shared<ClanMessage>();
    kick->set_msgType(static_cast<std::int64_t>(ClanMessageType::Kick));
    kick->set_fromUserId("npc-aldric");
    kick->set_toUserId(me);
    ClanSendMessage::request push;
    push.set_message(kick);
    ASSERT_TRUE(player.Messages().ClanMessageCallback(push).has_value());
    // Checked without pumping, so the clan goes with the message itself and not with a later
    // answer from the server.
    EXPECT_EQ(player.Clans().ClanData(), nullptr);
    EXPECT_FALSE(player.Data().HasClanId());
    EXPECT_EQ(player.gameInfo.ClanName.Value(), "");
}

TEST(ClanRoleKey, NamesTheFourRolesAndNothingElse) {
    EXPECT_EQ(ClanRoleKey(1), "clanrole_leader");
    EXPECT_EQ(ClanRoleKey(2), "clanrole_deputy_leader");
    EXPECT_EQ(ClanRoleKey(3), "clanrole_officer");
    EXPECT_EQ(ClanRoleKey(4), "clanrole_soldier");
    // The numbers just outside the range on both sides, 0 and 5, give an empty key.
    EXPECT_EQ(ClanRoleKey(0), "");
    EXPECT_EQ(ClanRoleKey(5), "");
}

}  // namespace
}  // namespace Vorn
