// The settings, the rename and the feedback reward, played as a player plays them, against the local server.

#include "home_ui/dialogs/settings_dialog.h"

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "app/localization.h"
#include "app/sound_settings.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/label.h"
#include "home_screen_fixture.h"
#include "home_ui/dialogs/change_player_name_dialog.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "protocol/messages/get_game_data.h"
#include "records/player.h"

namespace Vorn {
namespace {

// Plays the settings dialog through taps and simulated focus changes, then checks the labels on
// screen against the services, the stock and the player's data behind them. A test brings the
// dialog up with Open and taps inside it by path; where the outcome depends on the player coming
// back to the game, Resume supplies that return. Replies that take time are awaited with Settle on
// a visible change. Tests about lasting choices restart the game and look the services up again,
// so what they read has survived the restart.
class Settings : public Testing::HomeScreenGame {
protected:
    // The half second lets the dialog finish appearing, so a caller can tap in it at once.
    SettingsDialog& Open() {
        auto* dialog = Dialogs().ShowDialog<SettingsDialog>();
        EXPECT_NE(dialog, nullptr);
        app.RunFor(std::chrono::milliseconds(500));
        return *dialog;
    }
    // Stands for the player leaving for another page and returning. Frames run after each change,
    // so the loss of focus is seen before its return; switching both within one frame could pass
    // unnoticed.
    void Resume() {
        app.Input().SetFocus(false);
        app.RunFrames(2);
        app.Input().SetFocus(true);
        app.RunFrames(2);
    }
    std::int64_t Diamonds() { return Stock().ResourceAmount(ResourceType::Diamond); }
};

TEST_F(Settings, TheSwitchesShowTheChoiceAndKeepIt) {
    auto& sounds = Service<SoundSettings>();
    // Music starts from a known state, so the later tap must turn it on.
    sounds.SetMusicOn(false);
    Open();
    EXPECT_TRUE(app.IsShown("SettingsDialog/Frame/Panel/Switches/Music/Off"));
    EXPECT_FALSE(app.IsShown("SettingsDialog/Frame/Panel/Switches/Music/On"));
    app.SaveShot("settings_dialog");

    // The face to tap is the one showing the present state: Off is tapped to turn music on, and On
    // to turn sound off.
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Switches/Music/Off"));
    app.RunFrames(2);
    EXPECT_TRUE(sounds.MusicOn());
    EXPECT_TRUE(app.IsShown("SettingsDialog/Frame/Panel/Switches/Music/On"));
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Switches/Sound/On"));
    app.RunFrames(2);
    EXPECT_FALSE(sounds.SoundOn());
    EXPECT_TRUE(app.IsShown("SettingsDialog/Frame/Panel/Switches/Sound/Off"));

    // The choice is the device's: a new start of the game finds it.
    RestartGame();
    EXPECT_TRUE(Service<SoundSettings>().MusicOn());
    EXPECT_FALSE(Service<SoundSettings>().SoundOn());
}

TEST_F(Settings, TheIdsShowWhatPlayersSee) {
    Open();
    const std::string id = Service<GameInfo>().UserId.Value();
    // Only the part after the first underscore is shown: "ab_123" reads "123", while an id without
    // one is shown whole.
    const auto underscore = id.find('_');
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Panel/Account/Id/Value"),
              underscore == std::string::npos ? id : id.substr(underscore + 1));
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Panel/Choices/Language/Label"), "English");
}

TEST_F(Settings, FeedbackPaysItsRewardOnceWhenThePlayerComesBack) {
    ASSERT_GT(Data().feedbackReward(), 0);
    // Copied before the tap, because the player's data holds 0 once the reward is paid.
    const auto reward = Data().feedbackReward();
    const auto before = Diamonds();
    Open();
    EXPECT_TRUE(app.IsShown("SettingsDialog/Frame/Buttons/Feedback/Gift"));

    // Following the page asks for nothing.
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Buttons/Follow"));
    Resume();
    app.RunFrames(30);
    EXPECT_EQ(Diamonds(), before);

    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Buttons/Feedback"));
    Resume();
    // The payment comes some time after the return, so the test waits for the balance to move
    // before comparing the amount.
    ASSERT_TRUE(Settle([&] { return Diamonds() != before; }));
    EXPECT_EQ(Diamonds(), before + reward);
    EXPECT_EQ(Data().feedbackReward(), 0);
    EXPECT_FALSE(app.IsShown("SettingsDialog/Frame/Buttons/Feedback/Gift"));
    // Diamonds fly from the feedback button to the diamond counter, and the stock is not credited twice.
    auto* flight = Dialogs().GetDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->IsShown() || flight->IsShowing());
    EXPECT_GE(flight->PooledIcons(), 3u);

    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Buttons/Feedback"));
    Resume();
    app.RunFor(std::chrono::seconds(2));
    // A condition that never holds makes Settle use up its whole allowance, which gives a second
    // payment time to show itself.
    Settle([] { return false; }, 100);
    EXPECT_EQ(Diamonds(), before + reward);
}

