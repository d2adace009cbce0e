/*
 * Drives the language chooser through the app: it is built from its template, its labels are read
 * by path, and taps on it either switch the language or just close it. The fixture shows the
 * chooser once and keeps a pointer to its object, through which the tests see whether it is still
 * open. Frames are run after each tap before the result is read.
 */
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/change_language.h"
#include "engine/scene/game_object.h"
#include "localized_app_test.h"

namespace Vorn::Testing {
namespace {

class ChangeLanguageTest : public LocalizedAppTest {
protected:
    ChangeLanguageTest() {
        project.BindInstance(app.Templates());
        project.Start();
        RegisterAppComponents(app.Templates().Components());
        // The scope stays open while Show builds the chooser, so its components can take their
        // services from the project.
        Engine::InjectionScope scope(project);
        chooser = &app.Show("app/change_language");
        app.RunFrames(2);
    }

    Engine::GameObject* chooser = nullptr;
};

TEST_F(ChangeLanguageTest, OffersEachLanguageByItsOwnNameAndSwitchesOnATap) {
    EXPECT_EQ(app.LabelText("ChangeLanguage/Frame/Panel/Current"), "English");
    EXPECT_EQ(app.LabelText("Languages/en_us"), "English");
    EXPECT_EQ(app.LabelText("Languages/zh_cn"), "简体中文");
    EXPECT_EQ(app.LabelText("Languages/vi"), "Tiếng Việt");
    app.SaveShot("change_language");

    app.TapText("Tiếng Việt");
    app.RunFrames(2);
    EXPECT_EQ(localization.Lang(), "vi");
    EXPECT_FALSE(chooser->ActiveSelf());
    EXPECT_EQ(app.LabelText("ChangeLanguage/Frame/Panel/Current"), "Tiếng Việt");
    EXPECT_EQ(app.LabelText("ChangeLanguage/Frame/Ribbon/Title"), localization.Get("language").value());
}

TEST_F(ChangeLanguageTest, ATapBesideTheBoardOrOnItsCloseButtonClosesItAndChangesNothing) {
    for (const bool besides : {true, false}) {
        // The round before has closed the chooser, so it is opened again here; in the first round
        // it is already active.
        chooser->SetActive(true);
        app.RunFrames(2);
        if (besides) {
            app.TapAt({30.0f, 30.0f});
        } else {
            ASSERT_TRUE(app.Tap("ChangeLanguage/Frame/CloseButton"));
        }
        app.RunFrames(2);
        EXPECT_FALSE(chooser->ActiveSelf()) << (besides ? "beside the board" : "the close button");
        EXPECT_EQ(localization.Lang(), "en_us");
    }
}

}  // namespace
}  // namespace Vorn::Testing
