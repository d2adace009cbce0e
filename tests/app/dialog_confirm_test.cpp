/*
 * Drives the app's confirmation dialogs through back presses, taps and direct clicks, and checks
 * what shows and which listeners ran. The fixture adds the quit handler to the dialog layers of
 * DialogTest. Tests run two frames to catch a dialog in the middle of its fade and call Settle()
 * to let the fade end, so the order of presses and waits is part of what they check.
 */
#include <gtest/gtest.h>

#include "app/confirm_dialog.h"
#include "dialog_fixture.h"
#include "engine/ui/button.h"

namespace Vorn::Testing {
namespace {

class DialogConfirmTest : public DialogTest {
protected:
    void SetUp() override { quitHandler.Initialize(); }
    void TearDown() override {
        // The handler is disposed while the keys and the dialogs it refers to are still alive; the
        // base class owns both.
        quitHandler.Dispose();
        DialogTest::TearDown();
    }

    // Sets the texts, buttons and callback before showing. A second call is expected to answer the
    // same dialog, so a test may go on using the reference from its first one.
    MessageConfirmDialog& Notice(std::string message, std::function<void()> onConfirm = {}, bool cancel = false) {
        auto& notice = *dialogs->GetDialog<MessageConfirmDialog>();
        notice.SetConfirmButtonTextByKey("ok");
        notice.SetCancelButtonShow(cancel);
        notice.Init(std::move(message), std::move(onConfirm), {});
        notice.Show();
        return notice;
    }
    // This is the same time ShowUp() allows for a fade.
    void Settle() { app.RunFor(std::chrono::milliseconds(500)); }

