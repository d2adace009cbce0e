// The home scene as a player meets it: the castle of a new account, its rooms, the selection and an upgrade.

#include <gtest/gtest.h>

#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view.h"
#include "castle/view/room_view_manager.h"
#include "home_scene_game.h"
#include "home_ui/input/home_scene_camera.h"
#include "records/room_data.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

TEST_F(HomeSceneGame, TheStartingCastleStandsOnScreenWithEveryRoom) {
    ASSERT_TRUE(ReachHomeScene());
    auto& rooms = Scene<RoomViewManager>();
    const auto own = game->Project().Resolve<RoomManager>().GetAllRooms();
    ASSERT_EQ(rooms.GetAllRoomViews().size(), own.size());
    for (const auto& record : own) {
        RoomView* view = rooms.GetRoomView(record->RoomId());
        ASSERT_NE(view, nullptr) << "room " << record->RoomId();
        EXPECT_EQ(view->Transform().Position(),
                  Scene<GridManager>().GetWorldPositionFromGridIndex(GridIndex::FromRoomPos(*record->gridIndex())));
    }
    app.SaveShot("home_castle");
}

}  // namespace
}  // namespace Vorn
