// The layout editor as a player uses it: holding a finger on a room opens it, rooms go into the tray and back onto
// free places, a layout that leaves a room out or cut off is refused, a saved one is kept, and a castle that changes
// under the edit undoes the edit before anything else happens.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/dialog_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "changed_account.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/interface.h"
#include "home_scene_game.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"

namespace Vorn {
namespace {

// The new account's rooms: the throne room, a stair and a gold mine on the ground floor, a stair above the first, a
// weight room and a living room on the floor above.
constexpr std::int64_t Throne = 1, Stair = 2, GoldMine = 3, WeightRoom = 4, LivingRoom = 5, UpperStair = 6;

class LayoutEditorPlay : public Testing::OnChangedAccount<Testing::HomeSceneGame> {
protected:
    glm::vec2 OnScreen(glm::vec3 world) {
        return glm::vec2(Scene<HomeSceneCamera>().Camera().WorldToScreen(world, app.Ui().Surface()));
    }
    RoomView& Room(std::int64_t id) { return *Scene<RoomViewManager>().GetRoomView(id); }
    GridIndex RecordCell(std::int64_t id) {
        return GridIndex::FromRoomPos(*game->Project().Resolve<RoomManager>().GetRoom(id)->gridIndex());
    }
    CompileUIController& Editor() { return Scene<CompileUIController>(); }
    bool TapEditor(std::string_view path) { return app.TapObject(*Editor().Object().Find(path)); }
    /// The editor asks before it throws the player's arrangement away; this answers as the player taps.
    void Answer(bool yes) {
        app.RunFor(std::chrono::milliseconds(400));
        ASSERT_TRUE(app.IsShown("MessageConfirmDialog")) << "the editor did not ask first";
        ASSERT_TRUE(
            app.Tap(yes ? "MessageConfirmDialog/Frame/Buttons/OK" : "MessageConfirmDialog/Frame/Buttons/Cancel"));
        app.RunFor(std::chrono::milliseconds(400));
    }

