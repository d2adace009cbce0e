/*
 * Checks a localized label on a real canvas: the component writes a key's text, a raw text or a
 * player's text into the Engine::Label on the same object, and fades that label's colour through a
 * tweener. The fixture builds the object by hand, and most checks write through one component and
 * read through the other.
 */
#include "app/localized_label.h"

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "engine/animation/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "localized_app_test.h"

namespace Vorn::Testing {
namespace {

class LocalizedLabelTest : public LocalizedAppTest {
protected:
    LocalizedLabelTest() {
        project.Start();
        Engine::InjectionScope scope(project);
        auto& object = app.Canvas().CreateChild("Title");
        object.AddComponent<Engine::RectTransform>();
        label = &object.AddComponent<Engine::Label>();
        localized = &object.AddComponent<LocalizedLabel>();
    }

    Engine::Label* label = nullptr;
    LocalizedLabel* localized = nullptr;
};

TEST_F(LocalizedLabelTest, FollowsTheLanguageAndClearsOnAnEmptyText) {
    localized->SetTextByKey("quit");
    app.RunFrames(1);
    EXPECT_EQ(label->Text(), "Quit");
    localization.SetLang("vi");
    // No frame is run between the switch and this check, so the label must be rewritten within
    // SetLang itself.
    EXPECT_EQ(label->Text(), localization.Get("quit").value());
    EXPECT_NE(label->Text(), "Quit");

    localized->SetText("Aldermoor");
    localization.SetLang("en_us");
    EXPECT_EQ(label->Text(), "Aldermoor") << "a raw text stays through a language change";
    localized->SetText("");
    EXPECT_EQ(label->Text(), "");
}

// A name a player typed is shown as typed, through a language change too; a key or a raw text after it reads tags
// again.
TEST_F(LocalizedLabelTest, APlayersTextIsNeverReadAsTags) {
    const std::string typed = "<color=#ff0000>Wren";
    localized->SetPlainText(typed);
    app.RunFrames(1);
    EXPECT_EQ(label->VisibleText(), typed);
    localization.SetLang("vi");
    EXPECT_EQ(label->VisibleText(), typed);
    localization.SetLang("en_us");

    localized->SetText(typed);
    // SetText reads the colour tag, which leaves only the four letters after it visible.
    EXPECT_EQ(label->VisibleText(), "Wren");
    localized->SetPlainText(typed);
    localized->SetTextByKey("quit");
    // SetTextByKey has to undo the plain mode, or tags in a translation would show as characters.
    EXPECT_FALSE(label->IsPlain());
    EXPECT_EQ(label->VisibleText(), "Quit");
}

TEST_F(LocalizedLabelTest, TheColourFadesFromWhatTheLabelShowsAndTheFadeEndsWithTheLabel) {
    const glm::vec4 white(1.0f), red(1.0f, 0.2f, 0.2f, 1.0f);
    label->SetColour(white);
    Engine::Tweener tweener;
    localized->TweenColor(tweener, red, 1.0f).SetEase(Engine::Ease::Linear);
    tweener.Update(0.5f, 0.5f);
    // Half of the one second at linear ease takes green halfway from 1.0 to 0.2: 1.0 - 0.5 * 0.8 =
    // 0.6. Red is 1.0 at both ends.
    EXPECT_FLOAT_EQ(label->Colour().g, 0.6f);
    EXPECT_EQ(label->Colour().r, 1.0f);
    tweener.Update(0.5f, 0.5f);
    EXPECT_EQ(label->Colour(), red);
    tweener.Update(0.5f, 0.5f);
    EXPECT_EQ(tweener.Count(), 0u);

    localized->TweenColor(tweener, white, 1.0f);
    // The fade is still running when its object goes. The fixture's two pointers dangle from here
    // on, so only the tweener may be read.
    localized->Object().DestroyNow();
    tweener.Update(0.1f, 0.1f);
    EXPECT_EQ(tweener.Count(), 0u) << "nothing is written to a label that is gone";
}

TEST_F(LocalizedLabelTest, ATemplateNamesItsKey) {
    // Show builds from a template, so this test needs the component types registered and a scope
    // of its own; the fixture's scope ended with its constructor.
    RegisterAppComponents(app.Templates().Components());
    Engine::InjectionScope scope(project);
    app.Show("Common/QuitConfirmDialog");
    app.RunFrames(1);
    EXPECT_EQ(app.LabelText("QuitConfirmDialog/Frame/Ribbon/Title"), localization.Get("quit").value());
}

}  // namespace
}  // namespace Vorn::Testing
