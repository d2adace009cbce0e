// A new player's first start: the loading screen, the intro story, then the castle; and every start after it goes
// straight to the castle, since the server no longer calls the account new.

#include <chrono>
#include <string>

#include "app/scene_loader.h"
#include "client/home_scene.h"
#include "goals/view/story_controller.h"
#include "loading_game.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;
using Testing::LoadingGame;

class FirstStart : public LoadingGame {
protected:
    bool StoryOnScreen() { return ActiveScene() == Scenes::GAME_STORY && !Service<SceneLoader>().IsLoading(); }
    bool CastleOnScreen() { return HomeSceneContainer(app.World()) && !Service<SceneLoader>().IsLoading(); }
};

TEST_F(FirstStart, ANewAccountSeesTheStorySkipsItAndTheNextStartGoesStraightHome) {
    StartGame();
    ASSERT_TRUE(PumpUntil([this] { return StoryOnScreen(); })) << "a new account begins with the story";
    EXPECT_FALSE(app.IsShown("StoryCanvas/Skip"));
    ASSERT_TRUE(PumpUntil([this] { return app.IsShown("StoryCanvas/Skip"); }));
    ASSERT_TRUE(app.Tap("StoryCanvas/Skip"));
    ASSERT_TRUE(PumpUntil([this] { return CastleOnScreen(); }));
    app.SaveShot("story_then_home");
    const std::string player = PlayerId();

    game.reset();
    StartGame();
    bool storySeen = false;
    ASSERT_TRUE(PumpUntil([&] {
        storySeen = storySeen || ActiveScene() == Scenes::GAME_STORY;
        return CastleOnScreen();
    }));
    EXPECT_FALSE(storySeen) << "the story is for the first start only";
    EXPECT_EQ(PlayerId(), player);
}

TEST_F(FirstStart, LeftAloneTheStoryTellsItselfToTheEndAndOpensTheCastle) {
    StartGame();
    ASSERT_TRUE(PumpUntil([this] { return StoryOnScreen(); }));
    StoryController* story = StoryController::Find(app.World());
    ASSERT_NE(story, nullptr);
    // The story asks nothing of the server: its whole length passes on the game's clock at once.
    app.RunFor(30s);
    EXPECT_EQ(ActiveScene(), Scenes::GAME_STORY);
    ASSERT_TRUE(PumpUntil([this] { return CastleOnScreen(); }, 30));
}

}  // namespace
}  // namespace Vorn
