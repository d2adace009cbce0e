// The home scene as a player meets it: the castle of a new account, its rooms, the selection and an upgrade.

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/resource_room_component.h"
#include "castle/view/room_box.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_update_particle.h"
#include "castle/view/room_view_manager.h"
#include "castle/view/under_construction_view.h"
#include "changed_account.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "home_scene_game.h"
#include "home_ui/screen/home_ui_controller.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "wire/json.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// Compares the rules side with the view side: the room manager's records are the expected list,
// and each view is looked up by its record's id. Equal counts plus a view for each record leave no
// room for a stray view.
TEST_F(HomeSceneGame, TheStartingCastleStandsOnScreenWithEveryRoom) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    const auto own = game->Project().Resolve<RoomManager>().GetAllRooms();
    ASSERT_EQ(rooms.GetAllRoomViews().size(), own.size());
    for (const auto& record : own) {
        // A missing view ends the test here, since the next check reads through the pointer.
        RoomView* view = rooms.GetRoomView(record->RoomId());
        ASSERT_NE(view, nullptr) << "room " << record->RoomId();
        EXPECT_EQ(view->Transform().Position(),
                  Scene<GridManager>().GetWorldPositionFromGridIndex(GridIndex::FromRoomPos(*record->gridIndex())));
    }
    app.SaveShot("home_castle");

    // The world is drawn through the scene's camera: the gold mine's green wall where it stands, stone beside it.
    const Engine::Image picture = app.Picture();
    const Engine::Camera& camera = *Engine::FindWorldCamera(app.World());
    const auto at = [&](glm::vec3 point) {
        // The point is projected with the default surface, so the pixel it gives fits the picture
        // only while the app draws at that size.
        const glm::vec3 screen = camera.WorldToScreen(point, Testing::AppDriver::DefaultSurface);
        return picture.At(int(screen.x), int(screen.y));
    };
    // The point is taken relative to the mine's own position, so the check follows the room if its
    // cell in the account changes.
    const glm::u8vec4 wall = at(rooms.GetRoomView(3)->Transform().Position() + glm::vec3(5.0f, 2.0f, 2.9f));
    EXPECT_GT(wall.g, wall.r + 20) << "no green wall in the gold mine";
    // A column is 2 units wide and a floor 4 high, so this is the middle of cell 12 on the ground
    // floor: x = 2 * 12 + 1 = 25, y = 2. The cell has to stay empty in the new account for the
    // check to mean anything.
    const glm::u8vec4 stone = at(glm::vec3(2.0f * 12 + 1.0f, 2.0f, 0.0f));
    // Stone is grey, so red and green lie close together; the green wall above needs a gap of more
    // than 20 the other way. The casts to int keep the difference signed.
    EXPECT_LT(std::abs(int(stone.r) - int(stone.g)), 20) << "no stone over an empty cell";
}

