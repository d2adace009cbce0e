// The tutorial's guides as a new player sees them: the speech bubble pops open before its words show, and the hand
// that shows a drag presses on the dweller, carries it to the room and lets go, again and again. Pictures of each
// are in build/shots/tutorial/.

#include <string>

#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "goals/view/quest_dialog.h"
#include "new_user_game.h"
#include "support/base/test_data.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_bubble.h"
#include "tutorial/view/tutorial_drag_hand.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

class TutorialGuides : public Testing::NewUserGame {
protected:
    void SetUp() override {
        tutorialScripts = Testing::ContentPath("settings/tutorials.json");
        std::filesystem::create_directories(Engine::ShotsFolder() / "tutorial");
        NewUserGame::SetUp();
    }

    TutorialViewController& Overlay() { return *app.Find("TutorialOverlay").GetComponent<TutorialViewController>(); }
    Engine::GameObject& Speech() { return app.Find("TutorialOverlay/Bubble/Speech"); }
    const std::string& Words() { return Speech().Find("Text")->GetComponent<Engine::Label>()->Text(); }
    std::string Text(std::string_view key) { return Service<ILocalization>().Get(key).value_or(""); }
    float SpeechScale() { return Speech().Transform().LocalScale().x; }
    TutorialDragHand& Hand() { return *app.Find("TutorialOverlay/DragHand").GetComponent<TutorialDragHand>(); }
    /// Frames until the hand is in the state; false after `limit` of game time.
    bool HandReaches(TutorialDragHand::State state, std::chrono::milliseconds limit = 3s) {
        return app.RunUntil([&] { return Hand().CurrentState() == state; }, limit);
    }
    void Shot(std::string_view name) { app.SaveShot(fmt::format("tutorial/{}", name)); }

    struct Box {
        glm::vec2 min, max;
        bool Meets(const Box& other) const {
            return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
        }
    };
    static Box BoxOf(const Engine::GameObject& object) {
        const auto [low, high] = object.GetComponent<Engine::RectTransform>()->WorldCorners();
        return {glm::min(glm::vec2(low), glm::vec2(high)), glm::max(glm::vec2(low), glm::vec2(high))};
    }
    /// Where the label's words are drawn: its rectangle narrowed to the text on one line, which it centres.
    static Box WordsOf(const Engine::GameObject& object) {
        const Box box = BoxOf(object);
        const auto& label = *object.GetComponent<Engine::Label>();
        const glm::vec2 text(label.PreferredSize(0.0f).x, label.TextSize().y);
        const glm::vec2 size = glm::min(text, box.max - box.min);
        const glm::vec2 middle = (box.min + box.max) * 0.5f;
        return {middle - size * 0.5f, middle + size * 0.5f};
    }
};

TEST_F(TutorialGuides, TheBubblePopsOpenBeforeItsWordsAndAnOpenOneChangesThemAtOnce) {
    ASSERT_TRUE(SkipTheStory());
    ASSERT_TRUE(PlayUntil([&] { return Overlay().NpcShown() && !Words().empty(); })) << "no words after the story";
    auto& opening = *Speech().GetComponent<TutorialBubbleInfo>();
    EXPECT_FALSE(opening.IsOpening());
    EXPECT_FLOAT_EQ(SpeechScale(), 1.0f);
    EXPECT_EQ(Words(), Text("tutorial_introduction_1"));

    // Shown anew, the bubble grows out of the speaker, and its words wait until it is open.
    Overlay().HideNpc();
    Overlay().ShowNpc("tutorial_introduction_9", "npc_advisor", true);
    EXPECT_TRUE(opening.IsOpening());
    app.RunFrames(4);
    EXPECT_LT(SpeechScale(), 1.0f) << "the bubble did not grow";
    EXPECT_TRUE(Words().empty()) << "the words came before the bubble was open";
    Shot("30_speech_opening_en_us");
    app.RunFor(300ms);
    EXPECT_FALSE(opening.IsOpening());
    EXPECT_FLOAT_EQ(SpeechScale(), 1.0f);
    EXPECT_EQ(Words(), Text("tutorial_introduction_9"));
    EXPECT_EQ(Overlay().Bubble().CurrentText(), Words());

    // Words for a bubble already open replace the old ones in the same frame, without a new opening.
    Overlay().ShowNpc("tutorial_introduction_1", "npc_advisor", true);
    EXPECT_EQ(Words(), Text("tutorial_introduction_1"));
    EXPECT_FALSE(opening.IsOpening());

    // Hidden half-way through its opening, it opens in full the next time.
    Overlay().HideNpc();
    Overlay().ShowNpc("tutorial_introduction_9", "npc_advisor", true);
    app.RunFrames(2);
    Overlay().HideNpc();
    Overlay().ShowNpc("tutorial_introduction_1", "npc_builder", true);
    EXPECT_TRUE(opening.IsOpening());
    EXPECT_TRUE(Words().empty());
    app.RunFor(300ms);
    EXPECT_EQ(Words(), Text("tutorial_introduction_1"));
}

