/*
 * Checks the castle shell's layout as plain numbers, without a window or art. The frame tests pass
 * a grid size to LayOutCastleFrame and filter the resulting pieces by kind, comparing their
 * heights or columns. The wall test fills a GridManager first and reads the walls from it, and the
 * ground test needs just a width. Expected lists are compared in order, so the order in which
 * pieces are laid out is part of what is tested.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle/rules/castle_shell_layout.h"
#include "castle/rules/grid_manager.h"

namespace Vorn {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Keeps the layout's own order and any duplicates, so a piece placed twice at one height fails the
// comparison.
std::vector<float> Heights(const CastleFrame& frame, ShellPiece piece) {
    std::vector<float> at;
    for (const ShellPlacement& placed : frame.pieces) {
        if (placed.piece == piece) at.push_back(placed.position.y);
    }
    return at;
}

std::vector<float> Columns(const CastleFrame& frame, ShellPiece piece) {
    std::vector<float> at;
    for (const ShellPlacement& placed : frame.pieces) {
        if (placed.piece == piece) at.push_back(placed.position.x);
    }
    return at;
}

// The y positions expected for one kind of piece at one grid height; an empty list means that the
// piece must not appear at all.
struct FrameCase {
    float gridHeight;
    ShellPiece piece;
    std::vector<float> heights;
};

// A ten-column castle, six floors (laid out 30 x 36) and three floors (laid out 30 x 18) high.
TEST(ShellLayout, TheFrameGrowsItsColumnsWindowsAndFlagsWithTheCastle) {
    // A floor is 4 units high, so 24 is six floors and 12 is three. The top corners sit at the
    // laid-out height, 36 for six floors, and the middle pieces fill 4 to 34 in steps of 2. The
    // front flag hangs one unit below the top, at 35 or 17, and a castle of two floors has none.
    const std::vector<FrameCase> cases{
        {24, ShellPiece::BottomLeft, {0}},
        {24, ShellPiece::MiddleLeft, {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34}},
        {24, ShellPiece::TopLeft, {36}},
        {24, ShellPiece::TopRight, {36}},
        {24, ShellPiece::Window1, {2, 15, 28}},
        {24, ShellPiece::Window2, {5, 18, 31}},
        {24, ShellPiece::Window3, {9, 22}},
        {24, ShellPiece::FrontWindow1, {16, 28}},
        {24, ShellPiece::FrontWindow2, {12, 20, 32}},
        {24, ShellPiece::FrontWindow3, {24}},
        {24, ShellPiece::FrontFlag, {35}},
        {12, ShellPiece::Window1, {2}},
        {12, ShellPiece::FrontWindow1, {}},
        {12, ShellPiece::FrontWindow2, {12}},
        {12, ShellPiece::FrontWindow3, {}},
        {12, ShellPiece::FrontFlag, {17}},
        {8, ShellPiece::FrontFlag, {}},
    };
    for (const FrameCase& c : cases) {
        const CastleFrame frame = LayOutCastleFrame(20.0f, c.gridHeight);
        EXPECT_THAT(Heights(frame, c.piece), ElementsAreArray(c.heights))
            << "piece " << static_cast<int>(c.piece) << " at grid height " << c.gridHeight;
    }
}

TEST(ShellLayout, TheTopEdgeIsClosedByOnePatchAndCarriesTheTowerBehind) {
    const CastleFrame frame = LayOutCastleFrame(20.0f, 24.0f);
    // The pieces step by 3 from 6 to 21, and the single patch takes the next step at 24, short of
    // the right corner at 30.
    EXPECT_THAT(Columns(frame, ShellPiece::TopMiddle), ElementsAreArray({6.0f, 9.0f, 12.0f, 15.0f, 18.0f, 21.0f}));
    EXPECT_THAT(Columns(frame, ShellPiece::TopMiddlePatch0), ElementsAreArray({24.0f}));
    EXPECT_THAT(Columns(frame, ShellPiece::TopMiddlePatch1), IsEmpty());
    EXPECT_THAT(Columns(frame, ShellPiece::TopMiddlePatch2), IsEmpty());
    EXPECT_THAT(Columns(frame, ShellPiece::TopWindow), ElementsAreArray({6.0f, 14.0f, 22.0f}));
    EXPECT_THAT(Columns(frame, ShellPiece::BottomRight), ElementsAreArray({30.0f}));
    EXPECT_THAT(frame.pieces, ::testing::Contains(ShellPlacement{ShellPiece::TopTower, {8.0f, 36.0f, 15.0f}}));
    ASSERT_EQ(frame.footFlags.size(), 2u);
    EXPECT_EQ(frame.footFlags[1].piece, ShellPiece::FootFlagSecond);
}

TEST(ShellLayout, EmptyCellsGetFillerWallsAndEveryRunOfRoomsItsSideWalls) {
    GridManager grid;
    grid.SetCastleGridSize(7, 2);
    // A column is 2 units wide, so seven columns make 14. With no rooms each floor gets one
    // unbroken filler wall and no side walls.
    EXPECT_THAT(LayOutShellWalls(grid),
                ElementsAreArray({ShellWall{{0, 0, 0}, 14, 4, 0, 0, 1}, ShellWall{{0, 4, 0}, 14, 4, 0, 0, 1}}));

    ASSERT_TRUE(grid.RegisterAtGrid(RoomSize::Size3, 1, {0, 0, 0}));
    ASSERT_TRUE(grid.RegisterAtGrid(RoomSize::Size3, 2, {4, 0, 0}));
    // Each room covers three columns: x 0 to 6 and x 8 to 14. Column 3 stays free and gets a
    // filler 2 wide at x 6. Each room adds a left wall turned -90 from z 0 and a right wall turned
    // 90 from z 5; fillers come before side walls in the list.
    const std::vector<ShellWall> walls = LayOutShellWalls(grid);
    EXPECT_THAT(walls, ElementsAreArray({
                           ShellWall{{6, 0, 0}, 2, 4, 0, 0, 1},
                           ShellWall{{0, 4, 0}, 14, 4, 0, 0, 1},
                           ShellWall{{0, 0, 0}, 5, 4, -90, 0, 1},
                           ShellWall{{6, 0, 5}, 5, 4, 90, 0, 1},
                           ShellWall{{8, 0, 0}, 5, 4, -90, 0, 1},
                           ShellWall{{14, 0, 5}, 5, 4, 90, 0, 1},
                       }));
}

TEST(ShellLayout, TheUndergroundLiesUnderTheFullWidth) {
    const CastleGround ground = LayOutCastleGround(42.0f);
    EXPECT_EQ(ground.undergroundBase, (ShellWall{{0, -0.5f, 0}, 42, 0.5f, 0, 0, 1}));
    // The base fills -0.5 to 0, and this wall starts at -12.5 and is 12 high, so the two meet at
    // -0.5 without a gap.
    EXPECT_EQ(ground.underground, (ShellWall{{0, -12.5f, 0}, 42, 12, 0, 0, 6}));
    EXPECT_EQ(ground.rightGround, glm::vec3(24, 0, 0));
}

}  // namespace
}  // namespace Vorn
