// Resource requests and donations between clan members, against the sandbox over real sockets: what a request may
// ask, who may give, what each stock gains or loses, and who hears of a donation.

#include <atomic>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/messages/clan_donate_resource.h"
#include "protocol/messages/clan_request_resource.h"
#include "protocol/messages/clan_send_message.h"
#include "records/clan_data.h"
#include "records/clan_message.h"
#include "records/clan_request_donated_info.h"
#include "records/clan_resource_request.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;
using Testing::Wolves;
// The messages carry resource types as plain 64-bit numbers, so the cast is made once here. Inside
// Member the same name means the method, which is why that one spells out ResourceType::Food.
constexpr auto Food = static_cast<std::int64_t>(ResourceType::Food);

/// A member of the Iron Wolves who hears every clan push.
struct Member {
    // `withRules` must be set before StartUp, which reads it to decide whether the configuration
    // is loaded; without it a credit of food could not be checked. The subscription captures
    // `this`, so a Member must stay where it was built.
    explicit Member(const Sandbox::Server& server, std::string userId = "new") : client(server, std::move(userId)) {
        client.withRules = true;
        EXPECT_TRUE(client.StartUp());
        client.service.OnServerRequest<ClanSendMessage::request>().Subscribe(
            [this](const std::shared_ptr<ClanSendMessage::request>& push) { heard.push_back(push->message()); });
    }
    std::int32_t Food() { return client.Stock().ResourceAmount(ResourceType::Food); }
    // Filters by type because a clan member also hears pushes a test does not ask about, such as a
    // request before its donation.
    std::vector<std::shared_ptr<ClanMessage>> Heard(ClanMessageType type) const {
        std::vector<std::shared_ptr<ClanMessage>> messages;
        for (const auto& message : heard) {
            if (message->msgType() == static_cast<std::int64_t>(type)) messages.push_back(message);
        }
        return messages;
    }
    // The id the server gave the account. A Member built as "new" has its real id only after
    // StartUp, so tests ask for it here.
    std::string Id() { return client.Data().player()->id(); }

    SocialClient client;
    std::vector<std::shared_ptr<ClanMessage>> heard;
};

class ResourceRequestTest : public ClockedSandboxTest {
protected:
    // Gives -1 when no answer came, which no expected result equals, so a lost reply cannot pass
    // for a refusal or an OK.
    static std::int64_t Ask(Member& member, std::int64_t amount, std::int64_t portion, std::int64_t type = Food) {
        const auto answer = Testing::Run(member.client.service.ClanRequestResource(type, amount, portion));
        return answer && *answer ? (*answer)->result() : -1;
    }
    // Hands back the whole response, not just its result, because an accepted donation also
    // carries the changed request. Null means no answer came.
    static std::shared_ptr<ClanDonateResource::response> Give(Member& donor, const std::string& to, std::int64_t amount,
                                                              std::int64_t type = Food) {
        const auto answer = Testing::Run(donor.client.service.ClanDonateResource(to, type, amount));
        return answer ? *answer : nullptr;
    }
};

// Maren's clan hall stands at level 2, which offers 200 of a resource in portions of 20.
TEST_F(ResourceRequestTest, AMemberAsksOnlyWhatTheHallOffersAndOnceAtATime) {
    Member maren(*server, "npc-maren");
    Member newcomer(*server);
    // Joining is answered later, so the test waits for the clan data. The newcomer has to be a
    // member before Maren asks, or the push checked below would not reach this client.
    newcomer.client.Clans().JoinClan(Wolves);
    ASSERT_TRUE(PumpUntil([&] { return newcomer.client.Clans().ClanData() != nullptr; }));

    // The rows run in order against one server. The refused ones must leave no request open, or
    // the fourth would fail; the fifth repeats the fourth word for word, so only the request now
    // open can refuse it. In the second row the amount is right and the portion, 10 instead of 20,
    // is wrong.
    const struct {
        std::int64_t amount, portion, type;
        RpcResponse expected;
    } asks[] = {
        {300, 30, Food, RpcResponse::Error},  // the next level's option
        {200, 10, Food, RpcResponse::Error},
        {200, 20, static_cast<std::int64_t>(ResourceType::Diamond), RpcResponse::Error},
        {200, 20, Food, RpcResponse::OK},
        {200, 20, Food, RpcResponse::Error},  // one open request a member
    };
    for (const auto& ask : asks) {
        EXPECT_EQ(Ask(maren, ask.amount, ask.portion, ask.type), static_cast<std::int64_t>(ask.expected))
            << ask.amount << " in " << ask.portion;
    }
    EXPECT_EQ(Ask(newcomer, 100, 10), static_cast<std::int64_t>(RpcResponse::Error)) << "without a clan hall";

    ASSERT_TRUE(PumpUntil([&] { return !newcomer.heard.empty(); }));
    EXPECT_EQ(newcomer.heard[0]->msgType(), static_cast<std::int64_t>(ClanMessageType::Request));
    EXPECT_EQ(newcomer.heard[0]->fromUserId(), "npc-maren");

    // The clan data held since joining is older than Maren's request, so it is fetched again and
    // polled until the request shows.
    newcomer.client.Clans().RefreshClanData(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return newcomer.client.Clans().ClanData()->requests().size() == 1; }));
    const auto& open = *newcomer.client.Clans().ClanData()->requests()[0];
    EXPECT_EQ(open.userId(), "npc-maren");
    EXPECT_EQ(open.requestAmount(), 200);
    EXPECT_EQ(open.donatedAmount(), 0);
    EXPECT_EQ(open.requestEndTime() - open.requestStartTime(), 28800);

    // Once its time has run out the request is gone, and another may be opened.
    serverNow += 28800;
    // The clock has moved by exactly the length checked above, so a request counts as over at its
    // end time, not only after it. The second ask shows that the new request blocks just as the
    // first did.
    EXPECT_EQ(Ask(maren, 200, 20), static_cast<std::int64_t>(RpcResponse::OK));
    EXPECT_EQ(Ask(maren, 200, 20), static_cast<std::int64_t>(RpcResponse::Error));
}