// Pointing down at a quest row right under the chapter's title, the arrow leaves the title readable and still
// points into the row; with nothing above a button, it stands on the button's upper edge.
TEST_F(TutorialGuides, TheArrowPointsAtItsTargetWithoutCoveringTheWordsAboveIt) {
    ASSERT_TRUE(SkipTheStory());
    Overlay().HideNpc();
    game->Dialogs()->ShowDialog<QuestDialog>();
    app.RunFor(800ms);
    Engine::GameObject& row = app.Find("QuestDialog/Frame/Panel/Chapter/List/Viewport/Content").Child(0);
    Engine::GameObject& title = app.Find("QuestDialog/Frame/Panel/Chapter/Title");
    Engine::GameObject& arrow = app.Find("TutorialOverlay/Arrow");
    const Box target = BoxOf(row);
    app.Picture();  // the screen drawn, as every frame of the game draws it: the labels are laid out
    ASSERT_GT(WordsOf(title).max.x, WordsOf(title).min.x);
    ASSERT_LT(WordsOf(title).min.y - target.max.y, 80.0f) << "the title leaves room for the arrow anyway";

    Overlay().ShowArrow(row, ArrowOrientation::Down, true);
    app.RunFrames(2);
    const Box shown = BoxOf(arrow);
    EXPECT_FALSE(shown.Meets(WordsOf(title))) << "the arrow covers the chapter's title";
    EXPECT_FALSE(shown.Meets(WordsOf(*row.Find("Name")))) << "the arrow covers the quest's name";
    // Its tip, the arrow's lower middle, lies on the row, between its upper edge and its middle.
    const glm::vec2 tip((shown.min.x + shown.max.x) * 0.5f, shown.min.y);
    EXPECT_GT(tip.x, target.min.x);
    EXPECT_LT(tip.x, target.max.x);
    EXPECT_LE(tip.y, target.max.y + 0.5f);
    EXPECT_GE(tip.y, (target.min.y + target.max.y) * 0.5f - 0.5f);
    Shot("34_arrow_clear_of_the_title_vi");
    Overlay().HideArrow();
    game->Dialogs()->HideAllDialog();
    app.RunFor(800ms);

    // The map button has nothing but the castle above it: the arrow stands, whole, on its upper edge's middle.
    Engine::GameObject& mapButton = app.Find("HomeScreen/Left/Map");
    Overlay().ShowArrow(mapButton, ArrowOrientation::Down, false);
    app.RunFrames(2);
    const Box button = BoxOf(mapButton), plain = BoxOf(arrow);
    EXPECT_NEAR((plain.min.x + plain.max.x) * 0.5f, (button.min.x + button.max.x) * 0.5f, 0.5f);
    EXPECT_NEAR(plain.min.y, button.max.y, 0.5f);
    EXPECT_NEAR(plain.max.y - plain.min.y, 80.0f, 0.5f);
}

// The new account's gold mine, and Cedric, who waits at the gate.
constexpr std::int64_t GoldMine = 3, Cedric = 3;

TEST_F(TutorialGuides, TheHandWaitsForTheCameraThenPressesCarriesTheDwellerToTheRoomAndLetsGoAgainAndAgain) {
    ASSERT_TRUE(SkipTheStory());
    // The camera glides to frame the gate and the mine as the hand is made: the hand waits, unseen, and presses once
    // the camera is still.
    const glm::vec3 gate = DwellerView(Cedric).Transform().Position();
    Overlay().CameraTweenTo((gate + RoomOf(GoldMine).GetRoomCenter()) * 0.5f, 5.0f);
    app.RunFrames(1);
    Overlay().ShowDragAndDropEffect(DwellerView(Cedric), RoomOf(GoldMine));
    app.RunFrames(3);
    EXPECT_EQ(Hand().CurrentState(), TutorialDragHand::State::DragStart);
    EXPECT_EQ(Hand().PlayingAnimation(), "") << "the hand pressed while the camera moved";
    ASSERT_TRUE(app.RunUntil([&] { return Hand().PlayingAnimation() == "press"; }, 2s)) << "the hand never pressed";
    const glm::vec3 start = DwellerView(Cedric).Transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_LT(glm::distance(Hand().WorldPosition(), start), 0.01f) << "the press is not on the dweller";
    app.RunFrames(8);
    Shot("31_drag_hand_press_en_us");

    // It carries the dweller to the room's centre within two seconds, then lets go.
    ASSERT_TRUE(HandReaches(TutorialDragHand::State::DragInProgress, 1s)) << "the press never ended";
    app.RunFor(700ms);
    Shot("32_drag_hand_carries_en_us");
    ASSERT_TRUE(HandReaches(TutorialDragHand::State::DragFinish, 1500ms)) << "the hand took more than 2 s";
    EXPECT_EQ(Hand().PlayingAnimation(), TutorialDragHand::ReleaseAnimation);
    const glm::vec3 centre = RoomOf(GoldMine).GetRoomCenter();
    EXPECT_LT(glm::distance(glm::vec2(Hand().WorldPosition()), glm::vec2(centre)), 0.1f);
    app.RunFrames(10);
    Shot("33_drag_hand_lets_go_en_us");

    // And starts over at the dweller, until the overlay takes it away.
    ASSERT_TRUE(HandReaches(TutorialDragHand::State::DragStart, 1s));
    EXPECT_EQ(Hand().PlayingAnimation(), "press");
    EXPECT_LT(glm::distance(Hand().WorldPosition(), start), 0.01f);
    Overlay().StopDragAndDropEffect();
    app.RunFrames(2);
    EXPECT_EQ(app.TryFind("TutorialOverlay/DragHand"), nullptr);
}

}  // namespace
}  // namespace Vorn