    /// High on the room's back wall, above the dwellers' heads, where a finger meets the room itself.
    glm::vec2 RoomWall(std::int64_t id) { return OnScreen(Room(id).Transform().Position() + glm::vec3(1.0f, 3.2f, 0)); }
    /// Holds a finger on the room until the press has filled, then lifts it.
    void HoldRoom(std::int64_t id) {
        const glm::vec2 point = RoomWall(id);
        app.Input().PressFinger(Engine::Input::FirstTouchFinger, point);
        app.RunFor(std::chrono::milliseconds(1500));
        app.Input().ReleaseFinger(Engine::Input::FirstTouchFinger, point);
        app.RunFrames(2);
    }
    void TapRoom(std::int64_t id) { app.TapAt(RoomWall(id)); }
    /// Takes a room off with its clear button.
    void TakeOff(std::int64_t id) {
        TapRoom(id);
        ASSERT_TRUE(TapEditor("Panel/Clear")) << "room " << id;
    }
    PlaceRoom& TrayButton(std::int64_t id) {
        for (const auto& button : Editor().TrayButtons()) {
            if (button && button->RoomId() == id) return *button;
        }
        throw std::runtime_error("no tray button for room " + std::to_string(id));
    }
    /// Picks the room in the tray and taps its marker at the cell.
    void PutBack(std::int64_t id, GridIndex cell) {
        ASSERT_TRUE(app.TapObject(TrayButton(id).Object())) << "room " << id;
        const RoomIndicatorView* marker = nullptr;
        for (const auto& shown : Scene<BuildManager>().GetBuildIndicators()) {
            if (shown && shown->GetComponent<BuildPositionScript>()->LeftmostIndex() == cell) marker = shown.Get();
        }
        ASSERT_NE(marker, nullptr) << "no marker at " << cell.ToString() << " for room " << id;
        const glm::vec2 size = marker->FrameSize();
        app.TapAt(OnScreen(marker->Transform().Position() + glm::vec3(size.x / 2, size.y / 2, 0)));
    }
    bool IsEditMode() { return Scene<HomeUIController>().IsEditMode.Value(); }
    /// Ends the game and starts it again, once the server has handled everything the game sent: it answers one
    /// connection's messages in order, so an answered call comes after them all.
    bool RestartGame() {
        if (!ServerCaughtUp()) return false;
        game.reset();
        return ReachHomeScene();
    }
};

/// The new account without its upper stair: the weight room and the living room stand on a floor no stair reaches.
class LayoutEditorOnACutOffFloor : public LayoutEditorPlay {
protected:
    void SetUp() override {
        SetUpOnAccount("cut-off", [](nlohmann::json& account) {
            auto& rooms = account["roomData"];
            const std::size_t before = rooms.size();
            rooms.erase(std::remove_if(rooms.begin(), rooms.end(),
                                       [](const nlohmann::json& room) { return room["id"] == UpperStair; }),
                        rooms.end());
            EXPECT_EQ(rooms.size(), before - 1) << "the new account has no upper stair to take away";
        });
    }
};

TEST_F(LayoutEditorOnACutOffFloor, AFloorNoStairReachesIsRefusedAndClosingLeavesTheCastleAsItWas) {
    ASSERT_TRUE(ReachHomeScene());
    HoldRoom(WeightRoom);
    ASSERT_TRUE(Editor().IsOpen());
    EXPECT_THAT(Editor().Draft().Isolated(), ::testing::ElementsAre(WeightRoom, LivingRoom));
    EXPECT_EQ(Editor().Shades().size(), 0u) << "the shades show once the player changes something";
    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_TRUE(Editor().IsOpen());
    ASSERT_TRUE(TapEditor("Panel/Right/Close"));
    EXPECT_FALSE(IsEditMode());
}

TEST_F(LayoutEditorPlay, APlayerSwapsTwoRoomsSavesAndFindsTheLayoutKeptAfterARestart) {
    ASSERT_TRUE(ReachHomeScene());
    const GridIndex weightCell = RecordCell(WeightRoom), livingCell = RecordCell(LivingRoom);
    HoldRoom(WeightRoom);
    ASSERT_TRUE(IsEditMode());
    ASSERT_TRUE(Editor().IsOpen());
    EXPECT_THAT(Editor().Draft().Isolated(), ::testing::IsEmpty()) << "the stairs reach every room of a new castle";
    EXPECT_TRUE(app.IsShown("CompileRoomDialog/Frame/Panel/Hint")) << "an empty tray says how rooms come into it";

    TakeOff(WeightRoom);
    TakeOff(LivingRoom);
    EXPECT_FALSE(Room(WeightRoom).Object().ActiveSelf());
    EXPECT_EQ(Editor().TrayButtons().size(), 2u);
    EXPECT_FALSE(app.IsShown("CompileRoomDialog/Frame/Panel/Hint"));
    ASSERT_TRUE(app.TapObject(TrayButton(LivingRoom).Object()));
    app.SaveShot("layout_editor");
    // Nothing of the castle itself has moved yet.
    EXPECT_EQ(Scene<GridManager>().GetGridTileRoomGuid(weightCell), WeightRoom);

    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_TRUE(Editor().IsOpen()) << "a layout with rooms in the tray is not saved";

    PutBack(LivingRoom, weightCell);
    PutBack(WeightRoom, livingCell);
    EXPECT_TRUE(Editor().TrayButtons().empty());
    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_FALSE(IsEditMode());
    EXPECT_EQ(RecordCell(LivingRoom), weightCell);
    EXPECT_EQ(RecordCell(WeightRoom), livingCell);
    EXPECT_EQ(Scene<GridManager>().GetGridTileRoomGuid(weightCell), LivingRoom);
    EXPECT_TRUE(Room(WeightRoom).Object().ActiveSelf());

    ASSERT_TRUE(RestartGame());
    EXPECT_EQ(RecordCell(LivingRoom), weightCell);
    EXPECT_EQ(RecordCell(WeightRoom), livingCell);
    EXPECT_EQ(Room(LivingRoom).Transform().Position(), Scene<GridManager>().GetWorldPositionFromGridIndex(weightCell));
}

TEST_F(LayoutEditorPlay, ARoomTappedInTheEditorIsSelectedThereWithoutTheActionBarOverTheEditor) {
    ASSERT_TRUE(ReachHomeScene());
    auto& bar = Scene<RoomDockerButtonManager>();
    HoldRoom(WeightRoom);
    ASSERT_TRUE(Editor().IsOpen());
    TapRoom(LivingRoom);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(Scene<RoomViewManager>().GetSelectedRoomView(), &Room(LivingRoom));
    EXPECT_TRUE(Editor().Object().Find("Panel/Clear")->ActiveSelf()) << "the editor offers its own button";
    EXPECT_TRUE(bar.IsHidden());

    ASSERT_TRUE(TapEditor("Panel/Right/Close"));
    TapRoom(WeightRoom);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(bar.IsShown()) << "out of the editor a tap on a room brings the bar";
    EXPECT_EQ(bar.CurrentRoomView(), &Room(WeightRoom));
}

TEST_F(LayoutEditorPlay, ASecondFingerStopsTheHoldThatWouldOpenTheEditor) {
    ASSERT_TRUE(ReachHomeScene());
    constexpr int First = Engine::Input::FirstTouchFinger, Second = First + 1;
    const glm::vec2 point = RoomWall(WeightRoom);
    app.Input().PressFinger(First, point);
    app.RunFor(std::chrono::milliseconds(500));
    app.Input().PressFinger(Second, point + glm::vec2(300, 0));
    app.RunFrames(2);
    app.Input().ReleaseFinger(Second, point + glm::vec2(300, 0));
    app.RunFor(std::chrono::milliseconds(1500));
    EXPECT_FALSE(IsEditMode()) << "the pinch took the press";
    app.Input().ReleaseFinger(First, point);
    app.RunFrames(2);
    EXPECT_FALSE(IsEditMode());
    EXPECT_FALSE(Editor().IsOpen());
}

TEST_F(LayoutEditorPlay, AThroneRoomFinishedDuringTheEditUndoesItSoNothingOfTheOldCastleIsSaved) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = game->Project().Resolve<RoomManager>();
    rooms.UpgradeRoom(rooms.GetRoom(Throne));
    ASSERT_TRUE(rooms.IsRoomUpgrading(Throne));
    const GridIndex weightCell = RecordCell(WeightRoom);
    HoldRoom(LivingRoom);
    ASSERT_TRUE(Editor().IsOpen());
    TakeOff(WeightRoom);
    ASSERT_FALSE(Room(WeightRoom).Object().ActiveSelf());

