#pragma once
/// Where the pieces of the castle's shell stand: the side columns, the battlements, windows, flags and tower along the
/// top edge, the filler walls over empty cells, the side walls at the open ends of every run of rooms, and the two
/// underground strips. It is pure arithmetic on the grid, so the views only choose how each piece looks.

#include <vector>

#include <glm/vec3.hpp>

namespace Vorn {

class GridManager;

enum class ShellPiece {
    BottomLeft,
    BottomRight,
    MiddleLeft,
    MiddleRight,
    TopLeft,
    TopRight,
    TopMiddle,
    TopMiddlePatch0,
    TopMiddlePatch1,
    TopMiddlePatch2,
    Window1,
    Window2,
    Window3,
    TopWindow,
    TopFlag,
    TopTower,
    FrontFlag,
    FrontWindow1,
    FrontWindow2,
    FrontWindow3,
    FootFlag,
    FootFlagSecond,
};

struct ShellPlacement {
    ShellPiece piece = ShellPiece::BottomLeft;
    glm::vec3 position{0.0f};
    friend bool operator==(const ShellPlacement&, const ShellPlacement&) = default;
};

/// A flat textured wall, `width` along its own x and `height` up, turned `yawDegrees` about the vertical axis at
/// `position`. The texture's v runs from `v0` at the bottom edge to `v1` at the top; u follows world x.
struct ShellWall {
    glm::vec3 position{0.0f};
    float width = 0.0f;
    float height = 0.0f;
    float yawDegrees = 0.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;
    friend bool operator==(const ShellWall&, const ShellWall&) = default;
};

/// The castle's decorated frame is laid out at this multiple of the grid's size and drawn at its inverse, which keeps
/// the pieces' own proportions whatever the castle's size.
inline constexpr float ShellLayoutScale = 1.5f;
inline constexpr float ShellDrawScale = 0.6666667f;
/// How deep a room reaches behind the room plane, which is the width of the side wall at an open end.
inline constexpr float ShellDoorDepth = 5.0f;

struct CastleFrame {
    /// In laid-out units, to be drawn at ShellDrawScale about the origin.
    std::vector<ShellPlacement> pieces;
    /// In world units; they stand apart from the scaled frame.
    std::vector<ShellPlacement> footFlags;
};

struct CastleGround {
    ShellWall undergroundBase;
    ShellWall underground;
    /// Where the ground right of the castle starts; the left ground stands at the origin.
    glm::vec3 rightGround{0.0f};
};

/// The frame for a castle `gridWidth` x `gridHeight` world units large.
CastleFrame LayOutCastleFrame(float gridWidth, float gridHeight);
/// Filler walls over every empty run, then side walls at every open end, of the given grid.
std::vector<ShellWall> LayOutShellWalls(const GridManager& grid);
CastleGround LayOutCastleGround(float gridWidth);

}  // namespace Vorn
