#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "app/confirm_dialog.h"
#include "dialog_fixture.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Testing {
namespace {

using DialogType = Dialog::DialogType;
using Status = Dialog::Status;

class DialogManagerTest : public DialogTest {};

TEST_F(DialogManagerTest, MakesOneDialogPerTypeAndPutsItOnItsLayer) {
    Dialog* first = dialogs->GetDialog("FirstDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dialogs->GetDialog("FirstDialog"), first);
    EXPECT_EQ(first->Object().Parent(), &dialogs->GetCanvas(DialogType::Normal)->Object());
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_TRUE(first->IsHidden());
    EXPECT_EQ(dialogs->GetDialog("PopUpDialog")->Object().Parent(), &dialogs->GetCanvas(DialogType::PopUp)->Object());
    EXPECT_EQ(dialogs->GetDialog<QuitConfirmDialog>(), dialogs->GetDialog("QuitConfirmDialog"));
    EXPECT_EQ(dialogs->GetDialog<MessageConfirmDialog>()->Layer(), DialogType::System);
}

TEST_F(DialogManagerTest, AnswersNullForDialogsItCannotMake) {
    // Bound nowhere, or only in a scene that is not on screen: no dialog of this scene, and nothing to say.
    EXPECT_EQ(dialogs->GetDialog("Unbound"), nullptr);
    EXPECT_EQ(dialogs->ShowDialog("Unbound"), nullptr);
    dialogs->BindSceneDialog("AnotherScene", "SceneDialog", DataPath("app/data/dialogs/plain_dialog").string(),
                             nullptr);
    EXPECT_EQ(dialogs->GetDialog("SceneDialog"), nullptr);
    EXPECT_EQ(dialogs->TemplateOf("SceneDialog"), "");
    app.CheckLog();

    // A template that is not there.
    dialogs->BindProjectDialog("BrokenDialog", "app/no_such_dialog");
    app.ExpectLogError("no_such_dialog");
    app.ExpectLogError("创建实例失败。。BrokenDialog");
    EXPECT_EQ(dialogs->GetDialog("BrokenDialog"), nullptr);

    EXPECT_EQ(dialogs->GetCanvas(DialogType::None), nullptr);
    EXPECT_EQ(dialogs->GetCanvas(static_cast<DialogType>(6)), nullptr);
}

TEST_F(DialogManagerTest, ShowingOneClosesTheOthersOfItsLayerOnly) {
    Dialog& first = ShowUp("FirstDialog");
    Dialog& popUp = ShowUp("PopUpDialog");
    Dialog& message = *dialogs->GetDialog("MessageConfirmDialog");
    message.Show();
    app.RunFor(std::chrono::milliseconds(500));

    Dialog& second = ShowUp("SecondDialog");
    EXPECT_TRUE(second.IsShown());
    EXPECT_TRUE(first.IsHidden());
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_TRUE(popUp.IsShown());
    EXPECT_TRUE(message.IsShown());

    // Of a shown PopUp and a shown Normal dialog the PopUp one is on top; notices never count as the top one.
    EXPECT_EQ(dialogs->GetShowPopMaxDialog(), &popUp);
    popUp.Hide();
    EXPECT_EQ(dialogs->GetShowPopMaxDialog(), &second) << "a hiding dialog is no longer on top";
    EXPECT_TRUE(dialogs->HasActiveDialogs());
}

// A dialog may open another of its own layer over itself and stay open beneath it, as the settings open the name
// dialog: of two shown dialogs of one layer the one registered first is the top one, wherever it is drawn.
TEST_F(DialogManagerTest, TheTopDialogOfALayerIsTheOneRegisteredFirst) {
    Dialog& under = ShowUp("FirstDialog");
    Dialog& over = *dialogs->GetDialog("SecondDialog");
    over.Show();
    app.RunFor(std::chrono::milliseconds(500));
    ASSERT_TRUE(under.IsShown());
    ASSERT_GT(over.Object().SiblingIndex(), under.Object().SiblingIndex());
    EXPECT_EQ(dialogs->GetShowPopMaxDialog(), &under) << "the one registered first, although drawn beneath";
    under.Hide();
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(dialogs->GetShowPopMaxDialog(), &over);
}

// Dialogs are kept and reused, so the one opened over the other may be the older of the two: showing brings it in
// front of the rest of its layer, where it is drawn, tapped and hidden by the back key first.
TEST_F(DialogManagerTest, ADialogShownOverAnOlderOneOfItsLayerComesToTheFront) {
    Dialog& over = *dialogs->GetDialog("SecondDialog");
    Dialog& under = ShowUp("FirstDialog");
    ASSERT_LT(over.Object().SiblingIndex(), under.Object().SiblingIndex());
    over.Show();
    app.RunFor(std::chrono::milliseconds(500));
    ASSERT_TRUE(under.IsShown());
    EXPECT_GT(over.Object().SiblingIndex(), under.Object().SiblingIndex());
    EXPECT_EQ(dialogs->GetShowPopMaxDialog(), &over) << "registered first";
    EXPECT_TRUE(dialogs->OnBackPressed());
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(over.IsHidden());
    EXPECT_TRUE(under.IsShown());
}

TEST_F(DialogManagerTest, ASceneChangeKeepsOnlyTheSystemDialogsAndAReloadNone) {
    Dialog* first = &ShowUp("FirstDialog");
    Dialog* message = dialogs->GetDialog("MessageConfirmDialog");
    Engine::Ref<Dialog> firstRef(first);

    dialogs->DeleteAllDialog();
    app.RunFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(dialogs->HasDialogByName("FirstDialog"), nullptr);
    EXPECT_EQ(dialogs->GetDialog("MessageConfirmDialog"), message);
    Dialog* again = dialogs->GetDialog("FirstDialog");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsHidden());

    Engine::Ref<Dialog> messageRef(message);
    dialogs->Reset();
    app.RunFrames(1);
    EXPECT_FALSE(messageRef);
    EXPECT_EQ(dialogs->HasDialogByName("MessageConfirmDialog"), nullptr);
}

/// Counts the frames in which it still updates and its routine still runs, into counts that outlive it.
class Ticking : public Engine::Component {
public:
    struct Counts {
        int updates = 0;
        int resumed = 0;
    };
    void OnStart() override { StartRoutine(Tick()); }
    void OnUpdate() override { ++counts->updates; }
    Engine::Routine Tick() {
        for (;;) {
            ++counts->resumed;
            co_await Engine::NextFrame();
        }
    }
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

// The scene that goes takes its container with it at once, while its dialogs are destroyed at the end of the frame:
// none of them may update or go on with a routine meanwhile.
TEST_F(DialogManagerTest, ADialogOfASceneThatGoesStopsAtOnce) {
    Dialog& first = ShowUp("FirstDialog");
    const auto counts = first.Object().AddComponent<Ticking>().counts;
    app.RunFrames(2);
    ASSERT_GT(counts->updates, 0);
    ASSERT_GT(counts->resumed, 0);
    const Ticking::Counts before = *counts;
    Engine::Ref<Dialog> firstRef(&first);

    dialogs->DeleteAllDialog();
    app.RunFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(counts->updates, before.updates);
    EXPECT_EQ(counts->resumed, before.resumed);
}

// The scene that takes over has bound its dialogs while it was built, before the change was told: they stay.
TEST_F(DialogManagerTest, ASceneChangeKeepsTheDialogsOfTheSceneTakingOver) {
    const std::string scene = app.World().ActiveScene().Name();
    dialogs->BindSceneDialog(scene, "SceneDialog", DataPath("app/data/dialogs/plain_dialog").string(), nullptr);
    dialogs->DeleteAllDialog(scene);
    EXPECT_NE(dialogs->GetDialog("SceneDialog"), nullptr);

    // The scene going forgets its bindings with its dialogs.
    dialogs->DeleteAllDialog("AnotherScene");
    app.RunFrames(1);
    EXPECT_EQ(dialogs->GetDialog("SceneDialog"), nullptr);
    const auto bound = dialogs->BoundNames();
    EXPECT_EQ(std::find(bound.begin(), bound.end(), "SceneDialog"), bound.end());
}

TEST_F(DialogManagerTest, ADialogDestroyedElsewhereIsMadeAgain) {
    Dialog* first = dialogs->GetDialog("FirstDialog");
    first->Object().Destroy();
    app.RunFrames(1);
    Dialog* again = dialogs->GetDialog("FirstDialog");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Object().IsDestroying());
}

TEST_F(DialogManagerTest, TellsTheBusOfEachStepOnce) {
    std::vector<std::string> heard;
    Engine::CompositeDisposable subscriptions;
    bus.Receive<Dialog::ShowEvent>().Subscribe([&](const auto&) { heard.push_back("show"); }).AddTo(subscriptions);
    bus.Receive<Dialog::ShowCompleteEvent>()
        .Subscribe([&](const auto&) { heard.push_back("shown"); })
        .AddTo(subscriptions);
    bus.Receive<Dialog::HideEvent>().Subscribe([&](const auto&) { heard.push_back("hide"); }).AddTo(subscriptions);
    bus.Receive<Dialog::HideCompleteEvent>()
        .Subscribe([&](const auto&) { heard.push_back("hidden"); })
        .AddTo(subscriptions);

    Dialog& first = *dialogs->ShowDialog("FirstDialog");
    first.Show();
    first.Hide();  // still fading in: nothing happens
    EXPECT_TRUE(first.IsShowing());
    app.RunFor(std::chrono::milliseconds(500));
    first.Show();
    first.Hide();
    first.Hide();
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "shown", "hide", "hidden"}));
    EXPECT_FALSE(first.Object().ActiveSelf());
}

