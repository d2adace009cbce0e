/*
 * Exercises the castle grid: registering and removing rooms, the cells offered for building,
 * walking routes, and which rooms can be reached from the entrance. The fixture tests use small
 * hand-placed layouts whose results can be counted out by column. The random test instead compares
 * the Reachable marks, which the grid updates on each registration and removal, with a full walk
 * over its movement links. Cells are x, y, z: column, floor, and a depth in which z = 1 holds the
 * shaft used for climbing.
 */
#include "castle/rules/grid_manager.h"

#include <random>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Grid : public ::testing::Test {
protected:
    // Valid columns are 0 to 11 and valid floors 0 to 3; the edge cases below depend on these
    // limits.
    Grid() { grid.SetCastleGridSize(12, 4); }

    // A failed ASSERT leaves this helper but not the calling test, which goes on with the room
    // missing.
    void Place(RoomSize size, std::int64_t id, GridIndex cell) { ASSERT_TRUE(grid.RegisterAtGrid(size, id, cell)); }

    GridManager grid;
};

TEST_F(Grid, AnEmptyCastleOffersOnlyTheEntranceAndOnlyWhenTheRoomFits) {
    EXPECT_THAT(grid.GetPossibleBuildingIndices(RoomSize::Size9), ElementsAre(GridIndex(0, 0, 0)));
    // Nine cells starting at the entrance, x = 0, need columns 0 to 8, and eight columns end at 7.
    grid.SetCastleGridSize(8, 4);
    EXPECT_THAT(grid.GetPossibleBuildingIndices(RoomSize::Size9), IsEmpty());
}

TEST_F(Grid, RoomsGrowSidewaysFromReachableRoomsAndStairsAlsoUpAndDown) {
    Place(RoomSize::Size3, 1, {0, 0, 0});
    Place(RoomSize::Size1, 2, {3, 0, 0});
    EXPECT_THAT(grid.GetPossibleBuildingIndices(RoomSize::Size3), ElementsAre(GridIndex(4, 0, 0)));
    // The stair at x = 3 can be extended upwards, but just by another Size1; the Size3 query above
    // gets the cell beside it alone. ElementsAre also fixes the order of the offers.
    EXPECT_THAT(grid.GetPossibleBuildingIndices(RoomSize::Size1), ElementsAre(GridIndex(3, 1, 0), GridIndex(4, 0, 0)));
}

TEST_F(Grid, AFloorWalkComesBackAsItsEndsAndAClimbKeepsEveryShaftCell) {
    Place(RoomSize::Size6, 1, {0, 0, 0});
    Place(RoomSize::Size1, 2, {6, 0, 0});
    Place(RoomSize::Size1, 3, {6, 1, 0});
    Place(RoomSize::Size3, 4, {7, 1, 0});

    EXPECT_THAT(grid.GetIndexPath({0, 0, 0}, {5, 0, 0}), ElementsAre(GridIndex(0, 0, 0), GridIndex(5, 0, 0)));
    // Cells passed in a straight line on a floor are dropped, here x = 1 to 5 and 7 to 8. The
    // climb steps into the shaft at z = 1, rises one floor and steps out again, and each of those
    // cells stays in the path.
    EXPECT_THAT(grid.GetIndexPath({0, 0, 0}, {9, 1, 0}),
                ElementsAre(GridIndex(0, 0, 0), GridIndex(6, 0, 0), GridIndex(6, 0, 1), GridIndex(6, 1, 1),
                            GridIndex(6, 1, 0), GridIndex(9, 1, 0)));
    EXPECT_THAT(grid.GetIndexPath({2, 0, 0}, {2, 0, 0}), IsEmpty());
}

// Two stairs at each end of a floor give two equally short climbs; Left is tried before Right.
TEST_F(Grid, OfTwoEqualRoutesTheOneTakingTheEarlierDirectionWins) {
    Place(RoomSize::Size1, 1, {0, 0, 0});
    Place(RoomSize::Size3, 2, {1, 0, 0});
    Place(RoomSize::Size1, 3, {4, 0, 0});
    Place(RoomSize::Size1, 4, {0, 1, 0});
    Place(RoomSize::Size3, 5, {1, 1, 0});
    Place(RoomSize::Size1, 6, {4, 1, 0});

    const auto path = grid.GetIndexPath({2, 0, 0}, {2, 1, 0});
    ASSERT_FALSE(path.empty());
    // Either way takes seven moves: two to the stair, one into the shaft, one up, one out and two
    // back. Since a floor walk is reduced to its ends, path[1] is the foot of the chosen stair, x
    // = 0 for Left and x = 4 for Right.
    EXPECT_EQ(path[1], GridIndex(0, 0, 0));
}

