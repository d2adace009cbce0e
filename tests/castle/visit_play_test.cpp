// A visit to another player's castle, as a player makes one and comes back from it.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "app/scene_loader.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/inject/container.h"
#include "home_scene_game.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// Adds the one service that these tests take from the project's container, which is kept apart
// from the home scene's own container.
class Visit : public HomeSceneGame {
protected:
    GameManager& Castle() { return game->Project().Resolve<GameManager>(); }
};

TEST_F(Visit, AnotherCastleIsShownReadOnlyAndTheBackButtonBringsTheOwnOneBack) {
    ASSERT_TRUE(ReachHomeScene());
    // Counted before the visit, as the number to which the views must return once the own castle
    // is back.
    const std::size_t ownRooms = Scene<RoomViewManager>().GetAllRoomViews().size();

    Castle().Visit("npc-maren");
    // The visit reloads the home scene, so the views are looked up again after it settles; a
    // reference taken before would belong to the scene that was replaced.
    ASSERT_TRUE(SettleOnTheHomeScene());
    EXPECT_TRUE(Castle().IsVisit());
    EXPECT_EQ(Service<GameInfo>().UserName.Value(), "Maren");
    EXPECT_EQ(Scene<RoomViewManager>().GetAllRoomViews().size(), 12u) << "the visited castle's rooms";
    // The rooms come from the project's container and the views from the scene's, which is why a
    // visit can change the views and leave the own rooms as they were.
    EXPECT_EQ(game->Project().Resolve<RoomManager>().GetAllRooms().size(), ownRooms) << "the own castle is untouched";
    app.SaveShot("home_visit_maren");

    ASSERT_TRUE(app.Tap("Visit/Back"));
    ASSERT_TRUE(SettleOnTheHomeScene());
    EXPECT_TRUE(Castle().IsNormal());
    EXPECT_EQ(Scene<RoomViewManager>().GetAllRoomViews().size(), ownRooms);
}

/// What a preparer hands to the home scene it prepares.
struct PreparedNote {
    // A type of the test's own, so it can be resolved from the scene only if the preparer bound
    // it.
    std::string whose;
};

TEST_F(Visit, WhatAPreparerBindsReachesTheHomeScenesServices) {
    ASSERT_TRUE(ReachHomeScene());
    auto note = std::make_shared<PreparedNote>(PreparedNote{"npc-maren"});
    auto preparer = std::make_shared<SceneLoader::DataPreparer>();
    // The lambda holds its own shared pointer to the note, so the note lives as long as the
    // handler does. The handler receives the scene's container, not the project's, and so the
    // binding ends with that scene.
    preparer->injectHandler = [note](Engine::Container& scene) { scene.Bind<PreparedNote>().FromInstance(note); };
    ASSERT_TRUE(game->Scenes()->LoadScene(Scenes::HOME_SCENE, preparer));
    ASSERT_TRUE(SettleOnTheHomeScene());
    // Compares addresses: the scene must hand out the very instance that was bound, not an equal
    // copy.
    EXPECT_EQ(HomeSceneContainer(app.World())->TryResolve<PreparedNote>(), note.get());
    EXPECT_FALSE(Scene<RoomViewManager>().GetAllRoomViews().empty()) << "the scene's own services are there too";

    // Loaded again without it, the scene has its own services and nothing of the preparer.
    ASSERT_TRUE(game->Scenes()->LoadScene(Scenes::HOME_SCENE));
    ASSERT_TRUE(SettleOnTheHomeScene());
    EXPECT_EQ(HomeSceneContainer(app.World())->TryResolve<PreparedNote>(), nullptr);
}

TEST_F(Visit, ARefusedVisitLeavesTheOwnCastleOnScreen) {
    ASSERT_TRUE(ReachHomeScene());
    const std::size_t ownRooms = Scene<RoomViewManager>().GetAllRoomViews().size();
    // Settling is still awaited after the refusal, so that the checks see the final state and not
    // one in between.
    Castle().Visit("nobody-by-that-name");
    ASSERT_TRUE(SettleOnTheHomeScene());
    EXPECT_TRUE(Castle().IsNormal());
    EXPECT_EQ(Scene<RoomViewManager>().GetAllRoomViews().size(), ownRooms);
}

}  // namespace
}  // namespace Vorn
