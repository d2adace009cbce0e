/*
 * Drives form, message, panel, slow-connection and loading dialogs through showing, tapping and
 * hiding, and checks when each one closes and what it reports. The fixture's constructor binds the
 * names to templates first, because a dialog is made from its binding when it is first asked for.
 * The tests then tap objects by path, let frames pass, and read the outcome from the dialog's
 * state, its callbacks or the scene objects.
 */
#include <gtest/gtest.h>

#include "app/standard_dialogs.h"
#include "dialog_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"

namespace Vorn::Testing {
namespace {

class DialogStandardTest : public DialogTest {
protected:
    DialogStandardTest() {
        BindTestDialog("FormDialog", "form_dialog");
        BindTestDialog("PanelDialog", "panel_dialog");
        BindTestDialog("NewsDialog", "message_dialog");
        dialogs->BindProjectDialog("LoadingDialog", "HomeScene/LoadingDialog");
    }
};

TEST_F(DialogStandardTest, AFormClosesOnlyWhenItsAnswerIsAccepted) {
    auto& form = dynamic_cast<InputDialog&>(ShowUp("FormDialog"));
    std::vector<std::map<std::string, std::string>> submitted;
    // Captured by reference, so changing it later alters what the callback already set will
    // answer.
    bool accept = false;
    form.SetSubmitCallback([&](const auto& fields) {
        submitted.push_back(fields);
        return accept;
    });
    app.Tap("FormDialog/Frame/Name");
    app.Type("Aldermoor");
    app.RunFrames(2);
    app.Tap("FormDialog/Frame/Submit");
    app.RunFrames(2);
    ASSERT_EQ(submitted.size(), 1u);
    // Motto is never typed into, yet it is submitted with an empty value: a form hands over its
    // blank fields too.
    EXPECT_EQ(submitted[0], (std::map<std::string, std::string>{{"Motto", ""}, {"Name", "Aldermoor"}}));
    EXPECT_TRUE(form.IsShown());
    EXPECT_EQ(app.Find("FormDialog/Frame/Name").GetComponent<Engine::InputField>()->Text(), "Aldermoor");

    accept = true;
    app.Tap("FormDialog/Frame/Submit");
    app.RunFrames(2);
    EXPECT_TRUE(form.IsHidden());
}

TEST_F(DialogStandardTest, AMessageShowsItsTextAndPictureAndActsOnOk) {
    auto& news = dynamic_cast<MessageDialog&>(ShowUp("NewsDialog"));
    int ok = 0;
    news.SetOKListener([&] { ++ok; });
    news.SetMessageText("The caravan has arrived.", "icon_chest_gold");
    EXPECT_EQ(app.LabelText("NewsDialog/Frame/Text"), "The caravan has arrived.");
    // This reference is kept across the next SetMessageText, so the sprite has to change on the
    // same image component.
    auto& picture = *app.Find("NewsDialog/Frame/Picture").GetComponent<Engine::UiImage>();
    EXPECT_EQ(picture.SpriteName(), "icon_chest_gold");
    news.SetMessageText("A new day.");
    EXPECT_EQ(picture.SpriteName(), "badge") << "without a picture the template's own shows";
    EXPECT_EQ(news.Message(), "A new day.");
    app.Tap("NewsDialog/Frame/OK");
    app.RunFrames(2);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(news.IsHidden());
}

TEST_F(DialogStandardTest, APanelGoesAtOnce) {
    Dialog& panel = ShowUp("PanelDialog");
    app.Tap("PanelDialog/Frame/CloseButton");
    // One frame is all the panel gets; a hide that faded would still be under way here.
    app.RunFrames(1);
    EXPECT_TRUE(panel.IsHidden());
    EXPECT_FALSE(panel.Object().ActiveSelf());
}

TEST_F(DialogStandardTest, TheSlowConnectionSignComesAndGoesAtOnceAndReportsEachShowing) {
    auto& sign = *dialogs->ShowDialog<WeakConnectionDialog>();
    int shown = 0;
    // Set after ShowDialog has already shown the sign, so that first showing is not counted. The
    // two calls on the shown sign make 2, and the one after Hide makes 3.
    sign.SetShowCompleteCallback([&](Dialog&) { ++shown; });
    EXPECT_TRUE(sign.IsShown());
    sign.Show();
    sign.Show();
    EXPECT_EQ(shown, 2);
    sign.Hide();
    EXPECT_TRUE(sign.IsHidden());
    sign.Show();
    EXPECT_EQ(shown, 3) << "a showing from hidden completes once";
    // It survives a scene change, since the heartbeat keeps it.
    dialogs->DeleteAllDialog();
    app.RunFrames(1);
    EXPECT_EQ(dialogs->HasDialogByName("WeakConnectionDialog"), &sign);
}

TEST_F(DialogStandardTest, TheLoadingNoticePulsesOnceHoweverOftenItIsShown) {
    auto& loading = *dialogs->GetDialog<LoadingDialog>();
    loading.Show();
    app.RunFor(std::chrono::milliseconds(500));
    // Taken while one pulse is running, so an equal count at the end means that no hide left a
    // routine behind and no double Show added one.
    const std::size_t routines = app.World().Routines().Count();
    for (int i = 0; i < 3; ++i) {
        loading.Hide();
        app.RunFor(std::chrono::milliseconds(500));
        EXPECT_FALSE(loading.IsPulsing());
        loading.Show();
        loading.Show();
        app.RunFor(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(loading.IsPulsing());
    EXPECT_EQ(app.World().Routines().Count(), routines);
    const float scale = app.Find("LoadingDialog/Frame/Text").Transform().LocalScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LE(scale, 1.5f);
}

}  // namespace
}  // namespace Vorn::Testing
