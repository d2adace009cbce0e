#include "castle/rules/room_placement.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle_content.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

// Rooms a server describes are checked before they touch the grid: an unknown type, a link without a size or a
// cell outside the castle is logged and left out, and the rest of the castle stands.
TEST(RoomPlacement, RoomsThatCannotStandAreLoggedAndLeftOut) {
    Testing::LogCapture log;
    const RoomCatalogue catalogue;
    GridManager grid;
    const auto throne = MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0});
    const auto stair = MakeRoom(2, RoomType::Stair, 1, {6, 0, 0});
    const std::vector<std::shared_ptr<RoomData>> rooms{
        throne,
        MakeRoom(3, static_cast<RoomType>(99), 1, {7, 0, 0}),
        MakeRoom(4, RoomType::GoldProduction, 1, {7, 0, 0}, 7),
        MakeRoom(5, RoomType::GoldProduction, 1, {-3, 0, 0}),
        MakeRoom(6, RoomType::GoldProduction, 1, {98, 0, 0}),
        MakeRoom(7, RoomType::GoldProduction, 1, {7, 0, 5}),
        stair,
    };
    const auto placed = PlaceRooms(grid, catalogue, rooms, 1);

    EXPECT_THAT(placed, ::testing::ElementsAre(throne, stair));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 5u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Room 6 at 98/0/0"));
    EXPECT_EQ(grid.GetGridTileRoomGuid({6, 0, 1}), 2);
    EXPECT_TRUE(grid.Tile({6, 0, 0}).Reachable);
    EXPECT_EQ(grid.Columns(), 100);
}

}  // namespace
}  // namespace Vorn
