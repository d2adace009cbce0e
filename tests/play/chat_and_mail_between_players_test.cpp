// Two players on one server, each with the whole game on a device of their own: they chat in the world's channel and
// in their clan's, and each claims the welcome gift of their own mailbox once.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "castle/rules/resource_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "records/player.h"
#include "social/rules/clan_manager.h"
#include "support/game/two_players.h"

namespace Vorn {
namespace {

constexpr const char* GlobalRows = "ChatDialog/Frame/Panel/Global/Viewport/Content";
constexpr const char* ClanRows = "ChatDialog/Frame/Panel/Clan/Viewport/Content";
// The id of one of the sandbox's own clans, spelled as bytes because ids travel as bytes and not
// as text.
const Wire::Bytes Wolves = {'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'};

class ChatAndMailBetweenPlayers : public Testing::TwoPlayers {
protected:
    // A failed ASSERT in these helpers leaves only the helper, and the test itself runs on. The
    // wait gives the dialog time to open before anything in it is tapped.
    static void OpenChat(Testing::Player& player) {
        ASSERT_TRUE(player.app.Tap("HomeScreen/Right/Column/Chat"));
        player.app.RunFor(std::chrono::milliseconds(400));
    }
    // The input must be tapped first, since typed text goes to the field that has the focus.
    static void Say(Testing::Player& player, std::string_view text) {
        ASSERT_TRUE(player.app.Tap("ChatDialog/Frame/Say/Input"));
        player.app.Type(text);
        ASSERT_TRUE(player.app.Tap("ChatDialog/Frame/Say/Send"));
    }
    static void Channel(Testing::Player& player, const char* tab) {
        ASSERT_TRUE(player.app.Tap(std::string("ChatDialog/Frame/Tabs/") + tab));
        player.app.RunFrames(2);
    }
    /// How many rows of the channel show this line, from whom.
    static int Shows(Testing::Player& player, const char* rows, const std::string& name, const std::string& text) {
        // Counts the rows instead of stopping at the first match, so that a line shown twice gives
        // 2 and fails a check for 1. Name and text must both match exactly.
        int found = 0;
        auto& content = player.app.Find(rows);
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            const auto* said = content.Child(i).Find("Text")->GetComponent<Engine::Label>();
            const auto* who = content.Child(i).Find("Name/Label")->GetComponent<Engine::Label>();
            if (said->Text() == text && who->Text() == name) ++found;
        }
        return found;
    }
    static std::int32_t Diamonds(Testing::Player& player) {
        return player.Service<ResourceManager>().Stock().ResourceAmount(ResourceType::Diamond);
    }
    std::string Name(Testing::Player& player) { return player.Data().player()->name(); }
};

// Both players join the same clan first, since the clan's channel needs one. They then chat in
// each channel, and at the end claim their gifts one after the other.
TEST_F(ChatAndMailBetweenPlayers, TheyChatInBothChannelsAndEachClaimsTheirGiftOnce) {
    for (auto* player : {&a, &b}) {
        player->Service<ClanManager>().JoinClan(Wolves);
        ASSERT_TRUE(FramesUntil([&] { return player->Service<ClanManager>().ClanData() != nullptr; }));
        OpenChat(*player);
    }

    // The tags are part of the text: the row has to hold the line exactly as it was typed.
    const std::string hello = "<b>hello</b> from the east tower";
    Say(a, hello);
    // Waiting for the other player's row shows that the line went through the server. By then an
    // echo to the sender would have had its chance to add a second row.
    ASSERT_TRUE(FramesUntil([&] { return Shows(b, GlobalRows, Name(a), hello) == 1; }));
    EXPECT_EQ(Shows(a, GlobalRows, Name(a), hello), 1) << "the sender's own line, shown once: no echo";

    // Both switch tabs before anything is said, so the line goes to the clan's channel and the
    // receiver has that channel open.
    Channel(a, "Clan");
    Channel(b, "Clan");
    const std::string wolves = "raid tonight?";
    Say(b, wolves);
    ASSERT_TRUE(FramesUntil([&] { return Shows(a, ClanRows, Name(b), wolves) == 1; }));
    EXPECT_EQ(Shows(a, GlobalRows, Name(b), wolves), 0) << "a clan line stays in the clan's channel";
    EXPECT_EQ(Shows(b, ClanRows, Name(b), wolves), 1);

    for (auto* player : {&a, &b}) {
        ASSERT_TRUE(player->app.Tap("ChatDialog/Frame/CloseButton"));
        player->app.RunFor(std::chrono::milliseconds(400));
        // Read before the mailbox is opened, so that the gift is measured as a difference and the
        // starting stock does not matter.
        const std::int32_t diamonds = Diamonds(*player);
        ASSERT_TRUE(player->app.Tap("HomeScreen/Right/Column/Mail"));
        player->app.RunFor(std::chrono::milliseconds(400));
        ASSERT_TRUE(player->app.Tap("MailDialog/Frame/Mail/Rewards/Claim"));
        ASSERT_TRUE(FramesUntil([&] { return player->app.IsShown("MailDialog/Frame/Mail/Rewards/Received"); }));
        EXPECT_EQ(Diamonds(*player), diamonds + 30);
        // The restart loads the account from the server again. The stock must still be exactly 30
        // higher, which shows that the server kept the gift and did not pay it a second time.
        ASSERT_TRUE(player->Restart());
        EXPECT_EQ(Diamonds(*player), diamonds + 30) << "the gift paid once";
        ASSERT_TRUE(player->app.Tap("HomeScreen/Right/Column/Mail"));
        player->app.RunFor(std::chrono::milliseconds(400));
        // The claim is remembered with the account and not just in the dialog, so after the
        // restart the mail no longer offers it.
        EXPECT_FALSE(player->app.IsShown("MailDialog/Frame/Mail/Rewards/Claim"));
    }
}

}  // namespace
}  // namespace Vorn
