#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using Engine::GameObject;

void SetLabel(GameObject& object, std::string text) {
    object.GetComponentInChildren<Engine::Label>(true)->SetText(std::move(text));
}

Engine::RectTransform& RectOf(GameObject& object) { return *object.GetComponent<Engine::RectTransform>(); }

class WidgetSample : public AppTest {};

// A room's upgrade dialog built from the widget templates alone, as a screen of the game would be.
TEST_F(WidgetSample, ADialogOfTheWidgetTemplatesLooksLikeAFinishedScreen) {
    GameObject& backdrop = app.Canvas().CreateChild("Backdrop");
    backdrop.AddComponent<Engine::RectTransform>().Stretch();
    backdrop.AddComponent<Engine::UiImage>().SetSprite("bg_home_sky");
    GameObject& dialog = app.Show("widgets/dialog_frame");
    RectOf(*dialog.Find("Frame")).SetSizeDelta({780, 580});
    SetLabel(app.Find("Title"), "Kitchen · Level 2");
    GameObject& panel = app.Find("Panel");

    GameObject& intro = panel.CreateChild("Intro");
    auto& introRect = intro.AddComponent<Engine::RectTransform>();
    introRect.SetAnchors({0, 1}, {1, 1});
    introRect.SetPivot({0.5f, 1});
    introRect.SetSizeDelta({-60, 64});
    introRect.SetAnchoredPosition({0, -22});
    auto& introText = intro.AddComponent<Engine::Label>();
    introText.SetFontSize(22);
    introText.SetColour({0.35f, 0.2f, 0.1f, 1});
    introText.SetText("Cooks turn the harvest into food for your squad. <color=#3f8f22>+140</color> an hour.");

    GameObject& rows = panel.CreateChild("Rows");
    auto& rowsRect = rows.AddComponent<Engine::RectTransform>();
    rowsRect.SetAnchors({0, 1}, {1, 1});
    rowsRect.SetPivot({0.5f, 1});
    rowsRect.SetSizeDelta({-60, 0});
    rowsRect.SetAnchoredPosition({0, -94});
    auto& column = rows.AddComponent<Engine::VerticalLayout>();
    column.SetSpacing(10);
    rows.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::FitMode::Unconstrained, Engine::FitMode::Preferred);
    const std::tuple<const char*, const char*, const char*> stats[] = {
        {"icon_food", "Production per hour", "420 <color=#3f8f22>+140</color>"},
        {"icon_food", "Room capacity", "900 <color=#3f8f22>+300</color>"},
        {"icon_gold", "Cost", "4,800"},
    };
    for (const auto& [icon, name, value] : stats) {
        GameObject& row = app.Show("widgets/list_row", &rows);
        row.Find("Icon")->GetComponent<Engine::UiImage>()->SetSprite(icon);
        SetLabel(*row.Find("Name"), name);
        SetLabel(*row.Find("Value"), value);
    }

    GameObject& bar = app.Show("widgets/progress_bar", &panel);
    RectOf(bar).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(bar).SetSizeDelta({560, 28});
    RectOf(bar).SetAnchoredPosition({0, 146});
    bar.GetComponent<Engine::ProgressBar>()->SetValue(0.62f);
    SetLabel(bar, "12m 30s");

    GameObject& finish = app.Show("widgets/button_blue", &panel);
    finish.SetName("FinishButton");
    RectOf(finish).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(finish).SetAnchoredPosition({-150, 58});
    SetLabel(finish, "Finish now");
    GameObject& upgrade = app.Show("widgets/button_green", &panel);
    upgrade.SetName("UpgradeButton");
    RectOf(upgrade).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(upgrade).SetAnchoredPosition({150, 58});
    SetLabel(upgrade, "Upgrade");

    GameObject& badge = app.Show("widgets/badge", &finish);
    RectOf(badge).SetAnchors({1, 1}, {1, 1});
    RectOf(badge).SetAnchoredPosition({-8, -6});
    SetLabel(badge, "2");

    int upgrades = 0;
    upgrade.GetComponent<Engine::Button>()->OnClick().Add([&] { ++upgrades; });
    app.RunFrames(2);
    EXPECT_TRUE(app.TapText("Upgrade"));
    EXPECT_EQ(upgrades, 1);
    // The rows stack from the top of their column, one under the other.
    const auto firstRow = app.ScreenCentre(rows.Child(0));
    const auto secondRow = app.ScreenCentre(rows.Child(1));
    EXPECT_FLOAT_EQ(firstRow.x, secondRow.x);
    EXPECT_NEAR(firstRow.y - secondRow.y, 56 + 10, 0.01);
    app.Renderer().ResetStats();
    EXPECT_FALSE(app.SaveShot("widgets_sample").empty());
    // Pictures and glyphs share an atlas page: the whole screen is a few calls, not one a widget.
    EXPECT_LE(app.Renderer().Stats().drawCalls, 3);
    (void)dialog;
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(WidgetSample, EveryWidgetTemplateBuildsWithTheThemeAndTheArt) {
    Engine::Scene scratch(app.World(), "scratch");
    EXPECT_EQ(app.Templates().CheckAll(scratch), std::vector<std::string>{});
}

}  // namespace
}  // namespace Vorn::Testing
