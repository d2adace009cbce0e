/*
 * Drives the shared widgets through a running app: the fixture shows the tabs template, a test
 * taps or changes a component, lets frames pass, and reads back what is shown, heard or measured.
 * Input and updates take effect as frames run, so a check without a RunFrames or RunFor before it
 * asserts an immediate effect. ScreenShapeTest builds its own AppDriver for each surface, because
 * the surface size is given to the constructor.
 */
#include <algorithm>
#include <map>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/shared_widgets.h"
#include "engine/animation/animator.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "fixed_camera.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {
namespace {

class SharedWidgetsTest : public AppTest {
protected:
    SharedWidgetsTest() {
        // Registration comes before Show, so that the app's component types are known when the
        // template is built and GetComponent can find its TabPanel.
        RegisterAppComponents(app.Templates().Components());
        tabs = app.Show(DataPath("app/data/widgets/tabs").string()).GetComponent<TabPanel>();
        // The panel gets one frame to open its first tab; the tests read that state without
        // running another.
        app.RunFrames(1);
    }
    TabPanel* tabs = nullptr;
};

TEST_F(SharedWidgetsTest, TabsOpenTheFirstAndSwitchOnATapOfAClosedOne) {
    std::vector<std::string> selected;
    // Installed after the fixture's frame, so the list holds what the taps cause and never the
    // opening of the first tab.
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
    // Compares addresses: a second Get must find the listener already on the object, or callbacks
    // set through one reference would be missed by the other.
    EXPECT_EQ(&EventTriggerListener::Get(look), &listener);
    std::vector<std::string> heard;
    listener.onDown = [&](Engine::GameObject& object) { heard.push_back("down " + object.Name()); };
    listener.onUp = [&](Engine::GameObject&) { heard.push_back("up"); };
    listener.onClick = [&](Engine::GameObject&) { heard.push_back("click"); };
    // Later siblings lie on top, so the tap reaches the flag and not a sibling that overlaps it.
    look.SetAsLastSibling();
    app.Tap("Flag");
    app.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"down Flag", "up", "click"}));
}

TEST_F(SharedWidgetsTest, EqualAnimationsStartWithinASecondOfEachOther) {
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        auto& torch = app.Canvas().CreateChild("Torch");
        // The pointer is kept while more children are created, which relies on components staying
        // at their address.
        animators.push_back(&torch.AddComponent<Engine::Animator>());
        torch.AddComponent<PlayInterval>();
    }
    app.RunFrames(1);
    for (auto* animator : animators) EXPECT_EQ(animator->speed, 0.0f);
    // Runs 100 ms past the one second a torch may be held back. The separate delays are not
    // compared, just that all have ended by then.
    app.RunFor(std::chrono::milliseconds(1100));
    for (auto* animator : animators) EXPECT_EQ(animator->speed, 1.0f);
}

TEST_F(SharedWidgetsTest, AGreyButtonThatCannotBeUsedIsDisabledUntilItTurnsBack) {
    auto& upgrade = *app.Find("Tabs/Upgrade").GetComponent<ButtonSwitch>();
    upgrade.SwitchSate(ButtonSwitch::ButtonState::Gray);
    // No frame has run since the switch, so disabling and swapping the graphics must happen inside
    // SwitchSate. The way back is called on the disabled component and must work there too.
    EXPECT_FALSE(upgrade.Enabled());
    EXPECT_TRUE(app.IsShown("Tabs/Upgrade/Grey"));
    EXPECT_FALSE(app.IsShown("Tabs/Upgrade/Green"));
    upgrade.SwitchSate(ButtonSwitch::ButtonState::Default);
    EXPECT_TRUE(upgrade.Enabled());
    EXPECT_TRUE(app.IsShown("Tabs/Upgrade/Green"));
}

TEST_F(SharedWidgetsTest, ArrowsHintAtTheTextBeyondTheView) {
    auto& content = *app.Find("Tabs/Story/Content").GetComponent<Engine::RectTransform>();
    // With 300 of text, Up appears once the offset leaves 0, and Down goes out somewhere between
    // offset 100 and 200, when the end of the text comes into view.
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
    // The cases share one content object. The short text relies on the arrows' initial state, so
    // it has to stay first.
    for (const auto& c : cases) {
        content.SetSizeDelta({300, c.height});
        content.SetAnchoredPosition({0, c.offset});
        app.RunFrames(2);
        EXPECT_EQ(app.IsShown("Tabs/Story/Up"), c.up) << c.height << " " << c.offset;
        EXPECT_EQ(app.IsShown("Tabs/Story/Down"), c.down) << c.height << " " << c.offset;
    }
}

