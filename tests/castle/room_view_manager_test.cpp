// The room views' manager in the home scene: what it takes from the room events, what it refuses, merges and layout
// saves.

#include "castle/view/room_view_manager.h"

#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/publisher.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_box.h"
#include "castle/view/under_construction_view.h"
#include "changed_account.h"
#include "home_scene_game.h"
#include "home_ui/screen/home_ui_controller.h"
#include "kit/home_scene_camera.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// The ids of rooms that stand in the account's castle from the start.
constexpr std::int64_t Throne = 1, GoldMine = 3, TrainingRoom = 4, LivingRoom = 5;

// Type and link are plain numbers so that a test can describe a room the game does not know. The
// record is otherwise a finished room of level 1.
std::shared_ptr<RoomData> Record(std::int64_t id, std::int64_t type, std::int64_t link, GridIndex cell) {
    auto room = std::make_shared<RoomData>();
    room->set_id(id);
    room->set_type(type);
    room->set_level(1);
    room->set_link(link);
    room->set_upgrading(0);
    room->set_gridIndex(cell.ToRoomPos());
    return room;
}

TEST_F(HomeSceneGame, ARoomTheServerDescribesBadlyIsLoggedAndLeftOut) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    auto& grid = Scene<GridManager>();
    auto& publisher = game->Project().Resolve<Publisher>();
    // In turn: an unknown type, a link without a size, a cell beyond the right edge, one before
    // the left edge, and one the throne room already covers.
    const struct {
        std::shared_ptr<RoomData> record;
        const char* error;
    } cases[] = {
        {Record(60, 999, 0, {12, 2, 0}), "has no look"},
        {Record(61, static_cast<std::int64_t>(RoomType::GoldProduction), 7, {12, 2, 0}), "has no look"},
        {Record(62, static_cast<std::int64_t>(RoomType::GoldProduction), 0, {150, 0, 0}), "does not fit"},
        {Record(63, static_cast<std::int64_t>(RoomType::GoldProduction), 0, {-2, 0, 0}), "does not fit"},
        {Record(64, static_cast<std::int64_t>(RoomType::GoldProduction), 0, {4, 0, 0}), "does not fit"},
    };
    for (const auto& c : cases) {
        // The error has to be announced before the event is published, as the room is refused
        // while Publish runs.
        app.ExpectLogError(c.error);
        publisher.Publish(RoomBuildEvent{c.record});
        EXPECT_EQ(rooms.GetRoomView(c.record->RoomId()), nullptr) << c.record->RoomId();
    }
    // The throne room keeps its cells.
    EXPECT_EQ(grid.GetGridTileRoomGuid({4, 0, 0}), Throne);
    const auto noCell = Record(65, static_cast<std::int64_t>(RoomType::GoldProduction), 0, {12, 2, 0});
    // Record fills in a cell for every room, so it is taken away afterwards.
    noCell->set_gridIndex(nullptr);
    app.ExpectLogError("has no look or no cell");
    publisher.Publish(RoomBuildEvent{noCell});
    // The castle still has its six views, so none of the refused rooms left one behind.
    EXPECT_EQ(rooms.GetAllRoomViews().size(), 6u);
}

TEST_F(HomeSceneGame, AnotherStartUpInTheSameSceneShowsTheCastleAfresh) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    // A selection is made so that the new start-up has one to drop.
    rooms.SelectRoomView(GoldMine);
    const RoomView* before = rooms.GetRoomView(GoldMine);
    auto& ready = game->Project().Resolve<GameBootstrap>().Ready;
    // Switching Ready off and on again is what a second start-up looks like to the scene, which
    // itself stays loaded.
    ready.SetValue(false);
    ready.SetValue(true);
    app.RunFrames(2);
    EXPECT_EQ(rooms.GetAllRoomViews().size(), 6u);
    ASSERT_NE(rooms.GetRoomView(GoldMine), nullptr);
    // The old pointer is only compared and never followed, since its view has been replaced.
    EXPECT_NE(rooms.GetRoomView(GoldMine), before);
    EXPECT_EQ(rooms.GetSelectedRoomView(), nullptr);
    // The grid must be filled anew along with the views. Cell 8 is the middle one of the mine's
    // three.
    EXPECT_EQ(Scene<GridManager>().GetGridTileRoomGuid({8, 0, 0}), GoldMine);
}