// Each dialog the scene binds is made of a template in its scene's folder that builds into a dialog of that name;
// the screens' play test opens each of them.
TEST_F(HomeSceneGame, EveryDialogTheSceneBindsIsMadeOfItsTemplate) {
    ASSERT_TRUE(ReachHomeScene());
    DialogManager& dialogs = *game->Dialogs();
    const auto bound = dialogs.BoundNames();
    // Naming four dialogs also guards the loop below, which would pass without checking anything
    // if the scene bound none.
    for (const char* name : {"MessageConfirmDialog", "RoomInfoDialog", "ConfirmDialog", "UnitBirthDialog"}) {
        EXPECT_NE(std::find(bound.begin(), bound.end(), name), bound.end()) << name;
    }
    for (const std::string& name : bound) {
        const std::string path = dialogs.TemplateOf(name);
        EXPECT_TRUE(path.starts_with("Common/") || path.starts_with("HomeScene/")) << name << " from " << path;
        const Dialog* dialog = dialogs.GetDialog(name);
        ASSERT_NE(dialog, nullptr) << name << " from " << path;
        EXPECT_EQ(dialog->Object().Name(), name);
    }
    // A dialog's bound name and its template's name may differ: this one is asked for as
    // ConfirmDialog but built from BanishConfirmDialog. The loop above still expects the built
    // object to carry the bound name.
    EXPECT_EQ(dialogs.TemplateOf("ConfirmDialog"), "HomeScene/BanishConfirmDialog");
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// Ids of two rooms in the new account's data, which the tests below look up; they must change
// together with that data.
constexpr std::int64_t GoldMine = 3, LivingRoom = 5;

// Follows one selection through three taps. The view manager's selected view, the frame's
// visibility and the list of received events are checked side by side, because each could go wrong
// without the others.
TEST_F(HomeSceneGame, ATapSelectsARoomASecondTapZoomsOnItAndATapOnStoneLetsItGo) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    auto& frame = *Scene<HomeSceneIndicatorManager>().SelectedFrame();
    std::vector<std::int64_t> selected;
    // The handler writes into the list by reference. The list is declared first, so it outlives
    // the subscription when the test ends.
    auto subscription = game->Project().Resolve<Publisher>().Receive<RoomSelectEvent>().Subscribe(
        [&](const RoomSelectEvent& event) { selected.push_back(event.roomData->RoomId()); });

    RoomView& mine = *rooms.GetRoomView(GoldMine);
    // High on the back wall, above the heads of any dweller at work there.
    const glm::vec3 wall = mine.Transform().Position() + glm::vec3(1.0f, 3.4f, 0.0f);
    TapWorld(wall);
    ASSERT_EQ(rooms.GetSelectedRoomView(), &mine);
    EXPECT_TRUE(frame.Object().ActiveInHierarchy());
    // The camera's z grows as it comes nearer, so it looks along positive z; the small negative
    // offset puts the frame just in front of the room's front plane instead of in it.
    EXPECT_EQ(frame.Transform().Position(), mine.Transform().Position() + glm::vec3(0, 0, -0.02f));
    EXPECT_EQ(selected, std::vector<std::int64_t>{GoldMine});

    // Copied as a number before the second tap, because the camera itself moves during the second
    // that follows.
    const float before = Scene<HomeSceneCamera>().Position().z;
    TapWorld(wall);
    app.RunFor(std::chrono::seconds(1));
    EXPECT_GT(Scene<HomeSceneCamera>().Position().z, before) << "the camera did not come nearer";
    EXPECT_EQ(selected.size(), 1u) << "a second tap selects nothing new";
    app.SaveShot("home_room_zoom");

    // The stone wall above the throne room holds no room.
    RoomView& throne = *rooms.GetRoomView(1);
    // Floors are 4 units apart, so adding 4 to the room's centre lands in the middle of the floor
    // above.
    TapWorld(throne.GetRoomCenter() + glm::vec3(0, 4, 0));
    EXPECT_EQ(rooms.GetSelectedRoomView(), nullptr);
    EXPECT_FALSE(frame.Object().ActiveInHierarchy());
}

// Makes the same hold twice and changes only the building flag between them, so the flag alone can
// explain why the first opens nothing and the second opens the editor.
TEST_F(HomeSceneGame, HoldingARoomOpensTheLayoutEditorUnlessANewRoomIsBeingPlaced) {
    ASSERT_TRUE(ReachHomeScene());
    auto& screen = Scene<HomeUIController>();
    RoomView& mine = *Scene<RoomViewManager>().GetRoomView(GoldMine);
    const glm::vec3 centre = mine.GetRoomCenter();
    // The zoom has to finish before the wall is projected: the finger's place is worked out once
    // and reused for both holds, and a moving camera would leave it pointing elsewhere.
    Scene<HomeSceneCamera>().ZoomToRoom({centre.x, centre.y});
    app.RunFor(std::chrono::seconds(1));
    const Engine::Camera& camera = *Engine::FindWorldCamera(app.World());
    const glm::vec3 wall = camera.WorldToScreen(mine.Transform().Position() + glm::vec3(3.0f, 2.6f, 0.0f),
                                                Testing::AppDriver::DefaultSurface);
    const glm::vec2 finger{wall.x, wall.y};

    Scene<BuildManager>().IsBuildingNewRoom.SetValue(true);
    // A drag that starts and ends on the same point is a finger held still, here for two seconds.
    app.Drag(finger, finger, std::chrono::seconds(2));
    EXPECT_FALSE(screen.IsEditMode.Value()) << "a hold while a room is placed opened the editor";
    Scene<BuildManager>().IsBuildingNewRoom.SetValue(false);
    app.Drag(finger, finger, std::chrono::seconds(2));
    EXPECT_TRUE(screen.IsEditMode.Value()) << "holding a room did not open the layout editor";
}