TEST_F(ResourceRequestTest, ADonationMovesOnePortionAndOnlyTheRequesterHearsOfIt) {
    Member maren(*server, "npc-maren");
    Member donor(*server);
    donor.client.Clans().JoinClan(Wolves);
    ASSERT_TRUE(PumpUntil([&] { return donor.client.Clans().ClanData() != nullptr; }));
    // Also a new account, but one that never joins the clan: its gift must be refused with
    // NotInClan.
    Member outsider(*server);
    ASSERT_EQ(Ask(maren, 200, 20), static_cast<std::int64_t>(RpcResponse::OK));
    // Both stocks are read before any gift, so the later checks are differences of 20 and do not
    // depend on what the accounts start with.
    const std::int32_t marenFood = maren.Food();
    const std::int32_t donorFood = donor.Food();

    // The refusals come before the one accepted gift, so anything they wrongly moved would show in
    // the totals. The last row repeats the accepted gift: 180 of the 200 are still open, so it is
    // refused for the donor's sake and not because the request is full.
    const struct {
        Member* who;
        std::string to;
        std::int64_t amount;
        RpcResponse expected;
    } gifts[] = {
        {&donor, "npc-maren", 10, RpcResponse::Error},      // not the portion
        {&donor, "npc-aldric", 20, RpcResponse::NotFound},  // asks for nothing
        {&maren, "npc-maren", 20, RpcResponse::Error},      // to oneself
        {&outsider, "npc-maren", 20, RpcResponse::NotInClan}, {&donor, "npc-maren", 20, RpcResponse::OK},
        {&donor, "npc-maren", 20, RpcResponse::Error},  // once a member
    };
    std::shared_ptr<ClanDonateResource::response> accepted;
    for (const auto& gift : gifts) {
        const auto answer = Give(*gift.who, gift.to, gift.amount);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->result(), static_cast<std::int64_t>(gift.expected)) << gift.to << " " << gift.amount;
        // Only one row expects OK, so this keeps that row's answer for the checks after the loop.
        if (answer->result() == 0) accepted = answer;
    }
    ASSERT_NE(accepted, nullptr);
    ASSERT_EQ(accepted->requests().size(), 1u);
    EXPECT_EQ(accepted->requests()[0]->donatedAmount(), 20);
    ASSERT_EQ(accepted->requests()[0]->donateList().size(), 1u);
    EXPECT_EQ(accepted->requests()[0]->donateList()[0]->donateUserId(), donor.Id());

    // The requester alone hears the donation, once, and credits it.
    ASSERT_TRUE(PumpUntil([&] { return !maren.Heard(ClanMessageType::Donate).empty(); }));
    // A second copy, or a push sent to the wrong client, could still be on its way. Without this
    // pause the count of one and the empty lists below would prove little.
    PumpFor(std::chrono::milliseconds(50));
    const auto donations = maren.Heard(ClanMessageType::Donate);
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(donations[0]->toUserId(), "npc-maren");
    EXPECT_EQ(donations[0]->fromUserId(), donor.Id());
    EXPECT_EQ(donations[0]->resourceType(), Food);
    EXPECT_EQ(donations[0]->donateAmount(), 20);
    // The donor is a member and may have heard Maren's request, so only donations are counted; the
    // outsider must have heard nothing at all.
    EXPECT_TRUE(donor.Heard(ClanMessageType::Donate).empty());
    EXPECT_TRUE(outsider.heard.empty());
    // The push is handed to the game's own handler, which credits the stock before it returns: the
    // next check reads it without pumping.
    ClanSendMessage::request push;
    push.set_message(donations[0]);
    maren.client.Messages().ClanMessageCallback(push);
    EXPECT_EQ(maren.Food(), marenFood + 20);

    // Both stocks were changed on the server as on the clients: the donor pays when the answer comes.
    donor.client.Stock().ConsumeResource(ResourceType::Food, 20);
    // Reloading logs in again and fetches the game data anew, so the two sums below are the
    // server's figures and not the clients' own arithmetic.
    ASSERT_TRUE(maren.client.Reload());
    ASSERT_TRUE(donor.client.Reload());
    EXPECT_EQ(maren.Food(), marenFood + 20);
    EXPECT_EQ(donor.Food(), donorFood - 20);
}

}  // namespace
}  // namespace Vorn