TEST_F(HomeSceneGame, AThroneUpgradeGrowsTheCastleAndNoOtherDoes) {
    ASSERT_TRUE(ReachHomeScene());
    auto& grid = Scene<GridManager>();
    auto& roomManager = game->Project().Resolve<RoomManager>();
    auto& publisher = game->Project().Resolve<Publisher>();
    const glm::ivec2 first{grid.Columns(), grid.Floors()};
    EXPECT_EQ(first, Scene<RoomSettings>().CastleSize(1));
    // Level 5 is well above the throne's level, so a castle that took its size from whichever room
    // was upgraded would change here.
    roomManager.GetRoom(LivingRoom)->set_level(5);
    publisher.Publish(RoomUpgradeCompleteEvent{roomManager.GetRoom(LivingRoom)});
    EXPECT_EQ(glm::ivec2(grid.Columns(), grid.Floors()), first);
    // The level is set by hand before the event goes out, as publishing the event alone does not
    // run the rules that raise it.
    roomManager.GetRoom(Throne)->set_level(2);
    publisher.Publish(RoomUpgradeCompleteEvent{roomManager.GetRoom(Throne)});
    EXPECT_EQ(glm::ivec2(grid.Columns(), grid.Floors()), Scene<RoomSettings>().CastleSize(2));
    // The two sizes must differ, or the checks above would pass for a castle that never grows.
    EXPECT_NE(Scene<RoomSettings>().CastleSize(2), first);
}

// The scene that shows the rooms sounds a finished upgrade, a bought one as well as one whose time ran out.
TEST_F(HomeSceneGame, AFinishedUpgradeSoundsItsClip) {
    ASSERT_TRUE(ReachHomeScene());
    auto& roomManager = game->Project().Resolve<RoomManager>();
    auto& publisher = game->Project().Resolve<Publisher>();
    auto& sounds = game->Project().Resolve<SoundManager>();
    const std::string clip = game->Project().Resolve<SoundSettings>().Clip("homescene_roomupgrade");
    ASSERT_FALSE(clip.empty());
    // A clip that was never played may have no audio yet, and that counts as silence.
    const auto sounding = [&] {
        const Audio* audio = sounds.GetAudio(clip);
        return audio && audio->IsPlaying();
    };
    ASSERT_FALSE(sounding());
    publisher.Publish(RoomUpgradeCompleteEvent{roomManager.GetRoom(LivingRoom)});
    EXPECT_TRUE(sounding());
    // This silences the first clip. Without it the second event could pass on the sound still
    // playing from the first.
    sounds.OnLevelFinishedLoading();
    ASSERT_FALSE(sounding());
    publisher.Publish(RoomUpgradeDirectlyEvent{roomManager.GetRoom(GoldMine)});
    EXPECT_TRUE(sounding());
}

/// The new account with a gold mine of level 2 under a throne room of level 3, which lets it grow to level 3.
class HomeSceneWithALevelTwoMine : public Testing::OnChangedAccount<HomeSceneGame> {
protected:
    void SetUp() override {
        // The account is changed before the game starts, so the mine's view is made at level 2
        // from the outset.
        SetUpOnAccount("level-two-mine", [](nlohmann::json& account) {
            for (auto& room : account["roomData"]) {
                if (room["id"] == GoldMine) room["level"] = 2;
                if (room["id"] == Throne) room["level"] = 3;
            }
        });
    }
};