TEST_F(DialogManagerTest, AHideCallbackMayShowTheDialogAgain) {
    Dialog& first = ShowUp("FirstDialog");
    int shows = 0;
    first.SetClosedCallback([&](Dialog& dialog) {
        if (shows++ == 0) dialog.Show();
    });
    first.Hide();
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(first.IsShown());
    EXPECT_TRUE(first.Object().ActiveInHierarchy());
}

TEST_F(DialogManagerTest, ATapOutsideTheFrameHidesButOneInsideDoesNot) {
    Dialog& first = ShowUp("FirstDialog");
    app.Tap("PlainDialog/Frame");
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(first.IsShown());
    app.TapAt({40.0f, 40.0f});
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(first.IsHidden());

    ShowUp("FirstDialog");
    app.Tap("PlainDialog/Frame/CloseButton");
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(first.IsHidden());
}

TEST_F(DialogManagerTest, ADialogGoingAwayTakesNoFurtherTap) {
    BindTestDialog("OfferDialog", "offer_dialog");
    Dialog& offer = ShowUp("OfferDialog");
    int bought = 0;
    Engine::GameObject& buy = app.Find("OfferDialog/Frame/Buy");
    buy.GetComponent<Engine::Button>()->OnClick().Add([&] { ++bought; });
    const glm::vec2 buyAt = app.ScreenCentre(buy);

    ASSERT_TRUE(app.Tap("OfferDialog/Frame/CloseButton"));
    app.RunFrames(2);
    ASSERT_TRUE(offer.IsHiding());
    app.TapAt(buyAt);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(bought, 0) << "Buy was pressed on a dialog that was closing";
    EXPECT_TRUE(offer.IsHidden());

    // Shown again, it takes taps as before.
    ShowUp("OfferDialog");
    ASSERT_TRUE(app.TapObject(buy));
    EXPECT_EQ(bought, 1);
}

