#pragma once
/// A cell of the castle grid and the castle's fixed grid values. A cell is (column x, floor y, plane z): plane 0 is
/// where rooms stand and dwellers walk, plane 1 the stair shaft behind it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/room_pos_index.h"

namespace Vorn {

/// The steps a dweller may take from a cell, in the order path search tries them.
inline constexpr MoveDirection AllMoveDirections[] = {MoveDirection::Left,   MoveDirection::Right, MoveDirection::Top,
                                                      MoveDirection::Bottom, MoveDirection::Front, MoveDirection::Back};

MoveDirection Opposite(MoveDirection direction);

struct GridIndex {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    constexpr GridIndex() = default;
    constexpr GridIndex(std::int32_t x, std::int32_t y, std::int32_t z) : X(x), Y(y), Z(z) {}

    friend constexpr GridIndex operator+(GridIndex a, GridIndex b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr GridIndex operator-(GridIndex a, GridIndex b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr bool operator==(GridIndex, GridIndex) = default;

    GridIndex GetLeft() const { return {X - 1, Y, Z}; }
    GridIndex GetRight() const { return {X + 1, Y, Z}; }
    GridIndex GetAbove() const { return {X, Y + 1, Z}; }
    GridIndex GetBelow() const { return {X, Y - 1, Z}; }
    GridIndex GetFront() const { return {X, Y, Z - 1}; }
    GridIndex GetBack() const { return {X, Y, Z + 1}; }
    /// The neighbour in `direction`; the cell itself for a value that is no single direction.
    GridIndex GetAdjacent(MoveDirection direction) const;
    /// The `count` cells directly left of this one, ordered from left to right.
    std::vector<GridIndex> GetLeft(std::int32_t count) const;
    /// The `count` cells directly right of this one, ordered from left to right.
    std::vector<GridIndex> GetRight(std::int32_t count) const;

    std::shared_ptr<RoomPosIndex> ToRoomPos() const;
    /// The cell of a position record; absent fields read 0, and each value is cut to 32 bits.
    static GridIndex FromRoomPos(const RoomPosIndex& position);
    /// Writes the cell into an existing position record, marking x, y and z present.
    void WriteTo(RoomPosIndex& position) const;

    std::int32_t Hash() const;
    /// "x/y/z".
    std::string ToString() const;
};

struct GridIndexHash {
    std::size_t operator()(GridIndex cell) const { return static_cast<std::size_t>(cell.Hash()); }
};

/// The castle's fixed values.
struct Constants {
    static constexpr std::int64_t NoRoomId = 0;
    static constexpr std::int32_t MaxGridSizeX = 100;
    static constexpr std::int32_t MaxGridSizeY = 20;
    static constexpr std::int32_t MaxGridSizeZ = 2;
    static constexpr std::int32_t GridSurfaceY = 0;
    static constexpr GridIndex EntranceRoomIndex{0, GridSurfaceY, 0};
    static constexpr float GridElementWidth = 2.0f;
    static constexpr float GridElementHeight = 4.0f;
    /// The depth of one plane, which is also the z of the walking lane in front of a room.
    static constexpr float GridPositionWalkZOffset = 1.4f;
    static constexpr float GridPositionWalkYOffset = 0.2f;
    /// The fewest characters a dweller's name may have, once trimmed.
    static constexpr std::size_t UnitNameMinCharactersCount = 2;
};

}  // namespace Vorn