// A room takes the look of its level when its view is made: an upgrade leaves the view as it is, and the gold mine's
// grander look with its heap of coins, listed at level 2, shows from level 3 on, once the game is started again.
TEST_F(HomeSceneWithALevelTwoMine, AnUpgradedRoomKeepsItsLookUntilTheGameIsStartedAgain) {
    ASSERT_TRUE(ReachHomeScene());
    // The look's heaps, shown or not: the cart's run hides and shows its load as it goes.
    const auto coinHeaps = [this] {
        std::size_t heaps = 0;
        // Passing true includes inactive props, so the count does not depend on where the cart is
        // in its run.
        for (const RoomProp* prop :
             Scene<RoomViewManager>().GetRoomView(GoldMine)->Object().GetComponentsInChildren<RoomProp>(true)) {
            if (prop->sprite == "prop_coin_pile") ++heaps;
        }
        return heaps;
    };
    const std::size_t first = coinHeaps();
    // The pointer is kept to show later that the upgrade did not replace the view.
    RoomView* before = Scene<RoomViewManager>().GetRoomView(GoldMine);
    auto& roomManager = game->Project().Resolve<RoomManager>();
    roomManager.UpgradeRoom(roomManager.GetRoom(GoldMine));
    ASSERT_TRUE(roomManager.IsRoomUpgrading(GoldMine));
    // The server's clock keeps up with the game's, so that it finds the upgrade done when the game says so; it must
    // have dated the start before it jumps, or it would take the game's start as too old and time the upgrade anew.
    ASSERT_TRUE(ServerCaughtUp());
    // An hour is added in seconds, as much as the game is allowed to run below, so the server's
    // clock is not behind when the upgrade ends.
    serverAhead += 3600;
    // The run stops as soon as the upgrade is over, and the hour is only the limit for it.
    ASSERT_TRUE(app.RunUntil([&] { return !roomManager.IsRoomUpgrading(GoldMine); }, std::chrono::hours(1)));
    app.RunFrames(2);
    ASSERT_EQ(roomManager.GetRoom(GoldMine)->Level(), 3);
    EXPECT_EQ(Scene<RoomViewManager>().GetRoomView(GoldMine), before);
    EXPECT_EQ(coinHeaps(), first);

    // The server must have taken in the finished upgrade before the game goes away, because the
    // next start reads the mine's level from it.
    ASSERT_TRUE(ServerCaughtUp());
    game.reset();
    ASSERT_TRUE(ReachHomeScene());
    ASSERT_EQ(game->Project().Resolve<RoomManager>().GetRoom(GoldMine)->Level(), 3);
    // The view made at level 3 has exactly one coin heap more than the one made at level 2.
    EXPECT_EQ(coinHeaps(), first + 1);
}

TEST_F(HomeSceneGame, InTheLayoutEditorTheSelectedRoomIsSelectedAgainRatherThanZoomedOn) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    int selections = 0;
    // The subscription is held in a variable so that it lasts until the end of the test and counts
    // every selection.
    auto subscription = game->Project().Resolve<Publisher>().Receive<RoomSelectEvent>().Subscribe(
        [&](const RoomSelectEvent&) { ++selections; });
    rooms.SelectRoomView(GoldMine);
    Scene<HomeUIController>().InEditMode();
    // The mine is selected already, yet in the editor choosing it again publishes a second event.
    rooms.SelectRoomView(GoldMine);
    EXPECT_EQ(selections, 2);
    EXPECT_FALSE(Scene<HomeSceneCamera>().IsTweening()) << "the editor does not zoom";
    Scene<HomeUIController>().ExitEditMode();
    // Outside the editor the same call publishes nothing new, so the count stays at 2, and it
    // moves the camera to the room instead.
    rooms.SelectRoomView(GoldMine);
    EXPECT_EQ(selections, 2);
    EXPECT_TRUE(Scene<HomeSceneCamera>().IsTweening());
}

TEST_F(HomeSceneGame, NoRoomIsSelectedWhileANewOneIsBeingPlaced) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    // While this flag is set, SelectRoomView leaves the selection as it is, here empty. Once it is
    // cleared the same call works again.
    Scene<BuildManager>().IsBuildingNewRoom.SetValue(true);
    rooms.SelectRoomView(GoldMine);
    EXPECT_EQ(rooms.GetSelectedRoomView(), nullptr);
    Scene<BuildManager>().IsBuildingNewRoom.SetValue(false);
    rooms.SelectRoomView(GoldMine);
    EXPECT_EQ(rooms.GetSelectedRoomView(), rooms.GetRoomView(GoldMine));
}

TEST_F(HomeSceneGame, AVisitedCastlesViewsDoNotFollowTheOwnRooms) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    auto& publisher = game->Project().Resolve<Publisher>();
    auto& gameManager = game->Project().Resolve<GameManager>();
    gameManager.SetViewMode(CastleViewMode::Visit);
    // The cells from 13 on are free, so only the view mode can keep this room from being shown.
    // The same record gets its view below once the mode is back to normal.
    const auto built = Record(70, static_cast<std::int64_t>(RoomType::GoldProduction), 0, {13, 0, 0});
    publisher.Publish(RoomBuildEvent{built});
    publisher.Publish(RoomUpgradeEvent{game->Project().Resolve<RoomManager>().GetRoom(GoldMine), 2});
    // Had the scene followed this merge, the mine's view would be gone, which is why it is checked
    // again below.
    publisher.Publish(RoomLinkEvent{built, {game->Project().Resolve<RoomManager>().GetRoom(GoldMine)}});
    app.RunFrames(2);
    EXPECT_EQ(rooms.GetRoomView(70), nullptr);
    ASSERT_NE(rooms.GetRoomView(GoldMine), nullptr);
    // The search includes inactive objects, so even a hidden construction site from the upgrade
    // event would be found.
    EXPECT_EQ(rooms.GetRoomView(GoldMine)->GetComponentInChildren<UnderConstructionView>(true), nullptr);

    gameManager.SetViewMode(CastleViewMode::Normal);
    publisher.Publish(RoomBuildEvent{built});
    EXPECT_NE(rooms.GetRoomView(70), nullptr);
}

