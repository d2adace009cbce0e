#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/shared_widgets.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {
namespace {

class SharedWidgetsTest : public AppTest {
protected:
    SharedWidgetsTest() {
        RegisterAppComponents(app.Templates().Components());
        tabs = app.Show(DataPath("app/data/widgets/tabs").string()).GetComponent<TabPanel>();
        app.RunFrames(1);
    }
    TabPanel* tabs = nullptr;
};

TEST_F(SharedWidgetsTest, TabsOpenTheFirstAndSwitchOnATapOfAClosedOne) {
    std::vector<std::string> selected;
    tabs->clickDelegate = [&](const TabItem& tab) { selected.push_back(tab.tabKey); };
    EXPECT_TRUE(app.IsShown("Tabs/RoomList"));
    EXPECT_FALSE(app.IsShown("Tabs/UnitList"));
    EXPECT_TRUE(app.IsShown("Tabs/Rooms/On"));
    EXPECT_FALSE(app.IsShown("Tabs/Rooms/Off"));

    app.Tap("Tabs/Units/Off");
    app.RunFrames(2);
    EXPECT_TRUE(app.IsShown("Tabs/UnitList"));
    EXPECT_FALSE(app.IsShown("Tabs/RoomList"));
    EXPECT_TRUE(app.IsShown("Tabs/Rooms/Off"));
    app.Tap("Tabs/Units/On");  // the open tab takes the tap and does nothing
    app.RunFrames(2);
    EXPECT_EQ(selected, std::vector<std::string>{"units"});
}

TEST_F(SharedWidgetsTest, AListenerAddedByCodeHearsPressesAndTaps) {
    Engine::GameObject& look = app.Canvas().CreateChild("Flag");
    look.AddComponent<Engine::RectTransform>().SetSizeDelta({80, 80});
    look.AddComponent<Engine::UiImage>().SetSprite("badge");
    auto& listener = EventTriggerListener::Get(look);
    EXPECT_EQ(&EventTriggerListener::Get(look), &listener);
    std::vector<std::string> heard;
    listener.onDown = [&](Engine::GameObject& object) { heard.push_back("down " + object.Name()); };
    listener.onUp = [&](Engine::GameObject&) { heard.push_back("up"); };
    listener.onClick = [&](Engine::GameObject&) { heard.push_back("click"); };
    look.SetAsLastSibling();
    app.Tap("Flag");
    app.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"down Flag", "up", "click"}));
}

TEST_F(SharedWidgetsTest, EqualAnimationsStartWithinASecondOfEachOther) {
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        auto& torch = app.Canvas().CreateChild("Torch");
        animators.push_back(&torch.AddComponent<Engine::Animator>());
        torch.AddComponent<PlayInterval>();
    }
    app.RunFrames(1);
    for (auto* animator : animators) EXPECT_EQ(animator->speed, 0.0f);
    app.RunFor(std::chrono::milliseconds(1100));
    for (auto* animator : animators) EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(SharedWidgetsTest, AGreyButtonThatCannotBeUsedIsDisabledUntilItTurnsBack) {
    auto& upgrade = *app.Find("Tabs/Upgrade").GetComponent<ButtonSwitch>();
    upgrade.SwitchSate(ButtonSwitch::ButtonState::Gray);
    EXPECT_FALSE(upgrade.Enabled());
    EXPECT_TRUE(app.IsShown("Tabs/Upgrade/Grey"));
    EXPECT_FALSE(app.IsShown("Tabs/Upgrade/Green"));
    upgrade.SwitchSate(ButtonSwitch::ButtonState::Default);
    EXPECT_TRUE(upgrade.Enabled());
    EXPECT_TRUE(app.IsShown("Tabs/Upgrade/Green"));
}

TEST_F(SharedWidgetsTest, ArrowsHintAtTheTextBeyondTheView) {
    auto& content = *app.Find("Tabs/Story/Content").GetComponent<Engine::RectTransform>();
    struct Case {
        float height;
        float offset;
        bool up;
        bool down;
    } cases[] = {
        {50, 0, false, false},  // shorter than the view: left as the first frame set them
        {300, 0, false, true},
        {300, 100, true, true},
        {300, 200, true, false},
    };
    for (const auto& c : cases) {
        content.SetSizeDelta({300, c.height});
        content.SetAnchoredPosition({0, c.offset});
        app.RunFrames(2);
        EXPECT_EQ(app.IsShown("Tabs/Story/Up"), c.up) << c.height << " " << c.offset;
        EXPECT_EQ(app.IsShown("Tabs/Story/Down"), c.down) << c.height << " " << c.offset;
    }
}

}  // namespace
}  // namespace Vorn::Testing