TEST_F(HomeSceneGame, AResizedWindowTakesTheCameraBackToItsFarLimitForTheNewShape) {
    ASSERT_TRUE(ReachHomeScene());
    auto& camera = Scene<HomeSceneCamera>();
    const glm::vec3 centre = Scene<RoomViewManager>().GetRoomView(GoldMine)->GetRoomCenter();
    camera.ZoomToRoom({centre.x, centre.y});
    app.RunFor(std::chrono::seconds(1));
    // Makes sure the zoom really left the far limit; otherwise the final comparison would hold
    // even if the resize did nothing. The far limit is the minimum because a smaller z is farther
    // away.
    ASSERT_GT(camera.Position().z, camera.MinZoomDistance());
    app.Ui().SetSurface({1600, 720});
    app.RunFrames(2);
    EXPECT_EQ(camera.Position().z, camera.MinZoomDistance());
    app.Ui().SetSurface(Testing::AppDriver::DefaultSurface);
}

// Drives the upgrade through the rules and watches only what the view makes of it: scaffolding
// appears, its text changes, its animations alternate, and at the end it gives way to the burst.
TEST_F(HomeSceneGame, AnUpgradeShowsItsScaffoldingCountingDownAndBurstsWhenItIsDone) {
    ASSERT_TRUE(ReachHomeScene());
    auto& roomManager = game->Project().Resolve<RoomManager>();
    RoomView& room = *Scene<RoomViewManager>().GetRoomView(LivingRoom);
    ASSERT_EQ(roomManager.CanUpgradeRoom(*roomManager.GetRoom(LivingRoom)).key, "");
    roomManager.UpgradeRoom(roomManager.GetRoom(LivingRoom));
    app.RunFrames(2);
    auto* overlay = room.GetComponentInChildren<UnderConstructionView>();
    ASSERT_NE(overlay, nullptr) << "no scaffolding on the room";
    // The time left is told with each second of the server's clock.
    app.RunFor(std::chrono::seconds(1));
    // Kept as a copy, so that the label's later text can be compared with it.
    const std::string first = overlay->text->Text();
    EXPECT_FALSE(first.empty());
    app.RunFor(std::chrono::seconds(3));
    EXPECT_NE(overlay->text->Text(), first) << "the time left does not count down";
    ASSERT_NE(overlay->animation.Get(), nullptr);
    EXPECT_TRUE(overlay->animation->IsInitialised()) << "the builders' tools are missing";
    // With two animations, the builders never do the same twice in a row.
    std::vector<std::string> played;
    // Larger than any entry's time, so the first entry seen counts as a new play.
    float lastTime = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        // A new play starts its entry's time again from 0.
        const auto* entry = overlay->animation->Tracks().Current(0);
        // Within a play the time only rises, so a drop marks a new one: after 1.9 a reading of 0.0
        // adds a name. Comparing names instead would miss the very repeat this test looks for.
        if (entry && entry->time < lastTime) played.push_back(entry->Name());
        // With no entry on the track the last time is kept, so a play that starts after a gap is
        // still seen as a drop.
        lastTime = entry ? entry->time : lastTime;
        app.RunFrames(1);
    }
    // Without enough plays the loop below would have few pairs or none to compare and would pass
    // for nothing.
    ASSERT_GE(played.size(), 4u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "play " << i;
    Scene<HomeSceneCamera>().ZoomToRoom({room.GetRoomCenter().x, room.GetRoomCenter().y});
    app.RunFor(std::chrono::seconds(1));
    app.SaveShot("home_room_upgrading");

    auto& burst = *Scene<HomeSceneIndicatorManager>().UpdateParticle();
    EXPECT_FALSE(burst.Object().ActiveSelf());
    // Waits on the rules' state, not on a fixed time; the two hours are an upper limit that turns
    // an upgrade that does not end into a failure.
    ASSERT_TRUE(app.RunUntil([&] { return !roomManager.IsRoomUpgrading(LivingRoom); }, std::chrono::hours(2)));
    // The condition above turns true on the rules side; these frames give the view time to follow
    // before it is checked.
    app.RunFrames(3);
    EXPECT_EQ(room.GetComponentInChildren<UnderConstructionView>(true), nullptr) << "the scaffolding stayed";
    EXPECT_TRUE(burst.Object().ActiveSelf());
    // The burst is placed from the room's corner, not its centre. In a room three columns wide,
    // which is 6 units, x = 3 is the middle.
    EXPECT_EQ(burst.Transform().Position(), room.Transform().Position() + glm::vec3(3, 0.5f, 3));
    EXPECT_EQ(roomManager.GetRoom(LivingRoom)->Level(), 2);
}