    app.RunFor(std::chrono::seconds(60));
    ASSERT_EQ(rooms.GetRoom(Throne)->Level(), 2);
    // The weight room is back where its record stands, the tray is empty, and the editor works on the new castle.
    EXPECT_TRUE(Room(WeightRoom).Object().ActiveSelf());
    EXPECT_EQ(Room(WeightRoom).Transform().Position(), Scene<GridManager>().GetWorldPositionFromGridIndex(weightCell));
    EXPECT_TRUE(Editor().TrayButtons().empty());
    EXPECT_TRUE(Editor().Draft().Locations().empty());
    EXPECT_EQ(Editor().Draft().Grid().Columns(), Scene<GridManager>().Columns());
    EXPECT_TRUE(Editor().IsOpen());
    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_EQ(RecordCell(WeightRoom), weightCell);
}

TEST_F(LayoutEditorPlay, ClearingAllPutsEveryRoomInTheTrayAndDropsTheMarkersOfTheRoomBeingPlaced) {
    ASSERT_TRUE(ReachHomeScene());
    HoldRoom(LivingRoom);
    ASSERT_TRUE(Editor().IsOpen());
    TakeOff(WeightRoom);
    ASSERT_TRUE(app.TapObject(TrayButton(WeightRoom).Object()));
    ASSERT_FALSE(Scene<BuildManager>().GetBuildIndicators().empty());
    const GridIndex offered =
        Scene<BuildManager>().GetBuildIndicators().front()->GetComponent<BuildPositionScript>()->LeftmostIndex();

    // Clearing all asks first: a No leaves every room where it stands.
    ASSERT_TRUE(TapEditor("Panel/Left/ClearAll"));
    Answer(false);
    EXPECT_FALSE(Scene<BuildManager>().GetBuildIndicators().empty());
    EXPECT_EQ(Editor().TrayButtons().size(), 1u);
    ASSERT_TRUE(TapEditor("Panel/Left/ClearAll"));
    Answer(true);
    EXPECT_TRUE(Scene<BuildManager>().GetBuildIndicators().empty());
    EXPECT_EQ(Editor().TrayButtons().size(), Scene<RoomViewManager>().GetAllRoomViews().size());
    // A marker tap that was on its way when the tray was emptied puts nothing down.
    Editor().OnPositionSelected(offered);
    app.RunFrames(2);
    EXPECT_FALSE(Room(WeightRoom).Object().ActiveSelf());
    EXPECT_EQ(Editor().TrayButtons().size(), Scene<RoomViewManager>().GetAllRoomViews().size());

    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_TRUE(Editor().IsOpen());
    // Closing with the changes unsaved asks too: a No keeps the editor open with its tray.
    ASSERT_TRUE(TapEditor("Panel/Right/Close"));
    Answer(false);
    EXPECT_TRUE(Editor().IsOpen());
    ASSERT_TRUE(TapEditor("Panel/Right/Close"));
    Answer(true);
    EXPECT_FALSE(IsEditMode());
    for (const auto& [id, view] : Scene<RoomViewManager>().GetAllRoomViews()) {
        EXPECT_TRUE(view->Object().ActiveSelf()) << "room " << id;
        EXPECT_EQ(view->Transform().Position(), Scene<GridManager>().GetWorldPositionFromGridIndex(RecordCell(id)));
    }
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST_F(LayoutEditorPlay, TakingOffTheStairShadesTheRoomsItLinkedAndPuttingItBackClearsThem) {
    ASSERT_TRUE(ReachHomeScene());
    const GridIndex stairCell = RecordCell(Stair);
    HoldRoom(WeightRoom);
    ASSERT_TRUE(Editor().IsOpen());

    // With the clear pattern on, a tap takes a room off at once.
    ASSERT_TRUE(TapEditor("Panel/Left/ClearPattern"));
    TapRoom(Stair);
    EXPECT_FALSE(Room(Stair).Object().ActiveSelf());
    EXPECT_THAT(Editor().Draft().Isolated(), ::testing::ElementsAre(GoldMine, WeightRoom, LivingRoom, UpperStair));
    EXPECT_EQ(Editor().Shades().size(), 4u);
    ASSERT_TRUE(TapEditor("Panel/Left/ClosePattern"));
    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_TRUE(Editor().IsOpen()) << "the stair is still in the tray";

    PutBack(Stair, stairCell);
    EXPECT_TRUE(Editor().Shades().empty());
    // With it off, a tap only offers the room's clear button.
    TapRoom(WeightRoom);
    EXPECT_TRUE(Room(WeightRoom).Object().ActiveSelf());
    EXPECT_TRUE(Editor().Object().Find("Panel/Clear")->ActiveSelf());
    ASSERT_TRUE(TapEditor("Panel/Right/Save"));
    EXPECT_FALSE(IsEditMode());
    EXPECT_EQ(RecordCell(Stair), stairCell);
}

/// The new account's castle at throne level 3, where two gold mines may stand, with a second one going up beside the
/// first: its builders are done two minutes after the game starts, and the two then merge.
class LayoutEditorWhileAMineGoesUp : public LayoutEditorPlay {
protected:
    static constexpr std::int64_t NewMine = 7;

    void SetUp() override {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        SetUpOnAccount("mine-going-up", [now](nlohmann::json& account) {
            for (auto& room : account["roomData"]) {
                if (room["id"] == Throne) room["level"] = 3;
            }
            account["roomData"].push_back({{"id", NewMine},
                                           {"type", static_cast<int>(RoomType::GoldProduction)},
                                           {"level", 0},
                                           {"link", 0},
                                           {"gridIndex", {{"x", 10}, {"y", 0}, {"z", 0}}},
                                           {"upgrading", 1},
                                           {"upgradeStartTime", now},
                                           {"upgradeTotalTime", 120}});
            account["globalRoomId"] = NewMine + 1;
        });
    }
};

TEST_F(LayoutEditorWhileAMineGoesUp, AMergeDuringTheEditUndoesItSoNoViewOfTheMergedRoomsIsUsedOrSaved) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = game->Project().Resolve<RoomManager>();
    ASSERT_TRUE(rooms.IsRoomUpgrading(NewMine));
    const GridIndex weightCell = RecordCell(WeightRoom);
    HoldRoom(LivingRoom);
    ASSERT_TRUE(Editor().IsOpen());
    TakeOff(GoldMine);
    TakeOff(WeightRoom);
    ASSERT_EQ(Editor().TrayButtons().size(), 2u);

    // The server dates the upgrade before its clock jumps, or it takes the game's start for too old.
    ASSERT_TRUE(ServerCaughtUp());
    serverAhead += 150;
    app.RunFor(std::chrono::seconds(150));
    ASSERT_EQ(rooms.GetRoom(GoldMine), nullptr) << "the two mines did not merge";
    const auto merged = rooms.GetRoom(RoomType::GoldProduction);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Link(), 1);
    // The edit is undone: both rooms stand where their records say, the tray is empty, and the working copy holds the
    // merged mine over all six cells and nothing of the old ones.
    EXPECT_TRUE(Editor().IsOpen());
    EXPECT_TRUE(Editor().TrayButtons().empty());
    EXPECT_TRUE(Editor().Draft().Locations().empty());
    EXPECT_TRUE(Room(WeightRoom).Object().ActiveSelf());
    EXPECT_EQ(Room(WeightRoom).Transform().Position(), Scene<GridManager>().GetWorldPositionFromGridIndex(weightCell));
    for (std::int32_t x = 7; x < 13; ++x) {
        EXPECT_EQ(Editor().Draft().Grid().GetGridTileRoomGuid({x, 0, 0}), merged->RoomId()) << "column " << x;
    }
    // Clearing all now takes off the rooms that stand, the merged mine among them, and no view that went with the
    // merge.
    ASSERT_TRUE(TapEditor("Panel/Left/ClearAll"));
    Answer(true);
    EXPECT_EQ(Editor().TrayButtons().size(), Scene<RoomViewManager>().GetAllRoomViews().size());
    EXPECT_NO_THROW(TrayButton(merged->RoomId()));
    EXPECT_THROW(TrayButton(GoldMine), std::runtime_error);
    ASSERT_TRUE(TapEditor("Panel/Right/Close"));
    Answer(true);
    EXPECT_FALSE(IsEditMode());
    EXPECT_EQ(RecordCell(WeightRoom), weightCell);
    EXPECT_EQ(GridIndex::FromRoomPos(*merged->gridIndex()), GridIndex(7, 0, 0));
}

}  // namespace
}  // namespace Vorn