TEST_F(HomeSceneGame, AMergeReplacesTheOldRoomsViewsAndLetsGoOfTheirSelection) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    auto& grid = Scene<GridManager>();
    // The mine is selected before it is merged away, so that the selection would point to a view
    // that no longer exists if it were not dropped.
    rooms.SelectRoomView(GoldMine);
    ASSERT_NE(rooms.GetSelectedRoomView(), nullptr);
    // The merged room starts at the mine's own cell, so the old room must free its cells before
    // the new one can take them.
    const auto merged = Record(80, static_cast<std::int64_t>(RoomType::GoldProduction), 1, {7, 0, 0});
    game->Project().Resolve<Publisher>().Publish(
        RoomLinkEvent{merged, {game->Project().Resolve<RoomManager>().GetRoom(GoldMine)}});
    app.RunFrames(2);
    EXPECT_EQ(rooms.GetRoomView(GoldMine), nullptr);
    EXPECT_EQ(rooms.GetSelectedRoomView(), nullptr);
    RoomView* view = rooms.GetRoomView(80);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Size(), RoomSize::Size6);
    // Link 1 makes the room six cells wide, from 7 to 12. The first three belonged to the old mine
    // and the rest were free.
    for (int x = 7; x < 13; ++x) EXPECT_EQ(grid.GetGridTileRoomGuid({x, 0, 0}), 80) << "cell " << x;
}

TEST_F(HomeSceneGame, TwoRoomsCanTradePlacesAndRoomsThatStayAreLeftOutOfTheSave) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    auto& grid = Scene<GridManager>();
    auto& roomManager = game->Project().Resolve<RoomManager>();
    RoomView* training = rooms.GetRoomView(TrainingRoom);
    RoomView* living = rooms.GetRoomView(LivingRoom);
    // Each view is mapped to the cell it should move to. These are the cells where the rooms
    // already stand, so both entries are removed from the map, which is passed by reference and
    // afterwards holds only the real moves.
    std::map<RoomView*, GridIndex> unchanged{{training, {7, 1, 0}}, {living, {10, 1, 0}}};
    rooms.SaveChangedRoomLayout(unchanged);
    EXPECT_TRUE(unchanged.empty());

    // Each of the two rooms moves to cells the other still covers. Both have to leave the grid
    // before either is put down, or the first one placed would find its cells taken.
    std::map<RoomView*, GridIndex> traded{
        {training, {10, 1, 0}}, {living, {7, 1, 0}}, {rooms.GetRoomView(Throne), {0, 0, 0}}};
    rooms.SaveChangedRoomLayout(traded);
    EXPECT_EQ(traded.size(), 2u) << "the throne room stayed where it was";
    EXPECT_EQ(grid.GetGridTileRoomGuid({7, 1, 0}), LivingRoom);
    // Cell 12 is the last of the training room's three, so the whole width has moved and not just
    // the first cell.
    EXPECT_EQ(grid.GetGridTileRoomGuid({12, 1, 0}), TrainingRoom);
    EXPECT_EQ(GridIndex::FromRoomPos(*roomManager.GetRoom(TrainingRoom)->gridIndex()), GridIndex(10, 1, 0));
    // A cell is 2 units wide and a floor 4 units high, so cell 10 on floor 1 lies at 20 and 4.
    EXPECT_EQ(training->Transform().Position(), glm::vec3(20, 4, 0));
    // The view keeps its own list of covered cells, which must move along with the grid, the
    // record and the position.
    EXPECT_EQ(living->CoveredIndizes().front(), GridIndex(7, 1, 0));
}

}  // namespace
}  // namespace Vorn