TEST_F(SharedWidgetsTest, AFingerEntersWhatItPressesLeavesAfterTheTapAndSelectsItUntilItPressesElsewhere) {
    Engine::GameObject& flag = app.Canvas().CreateChild("Flag");
    flag.AddComponent<Engine::RectTransform>().SetSizeDelta({80, 80});
    flag.AddComponent<Engine::UiImage>().SetSprite("badge");
    flag.SetAsLastSibling();
    auto& listener = EventTriggerListener::Get(flag);
    std::vector<std::string> heard;
    int selectedFrames = 0;
    // The first entry spells out std::pair so that the element type can be deduced from it; the
    // braced entries then convert to it. The name is captured by value because the binding ends
    // with its round of the loop.
    for (auto [callback, name] : {std::pair{&listener.onEnter, "enter"},
                                  {&listener.onDown, "down"},
                                  {&listener.onSelect, "select"},
                                  {&listener.onUp, "up"},
                                  {&listener.onClick, "click"},
                                  {&listener.onExit, "exit"}}) {
        *callback = [&heard, name](Engine::GameObject&) { heard.push_back(name); };
    }
    // Counted instead of recorded, since a call in each frame would swamp the ordered list.
    listener.onUpdateSelect = [&](Engine::GameObject&) { ++selectedFrames; };

    app.Tap("Flag");
    app.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "select", "up", "click", "exit"}));
    EXPECT_TRUE(listener.IsSelected());
    // The check uses a difference, as the number of selected frames up to here depends on how the
    // tap was spread over them.
    const int before = selectedFrames;
    app.RunFrames(3);
    EXPECT_EQ(selectedFrames, before + 3) << "the selected object hears every frame";

    app.Tap("Flag");
    app.RunFrames(2);
    // Counts over both taps: the second adds its other events to the list but no further select.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "select"), 1) << "pressing the selected object again";
    app.TapAt({5, 5});
    app.RunFrames(2);
    EXPECT_FALSE(listener.IsSelected());
    const int after = selectedFrames;
    app.RunFrames(3);
    EXPECT_EQ(selectedFrames, after);
}

TEST(ScreenShapeTest, OnlyAScreenAtLeastTwiceAsWideAsHighGetsTheNotchPadding) {
    struct Case {
        glm::ivec2 surface;
        float width;
    };
    // The limit is inclusive: 1439 / 720 is just under 2 and keeps the width of 60, 1440 / 720 is
    // exactly 2 and gets 150.
    for (const Case& screen :
         {Case{{1280, 720}, 60.0f}, Case{{1439, 720}, 60.0f}, Case{{1440, 720}, 150.0f}, Case{{2340, 1080}, 150.0f}}) {
        AppDriver app(screen.surface);
        Engine::GameObject& padding = app.Canvas().CreateChild("LeftPadding");
        auto& rect = padding.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({60, 300});
        padding.AddComponent<PaddingForNotchScreen>();
        app.RunFrames(1);
        EXPECT_FLOAT_EQ(rect.Size().x, screen.width) << screen.surface.x << "x" << screen.surface.y;
        EXPECT_FLOAT_EQ(rect.Size().y, 300.0f);
        // The driver is local to the loop, so its log is checked here before it goes out of scope.
        app.CheckLog();
    }
}

TEST_F(SharedWidgetsTest, ABillboardTurnsAsTheCameraTurns) {
    auto& eye = app.World().ActiveScene().CreateObject("Camera").AddComponent<FixedCamera>();
    Engine::GameObject& sign = app.World().ActiveScene().CreateObject("Sign");
    sign.AddComponent<BillBoard>();
    // The directions are level, tilted down and turned sideways. They are not unit vectors, hence
    // the normalize in the checks.
    for (const glm::vec3 forward : {glm::vec3(0, 0, 1), glm::vec3(0, -0.5f, 1), glm::vec3(1, 0, 1)}) {
        eye.camera.forward = forward;
        app.RunFrames(1);
        const glm::vec3 facing = sign.Transform().Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 upward = sign.Transform().Rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(facing, glm::normalize(forward)), 0.0f, 1e-5f);
        // A right angle to the view alone would also allow a sign on its side or its head. For (0,
        // -0.5, 1) the upright answer has an upward.y of about 0.89.
        EXPECT_NEAR(glm::dot(upward, glm::normalize(forward)), 0.0f, 1e-5f);
        EXPECT_GT(upward.y, 0.0f) << "kept upright";
    }
}

// Stands in for a drawable: a component, so that it can sit on the object, and a scroll target
// that keeps the last offset written to a slot. A slot missing from the map was never written.
class OffsetRecorder final : public Engine::Component, public Engine::TextureScrollTarget {
public:
    void SetTextureOffset(int slot, glm::vec2 offset) override { offsets[slot] = offset; }
    std::map<int, glm::vec2> offsets;
};

TEST_F(SharedWidgetsTest, AScrollerSlidesOneMaterialSlotAndStartsAgainWhenEnabledAgain) {
    Engine::GameObject& water = app.World().ActiveScene().CreateObject("Water");
    auto& drawable = water.AddComponent<OffsetRecorder>();
    auto& scroller = water.AddComponent<Red_UVScroller_refr>();
    scroller.targetMaterialSlot = 1;
    scroller.speedX = 0.25f;
    app.RunFrames(1);
    ASSERT_EQ(drawable.offsets.count(1), 1u);
    drawable.offsets.erase(0);  // it was enabled on slot 0, before the slot was set

    // Two seconds at 0.25 give 0.5 along x, and at the default 0.5 give 1.0 along y. Both
    // tolerances allow 0.08 s of extra frame time.
    app.RunFor(std::chrono::seconds(2));
    EXPECT_NEAR(drawable.offsets[1].x, 0.5f, 0.02f);
    EXPECT_NEAR(drawable.offsets[1].y, 1.0f, 0.04f) << "half a repeat a second unless told otherwise";

    // No frame runs between these calls and the check, so the reset to zero must be written while
    // enabling, not at the next update.
    scroller.SetEnabled(false);
    scroller.SetEnabled(true);
    EXPECT_EQ(drawable.offsets[1], glm::vec2(0.0f));
    app.RunFrames(1);
    // Exactly one frame's step from zero shows that the time before the restart was dropped.
    EXPECT_NEAR(drawable.offsets[1].y, 0.5f * app.World().Time().delta, 1e-6f);
    EXPECT_EQ(drawable.offsets.count(0), 0u) << "the other slots stay where they are";
}

}  // namespace
}  // namespace Vorn::Testing