/// The new account with its living room halfway through an upgrade when the game starts.
class CastleMidUpgrade : public Testing::OnChangedAccount<Testing::HomeSceneGame> {
protected:
    // The account is changed before the game starts, so the game meets the running upgrade as
    // saved data and not through a call to upgrade the room.
    void SetUp() override {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        SetUpOnAccount("mid-upgrade", [now](nlohmann::json& account) {
            // Taken by reference, so the edits land in the account itself and not in a copy of the
            // room.
            for (auto& room : account["roomData"]) {
                if (room["id"] != LivingRoom) continue;
                room["upgrading"] = 1;
                // Start and total are in seconds: begun 600 seconds ago out of 1200, the upgrade
                // has about ten minutes left, far more than the test needs, so it cannot finish
                // before the check.
                room["upgradeStartTime"] = now - 600;
                room["upgradeTotalTime"] = 1200;
            }
        });
    }
};

TEST_F(CastleMidUpgrade, TheResumedTimerShowsItsTimeLeftAtOnce) {
    // No time is run between reaching the scene and reading the label. Adding a wait here would
    // let the next second's tick fill the text and hide what the test is after.
    ASSERT_TRUE(ReachHomeScene());
    auto* overlay = Scene<RoomViewManager>().GetRoomView(LivingRoom)->GetComponentInChildren<UnderConstructionView>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->text->Text().empty()) << "the time left shows in the first frames, not a second late";
}

