// The chat and the mailbox played as a player plays them, against the local server: the mail button's count, a claim
// that pays once, the chat's two channels with what others typed shown as typed, and a visit from a chat line.

#include <algorithm>

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "app/localization.h"
#include "castle/rules/game_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "home_screen_fixture.h"
#include "protocol/messages/new_mail_notification.h"
#include "protocol/messages/on_player_chat.h"
#include "records/mail_data.h"
#include "social/rules/chat_manager.h"
#include "social/rules/mail_manager.h"
#include "social/view/chat_dialog.h"
#include "social/view/mail_dialog.h"

namespace Vorn {
namespace {

// Plays the mailbox and the chat by tapping and typing in the running game, then reads the outcome
// from labels, from what is visible and from the managers' own state. The dialogs are opened
// through helpers, and rows are picked by index, so a dialog must be open and its list filled
// before a row is asked for. What depends on an answer or on the server's clock is awaited with
// Settle; changes of the screen alone get a few frames. The badge ties the mail tests together: it
// counts mails that are unread or hold an unclaimed gift.
constexpr const char* MailButton = "HomeScreen/Right/Column/Mail";
constexpr const char* MailCount = "HomeScreen/Right/Column/Mail/Badge/Count";
constexpr const char* Rows = "MailDialog/Frame/List/Viewport/Content";
constexpr const char* Claim = "MailDialog/Frame/Mail/Rewards/Claim";
constexpr const char* Received = "MailDialog/Frame/Mail/Rewards/Received";
constexpr const char* GlobalRows = "ChatDialog/Frame/Panel/Global/Viewport/Content";
constexpr const char* ClanRows = "ChatDialog/Frame/Panel/Clan/Viewport/Content";

class ChatMailPlay : public Testing::HomeScreenGame {
protected:
    /// What the mail button shows: nothing while hidden.
    std::string Badge() { return app.IsShown(MailCount) ? app.LabelText(MailCount) : ""; }
    // Read from the stock and not from the counter's label, which takes time to roll to a new
    // value.
    std::int32_t Diamonds() { return Stock().ResourceAmount(ResourceType::Diamond); }
    // A failed ASSERT returns from this helper alone, so it has to stay void and the calling test
    // runs on after it.
    void OpenMail() {
        ASSERT_TRUE(app.Tap(MailButton));
        app.RunFor(std::chrono::milliseconds(400));
    }
    Engine::GameObject& Row(std::size_t index) { return app.Find(Rows).Child(index); }
    std::string Header() { return app.Find("MailDialog/Frame/Mail/Header").GetComponent<Engine::Label>()->Text(); }

