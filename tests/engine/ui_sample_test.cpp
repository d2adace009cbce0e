#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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
    // The folders above the engine hold components of their own, which their tests register and check.
    EXPECT_EQ(app.Templates().CheckAll(scratch, "widgets"), std::vector<std::string>{});
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

// The rest of the widgets on one screen: tabs, a field, a scrolling list, the other buttons and a toast.
TEST_F(WidgetSample, TheOtherWidgetsShowOnOneScreen) {
    GameObject& backdrop = app.Canvas().CreateChild("Backdrop");
    backdrop.AddComponent<Engine::RectTransform>().Stretch();
    backdrop.AddComponent<Engine::UiImage>().SetSprite("bg_home_sky");
    GameObject& dialog = app.Show("widgets/dialog_frame");
    RectOf(*dialog.Find("Frame")).SetSizeDelta({900, 600});
    SetLabel(app.Find("Title"), "Clan");
    GameObject& panel = app.Find("Panel");

    GameObject& tabs = panel.CreateChild("Tabs");
    auto& tabsRect = tabs.AddComponent<Engine::RectTransform>();
    tabsRect.SetAnchors({0, 1}, {1, 1});
    tabsRect.SetPivot({0.5f, 0});
    tabsRect.SetSizeDelta({-40, 56});
    tabsRect.SetAnchoredPosition({0, -4});
    tabs.AddComponent<Engine::HorizontalLayout>().SetSpacing(6);
    auto& group = tabs.AddComponent<Engine::ToggleGroup>();
    for (const char* name : {"Members", "Chat", "Loot"}) {
        GameObject& tab = app.Show("widgets/tab", &tabs);
        tab.AddComponent<Engine::LayoutElement>().SetPreferred({180, 56});
        SetLabel(tab, name);
        tab.GetComponent<Engine::Toggle>()->SetGroup(&group);
    }
    tabs.Child(0).GetComponent<Engine::Toggle>()->SetIsOn(true);

    GameObject& field = app.Show("widgets/input_field", &panel);
    RectOf(field).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(field).SetAnchoredPosition({-170, -50});
    RectOf(field).SetSizeDelta({440, 56});
    SetLabel(*field.Find("Placeholder"), "Say something to your clan");

    GameObject& send = app.Show("widgets/button_gold", &panel);
    RectOf(send).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(send).SetSizeDelta({180, 64});
    RectOf(send).SetAnchoredPosition({170, -50});
    SetLabel(send, "Send");
    GameObject& cooldown = panel.CreateChild("Cooldown");
    auto& cooldownRect = cooldown.AddComponent<Engine::RectTransform>();
    cooldownRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    cooldownRect.SetSizeDelta({64, 64});
    cooldownRect.SetAnchoredPosition({330, -50});
    auto& sweep = cooldown.AddComponent<Engine::UiImage>();
    sweep.SetSprite("icon_gold");
    sweep.SetKind(Engine::ImageKind::Filled);
    sweep.SetFillMethod(Engine::FillMethod::Radial);
    sweep.SetFillAmount(0.7f);

    GameObject& list = app.Show("widgets/scroll_view", &panel);
    RectOf(list).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectOf(list).SetSizeDelta({780, 250});
    RectOf(list).SetAnchoredPosition({0, -10});
    for (int i = 0; i < 8; ++i) {
        GameObject& row = app.Show("widgets/list_row", list.Find("Viewport/Content"));
        row.Find("Icon")->GetComponent<Engine::UiImage>()->SetSprite(i % 2 ? "icon_shield" : "icon_star");
        SetLabel(*row.Find("Name"),
                 "Member " + std::to_string(i + 1) + " <color=#8a6a4a>· level " + std::to_string(9 - i) + "</color>");
        SetLabel(*row.Find("Value"), std::to_string(1200 - i * 90));
    }

    const std::pair<const char*, const char*> buttons[] = {{"button_cream", "Visit"}, {"button_red", "Leave"}};
    float x = -150;
    for (const auto& [widget, text] : buttons) {
        GameObject& button = app.Show(std::string("widgets/") + widget, &panel);
        RectOf(button).SetAnchors({0.5f, 0}, {0.5f, 0});
        RectOf(button).SetAnchoredPosition({x, 56});
        SetLabel(button, text);
        x += 300;
    }

    GameObject& toast = app.Show("widgets/toast");
    RectOf(toast).SetAnchoredPosition({0, -300});
    SetLabel(toast, "Not enough gold");

    app.RunFrames(2);
    app.Tap("InputField");
    app.Type("Hello <b>all</b>");
    EXPECT_EQ(app.LabelText("Text"), "Hello <b>all</b>");
    EXPECT_TRUE(app.TapText("Chat"));
    EXPECT_EQ(group.Active(), tabs.Child(1).GetComponent<Engine::Toggle>());
    EXPECT_FALSE(app.SaveShot("widgets_controls").empty());
}

}  // namespace
}  // namespace Vorn::Testing
