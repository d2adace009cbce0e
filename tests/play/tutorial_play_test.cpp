// The tutorial on a new account, played by touches alone against the sandbox: the guide speaks after the story,
// points at the quests and lets the player go. Quitting at any step and starting again continues at that step, in
// the language the player chose. Pictures of each kind of step are in build/shots/tutorial/.

#include <string>

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "goals/view/quest_dialog.h"
#include "new_user_game.h"
#include "records/tutorial_progress_data.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_bubble.h"
#include "tutorial/view/tutorial_view_controller.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

class TutorialPlay : public Testing::NewUserGame {
protected:
    void SetUp() override {
        tutorialScripts = Testing::ContentPath("settings/tutorials.json");
        std::filesystem::create_directories(Engine::ShotsFolder() / "tutorial");
        NewUserGame::SetUp();
    }

    TutorialViewController* Overlay() {
        auto* object = app.TryFind("TutorialOverlay");
        return object ? object->GetComponent<TutorialViewController>() : nullptr;
    }
    /// The bubble shows the text of the key, in the language of the game.
    bool Says(std::string_view key) {
        const auto text = Service<ILocalization>().Get(key);
        return PlayUntil([&] {
            auto* overlay = Overlay();
            return overlay && overlay->NpcShown() && text && overlay->Bubble().CurrentText() == *text;
        });
    }
    std::int64_t ServerStep() {
        const auto account = ServerAccount();
        if (!account) return -100;
        for (const auto& entry : account->tutorialProgressData()) {
            if (entry->tutorialId() == 1) return entry->tutorialStepIndex();
        }
        return -100;
    }
    /// A tap on the shade, where nothing else is.
    void TapTheShade() {
        app.TapAt(glm::vec2(app.Ui().Surface()) * glm::vec2(0.5f, 0.6f));
        app.RunFor(600ms);
    }
    /// The player quits and starts the game again, in the language given.
    void Restart(const std::string& lang) {
        Service<ILocalization>().SetLang(lang);
        ASSERT_TRUE(ServerCaughtUp());
        game.reset();
        StartGame();
        ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); })) << "the castle never came back";
        app.RunFor(1s);
    }
    bool PointsAtTheQuests() {
        return PlayUntil([&] {
            auto* overlay = Overlay();
            auto* quests = app.TryFind("HomeScreen/Left/Column/Quests");
            auto* rect = quests ? quests->GetComponent<Engine::RectTransform>() : nullptr;
            return overlay && overlay->ArrowShown() && overlay->ShadowShown() && rect && rect->OverridesSorting() &&
                   rect->SortingOrder() == TutorialViewController::LiftedSortingOrder;
        });
    }
    void Shot(std::string_view name) { app.SaveShot(fmt::format("tutorial/{}", name)); }
};

TEST_F(TutorialPlay, TheGuideSpeaksPointsAtTheQuestsAndLetsGoAfterARestartInTheMiddle) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1")) << "no welcome after the story";
    EXPECT_TRUE(Overlay()->ShadowShown());
    // The overlay's own check started the tutorial: its first action was started once, not once more by the
    // check's own start after the trigger's.
    EXPECT_EQ(Overlay()->OnHideNpcAction.size(), 1u);
    EXPECT_EQ(Service<TutorialManager>().CurrentActions.size(), 1u);
    Shot("01_speech_en_us");
    EXPECT_EQ(ServerStep(), 0);
    // While the guide speaks, the shade takes the taps: one on the build button goes on, and opens no menu.
    app.TapAt(app.ScreenCentre(app.Find("HomeScreen/Right/Build")));
    app.RunFor(600ms);
    ASSERT_TRUE(Says("tutorial_introduction_17"));
    EXPECT_FALSE(game->Dialogs()->HasActiveDialogs());
    // The guide goes on speaking while the arrow shows where.
    TapTheShade();
    ASSERT_TRUE(PointsAtTheQuests()) << "no arrow on the quests";
    EXPECT_TRUE(Says("tutorial_introduction_17"));
    Shot("02_arrow_en_us");
    EXPECT_EQ(ServerStep(), 1);
    // A tap beside the arrow is the shade's: nothing opens.
    TapTheShade();
    EXPECT_FALSE(game->Dialogs()->HasDialogByName(QuestDialog::DialogName));
    EXPECT_TRUE(Overlay()->ArrowShown());

    // Quit in the middle of the step: the game comes back to it.
    Restart("en_us");
    ASSERT_TRUE(Says("tutorial_introduction_17")) << "the step was not continued";
    TapTheShade();
    ASSERT_TRUE(PointsAtTheQuests());

    ASSERT_TRUE(app.Tap("HomeScreen/Left/Column/Quests"));
    app.RunFor(800ms);
    auto* quests = game->Dialogs()->HasDialogByName(QuestDialog::DialogName);
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->IsShown());
    EXPECT_FALSE(app.Find("HomeScreen/Left/Column/Quests").GetComponent<Engine::RectTransform>()->OverridesSorting())
        << "the clicked button was not put back";

    ASSERT_TRUE(Says("tutorial_introduction_18"));
    Shot("03_speech_over_a_dialog_en_us");

    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Overlay()->NpcShown() && !Overlay()->ShadowShown(); }));
    EXPECT_EQ(ServerStep(), -1);
    EXPECT_FALSE(Service<TutorialManager>().IsUnderAnyTutorial());
    EXPECT_TRUE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled())
        << "the buttons stayed off after the tutorial";

    // Over for good: the next start shows no guide.
    Restart("en_us");
    app.RunFor(2s);
    EXPECT_FALSE(Overlay()->NpcShown());
    EXPECT_FALSE(Overlay()->ShadowShown());
}