    // The base constructor has already set `dialogs` when this member is built, so dereferencing
    // it here is valid.
    DefaultBackPressedHandler quitHandler{keys, *dialogs};
};

TEST_F(DialogConfirmTest, TheBackKeyTogglesTheQuitQuestionAndClosesNothingElse) {
    Dialog& first = ShowUp("FirstDialog");
    auto& quit = *dialogs->GetDialog<QuitConfirmDialog>();

    app.PressBack();
    // Two frames start the fade without finishing it, which is why the dialog is showing but not
    // yet shown.
    app.RunFrames(2);
    EXPECT_TRUE(quit.IsShowing());
    app.PressBack();  // while it fades in: swallowed
    Settle();
    EXPECT_TRUE(quit.IsShown());
    EXPECT_TRUE(first.IsShown());
    app.SaveShot("dialog_confirm");

    // Now that the question is fully shown, the same key closes it, and the ordinary dialog
    // beneath must stay.
    app.PressBack();
    Settle();
    EXPECT_TRUE(quit.IsHidden());
    EXPECT_TRUE(first.IsShown()) << "the back key never closes an ordinary dialog";
}

TEST_F(DialogConfirmTest, ANoticeHoldsTheBackKeyUntilItIsAnswered) {
    int confirmed = 0;
    auto& notice = Notice("The connection to the server was lost.", [&] { ++confirmed; });
    Settle();
    EXPECT_EQ(app.LabelText("MessageConfirmDialog/Frame/Panel/Message"), "The connection to the server was lost.");
    EXPECT_FALSE(app.IsShown("MessageConfirmDialog/Frame/Buttons/Cancel"));
    app.SaveShot("message_confirm");

    app.PressBack();
    Settle();
    EXPECT_TRUE(notice.IsShown());
    // The notice must use the key up: if the press went on to the quit handler, the question would
    // open behind it.
    EXPECT_TRUE(dialogs->GetDialog<QuitConfirmDialog>()->IsHidden());
    // Neither the shade nor the frame dismisses it.
    app.TapAt({20.0f, 20.0f});
    Settle();
    EXPECT_TRUE(notice.IsShown());

    ASSERT_TRUE(app.TapText("OK"));
    app.TapAt(app.ScreenCentre(app.FindByText("OK")));  // a second tap while it goes away
    Settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(notice.IsHidden());

    // With the notice gone, the key must reach the quit handler again.
    app.PressBack();
    Settle();
    EXPECT_TRUE(dialogs->GetDialog<QuitConfirmDialog>()->IsShown());
}

TEST_F(DialogConfirmTest, AConfirmationActsOnceAndBeforeItHides) {
    auto& quit = *dialogs->GetDialog<QuitConfirmDialog>();
    std::vector<std::string> heard;
    // The listener notes the dialog's state at the moment it is called, so one comparison of
    // `heard` checks both the order and the number of calls.
    quit.SetCancelListener([&] { heard.push_back(quit.IsShown() ? "cancel while shown" : "cancel late"); });
    quit.Show();
    Settle();
    Engine::GameObject& cancel = app.Find("QuitConfirmDialog/Frame/Buttons/Cancel");
    ASSERT_TRUE(app.TapObject(cancel));
    app.RunFrames(2);
    EXPECT_TRUE(quit.IsHiding());
    // Clicks the button component directly while the dialog is hiding, without going through a
    // tap; the listener must still not run again.
    cancel.GetComponent<Engine::Button>()->Click();
    Settle();
    EXPECT_EQ(heard, std::vector<std::string>{"cancel while shown"});
}

TEST_F(DialogConfirmTest, ANoticeAskedForWhileTheLastGoesAwayFollowsIt) {
    auto& notice = Notice("First notice");
    Settle();
    notice.Hide();
    app.RunFrames(2);
    ASSERT_TRUE(notice.IsHiding());
    // Asked for in the middle of the fade-out, so the dialog has to come back with the new message
    // and the cancel button that the first notice lacked.
    Notice("Second notice", {}, true);
    Settle();
    EXPECT_TRUE(notice.IsShown());
    EXPECT_EQ(app.LabelText("MessageConfirmDialog/Frame/Panel/Message"), "Second notice");
    EXPECT_TRUE(app.IsShown("MessageConfirmDialog/Frame/Buttons/Cancel"));
    EXPECT_TRUE(keys.HasBackHandler(&notice));

    // No frame runs between this and the check, so the back handler has to be released within the
    // call itself.
    notice.HideImmediately();
    EXPECT_FALSE(keys.HasBackHandler(&notice)) << "a notice that is gone must not hold the back key";
}

TEST_F(DialogConfirmTest, AQuestionShowsTheWordsItsCallerGave) {
    dialogs->BindProjectDialog("ConfirmDialog", "app/confirm_dialog");
    auto& question = *dialogs->GetDialog<ConfirmDialog>();
    int answered = 0;
    question.SetOKListener([&] { ++answered; });
    // Reads the label anew on each call, so that later checks see the text after a language
    // change.
    const auto message = [&] { return app.LabelText("ConfirmDialog/Frame/Panel/Message"); };

    question.SetMessageByKey("banish_warning", {"Aldric"});
    dialogs->ShowDialog(&question);
    Settle();
    EXPECT_EQ(message(), localization.Get("banish_warning", {"Aldric"}));
    EXPECT_NE(message().find("Aldric"), std::string::npos);
    app.SaveShot("confirm_question");
    // The question was set by key and arguments, so the label must be translated again while it is
    // open, with the name kept.
    localization.SetLang("vi");
    app.RunFrames(1);
    EXPECT_EQ(message(), localization.Get("banish_warning", {"Aldric"})) << "the question follows the language";
    ASSERT_TRUE(app.Tap("ConfirmDialog/Frame/Buttons/OK"));
    Settle();
    EXPECT_EQ(answered, 1);

    // The next caller's words replace the last one's, key and all.
    question.SetMessageText("Tear down the old tower?");
    dialogs->ShowDialog(&question);
    Settle();
    EXPECT_EQ(message(), "Tear down the old tower?");
    // A key left over from the first question would show up here, as the language change would put
    // its translation over the plain text.
    localization.SetLang("en_us");
    app.RunFrames(1);
    EXPECT_EQ(message(), "Tear down the old tower?");
}

}  // namespace
}  // namespace Vorn::Testing
