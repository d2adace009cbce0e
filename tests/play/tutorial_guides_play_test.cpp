// The tutorial's guides as a new player sees them: the speech bubble pops open before its words show, and the hand
// that shows a drag presses on the dweller, carries it to the room and lets go, again and again. Pictures of each
// are in build/shots/tutorial/.

#include <string>

#include <gtest/gtest.h>

#include "app/localization.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "new_user_game.h"
#include "support/base/test_data.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/view/tutorial_bubble.h"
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
    void Shot(std::string_view name) { app.SaveShot(fmt::format("tutorial/{}", name)); }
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

}  // namespace
}  // namespace Vorn