// The player quits at each step in turn, in another language each time, and the game continues at that step.
TEST_F(TutorialPlay, QuittingAtEveryStepContinuesThereInEveryLanguage) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1"));
    Restart("zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_1")) << "step 0 was not continued";
    Shot("01_speech_zh_cn");

    TapTheShade();
    ASSERT_TRUE(Says("tutorial_introduction_17"));
    Restart("vi");
    ASSERT_TRUE(Says("tutorial_introduction_17")) << "step 1 was not continued";
    TapTheShade();
    ASSERT_TRUE(PointsAtTheQuests());
    Shot("02_arrow_vi");

    // To the world map and back in the middle of the step: the new home scene runs the step again.
    Service<SceneLoader>().LoadScene(Scenes::MAP_SCENE);
    ASSERT_TRUE(PlayUntil([&] { return !CastleOnScreen() && !Service<SceneLoader>().IsLoading(); }));
    Service<SceneLoader>().LoadScene(Scenes::HOME_SCENE);
    ASSERT_TRUE(PlayUntil([&] { return CastleOnScreen(); }));
    // The bubble was done with before the map; the arrow's action is made anew.
    ASSERT_TRUE(PointsAtTheQuests()) << "the step stalled after the scene change";

    // A room finishing its upgrade ends the arrow's action too; the button it lifted goes back under the shade.
    Service<Publisher>().Publish(RoomUpgradeCompleteEvent{Room(RoomType::ThroneRoom)});
    ASSERT_TRUE(Says("tutorial_introduction_18"));
    EXPECT_FALSE(app.Find("HomeScreen/Left/Column/Quests").GetComponent<Engine::RectTransform>()->OverridesSorting())
        << "the button stayed lifted";
    EXPECT_FALSE(Overlay()->ArrowShown());
    Shot("03_speech_vi");
    Restart("zh_cn");
    ASSERT_TRUE(Says("tutorial_introduction_18")) << "step 2 was not continued";
    EXPECT_EQ(Overlay()->LiftedCount(), 0u);
    Shot("03_speech_zh_cn");
    Restart("vi");
    ASSERT_TRUE(Says("tutorial_introduction_18"));
    Restart("en_us");
    TapTheShade();
    ASSERT_TRUE(PlayUntil([&] { return !Overlay()->NpcShown(); }));
    EXPECT_EQ(ServerStep(), -1);
}

// Buttons that the filter turned off come back when all are allowed again, also those of a dialog that has closed
// in between and so is no longer the topmost one.
TEST_F(TutorialPlay, ButtonsTurnedOffInADialogThatClosedComeBack) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(Says("tutorial_introduction_1"));
    auto* quests = game->Dialogs()->ShowDialog<QuestDialog>();
    ASSERT_NE(quests, nullptr);
    app.RunFor(800ms);
    auto& close = app.Find("QuestDialog/Frame/CloseButton");
    auto& filter = Overlay()->InputFilter();
    const auto names = std::make_shared<std::vector<std::string>>();
    filter.AllowUiElements(names);
    EXPECT_FALSE(close.GetComponent<Engine::Button>()->Enabled());
    EXPECT_FALSE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled());
    // The filter holds the list itself: a name added to it is allowed at the next refresh.
    names->push_back("Build");
    filter.AllowUiElements(names);
    EXPECT_TRUE(app.Find("HomeScreen/Right/Build").GetComponent<Engine::Button>()->Enabled());
    EXPECT_TRUE(filter.IsUiNameAllowed("Build"));
    EXPECT_FALSE(filter.IsUiNameAllowed("CloseButton"));

    quests->Hide();
    app.RunFor(800ms);
    ASSERT_TRUE(quests->IsHidden());
    filter.AllowAllUiElements();
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->Enabled()) << "the closed dialog's button stayed dead";
    game->Dialogs()->ShowDialog<QuestDialog>();
    app.RunFor(800ms);
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->Enabled());
    EXPECT_TRUE(close.GetComponent<Engine::Button>()->IsInteractable());
}

}  // namespace
}  // namespace Vorn