// The time left reads from the whole castle, where the game starts, and still sits inside its room when zoomed in.
TEST_F(HomeSceneGame, AnUpgradesTimeReadsAtTheFarZoomAndStaysInsideItsRoom) {
    ASSERT_TRUE(ReachHomeScene());
    auto& roomManager = game->Project().Resolve<RoomManager>();
    RoomView& room = *Scene<RoomViewManager>().GetRoomView(LivingRoom);
    roomManager.UpgradeRoom(roomManager.GetRoom(LivingRoom));
    app.RunFor(std::chrono::seconds(1));
    auto* overlay = room.GetComponentInChildren<UnderConstructionView>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->timer.Get(), nullptr);
    const float left = room.Transform().Position().x;
    // A room size's number is its width in columns, so Size3 gives three times the width of a grid
    // element.
    const float width = float(static_cast<int>(room.Size())) * Constants::GridElementWidth;
    const Engine::Camera& camera = *Engine::FindWorldCamera(app.World());
    // The height on screen, in pixels, of the letters the label was laid out with.
    const auto letterPixels = [&] {
        // The rectangle is measured anew at each call, so the result follows the camera; call it
        // after the zoom has settled.
        const auto* rect = overlay->text->Object().GetComponent<Engine::RectTransform>();
        const auto [low, high] = rect->WorldCorners();
        const glm::vec3 seenLow = camera.WorldToScreen(low, app.Ui().Surface());
        const glm::vec3 seenHigh = camera.WorldToScreen(high, app.Ui().Surface());
        // Scales the letter size by how large the label's rectangle appears. A rectangle 40 units
        // high that covers 20 pixels, with letters of size 30, gives 20 * 30 / 40 = 15 pixels.
        return std::abs(seenHigh.y - seenLow.y) * overlay->text->ShownSize() / rect->Size().y;
    };
    // The far view comes first because the scene starts there; the second pass zooms in and
    // nothing zooms out again.
    for (const bool zoomedIn : {false, true}) {
        if (zoomedIn) {
            Scene<HomeSceneCamera>().ZoomToRoom({room.GetRoomCenter().x, room.GetRoomCenter().y});
            app.RunFor(std::chrono::seconds(1));
        }
        // The picture draws the label, which lays its letters out.
        app.SaveShot(zoomedIn ? "home_room_upgrading_near" : "home_room_upgrading_far");
        const auto [low, high] = overlay->timer->GetComponent<Engine::RectTransform>()->WorldCorners();
        EXPECT_GE(low.x, left) << zoomedIn;
        EXPECT_LE(high.x, left + width) << zoomedIn;
        // Lower bounds on size go with the walls' limits above: a bar shrunk to almost nothing
        // would fit in the room but could not be read.
        EXPECT_GE(high.x - low.x, width / 3.0f) << zoomedIn;
        EXPECT_GE(high.y - low.y, 0.15f * Constants::GridElementHeight) << zoomedIn;
        EXPECT_GE(letterPixels(), 12.0f) << "the time cannot be read " << (zoomedIn ? "zoomed in" : "at the far zoom");
    }
}