TEST_F(Grid, RoomsCutOffFromTheEntranceAreReportedAndOfferNothing) {
    Place(RoomSize::Size3, 1, {0, 0, 0});
    Place(RoomSize::Size3, 2, {3, 0, 0});
    Place(RoomSize::Size3, 3, {6, 0, 0});
    grid.DeregisterFromGrid({3, 0, 0}, RoomSize::Size3);

    std::set<std::int64_t> isolated;
    grid.GetIsolatedRooms(isolated);
    EXPECT_THAT(isolated, ElementsAre(3));
    EXPECT_FALSE(grid.Tile({6, 0, 0}).Reachable);
    EXPECT_TRUE(grid.Tile({0, 0, 0}).Reachable);
    // The gap at columns 3 to 5 fits a Size3 and touches room 1. Columns 9 to 11 are just as free,
    // but they border only the cut-off room 3 and so are not offered.
    EXPECT_THAT(grid.GetPossibleBuildingIndices(RoomSize::Size3), ElementsAre(GridIndex(3, 0, 0)));
}

TEST_F(Grid, ARoomOutsideTheCastleIsRefusedAndTouchesNoCell) {
    // A Size3 at x = 10 would cover 10 to 12, so two of its three cells lie inside. The whole area
    // must be checked before a cell is written, or columns 10 and 11 would show as occupied below.
    for (const GridIndex cell : {GridIndex(10, 0, 0), GridIndex(-1, 0, 0), GridIndex(0, 4, 0), GridIndex(0, 0, 2)}) {
        EXPECT_FALSE(grid.RegisterAtGrid(RoomSize::Size3, 7, cell)) << cell.ToString();
    }
    EXPECT_FALSE(grid.RegisterAtGrid(RoomSize::Size1, 7, {0, 0, 1}));
    EXPECT_FALSE(grid.RegisterAtGrid(RoomSize::None, 7, {0, 0, 0}));
    for (std::int32_t x = 0; x < 12; ++x) EXPECT_FALSE(grid.Tile({x, 0, 0}).Occupied);
}

TEST_F(Grid, CopiesChangeApart) {
    Place(RoomSize::Size3, 1, {0, 0, 0});
    GridManager copy(grid);
    copy.DeregisterFromGrid({0, 0, 0}, RoomSize::Size3);
    // The middle cell is checked, so the copy must have cleared the room's full width and not just
    // its first cell.
    EXPECT_TRUE(grid.Tile({1, 0, 0}).Occupied);
    EXPECT_FALSE(copy.Tile({1, 0, 0}).Occupied);
}

TEST_F(Grid, EmptyRunsAndOpenEndsOfEachFloor) {
    Place(RoomSize::Size3, 1, {0, 0, 0});
    Place(RoomSize::Size3, 2, {5, 0, 0});
    std::vector<ContinuousEmptyGrid> runs;
    grid.GetContinuousEmptyGrid(runs);
    // Each run is start column, floor and length: rooms at 0 to 2 and 5 to 7 leave columns 3 to 4
    // and 8 to 11. Floors without rooms give one run of all 12.
    EXPECT_THAT(runs,
                ElementsAre(ContinuousEmptyGrid{3, 0, 2}, ContinuousEmptyGrid{8, 0, 4}, ContinuousEmptyGrid{0, 1, 12},
                            ContinuousEmptyGrid{0, 2, 12}, ContinuousEmptyGrid{0, 3, 12}));
    std::vector<RoomDoorPatch> patches;
    grid.FindRoomDoorPatches(patches);
    using Dir = RoomDoorPatch::PatchDir;
    EXPECT_THAT(patches, ElementsAre(RoomDoorPatch{0, 0, Dir::LEFT}, RoomDoorPatch{2, 0, Dir::RIGHT},
                                     RoomDoorPatch{5, 0, Dir::LEFT}, RoomDoorPatch{7, 0, Dir::RIGHT}));
}

// The reachability a whole walk from the entrance gives, read off the grid's links: what the grid keeps up to date
// one room at a time must always equal it.
std::vector<GridIndex> WalkFromTheEntrance(const GridManager& grid) {
    std::vector<bool> reached(Constants::MaxGridSizeX * Constants::MaxGridSizeY * Constants::MaxGridSizeZ, false);
    std::vector<GridIndex> frontier{Constants::EntranceRoomIndex};
    reached[Constants::EntranceRoomIndex.Hash()] = true;
    // The list grows while it is walked, so it is read by index; push_back may move its storage.
    for (std::size_t at = 0; at < frontier.size(); ++at) {
        for (const MoveDirection direction : AllMoveDirections) {
            const GridIndex next = frontier[at].GetAdjacent(direction);
            // The link is tested before the hash is used, because at the castle's edge `next` can
            // lie outside the grid and its hash must not index `reached`.
            if (!grid.Movements().GridTileHasDirection(frontier[at], direction) || reached[next.Hash()]) continue;
            reached[next.Hash()] = true;
            frontier.push_back(next);
        }
    }
    std::vector<GridIndex> reachable;
    for (std::int32_t y = 0; y < grid.Floors(); ++y) {
        for (std::int32_t x = 0; x < grid.Columns(); ++x) {
            const GridIndex cell{x, y, 0};
            // The walk starts at the entrance even when nothing is built there, and it also passes
            // through shaft cells. Keeping occupied cells at z = 0 alone makes the result
            // comparable with the marks.
            if (grid.Tile(cell).Occupied && reached[cell.Hash()]) reachable.push_back(cell);
        }
    }
    return reachable;
}