    void OpenChat() {
        ASSERT_TRUE(app.Tap("HomeScreen/Right/Column/Chat"));
        app.RunFor(std::chrono::milliseconds(400));
    }
    // An empty text still taps Send, which is how the refusal of an empty line is reached.
    void Say(std::string_view text) {
        ASSERT_TRUE(app.Tap("ChatDialog/Frame/Say/Input"));
        app.Type(text);
        ASSERT_TRUE(app.Tap("ChatDialog/Frame/Say/Send"));
        app.RunFrames(2);
    }
    const Engine::Label& LineText(const char* rows, std::size_t index) {
        return *app.Find(rows).Child(index).Find("Text")->GetComponent<Engine::Label>();
    }
    ChatManager& Chat() { return Service<ChatManager>(); }
};

TEST_F(ChatMailPlay, TheWelcomeMailPaysOnceAndTheBadgeCountsWhatStillWantsAttention) {
    // Two mails wait at the start: the welcome gift in row 0 and the clan mail in row 1.
    ASSERT_TRUE(Settle([&] { return Badge() == "2"; })) << Badge();
    const std::int32_t diamonds = Diamonds();
    OpenMail();
    EXPECT_EQ(Header(), "Welcome to your castle!");
    EXPECT_EQ(Badge(), "2") << "a read gift still waits for its claim";

    ASSERT_TRUE(app.Tap(Claim));
    ASSERT_TRUE(Settle([&] { return app.IsShown(Received); }));
    EXPECT_FALSE(app.IsShown(Claim));
    EXPECT_EQ(Diamonds(), diamonds + 30);
    // The gift is settled, so the 1 left is the clan mail, still unread.
    EXPECT_EQ(Badge(), "1");

    // This mail has no rewards, so choosing it is enough to take it off the count.
    ASSERT_TRUE(app.TapObject(Row(1)));
    EXPECT_EQ(Header(), "Clans are stronger together");
    EXPECT_FALSE(app.IsShown("MailDialog/Frame/Mail/Rewards"));
    EXPECT_EQ(Badge(), "") << "every mail is read or claimed";

    RestartGame();
    EXPECT_EQ(Badge(), "");
    OpenMail();
    EXPECT_TRUE(app.IsShown(Received));
    EXPECT_FALSE(app.IsShown(Claim));
    // Still 30 above the start, not 60: the restart neither pays again nor offers the claim again.
    EXPECT_EQ(Diamonds(), diamonds + 30);
}

// The claim's answer comes after the player has chosen another mail: it still pays and marks the mail claimed. A mail
// without texts shows none rather than the last mail's.
TEST_F(ChatMailPlay, AClaimPaysTheMailClaimedWhateverIsChosenMeanwhile) {
    ASSERT_TRUE(Settle([&] { return Badge() == "2"; }));
    const std::int32_t diamonds = Diamonds();
    OpenMail();
    auto& shown = *app.Find("MailDialog/Frame/Mail").GetComponent<MailMessageInfoVIew>();
    // Keeps hold of the claimed mail, because the panel will show another one by the time the
    // answer is checked.
    const auto gift = shown.Mail();
    ASSERT_TRUE(gift && gift->HasRewards());
    // Both calls are made directly with no frame between them, so the other mail is chosen right
    // behind the claim.
    shown.ClaimReward();
    Row(1).GetComponent<MailListItemView>()->OnClick();
    ASSERT_TRUE(Settle([&] { return gift->claimed(); }));
    EXPECT_EQ(Diamonds(), diamonds + 30);
    EXPECT_NE(shown.Mail(), gift);
    // The claimed mark must land on the gift and not on whatever the panel shows when the answer
    // arrives.
    EXPECT_FALSE(shown.Mail()->claimed());
    EXPECT_EQ(Badge(), "");

    // Only an id is set, so header and content have nothing of their own to show. The mail is
    // handed straight to the manager's callback, with no server involved.
    NewMailNotification::request blank;
    blank.set_mail(std::make_shared<MailData>());
    blank.mail()->set_id({'b', 'l', 'a', 'n', 'k'});
    Service<MailManager>().OnNewMailCallback(blank);
    EXPECT_EQ(Badge(), "1");
    Dialogs().GetDialog<MailDialog>()->Show();
    app.RunFrames(2);
    // Row 2 is the pushed mail, behind the two that the account began with.
    ASSERT_TRUE(app.TapObject(Row(2)));
    EXPECT_EQ(Header(), "");
    EXPECT_EQ(app.Find("MailDialog/Frame/Mail/Content").GetComponent<Engine::Label>()->Text(), "");
    EXPECT_EQ(Badge(), "");
}

TEST_F(ChatMailPlay, TheChatShowsLinesAsTypedKeepsTwentyAndLeadsToTheSpeakersCastle) {
    OpenChat();
    // The tags would vanish from the text or style it if the label read markup; a plain label
    // keeps them as characters.
    const std::string typed = "<b>hello</b> castle";
    Say(typed);
    ASSERT_EQ(app.Find(GlobalRows).ChildCount(), 1u) << "the own line shows at once";
    EXPECT_TRUE(LineText(GlobalRows, 0).IsPlain());
    EXPECT_EQ(LineText(GlobalRows, 0).Text(), typed);

    // The clan's channel wants a clan; an empty line wants words. Neither is sent.
    ASSERT_TRUE(app.Tap("ChatDialog/Frame/Tabs/Clan"));
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown(ClanRows));
    Say("anyone?");
    // The field is emptied even though the line was refused.
    EXPECT_EQ(app.Find("ChatDialog/Frame/Say/Input").GetComponent<Engine::InputField>()->Text(), "");
    ASSERT_TRUE(app.Tap("ChatDialog/Frame/Tabs/Global"));
    app.RunFrames(2);
    Say("");
    // Taken after both refusals, so one list has to hold both toasts.
    const auto toasts = Toasts();
    for (const char* toast : {"Join a clan to use the clan chat.", "Type a message first."}) {
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), toast), toasts.end()) << toast;
    }
    // The one line is the greeting typed first; neither refused line was stored.
    EXPECT_EQ(Chat().ChatMessageCollection.Count(), 1);

    // A burst in one frame: each channel keeps its newest twenty, the other channel untouched.
    for (int i = 0; i < 30; ++i) {
        OnPlayerChat::request line;
        line.set_content("line " + std::to_string(i));
        line.set_userid("npc-maren");
        line.set_name("<color=#ff0000>Maren</color>");
        if (i % 10 == 9) line.set_inClan(true);
        Chat().OnPlayerChatCollector(line);
    }
    // Counted before any frame runs and again after one, so surplus rows must be gone at once and
    // not merely by the next frame.
    EXPECT_EQ(app.Find(GlobalRows).ChildCount(), ChatDialog::MaxRows);
    EXPECT_EQ(app.Find(ClanRows).ChildCount(), 3u);
    app.RunFrames(1);
    EXPECT_EQ(app.Find(GlobalRows).ChildCount(), ChatDialog::MaxRows);
    EXPECT_EQ(LineText(GlobalRows, ChatDialog::MaxRows - 1).Text(), "line 28");

    // The other players speak when their time comes: the line after it hears one.
    serverAhead += 45;
    // Taken before speaking: the own line accounts for one more, and only a count beyond that
    // proves that somebody else spoke.
    const int before = Chat().ChatMessageCollection.Count();
    Say("good morning");
    ASSERT_TRUE(Settle([&] { return Chat().ChatMessageCollection.Count() > before + 1; }));
    app.RunFor(std::chrono::seconds(4));  // the toasts fade
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        Service<ILocalization>().SetLang(lang);
        app.RunFrames(2);
        app.SaveShot("chat_dialog_" + lang);
    }

    // A tap on another player's name visits that player's castle.
    auto& newest = app.Find(GlobalRows).Child(app.Find(GlobalRows).ChildCount() - 1);
    // The tap below proves a visit only if the newest line is another player's.
    ASSERT_NE(newest.GetComponent<ChatUnit>()->UserId(), Service<GameInfo>().UserId.Value());
    ASSERT_TRUE(app.TapObject(*newest.Find("Name")));
    ASSERT_TRUE(Settle([&] { return Service<GameManager>().IsVisit(); }));
}

TEST_F(ChatMailPlay, TheMailboxReadsWellInEveryLanguage) {
    ASSERT_TRUE(Settle([&] { return Badge() == "2"; }));
    OpenMail();
    for (const std::string lang : {"en_us", "zh_cn", "vi"}) {
        Service<ILocalization>().SetLang(lang);
        // The dialog is shown again after each switch of language. The check asks only that the
        // header is not empty; how it reads is left to the saved picture.
        Dialogs().GetDialog<MailDialog>()->Show();
        app.RunFor(std::chrono::milliseconds(300));
        app.SaveShot("mail_dialog_" + lang);
        EXPECT_FALSE(Header().empty()) << lang;
    }
}

}  // namespace
}  // namespace Vorn