TEST_F(DialogManagerTest, TheBackHandlerOfTheManagerHidesTheTopDismissableDialog) {
    Dialog& first = ShowUp("FirstDialog");
    Dialog& popUp = ShowUp("PopUpDialog");
    EXPECT_TRUE(dialogs->OnBackPressed());
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(popUp.IsHidden());
    EXPECT_TRUE(first.IsShown());
    EXPECT_TRUE(dialogs->OnBackPressed());
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(first.IsHidden());
    EXPECT_FALSE(dialogs->OnBackPressed());
}

// A board made for a wide screen is shown smaller on a 4:3 window, so that it and its close button stay on the screen
// and take taps there; on the screen it was made for it keeps its size.
class WideBoard : public DialogTest, public testing::WithParamInterface<glm::ivec2> {
protected:
    WideBoard() : DialogTest(GetParam()) { BindTestDialog("WideDialog", "wide_dialog"); }
};

TEST_P(WideBoard, StaysOnTheScreenAndClosesFromIt) {
    Dialog& dialog = ShowUp("WideDialog");
    const auto [low, high] = app.Find("WideDialog/Frame").GetComponent<Engine::RectTransform>()->WorldCorners();
    EXPECT_GE(low.x, 0.0f);
    EXPECT_LE(high.x, float(GetParam().x));
    const float across = 1000.0f * float(GetParam().y) / 720.0f;
    EXPECT_EQ(high.x - low.x < across - 1.0f, float(GetParam().x) < across);
    ASSERT_TRUE(app.Tap("WideDialog/Frame/CloseButton"));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(dialog.IsHidden());
}

INSTANTIATE_TEST_SUITE_P(Windows, WideBoard, testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace Vorn::Testing