// Scans in the same floor-then-column order as the walk's result, so the two lists compare
// directly. Occupancy is not filtered here, so a mark left behind on a cleared cell shows up as a
// difference.
std::vector<GridIndex> MarkedReachable(const GridManager& grid) {
    std::vector<GridIndex> marked;
    for (std::int32_t y = 0; y < grid.Floors(); ++y) {
        for (std::int32_t x = 0; x < grid.Columns(); ++x) {
            if (grid.Tile({x, y, 0}).Reachable) marked.push_back({x, y, 0});
        }
    }
    return marked;
}

// Castles built at random: rooms put where building is allowed, rooms dropped anywhere that is free (cut off until
// something joins them), and rooms taken away, reached or not.
TEST(GridReachability, EveryChangeLeavesWhatAWholeWalkFromTheEntranceFinds) {
    constexpr RoomSize sizes[] = {RoomSize::Size1, RoomSize::Size3, RoomSize::Size6, RoomSize::Size9};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // A fixed seed per castle makes a failing sequence repeatable.
        std::mt19937 random(seed);
        GridManager grid;
        grid.SetCastleGridSize(8 + static_cast<std::int32_t>(random() % 30),
                               2 + static_cast<std::int32_t>(random() % 8));
        struct Placed {
            GridIndex cell;
            RoomSize size;
        };
        std::vector<Placed> rooms;
        for (std::int64_t id = 1; id <= 150; ++id) {
            const RoomSize size = sizes[random() % std::size(sizes)];
            const auto choice = random() % 10;
            // Of ten choices, 0 and 1 remove a room, 2 to 6 build where offered and 7 to 9 drop
            // one anywhere. With no rooms left, 0 and 1 fall through to building.
            if (choice < 2 && !rooms.empty()) {
                const auto at = random() % rooms.size();
                grid.DeregisterFromGrid(rooms[at].cell, rooms[at].size);
                rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(at));
            } else if (choice < 7) {
                const auto offered = grid.GetPossibleBuildingIndices(size);
                if (offered.empty()) continue;
                const GridIndex cell = offered[random() % offered.size()];
                ASSERT_TRUE(grid.RegisterAtGrid(size, id, cell));
                rooms.push_back({cell, size});
            } else {
                const GridIndex cell{static_cast<std::int32_t>(random() % grid.Columns()),
                                     static_cast<std::int32_t>(random() % grid.Floors()), 0};
                const auto cells = GridManager::GetOccupiedIndices(size, cell);
                // Bounds come first, so the free-area test sees only cells inside the castle.
                // Skipped rounds change nothing and need no comparison.
                if (!grid.GridIndicesValid(cells) || !grid.IsGridAreaFree(cells)) continue;
                ASSERT_TRUE(grid.RegisterAtGrid(size, id, cell));
                rooms.push_back({cell, size});
            }
            // Comparing after each change stops at the first one that breaks the marks, and the
            // message names its seed and round.
            ASSERT_EQ(MarkedReachable(grid), WalkFromTheEntrance(grid)) << "seed " << seed << ", room " << id;
        }
    }
}

TEST(GridCell, SizeIsCutToTheLargestCastleAndCellsHashAndPrint) {
    GridManager grid;
    grid.SetCastleGridSize(120, 25);
    EXPECT_EQ(grid.Columns(), 100);
    EXPECT_EQ(grid.Floors(), 20);
    // x counts 1, y counts 100 and z counts 100 * 20 = 2000, so 3 + 200 + 2000 = 2203. The strides
    // come from the largest castle, not the current size.
    EXPECT_EQ(GridIndex(3, 2, 1).Hash(), 2203);
    EXPECT_EQ(GridIndex(3, 0, 0).ToString(), "3/0/0");
    EXPECT_EQ(GridIndex::FromRoomPos(*GridIndex(4, 5, 1).ToRoomPos()), GridIndex(4, 5, 1));
}

}  // namespace
}  // namespace Vorn
