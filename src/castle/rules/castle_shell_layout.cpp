/*
 * Computes where the castle's shell pieces, filler walls and ground strips go, without drawing
 * anything. The frame is built in enlarged layout units by a small builder whose methods append to
 * one shared list. Walls and ground stay in world units, so the two kinds of result must not be
 * mixed without scaling. The walls take their empty runs and open ends from the grid manager.
 */
#include "castle/rules/castle_shell_layout.h"

#include <cmath>

#include "castle/rules/grid_manager.h"

namespace Vorn {

namespace {

// Collects the pieces of one frame; the methods only append, so the order of calls is the order of
// the pieces.
struct FrameBuilder {
    CastleFrame frame;

    void Put(ShellPiece piece, float x, float y, float z = 0.0f) { frame.pieces.push_back({piece, {x, y, z}}); }

    /// Pieces from `from` in steps of `step` while below `below`, at the given x (or y when `vertical`).
    void Repeat(ShellPiece piece, float from, float step, float below, float fixed, bool vertical) {
        for (float at = from; at < below; at += step) {
            if (vertical) {
                Put(piece, fixed, at);
            } else {
                Put(piece, at, fixed);
            }
        }
    }

    // `y` outlives the loop, so the top piece lands on the first step not below `height`. A height
    // of 12 gives middles at 4, 6, 8 and 10 and the top at 12; a height of 13 puts the top at 14.
    void SideColumn(float x, float height, ShellPiece bottom, ShellPiece middle, ShellPiece top) {
        Put(bottom, x, 0.0f);
        float y = 4.0f;
        for (; y < height; y += 2.0f) Put(middle, x, y);
        Put(top, x, y);
    }

    void TopEdge(float width, float height) {
        float x = 6.0f;
        // For a width of 30 the middles stand at 6, 9, 12, 15, 18 and 21, and the first patch
        // follows at 24. The later patches rely on `x` still holding that position.
        for (; x < width - 8.0f; x += 3.0f) Put(ShellPiece::TopMiddle, x, height);
        Put(ShellPiece::TopMiddlePatch0, x, height);
        // A castle's frame is three laid-out units a column wide, so these close only frames of other widths.
        const long rounded = std::lround(width);
        // The width is rounded first because the remainder needs a whole number. A width of 32
        // leaves 2 and takes this patch; 31 leaves 1 and takes the next.
        if (rounded % 3 == 2) Put(ShellPiece::TopMiddlePatch2, x + 3.0f, height);
        if (rounded % 3 == 1) Put(ShellPiece::TopMiddlePatch1, x + 3.0f, height);
        Repeat(ShellPiece::TopWindow, 6.0f, 8.0f, width - 6.0f, height, false);
        Put(ShellPiece::TopFlag, 10.0f, height);
        Put(ShellPiece::TopTower, 8.0f, height, 15.0f);
    }

    void LeftWindows(float height) {
        // The three window kinds share a period of 13 with different starts, so they interleave
        // without meeting. At height 24 they stand at 2 and 15, at 5 and 18, and at 9.
        Repeat(ShellPiece::Window1, 2.0f, 13.0f, height - 3.0f, 0.0f, true);
        Repeat(ShellPiece::Window2, 5.0f, 13.0f, height - 4.0f, 0.0f, true);
        Repeat(ShellPiece::Window3, 9.0f, 13.0f, height - 6.0f, 0.0f, true);
        Put(ShellPiece::FrontWindow2, 0.0f, 12.0f);
        if (height > 12.0f) {
            Repeat(ShellPiece::FrontWindow1, 16.0f, 12.0f, height - 3.0f, 0.0f, true);
            Repeat(ShellPiece::FrontWindow2, 20.0f, 12.0f, height - 3.0f, 0.0f, true);
            Repeat(ShellPiece::FrontWindow3, 24.0f, 12.0f, height - 3.0f, 0.0f, true);
        }
        if (height >= 16.0f) Put(ShellPiece::FrontFlag, 0.0f, height - 1.0f);
    }
};

}  // namespace

CastleFrame LayOutCastleFrame(float gridWidth, float gridHeight) {
    // A grid of 20 by 16 world units is laid out as 30 by 24.
    const float width = ShellLayoutScale * gridWidth;
    const float height = ShellLayoutScale * gridHeight;
    FrameBuilder builder;
    builder.SideColumn(0.0f, height, ShellPiece::BottomLeft, ShellPiece::MiddleLeft, ShellPiece::TopLeft);
    builder.frame.footFlags = {{ShellPiece::FootFlag, {-3.621f, 5.091f, 2.795f}},
                               {ShellPiece::FootFlagSecond, {-3.506f, 5.028f, 7.03f}}};
    builder.SideColumn(width, height, ShellPiece::BottomRight, ShellPiece::MiddleRight, ShellPiece::TopRight);
    builder.TopEdge(width, height);
    builder.LeftWindows(height);
    return builder.frame;
}

std::vector<ShellWall> LayOutShellWalls(const GridManager& grid) {
    std::vector<ShellWall> walls;
    std::vector<ContinuousEmptyGrid> runs;
    grid.GetContinuousEmptyGrid(runs);
    for (const ContinuousEmptyGrid& run : runs) {
        // Each run becomes one wall, however long it is. A run at column 3, floor 1, of length 4
        // starts at (6, 4, 0) and is 8 wide.
        const glm::vec3 at{static_cast<float>(run.x) * Constants::GridElementWidth,
                           static_cast<float>(run.y) * Constants::GridElementHeight, 0.0f};
        walls.push_back({at, static_cast<float>(run.length) * Constants::GridElementWidth, Constants::GridElementHeight,
                         0.0f, 0.0f, 1.0f});
    }
    std::vector<RoomDoorPatch> ends;
    grid.FindRoomDoorPatches(ends);
    for (const RoomDoorPatch& end : ends) {
        const bool left = end.dir == RoomDoorPatch::PatchDir::LEFT;
        // A right end closes at the far edge of its cell, hence the extra column: for column 2 the
        // left edge is at 4 and the right edge at 6.
        const float x = static_cast<float>(left ? end.x : end.x + 1) * Constants::GridElementWidth;
        const glm::vec3 at{x, static_cast<float>(end.y) * Constants::GridElementHeight, left ? 0.0f : ShellDoorDepth};
        // Start depth and yaw belong together. With the usual right-handed turn, the left wall
        // runs from depth 0 to 5 and the right one from 5 back to 0, so they cover the same depth
        // but face opposite ways.
        walls.push_back({at, ShellDoorDepth, Constants::GridElementHeight, left ? -90.0f : 90.0f, 0.0f, 1.0f});
    }
    return walls;
}

CastleGround LayOutCastleGround(float gridWidth) {
    CastleGround ground;
    // This strip spans heights -0.5 to 0, and the deeper one ends at -0.5, so they meet without a
    // gap.
    ground.undergroundBase = {{0.0f, -0.5f, 0.0f}, gridWidth, 0.5f, 0.0f, 0.0f, 1.0f};
    // Three floors deep; the texture repeats once every two units of height.
    ground.underground = {{0.0f, -12.5f, 0.0f}, gridWidth, 12.0f, 0.0f, 0.0f, 6.0f};
    ground.rightGround = {gridWidth - 18.0f, 0.0f, 0.0f};
    return ground;
}

}  // namespace Vorn