// A room narrower than the time's bar shrinks it evenly to fit between its walls; wider rooms keep it whole.
TEST_F(HomeSceneGame, TheTimeOfAnUpgradeNeverReachesPastItsRoom) {
    ASSERT_TRUE(ReachHomeScene());
    float wholeWidth = 0.0f;
    // The widest room comes first, so its bar gives the whole width that the later sizes are held
    // to.
    for (const RoomSize size : {RoomSize::Size9, RoomSize::Size6, RoomSize::Size3, RoomSize::Size1}) {
        Engine::InjectionScope scope(*HomeSceneContainer(app.World()));
        Engine::GameObject& made = app.Templates().Instantiate("castle/under_construction_view",
                                                               *app.World().ActiveScene().Find("HomeScene/Rooms"));
        // Moved along the parent's x axis; the checks below read the world position back, so they
        // do not depend on where the parent stands.
        made.Transform().SetLocalPosition({40.0f, 0.0f, 0.0f});
        auto& overlay = *made.GetComponent<UnderConstructionView>();
        // This view is built straight from its template, with no room behind it, so the test sets
        // the size itself. It must do so before the frames below, in which the bar is fitted.
        overlay.Size = size;
        app.RunFrames(2);
        const float width = float(static_cast<int>(size)) * Constants::GridElementWidth;
        const auto [low, high] = overlay.timer->GetComponent<Engine::RectTransform>()->WorldCorners();
        const float left = made.Transform().Position().x;
        EXPECT_GT(low.x, left) << static_cast<int>(size);
        EXPECT_LT(high.x, left + width) << static_cast<int>(size);
        EXPECT_NEAR((low.x + high.x) / 2.0f, left + width / 2.0f, 0.001f) << static_cast<int>(size);
        // Zero means not measured yet, so only the first pass, the one for Size9, stores its
        // width.
        if (wholeWidth == 0.0f) wholeWidth = high.x - low.x;
        if (size == RoomSize::Size1) {
            // Together with the wall checks this holds the bar between 80 and 100 percent of the
            // room: in a cell 2 units wide it must be wider than 1.6 and narrower than 2.
            EXPECT_GT(high.x - low.x, width * 0.8f) << "the narrow room's time shrank too far";
        } else {
            EXPECT_FLOAT_EQ(high.x - low.x, wholeWidth) << static_cast<int>(size);
        }
        made.Destroy();
        app.RunFrames(1);
    }
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

/// A castle grown over a few years: every room type, merged rooms of every width, stairs between four floors.
class GrownCastle : public Testing::HomeSceneGame {
protected:
    // Replaces the new account's rooms with the table below and hands the resulting content folder
    // to the base class before its own SetUp runs, so that the game starts on this castle.
    void SetUp() override {
        content = Testing::SandboxContentWithNewAccount("grown", [](nlohmann::json& account) {
            nlohmann::json rooms = nlohmann::json::array();
            // Ids count from 1 in table order, and the test below counts the same way to find each
            // entry's view. Reordering the table is harmless; numbering differently here is not.
            std::int64_t id = 1;
            for (const auto& [type, link, x, y] : Layout) {
                rooms.push_back({{"id", id++},
                                 {"type", static_cast<int>(type)},
                                 {"level", type == RoomType::ThroneRoom ? 3 : 2},
                                 {"link", link},
                                 {"gridIndex", {{"x", x}, {"y", y}, {"z", 0}}},
                                 {"upgrading", 0}});
            }
            account["roomData"] = rooms;
            // After the loop this is the first unused id: 31 for the thirty rooms of the table.
            account["globalRoomId"] = id;
        });
        sandboxContent = content;
        HomeSceneGame::SetUp();
    }
    // The base class is torn down first, so the folder is still there while it shuts down.
    void TearDown() override {
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    // The order of the fields matters: the table fills them by position and SetUp unpacks them by
    // position.
    struct Placed {
        RoomType type;
        int link;
        int x;
        int y;
    };
    // Cells must not overlap, and a merged room takes more of them the higher its link. The gold
    // mine with link 2 starts at column 7 and covers nine columns, 7 to 15, so the stair follows
    // at 16. The stairs repeat at columns 6 and 16 on each floor, which links all four.
    static constexpr Placed Layout[] = {
        {RoomType::ThroneRoom, 0, 0, 0},
        {RoomType::Stair, 0, 6, 0},
        {RoomType::GoldProduction, 2, 7, 0},
        {RoomType::Stair, 0, 16, 0},
        {RoomType::FoodStorage, 1, 17, 0},
        {RoomType::LumberStorage, 0, 23, 0},
        {RoomType::IronProduction, 0, 0, 1},
        {RoomType::AgilityTraining, 0, 3, 1},
        {RoomType::Stair, 0, 6, 1},
        {RoomType::LivingRoom, 1, 7, 1},
        {RoomType::StrengthTraining, 0, 13, 1},
        {RoomType::Stair, 0, 16, 1},
        {RoomType::Barracks, 0, 17, 1},
        {RoomType::ElixirProduction, 0, 23, 1},
        {RoomType::GoldStorage, 0, 0, 2},
        {RoomType::FoodProduction, 0, 3, 2},
        {RoomType::Stair, 0, 6, 2},
        {RoomType::EquipmentWorkshop, 0, 7, 2},
        {RoomType::IntelligenceTraining, 0, 13, 2},
        {RoomType::Stair, 0, 16, 2},
        {RoomType::ClanHall, 0, 17, 2},
        {RoomType::IronStorage, 0, 23, 2},
        {RoomType::LumberProduction, 0, 0, 3},
        {RoomType::SpiritTraining, 0, 3, 3},
        {RoomType::Stair, 0, 6, 3},
        {RoomType::RuneWorkshop, 0, 7, 3},
        {RoomType::VitalityTraining, 0, 13, 3},
        {RoomType::Stair, 0, 16, 3},
        {RoomType::ElixirStorage, 0, 17, 3},
        {RoomType::LivingRoom, 0, 20, 3},
    };

    std::filesystem::path content;
};

TEST_F(GrownCastle, EveryRoomTypeStandsFurnishedAtItsWidth) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    ASSERT_EQ(rooms.GetAllRoomViews().size(), std::size(Layout));
    std::int64_t id = 1;
    for (const Placed& placed : Layout) {
        RoomView* view = rooms.GetRoomView(id++);
        ASSERT_NE(view, nullptr) << ToString(placed.type);
        EXPECT_EQ(view->RoomData()->RoomType(), placed.type);
        // Worked from the table alone, without the grid manager, so a wrong conversion there shows
        // up: the last living room at column 20, floor 3 must stand at (40, 12, 0).
        EXPECT_EQ(view->Transform().Position(), glm::vec3(2.0f * placed.x, 4.0f * placed.y, 0.0f));
        EXPECT_EQ(view->GetComponent<RoomBox>()->width, static_cast<int>(view->Size())) << ToString(placed.type);
        EXPECT_GT(view->Object().GetComponentsInChildren<RoomProp>().size(), 0u) << ToString(placed.type) << " is bare";
    }
    app.RunFor(std::chrono::seconds(2));
    app.SaveShot("home_castle_grown");
    // An upgraded throne room shows its grander look.
    const auto props = [](RoomView& view) { return view.Object().GetComponentsInChildren<RoomProp>().size(); };
    // Room 1 is the throne room, saved at level 3 in SetUp. It is compared with a view made only
    // for this line, placed on floor 5, above the castle's top floor.
    EXPECT_GT(props(*rooms.GetRoomView(1)), props(MakeRoomView(RoomType::ThroneRoom, 1, {0, 5, 0})));
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

// Another player's castle on the home scene: its rooms and dwellers, looked at only.
TEST_F(HomeSceneGame, AVisitedCastleShowsItsOwnRoomsAndDwellersAndOffersNothingToDo) {
    ASSERT_TRUE(ReachHomeScene());
    auto visited = std::make_shared<GameData>();
    std::ifstream file(Testing::ContentPath("sandbox") / "new_account.json");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Wire::ReadJson(*visited, text);
    // Their gold mine stands a floor higher, with a dweller at work in it.
    visited->roomData()[2]->gridIndex()->set_y(2);
    // The dweller is tied to the mine by room id, so 3 has to be the id of the record moved above.
    visited->unitData()[0]->set_workRoomId(3);
    // The visited data must be in place before the scene is loaded, since the scene builds its
    // rooms from it.
    game->Project().Resolve<GameManager>().OnVisitUserDataLoaded(visited);
    app.World().LoadScene(HomeSceneName);
    app.RunFrames(3);

    // Looked up only after the reload: a reference taken from the earlier scene would point at a
    // manager that went with it.
    auto& rooms = Scene<RoomViewManager>();
    ASSERT_EQ(rooms.GetAllRoomViews().size(), visited->roomData().size());
    RoomView& mine = *rooms.GetRoomView(3);
    // Column 7 at 2 units and floor 2 at 4 units give (14, 8, 0).
    EXPECT_EQ(mine.Transform().Position(), glm::vec3(14, 8, 0));
    ASSERT_EQ(mine.GetUnitsInRoom().size(), 1u);
    // Compares pointers: the view must hold the visited castle's own unit record, not an equal one
    // from the player's account.
    EXPECT_EQ(mine.GetUnitsInRoom()[0], visited->unitData()[0]);
    EXPECT_EQ(mine.GetComponent<ResourceRoomComponent>()->Indicator(), nullptr);
    EXPECT_EQ(Scene<HomeInputController>().GetTouchRoomListener(), nullptr) << "a visit only looks";
    app.SaveShot("home_visit");

    // Back home, the own castle again.
    game->Project().Resolve<GameManager>().BackToNormal();
    app.World().LoadScene(HomeSceneName);
    app.RunFrames(3);
    // The player's own mine is still on the ground floor, so moving the visited one changed only
    // the visited data.
    EXPECT_EQ(Scene<RoomViewManager>().GetRoomView(3)->Transform().Position(), glm::vec3(14, 0, 0));
}

}  // namespace
}  // namespace Vorn