TEST_F(Settings, FeedbackWithTheDialogClosedBeforeTheReturnAsksForNothing) {
    const auto before = Diamonds();
    auto& dialog = Open();
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Buttons/Feedback"));
    // Hidden between the tap and the return: the reward is then neither paid nor used up, and
    // stays on offer.
    dialog.Hide();
    app.RunFor(std::chrono::milliseconds(500));
    Resume();
    Settle([] { return false; }, 100);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_GT(Data().feedbackReward(), 0);
}

TEST_F(Settings, TheRenameTakesATrimmedNameOfUpToTenCharactersAndTheServerKeepsIt) {
    Service<GameInfo>().UserName.SetValue("Aldermoor");
    Open();
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Choices/Name"));
    app.RunFor(std::chrono::milliseconds(500));
    auto* rename = Dialogs().GetDialog<ChangePlayerNameDialog>();
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->IsShown());
    EXPECT_EQ(app.LabelText("ChangePlayerNameDialog/Frame/Panel/NameInput/Text"), "Aldermoor");
    app.SaveShot("change_name_dialog");

    // Twenty backspaces empty the field whatever the last attempt left, at most the eleven letters
    // typed below. A failed ASSERT in here leaves only the lambda, not the test.
    auto type = [&](std::string_view text) {
        ASSERT_TRUE(app.Tap("ChangePlayerNameDialog/Frame/Panel/NameInput"));
        for (int i = 0; i < 20; ++i) app.Type("\b");
        app.Type(text);
        ASSERT_TRUE(app.Tap("ChangePlayerNameDialog/Frame/Buttons/Done"));
        app.RunFor(std::chrono::milliseconds(500));
    };
    // Eleven letters, one over the limit; the dialog stays open and the name is untouched.
    type("abcdefghijk");
    EXPECT_TRUE(rename->IsShown());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"That name is too long. Use at most 10 characters."});
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), "Aldermoor");
    // Nothing is left of this once trimmed, so it is refused as well.
    type("   ");
    EXPECT_TRUE(rename->IsShown());
    // Twelve characters as typed but ten once trimmed, so the limit applies to the trimmed name.
    type(" Brightvale ");
    EXPECT_TRUE(rename->IsHidden());
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), "Brightvale");

    // The next start of the game loads the name from the server.
    Service<GameInfo>().UserName.SetValue("");
    RestartGame();
    EXPECT_EQ(Data().player()->name(), "Brightvale");
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), "Brightvale");
}

TEST_F(Settings, ALinkedAccountIsKeptOnlyOnceTheServerHasIt) {
    Open();
    auto& info = Service<GameInfo>();
    // Must be empty at the start, or the wait below would end at once and prove nothing.
    ASSERT_TRUE(info.FacebookId.Value().empty());
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Account/Linked/LogIn"));
    ASSERT_TRUE(Settle([&] { return !info.FacebookId.Value().empty(); }));
    app.RunFrames(2);
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Panel/Account/Linked/Value"), info.FacebookId.Value());
    // The player is told, and the button no longer offers a login that has happened.
    auto& texts = Service<ILocalization>();
    // Get returns an optional, so a missing text fails here instead of matching an empty label.
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Panel/Account/Linked/LogIn/Label"), texts.Get("connected"));
    const auto& toasts = app.Find("Notifications/Bar");
    ASSERT_GT(toasts.ChildCount(), 0u);
    // The last child is read, since earlier toasts may still stand before it.
    EXPECT_EQ(toasts.Child(toasts.ChildCount() - 1).Find("Message")->GetComponent<Engine::Label>()->Text(),
              texts.Get("account_linked"));
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(Settings, TheLanguageChosenChangesEveryTextAndIsKept) {
    Open();
    ASSERT_TRUE(app.Tap("SettingsDialog/Frame/Panel/Choices/Language"));
    app.RunFrames(3);
    ASSERT_TRUE(app.IsShown("SettingsDialog/ChangeLanguage"));
    ASSERT_TRUE(app.Tap("SettingsDialog/ChangeLanguage/Frame/Panel/Languages/vi"));
    app.RunFrames(3);
    EXPECT_FALSE(app.IsShown("SettingsDialog/ChangeLanguage"));
    auto& texts = Service<ILocalization>();
    EXPECT_EQ(texts.Lang(), "vi");
    // The open dialog and the home screen behind it are both checked: texts already on display
    // must change too, not just those opened later.
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Ribbon/Title"), texts.Get("settings").value_or(""));
    EXPECT_EQ(app.LabelText("HomeScreen/Right/Build/Label"), texts.Get("build").value_or(""));

    RestartGame();
    EXPECT_EQ(Service<ILocalization>().Lang(), "vi");
    Open();
    EXPECT_EQ(app.LabelText("SettingsDialog/Frame/Panel/Choices/Language/Label"), "Tiếng Việt");
}

}  // namespace
}  // namespace Vorn
