// Chat against the sandbox over real sockets: who hears a line, and the other players who speak when no one else
// does.

#include <gtest/gtest.h>

#include "records/clan_data.h"
#include "records/clan_member.h"
#include "social/rules/chat_manager.h"
#include "social_client.h"

namespace Vorn {
namespace {

using Testing::SocialClient;
using Testing::Wolves;

/// Three players on one server, the first two in the Iron Wolves and the third in no clan.
class ChatTest : public ClockedSandboxTest {
protected:
    void SetUp() override {
        ClockedSandboxTest::SetUp();
        for (auto* player : {&a, &b, &c}) {
            player->emplace(*server);
            (*player)->Chat();  // hears from now on
            ASSERT_TRUE((*player)->StartUp());
        }
        for (auto* player : {&a, &b}) {
            (*player)->Clans().JoinClan(Wolves);
            ASSERT_TRUE(PumpUntil([&] { return (*player)->Clans().ClanData() != nullptr; }));
        }
    }

    static int Heard(SocialClient& player) { return player.Chat().ChatMessageCollection.Count(); }
    static const ChatMessage& Last(SocialClient& player) {
        const auto& lines = player.Chat().ChatMessageCollection;
        return lines[lines.Count() - 1];
    }
    /// A round trip of the player's: the server tells a player what is due before it answers the player's next
    /// call, so a line that has not come by then never comes.
    static void RoundTrip(SocialClient& player) { ASSERT_TRUE(Testing::Run(player.service.GetMails(0))); }

    std::optional<SocialClient> a, b, c;
};

TEST_F(ChatTest, ALineReachesTheOthersOfItsChannelAsTypedAndNeverItsSender) {
    const std::string typed = "<color=#ff0000>gold</color> for all";
    a->service.SendChat(typed, false);
    ASSERT_TRUE(PumpUntil([&] { return Heard(*b) == 1 && Heard(*c) == 1; }));
    for (auto* listener : {&*b, &*c}) {
        EXPECT_EQ(Last(*listener).content, typed);
        EXPECT_EQ(Last(*listener).userid, a->userId);
        EXPECT_EQ(Last(*listener).name, a->Data().player()->name());
        EXPECT_FALSE(Last(*listener).InClanChannel());
    }

    a->service.SendChat("wolves only", true);
    ASSERT_TRUE(PumpUntil([&] { return Heard(*b) == 2; }));
    EXPECT_TRUE(Last(*b).InClanChannel());
    EXPECT_EQ(Last(*b).content, "wolves only");

    // The clanless player's clan line goes nowhere, and an empty or overlong line is dropped.
    c->service.SendChat("anyone?", true);
    b->service.SendChat("", false);
    b->service.SendChat(std::string(MaxChatLength + 1, 'x'), false);
    for (auto* player : {&*a, &*b, &*c}) RoundTrip(*player);
    EXPECT_EQ(Heard(*a), 0) << "no line comes back to its sender";
    EXPECT_EQ(Heard(*b), 2);
    EXPECT_EQ(Heard(*c), 1) << "a clan line stays in its clan";
}

TEST_F(ChatTest, TheOtherPlayersSpeakInTheWorldAndInTheirClansNowAndThen) {
    RoundTrip(*a);
    EXPECT_EQ(Heard(*a), 0);
    serverNow += 45;
    RoundTrip(*a);
    for (auto* player : {&*a, &*b, &*c}) ASSERT_TRUE(PumpUntil([&] { return Heard(*player) == 1; }));
    EXPECT_FALSE(Last(*a).InClanChannel());
    EXPECT_EQ(Last(*a).userid.rfind("npc-", 0), 0u) << Last(*a).userid;

    serverNow += 45;
    RoundTrip(*c);
    ASSERT_TRUE(PumpUntil([&] { return Heard(*a) == 2 && Heard(*b) == 2; }));
    EXPECT_TRUE(Last(*a).InClanChannel());
    EXPECT_EQ(Last(*a).content, Last(*b).content);
    const auto& members = a->Clans().ClanData()->members();
    EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const auto& m) { return m->id() == Last(*a).userid; }))
        << "a clan's line comes from one of its members";
    RoundTrip(*c);
    EXPECT_EQ(Heard(*c), 1) << "the clanless player hears no clan";
}

}  // namespace
}  // namespace Vorn
