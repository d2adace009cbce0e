// The world map as a player reaches it from the castle: the way there and back, the way on to the missions, and the
// arena that stays locked until the throne room allows fights against other players.

#include <chrono>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/game_info.h"
#include "app/scene_loader.h"
#include "battle_scenes/view/map_scene_controller.h"
#include "castle/rules/room_manager.h"
#include "engine/scene/scene.h"
#include "records/room_data.h"

namespace Vorn {
namespace {

// Drives the world map with taps in the running game and judges it by the active scene, by which
// of the three arena objects is shown and by the PvpLock value. SetUp brings each test to the
// castle; from there TapAndArrive moves between scenes and returns once the change is over, so the
// checks after it look at the new scene. The throne level is set while the castle is on screen,
// before the tap that opens the map.
class WorldMap : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }

    // A qualified name such as Scenes::MAP_SCENE still finds the scene names, because lookup
    // before :: ignores functions.
    SceneLoader& Scenes() { return Service<SceneLoader>(); }
    std::string OnScreen() { return Scenes().ActiveSceneName(); }
    /// Taps and plays until the scene change that the tap started is over.
    void TapAndArrive(std::string_view button) {
        // A failed ASSERT leaves only this helper and the test runs on, so the message names the
        // button.
        ASSERT_TRUE(app.Tap(button)) << button;
        // Without this check a tap that does nothing would pass the wait below at once, and the
        // test would go on in the old scene.
        ASSERT_TRUE(Service<SceneLoader>().IsLoading()) << button << " started no scene change";
        ASSERT_TRUE(app.RunUntil([this] { return !Service<SceneLoader>().IsLoading(); }, std::chrono::seconds(10)));
        app.RunFrames(3);
    }
    void SetThroneLevel(std::int64_t level) { Service<RoomManager>().GetRoom(RoomType::ThroneRoom)->set_level(level); }
    bool ArenaOpen() { return app.IsShown("MapScene/Map/Arena"); }
    bool ArenaLocked() { return app.IsShown("MapScene/Map/ArenaLock"); }
    bool Unlocking() { return app.IsShown("MapScene/Map/ArenaUnlock"); }
};

TEST_F(WorldMap, TheMapButtonOpensTheWorldMapAndItsHomeButtonLeadsBackToTheCastle) {
    TapAndArrive("HomeScreen/Left/Map");
    EXPECT_EQ(OnScreen(), Scenes::MAP_SCENE);
    EXPECT_TRUE(app.IsShown("MapScene/Map/Missions"));
    app.SaveShot("world_map");

    TapAndArrive("MapScene/Home");
    EXPECT_EQ(OnScreen(), Scenes::HOME_SCENE);
    EXPECT_TRUE(app.IsShown("HomeScreen/Left/Map"));
}

TEST_F(WorldMap, TheMissionButtonLeadsToTheMissionMapWhoseBackButtonReturnsHere) {
    TapAndArrive("HomeScreen/Left/Map");
    TapAndArrive("MapScene/Map/Missions");
    EXPECT_EQ(OnScreen(), Scenes::MISSION_SCENE);
    TapAndArrive("MissionScene/Back");
    EXPECT_EQ(OnScreen(), Scenes::MAP_SCENE);
}

TEST_F(WorldMap, TheArenaStaysLockedBelowThroneLevelThreeAndUnlocksOnceAtTheNextVisit) {
    ASSERT_EQ(Service<GameInfo>().PvpLock.Value(), 0);
    // One below the threshold is the highest level that must still keep the arena locked.
    SetThroneLevel(MapSceneController::PvpThroneLevel - 1);
    for (int visit = 0; visit < 2; ++visit) {
        TapAndArrive("HomeScreen/Left/Map");
        // A check right on arrival would miss an unlocking that starts a little later.
        app.RunFor(std::chrono::seconds(6));
        EXPECT_TRUE(ArenaLocked()) << "visit " << visit;
        EXPECT_FALSE(ArenaOpen()) << "visit " << visit;
        EXPECT_EQ(Service<GameInfo>().PvpLock.Value(), 0);
        TapAndArrive("MapScene/Home");
    }

    SetThroneLevel(MapSceneController::PvpThroneLevel);
    TapAndArrive("HomeScreen/Left/Map");
    EXPECT_TRUE(Unlocking());
    EXPECT_FALSE(ArenaLocked());
    EXPECT_FALSE(ArenaOpen());
    // Halfway the shackle has sprung open before a burst of light.
    app.RunFor(std::chrono::milliseconds(2500));
    app.SaveShot("world_map_unlocking");
    EXPECT_FALSE(ArenaOpen());
    // With the 2.5 seconds already played this comes to UnlockSeconds plus a tenth as margin.
    app.RunFor(std::chrono::duration<double>(MapSceneController::UnlockSeconds - 2.5 + 0.1));
    EXPECT_TRUE(ArenaOpen());
    EXPECT_FALSE(Unlocking());
    EXPECT_EQ(Service<GameInfo>().PvpLock.Value(), 1);

    TapAndArrive("MapScene/Home");
    TapAndArrive("HomeScreen/Left/Map");
    // With PvpLock at 1 the arena is open on arrival and the unlocking is not played again.
    EXPECT_TRUE(ArenaOpen());
    EXPECT_FALSE(ArenaLocked());
    EXPECT_FALSE(Unlocking());
}

TEST_F(WorldMap, LeavingDuringTheUnlockingKeepsTheArenaLockedUntilTheNextVisitPlaysItAgain) {
    SetThroneLevel(MapSceneController::PvpThroneLevel);
    TapAndArrive("HomeScreen/Left/Map");
    ASSERT_TRUE(Unlocking());
    TapAndArrive("MapScene/Home");
    // The value turns to 1 only when the unlocking has played out, so leaving early keeps 0 and
    // the next visit starts over.
    EXPECT_EQ(Service<GameInfo>().PvpLock.Value(), 0);

    TapAndArrive("HomeScreen/Left/Map");
    EXPECT_TRUE(Unlocking());
    EXPECT_FALSE(ArenaOpen());
}

}  // namespace
}  // namespace Vorn
