/*
 * Implements neighbour steps, conversion to and from position records, hashing and text for grid
 * cells. Cells are plain values, so stepping returns new ones and leaves the original alone; only
 * `WriteTo` changes something passed in.
 */
#include "castle/rules/grid_index.h"

#include <fmt/core.h>

namespace Vorn {

// Applying this twice gives the original direction, also for values that are no single direction,
// as those come back unchanged.
MoveDirection Opposite(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return MoveDirection::Right;
        case MoveDirection::Right: return MoveDirection::Left;
        case MoveDirection::Top: return MoveDirection::Bottom;
        case MoveDirection::Bottom: return MoveDirection::Top;
        case MoveDirection::Front: return MoveDirection::Back;
        case MoveDirection::Back: return MoveDirection::Front;
        default: return direction;
    }
}

GridIndex GridIndex::GetAdjacent(MoveDirection direction) const {
    switch (direction) {
        case MoveDirection::Left: return GetLeft();
        case MoveDirection::Right: return GetRight();
        case MoveDirection::Top: return GetAbove();
        case MoveDirection::Bottom: return GetBelow();
        case MoveDirection::Front: return GetFront();
        case MoveDirection::Back: return GetBack();
        default: return *this;
    }
}

std::vector<GridIndex> GridIndex::GetLeft(std::int32_t count) const {
    std::vector<GridIndex> cells;
    // Counting down puts the farthest cell first: from column 5, a count of 3 gives 2, 3, 4. A
    // count of zero or less gives an empty list.
    for (std::int32_t i = count; i >= 1; --i) cells.emplace_back(X - i, Y, Z);
    return cells;
}

std::vector<GridIndex> GridIndex::GetRight(std::int32_t count) const {
    std::vector<GridIndex> cells;
    for (std::int32_t i = 1; i <= count; ++i) cells.emplace_back(X + i, Y, Z);
    return cells;
}

std::shared_ptr<RoomPosIndex> GridIndex::ToRoomPos() const {
    // Each call makes a new record, so changing one result does not affect another.
    auto position = std::make_shared<RoomPosIndex>();
    WriteTo(*position);
    return position;
}

GridIndex GridIndex::FromRoomPos(const RoomPosIndex& position) {
    return {static_cast<std::int32_t>(position.x()), static_cast<std::int32_t>(position.y()),
            static_cast<std::int32_t>(position.z())};
}

void GridIndex::WriteTo(RoomPosIndex& position) const {
    position.set_x(X);
    position.set_y(Y);
    position.set_z(Z);
}

// Cell 3/2/1 gives 3 + 100 * (2 + 1 * 20) = 2203. The value is unique only while x and y stay
// inside the grid limits: 100/0/0 and 0/1/0 both give 100, so equality must still be compared.
std::int32_t GridIndex::Hash() const { return X + Constants::MaxGridSizeX * (Y + Z * Constants::MaxGridSizeY); }

std::string GridIndex::ToString() const { return fmt::format("{}/{}/{}", X, Y, Z); }

}  // namespace Vorn
