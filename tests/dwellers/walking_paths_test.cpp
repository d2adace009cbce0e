/*
 * Checks how world positions become grid cells, how a room's cells give the spot where dwellers
 * stand, and how rooms, stairs and slots are strung into walks. Paths handed in are in many cases
 * compared again afterwards, because the walks must be built from copies shifted into place and
 * never by moving the room's own points.
 */
#include "dwellers/rules/walking_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::WalkingPaths {
namespace {

using ::testing::ElementsAre;

std::vector<glm::vec3> Positions(const std::vector<Waypoint::PointRef>& points) {
    std::vector<glm::vec3> positions;
    for (const auto& point : points) positions.push_back(point->position);
    return positions;
}

Waypoint::PathRef Line(std::initializer_list<glm::vec3> positions) {
    auto path = std::make_shared<Waypoint::Path>();
    for (const auto& position : positions) path->points.push_back(std::make_shared<Waypoint::Point>(position));
    return path;
}

TEST(WalkingPaths, PositionsFallInTheirCells) {
    // Cells are 2 wide and 4 high: x 250 would be cell 125 and is held to 99, while y 200 would be
    // 50 and is held to 19. Rounding goes down, not towards zero, so x -3 gives -2.
    EXPECT_EQ(GetGridIndexByWorldPosition({250, 0, 0}), GridIndex(99, 0, 0));
    EXPECT_EQ(GetGridIndexByWorldPosition({3, 0, 1.4f}), GridIndex(1, 0, 0));
    EXPECT_EQ(GetGridIndexByWorldPosition({-3, 0, 0}), GridIndex(-2, 0, 0));
    EXPECT_EQ(GetGridIndexByWorldPosition({0, 200, 0}).Y, 19);
    EXPECT_EQ(GetGridIndexByWorldPosition({5, 9, 0.5f}), GridIndex(2, 2, 0));
}

TEST(WalkingPaths, RoomsHaveTheirMiddleOnTheWalkway) {
    EXPECT_EQ(GetRoomMiddlePosition(RoomSize::Size1, {{4, 2, 0}}), glm::vec3(9, 8.2f, 1.4f));
    // The middle follows from the size, not from the number of cells listed: six cells from x 20
    // to 32 have their middle at 26, though four are given.
    EXPECT_EQ(GetRoomMiddlePosition(RoomSize::Size6, {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}}),
              glm::vec3(26, 0.2f, 1.4f));
    EXPECT_EQ(GetRoomMiddlePosition(RoomSize::Size3, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), glm::vec3(5, 0.2f, 1.4f));
    // A room short of cells stands on its first.
    EXPECT_EQ(GetRoomMiddlePosition(RoomSize::Size9, {{1, 1, 0}}), glm::vec3(3, 4.2f, 1.4f));
}

TEST(WalkingPaths, TheWayOutOfARoomLeadsBackAlongTheNearestSlotPath) {
    const glm::vec3 room{10, 4, 0};
    const Waypoint::Paths slots({Line({{1, 0.2f, 1.4f}, {1, 0.2f, 0.5f}, {2, 0.2f, 0.5f}})});
    // Slots are relative to the room, so the position is (2, 0.2, 0.5) in slot terms, the line's
    // last point. The walk runs backwards from there, and its end comes out at z 1.0 where the
    // slot has 1.4.
    const auto out = GetNearestInvertedWaypoints({12, 4.2f, 0.5f}, slots, room);
    ASSERT_NE(out, nullptr);
    EXPECT_THAT(Positions(out->points),
                ElementsAre(glm::vec3(12, 4.2f, 0.5f), glm::vec3(11, 4.2f, 0.5f), glm::vec3(11, 4.2f, 1.0f)));
    // The room's own path is left where it was.
    EXPECT_EQ(slots.paths[0]->points[0]->position, glm::vec3(1, 0.2f, 1.4f));
    // Standing on the walkway already.
    EXPECT_THAT(Positions(GetNearestInvertedWaypoints({13, 4.2f, 1.4f}, slots, room)->points),
                ElementsAre(glm::vec3(13, 4.2f, 1.4f)));
    EXPECT_EQ(GetNearestInvertedWaypoints({13, 5, 0.5f}, Waypoint::Paths(), room), nullptr);
}

TEST(WalkingPaths, StairsAreClimbedForwardAndDescendedBackward) {
    // Both rooms share this one climb, listed from bottom to top; the order of the rooms decides
    // which way it is walked.
    const auto climb = Line({{1, 0.2f, 2.8f}, {1, 4.2f, 2.8f}});
    const RoomOnTheWay lower{{0, 0, 0}, {1, 0.2f, 1.4f}, 0, true, climb};
    const RoomOnTheWay upper{{0, 4, 0}, {1, 4.2f, 1.4f}, 1, true, climb};
    std::vector<Waypoint::PointRef> up;
    AppendRoomsBetween({lower, upper}, up);
    EXPECT_THAT(Positions(up),
                ElementsAre(lower.middle, glm::vec3(1, 0.2f, 2.8f), glm::vec3(1, 4.2f, 2.8f), upper.middle));
    std::vector<Waypoint::PointRef> down;
    AppendRoomsBetween({upper, lower}, down);
    EXPECT_THAT(Positions(down),
                ElementsAre(upper.middle, glm::vec3(1, 4.2f, 2.8f), glm::vec3(1, 0.2f, 2.8f), lower.middle));
    // A plain room between stairs adds only its middle.
    std::vector<Waypoint::PointRef> flat;
    AppendRoomsBetween({lower, {{4, 0, 0}, {5, 0.2f, 1.4f}, 0, false, nullptr}}, flat);
    EXPECT_THAT(Positions(flat), ElementsAre(lower.middle, glm::vec3(5, 0.2f, 1.4f)));
    EXPECT_EQ(climb->points[0]->position, glm::vec3(1, 0.2f, 2.8f));

    // From height 3 the upper end is 1.2 away and the lower 2.8, and the walk starts at the upper.
    EXPECT_THAT(Positions(StairWayOut({1, 3, 2.8f}, *climb, {0, 0, 0})),
                ElementsAre(glm::vec3(1, 4.2f, 2.8f), glm::vec3(1, 0.2f, 2.8f)));
    EXPECT_EQ(NewManOutgoingPath()->points.back()->position, glm::vec3(-42, 0, 1.5f));
}

}  // namespace
}  // namespace Vorn::WalkingPaths
