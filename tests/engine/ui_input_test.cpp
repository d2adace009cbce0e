/*
 * Plays a person's fingers and keyboard against real widgets and checks what the interface does in
 * reply: clicks counted, sprites swapped, content scrolled, text taken, errors logged. Most tests
 * show a widget template, act on it through the driver `app`, let frames run so the input is taken
 * up, then read the components back. Click counters and event lists are locals that handlers
 * capture by reference, so they have to live as long as anything can still fire. Points are screen
 * pixels with y pointing up, and the middle of the default surface is 640, 360.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "support/app_driver.h"
#include "support/ui_objects.h"

namespace Vorn::Testing {
namespace {

using Engine::GameObject;
using namespace std::chrono_literals;

class UiInput : public AppTest {
protected:
    // Shows the green button template under `parent` and has its click handler count into
    // `clicks`. The handler holds a reference, so the counter must outlive the last tap on the
    // button. Tests may pass one counter to several buttons and read a single total.
    GameObject& MakeButton(GameObject& parent, std::string name, glm::vec2 at, int& clicks) {
        GameObject& object = app.Show("widgets/button_green", &parent);
        object.SetName(std::move(name));
        RectOf(object).SetAnchoredPosition(at);
        object.GetComponent<Engine::Button>()->OnClick().Add([&clicks] { ++clicks; });
        return object;
    }
};

TEST_F(UiInput, ATapOnAButtonsLabelBubblesToTheButton) {
    int clicks = 0;
    GameObject& button = MakeButton(app.Canvas(), "Upgrade", {0, 0}, clicks);
    // The label has to be hittable itself here, so that the tap lands on the child and must travel
    // up to the button.
    button.Find("Label")->GetComponent<Engine::Label>()->SetRaycastTarget(true);
    button.Find("Label")->GetComponent<Engine::Label>()->SetText("Upgrade");
    EXPECT_TRUE(app.TapText("Upgrade"));
    EXPECT_EQ(clicks, 1);
    // What the label sits on is the button, and a tap there reaches its handler.
    EXPECT_EQ(app.Ui().TapTargetAt(app.ScreenCentre(*button.Find("Label"))), &button);
}

TEST_F(UiInput, AButtonAPlayerCouldNotTapFailsTheTestAndIsNotClicked) {
    int clicks = 0;
    GameObject& hidden = MakeButton(app.Canvas(), "Hidden", {-400, 0}, clicks);
    hidden.SetActive(false);
    GameObject& locked = MakeButton(app.Canvas(), "Locked", {0, 200}, clicks);
    locked.GetComponent<Engine::Button>()->SetInteractable(false);
    MakeButton(app.Canvas(), "Covered", {0, -200}, clicks);
    // Lies exactly over the button: both are centred 200 below the middle of the canvas. It is
    // added after the button, so it is drawn in front and meets the finger first.
    GameObject& cover = AddBox(app.Canvas(), "Cover", {.position = {0, -200}, .size = {400, 200}});
    cover.AddComponent<Engine::UiImage>();

    // EXPECT_NONFATAL_FAILURE passes when the statement reports exactly one non-fatal failure
    // containing this text, so each case proves both that Tap refuses and that it names the right
    // reason.
    EXPECT_NONFATAL_FAILURE(app.Tap("Hidden"), "it is hidden");
    EXPECT_NONFATAL_FAILURE(app.Tap("Locked"), "not interactable");
    // It looks unusable too: greyed, since its template gives it no sprite of its own for that.
    EXPECT_LT(locked.GetComponent<Engine::UiImage>()->Colour().g, 0.7f);
    // The message gives the path of whatever is in the way, not just the name of the button that
    // was asked for.
    EXPECT_NONFATAL_FAILURE(app.Tap("Covered"), "\"Canvas/Cover\" covers it");
    EXPECT_NONFATAL_FAILURE(app.Tap("Missing"), "no such object");
    // Even a finger that lands there anyway does nothing.
    app.TapAt(app.ScreenCentre(locked));
    // The middle of the covered button: 360 - 200 = 160 up the screen.
    app.TapAt({640, 160});
    // The three buttons share this counter, so zero speaks for all of them.
    EXPECT_EQ(clicks, 0);

    // A cover that lets taps through (a fading toast) does not stop the button.
    cover.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    // The cover is still there and still drawn in front; the same Tap that failed above now goes
    // through it.
    EXPECT_TRUE(app.Tap("Covered"));
    EXPECT_EQ(clicks, 1);
}

// A figure of the world is pressed only where a finger can be put down on it: on the screen, and not where a
// control takes the touch.
TEST_F(UiInput, AFingerReachesTheWorldOnlyOnTheScreenAndPastEveryControl) {
    int clicks = 0;
    GameObject& button = MakeButton(app.Canvas(), "Upgrade", {0, 0}, clicks);
    const glm::vec2 size(app.Ui().Surface());
    EXPECT_FALSE(app.ReachesWorld(app.ScreenCentre(button))) << "the button takes it";
    EXPECT_TRUE(app.ReachesWorld({20, 20}));
    // The last pixel still counts as on the screen: 1279, 719 on a surface of 1280 x 720.
    EXPECT_TRUE(app.ReachesWorld(size - 1.0f));
    // One point beyond each of the four edges. The lower bounds are inclusive and the upper ones
    // exclusive, so x = 0 would be inside while x = size.x is already outside.
    for (const glm::vec2 past : {glm::vec2(-1, 20), glm::vec2(size.x, 20), glm::vec2(20, -1), glm::vec2(20, size.y)}) {
        EXPECT_FALSE(app.ReachesWorld(past)) << "past the edge at " << past.x << " " << past.y;
    }
}

TEST_F(UiInput, AGroupThatIsNotInteractableStopsEveryButtonInIt) {
    int clicks = 0;
    GameObject& panel = AddBox(app.Canvas(), "Panel", {.size = {600, 400}});
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    MakeButton(panel, "Upgrade", {0, 0}, clicks);
    // The button's own interactable flag is left alone. The group above it decides, and turning
    // the group on again is enough to bring the button back.
    group.SetInteractable(false);
    EXPECT_NONFATAL_FAILURE(app.Tap("Upgrade"), "not interactable");
    group.SetInteractable(true);
    EXPECT_TRUE(app.Tap("Upgrade"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, AHeldButtonShowsItsPressedLookUntilTheFingerLifts) {
    int clicks = 0;
    GameObject& button = MakeButton(app.Canvas(), "Upgrade", {0, 0}, clicks);
    auto* image = button.GetComponent<Engine::UiImage>();
    std::vector<std::string> sounds;
    app.Ui().SetClickSound([&](const std::string& sound) { sounds.push_back(sound); });
    app.Input().PressFinger(1, {640, 360});
    // A finger put down is seen when frames run, so the pressed look can be read only after this.
    app.RunFrames(3);
    EXPECT_EQ(image->SpriteName(), "button_green_pressed");
    EXPECT_TRUE(button.GetComponent<Engine::Button>()->IsPressed());
    app.Input().ReleaseFinger(1, {640, 360});
    // One frame is enough for the release to restore the sprite and count the click.
    app.RunFrames(1);
    EXPECT_EQ(image->SpriteName(), "button_green");
    EXPECT_EQ(clicks, 1);
    // A finger that slides off before lifting is no tap.
    app.Input().PressFinger(1, {640, 360});
    // The press needs a frame of its own before the release, or the button would not yet be held
    // when the finger leaves it.
    app.RunFrames(1);
    app.Input().ReleaseFinger(1, {100, 100});
    app.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // However long it is held, a press that lets go where it began is one tap.
    const double before = app.World().Time().unscaledTime;
    EXPECT_TRUE(app.Hold("Upgrade", 2s));
    EXPECT_EQ(clicks, 2);
    // Hold passes its two seconds on the world's clock; the tolerance leaves room for the few
    // frames around the press.
    EXPECT_NEAR(app.World().Time().unscaledTime - before, 2.0, 0.05);

    // New art stays through a press, rather than coming back to what the template gave.
    button.GetComponent<Engine::Button>()->SetSprites("button_grey", "");
    app.Input().PressFinger(1, {640, 360});
    app.RunFrames(1);
    EXPECT_EQ(image->SpriteName(), "button_grey");
    app.Input().ReleaseFinger(1, {640, 360});
    app.RunFrames(1);
    // Lifting the finger puts the normal sprite back. Had the button remembered its template's
    // art, button_green would return here.
    EXPECT_EQ(image->SpriteName(), "button_grey");
}

// Adds a scroll view of 400 x 300 holding 20 rows, more than it can show at once, so there is
// something to scroll. Being a UiInput, it can also use MakeButton.
class UiScroll : public UiInput {
protected:
    void SetUp() override {
        view = &app.Show("widgets/scroll_view");
        RectOf(*view).SetSizeDelta({400, 300});
        content = view->Find("Viewport/Content");
        for (int i = 0; i < 20; ++i) {
            GameObject& row = app.Show("widgets/list_row", content);
            row.SetName("Row" + std::to_string(i));
        }
        scroll = view->GetComponent<Engine::ScrollView>();
        // The rows have to be laid out before a test drags the content or asks where a row is on
        // the screen.
        app.RunFrames(2);
    }
    // These three point into the scene and own nothing; SetUp fills them anew for each test.
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    Engine::ScrollView* scroll = nullptr;
};

TEST_F(UiScroll, AFlickGlidesOnAndSlowsToAStop) {
    // A normalized position of 1 is the top of the content and 0 its bottom.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    // 120 pixels up in 100 ms, a speed of 1200 pixels a second at the lift. Moving the finger up
    // makes the content's anchored y grow.
    app.Drag({640, 300}, {640, 420}, 100ms);
    const float released = RectOf(*content).AnchoredPosition().y;
    EXPECT_GT(released, 100.0f);
    app.RunFor(200ms);
    const float gliding = RectOf(*content).AnchoredPosition().y;
    EXPECT_GT(gliding, released + 20.0f);
    app.RunFor(3s);
    // Exactly zero: the glide must end, not shrink for ever. That is also why the position below
    // can be compared without a tolerance.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0, 0));
    const float stopped = RectOf(*content).AnchoredPosition().y;
    app.RunFor(1s);
    EXPECT_EQ(RectOf(*content).AnchoredPosition().y, stopped);
    EXPECT_LT(scroll->NormalizedPosition().y, 1.0f);
}

TEST_F(UiScroll, PulledPastItsEndTheContentSpringsBack) {
    app.Drag({640, 400}, {640, 200}, 300ms);
    // Pulled down from the top: it follows the finger less than the full way.
    const float pulled = RectOf(*content).AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    // The finger went down by 200, so a content that followed it fully would stand at -200.
    EXPECT_GT(pulled, -200.0f);
    app.RunFor(1s);
    EXPECT_FLOAT_EQ(RectOf(*content).AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    app.RunFrames(2);
    // How far the content can travel: its height less the 300 of the view. A content 1000 high
    // would stand at 700 when scrolled to its bottom.
    const float room = RectOf(*content).Size().y - 300.0f;
    EXPECT_FLOAT_EQ(RectOf(*content).AnchoredPosition().y, room);
}

TEST_F(UiScroll, ADragThatStartsOnARowButtonScrollsWithoutPressingIt) {
    int clicks = 0;
    GameObject& button = MakeButton(*content->Find("Row1"), "RowButton", {0, 0}, clicks);
    RectOf(button).SetSizeDelta({120, 40});
    // The new button needs a frame before its screen centre can be read.
    app.RunFrames(1);
    const glm::vec2 at = app.ScreenCentre(button);
    // The content moves along under the finger, so the lift may still be over the button. It is
    // the drag that must cancel the press, not leaving the button.
    app.Drag(at, at + glm::vec2(0, 80), 200ms);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.GetComponent<Engine::Button>()->IsPressed());
    EXPECT_GT(RectOf(*content).AnchoredPosition().y, 40.0f);
}

TEST_F(UiScroll, RowsOutsideTheViewportCannotBeTapped) {
    // Row5 is active, yet it lies below the viewport's lower edge, so the reason given is that
    // nothing is hit there, not that it is hidden.
    EXPECT_NONFATAL_FAILURE(app.Tap("Row5"), "nothing there takes taps");
}

TEST_F(UiInput, ARecyclingListKeepsOnlyTheRowsInView) {
    GameObject& view = app.Show("widgets/scroll_view");
    RectOf(view).SetSizeDelta({400, 300});
    // The list places its rows itself.
    view.Find("Viewport/Content")->GetComponent<Engine::LayoutGroup>()->SetEnabled(false);
    view.Find("Viewport/Content")->GetComponent<Engine::ContentSizeFitter>()->SetEnabled(false);
    auto& list = view.AddComponent<Engine::RecyclingList>();
    app.RunFrames(1);
    int made = 0;
    // Takes the number of items, a function that makes one row, and one that fills a row for an
    // index. Filling is apart from making because a row is filled again when it is reused for
    // another item.
    list.Show(
        1000,
        [&](GameObject& content) -> GameObject& {
            ++made;
            return app.Show("widgets/list_row", &content);
        },
        [](GameObject& row, int index) {
            row.Find("Name")->GetComponent<Engine::Label>()->SetText("Player " + std::to_string(index + 1));
        });
    app.RunFrames(2);
    // 300 of 80 a row: rows 0 to 4 show, with one spare beyond the lower edge.
    EXPECT_EQ(list.Rows().size(), 5u);
    EXPECT_EQ(list.Rows().front().first, 0);
    EXPECT_EQ(app.LabelText("Row"), "Player 1");

    view.GetComponent<Engine::ScrollView>()->SetVerticalNormalizedPosition(0.0f);
    app.RunFrames(2);
    const auto rows = list.Rows();
    EXPECT_EQ(rows.back().first, 999);
    EXPECT_LE(rows.size(), 6u);
    // Jumping from the first item to the last moves the rows already made: two more at most after
    // the first five, not one for each of the 1000 items.
    EXPECT_LE(made, 7);
    std::vector<std::string> shown;
    for (const auto& [index, row] : rows) shown.push_back(row->Find("Name")->GetComponent<Engine::Label>()->Text());
    // The last row carries index 999, and the filling function writes index + 1, hence 1000.
    EXPECT_EQ(shown.back(), "Player 1000");
}

TEST_F(UiInput, TogglesInAGroupAreOnOneAtATime) {
    GameObject& bar = AddBox(app.Canvas(), "Tabs", {.size = {600, 60}});
    auto& group = bar.AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        GameObject& tab = app.Show("widgets/tab", &bar);
        tab.SetName("Tab" + std::to_string(i));
        RectOf(tab).SetAnchoredPosition({-200.0f + 200.0f * float(i), 0});
        tabs.push_back(tab.GetComponent<Engine::Toggle>());
        tabs.back()->SetGroup(&group);
    }
    std::vector<std::pair<int, bool>> heard;
    // Listening starts after the tabs have joined the group, so only changes caused by the taps
    // are recorded. `i` is copied because the loop variable is gone when a handler runs.
    for (int i = 0; i < 3; ++i) tabs[i]->OnValueChanged().Add([&heard, i](bool on) { heard.emplace_back(i, on); });
    app.Tap("Tab0");
    app.Tap("Tab2");
    EXPECT_EQ(group.Active(), tabs[2]);
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_FALSE(app.IsShown("Tab0/On"));
    EXPECT_TRUE(app.IsShown("Tab2/On"));
    // The one that is on stays on: a tab bar always shows a page.
    app.Tap("Tab2");
    EXPECT_TRUE(tabs[2]->IsOn());
    // The first tap gives {0, true}. The second turns the old tab off before the new one on,
    // giving {0, false} and {2, true}. The third tap changes nothing and so reports nothing.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
}

TEST_F(UiInput, AFieldTakesTypedTextAsPlainCharactersWithinItsLimit) {
    GameObject& field = app.Show("widgets/input_field");
    auto* input = field.GetComponent<Engine::InputField>();
    input->SetCharacterLimit(8);
    std::vector<std::string> ended;
    input->OnEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
    // Without focus, typed text goes nowhere.
    app.Type("ignored");
    EXPECT_EQ(input->Text(), "");

    app.Tap("InputField");
    EXPECT_TRUE(input->IsFocused());
    // Seven characters but 13 bytes in UTF-8, so a limit of 8 counted in bytes would have cut it
    // short.
    app.Type("Việt 中文");
    EXPECT_EQ(input->Text(), "Việt 中文");
    app.Type("\b<b>xyz");
    // The backspace takes all of 文; the limit counts characters, so two more fit.
    EXPECT_EQ(input->Text(), "Việt 中<b");
    // Three backspaces take b, < and 中, leaving five characters with the space; three of the new
    // ones fit before the limit of 8.
    app.Type("\b\b\b<color=#ff0000>");
    EXPECT_EQ(input->Text(), "Việt <co");
    EXPECT_EQ(app.LabelText("Text"), "Việt <co");
    // A plain label draws the typed tag as text instead of obeying it.
    EXPECT_TRUE(field.Find("Text")->GetComponent<Engine::Label>()->IsPlain());
    // A broken byte sequence is not taken.
    input->SetText("ok");
    // 0xC3 opens a two-byte UTF-8 sequence, and the second byte never follows.
    app.Type("\xC3");
    EXPECT_EQ(input->Text(), "ok");

    app.TapAt({50, 50});
    EXPECT_FALSE(input->IsFocused());
    // A single entry: neither typing nor SetText ends the edit, only the tap elsewhere that took
    // the focus.
    EXPECT_EQ(ended, std::vector<std::string>{"ok"});
}

TEST_F(UiInput, AnErrorInTheLogFailsTheTestUnlessItIsExpected) {
    GameObject& icon = AddBox(app.Canvas(), "Icon");
    auto& image = icon.AddComponent<Engine::UiImage>();
    image.SetSprite("icon_that_is_not_there");
    // The sprite is looked up when the image is drawn, so the error is not in the log before a
    // picture is taken.
    app.Picture();
    EXPECT_NONFATAL_FAILURE(app.CheckLog(), "no sprite \"icon_that_is_not_there\"");

    app.ExpectLogError("another_missing_icon");
    image.SetSprite("another_missing_icon");
    app.Picture();
    // Passes only if the earlier CheckLog used up the error it reported and the new one matches
    // the text announced above.
    app.CheckLog();

    app.ExpectLogError("an error that never comes");
    EXPECT_NONFATAL_FAILURE(app.CheckLog(), "never had the expected error");
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

TEST_F(UiInput, AButtonOnAWorldCanvasIsTappedThroughTheWorldCamera) {
    Engine::Camera camera;
    camera.position = {0, 0, -10};
    app.SetWorldCamera(camera);
    // A sign of 400 x 200 units standing in the world at z = 2, at a hundredth of a unit a unit.
    GameObject& sign = app.World().ActiveScene().CreateObject("Sign");
    sign.SetLayer(0);
    auto& rect = sign.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({400, 200});
    sign.AddComponent<Engine::Canvas>().SetSpace(Engine::CanvasSpace::World);
    sign.Transform().SetLocalPosition({1, 0, 2});
    // At this scale the 400 x 200 canvas measures 4 x 2 in the world.
    sign.Transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    int clicks = 0;
    MakeButton(sign, "Collect", {0, 0}, clicks);
    app.RunFrames(1);

    // Gives the pixel where the camera sees the sign's middle, which is also the button's. The
    // third component is depth and is dropped for the tap.
    const glm::vec3 onScreen = camera.WorldToScreen({1, 0, 2}, AppDriver::DefaultSurface);
    EXPECT_EQ(app.Ui().TapTargetAt(glm::vec2(onScreen)), sign.Find("Collect"));
    app.TapAt(glm::vec2(onScreen));
    EXPECT_EQ(clicks, 1);
    // The sign keeps the place its transform gave it.
    EXPECT_EQ(sign.Transform().LocalPosition(), glm::vec3(1, 0, 2));
    // Off the sign the tap meets nothing.
    EXPECT_EQ(app.Ui().TapTargetAt(glm::vec2(onScreen) + glm::vec2(0, 200)), nullptr);
    std::vector<Engine::Quad> quads;
    // Quads of world canvases are gathered by a call of their own, and they carry the layer set on
    // the sign.
    app.Ui().AppendWorldQuads(quads);
    EXPECT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().layer, 0);
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

// A plain TEST with its own driver, because the driver has to be destroyed inside the test. The
// log capture is declared outside the inner scope and so is still listening while everything is
// torn down.
TEST(UiTeardown, AWorldMayOutliveItsInterfaceWithoutAnError) {
    LogCapture log;
    {
        AppDriver app;
        // A focused field gives the teardown a focus to let go of.
        app.Show("widgets/input_field").GetComponent<Engine::InputField>()->Focus();
        app.RunFrames(1);
        app.CheckLog();
        // The driver's interface goes before its world, whose canvases and fields then switch off.
    }
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Exception).empty());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Vorn::Testing

namespace Vorn::Testing {
namespace {

// Reads the fingers each frame, as the home camera does for a pinch.
class SpanWatcher : public Engine::Component {
public:
    // The component keeps a reference, so the input must outlive it.
    explicit SpanWatcher(Engine::Input& input) : _input(input) {}
    std::vector<float> spans;

protected:
    void OnUpdate() override {
        const auto touches = _input.Touches();
        // Frames with fewer or more than two fingers add nothing, so the first entry is the first
        // frame with both fingers down.
        if (touches.size() == 2) spans.push_back(glm::distance(touches[0].position, touches[1].position));
    }

private:
    Engine::Input& _input;
};

TEST_F(UiInput, APinchSpreadsTwoFingersFromOneSpanToAnother) {
    auto& watcher = app.World().ActiveScene().CreateObject("Camera").AddComponent<SpanWatcher>(app.Input());
    app.Pinch({640, 360}, 100, 300);
    // An ASSERT, since front() and back() on an empty vector are undefined.
    ASSERT_GE(watcher.spans.size(), 10u);
    EXPECT_FLOAT_EQ(watcher.spans.front(), 100);
    EXPECT_FLOAT_EQ(watcher.spans.back(), 300);
    // In ascending order, so the fingers never draw closer on the way from 100 to 300.
    EXPECT_TRUE(std::is_sorted(watcher.spans.begin(), watcher.spans.end()));
    app.RunFrames(1);
    EXPECT_TRUE(app.Input().Touches().empty());
}

}  // namespace
}  // namespace Vorn::Testing
