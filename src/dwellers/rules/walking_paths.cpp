/*
 * Turns positions, cells and rooms into lists of points for a dweller to walk. Room and stair
 * paths are stored relative to their room, so each function subtracts the room's position before
 * searching, or copies the points and shifts the copies. The copying matters because paths share
 * point objects, and a shift in place would move the room's own path.
 */
#include "dwellers/rules/walking_paths.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Vorn::WalkingPaths {

namespace {

Waypoint::PathRef PathOf(std::initializer_list<glm::vec3> positions) {
    auto path = std::make_shared<Waypoint::Path>();
    for (const auto& position : positions) path->points.push_back(std::make_shared<Waypoint::Point>(position));
    return path;
}

// Rounds towards minus infinity, so a position just left of the origin falls in cell -1; a plain
// cast would put it in cell 0.
std::int32_t FloorDiv(float value, float size) { return static_cast<std::int32_t>(std::floor(value / size)); }

/// The stair's climbing path moved to world positions, as copies.
Waypoint::PathRef WorldStairPath(const RoomOnTheWay& stair) {
    if (!stair.stairPath) return std::make_shared<Waypoint::Path>();
    auto path = stair.stairPath->Clone();
    path->Shift(stair.position);
    return path;
}

}  // namespace

Waypoint::PathRef NewManIncomingPath() { return PathOf({{-5.5f, 0, 6}, {-1, 0, 4.5f}, {-0.8f, 0, 1.5f}}); }

Waypoint::PathRef NewManOutgoingPath() {
    return PathOf({{-0.8f, 0, 1.5f}, {-1, 0, 4.5f}, {-5.5f, 0, 6}, {-5.5f, 0, 1.5f}, {-42, 0, 1.5f}});
}

GridIndex GetGridIndexByWorldPosition(glm::vec3 position) {
    GridIndex cell{FloorDiv(position.x, Constants::GridElementWidth),
                   FloorDiv(position.y, Constants::GridElementHeight), FloorDiv(position.z, RoomRootPoint.z)};
    if (cell.X >= Constants::MaxGridSizeX) cell.X = Constants::MaxGridSizeX - 1;
    if (cell.Y >= Constants::MaxGridSizeY) cell.Y = Constants::MaxGridSizeY - 1;
    if (cell.Z > 0) cell.Z = 0;
    return cell;
}

glm::vec3 GetRoomMiddlePosition(RoomSize size, const std::vector<GridIndex>& coveredCells) {
    // Index of the cell that serves as the middle: the second of three, the fourth of six, the
    // fifth of nine, and the first for other sizes.
    std::size_t index = 0;
    switch (size) {
        case RoomSize::Size3: index = 1; break;
        case RoomSize::Size6: index = 3; break;
        case RoomSize::Size9: index = 4; break;
        default: break;
    }
    if (coveredCells.empty()) return RoomRootPoint;
    // A room that covers fewer cells than its size says stands on its first.
    const GridIndex cell = index < coveredCells.size() ? coveredCells[index] : coveredCells.front();
    // Plane 0 gives a z of one walk offset, and plane -1 gives 0.
    glm::vec3 middle{
        static_cast<float>(cell.X) * Constants::GridElementWidth,
        static_cast<float>(cell.Y) * Constants::GridElementHeight + Constants::GridPositionWalkYOffset,
        static_cast<float>(cell.Z) * Constants::GridPositionWalkZOffset + Constants::GridPositionWalkZOffset};
    if (size != RoomSize::Size6) middle.x += 1.0f;
    // Floor 0 lands exactly on the root height; a negative floor is raised to it.
    if (middle.y <= RoomRootPoint.y) middle.y = RoomRootPoint.y;
    return middle;
}

Waypoint::PathRef GetNearestInvertedWaypoints(glm::vec3 position, const Waypoint::Paths& slotPaths,
                                              glm::vec3 roomPosition) {
    // On the walkway means a z from 0.9 to 1.72 and a height within 0.05 of the room's walkway.
    const bool onWalkway = position.z >= 0.9f && position.z <= 1.72f &&
                           std::fabs(position.y - (roomPosition.y + Constants::GridPositionWalkYOffset)) <= 0.05f;
    if (onWalkway) {
        return PathOf({position});
    }
    // Slot paths are offsets from the room, so the position is made relative for the search.
    const auto [closest, index] = slotPaths.GetClosestPathAndIndex(position - roomPosition);
    if (!closest) return nullptr;
    const auto reversed = closest->Reversed();
    // Turns the index round for the reversed path: with 4 points and nearest index 2, the start is
    // 4 - 1 - 2 = 1, leaving points 2, 1, 0. Reversed shares the room's points but Subpath copies
    // them, so the shift below leaves the room's path alone.
    auto wayOut = reversed->Subpath(static_cast<std::int32_t>(reversed->points.size()) - 1 - index);
    Waypoint::Paths::ShiftPath(*wayOut, roomPosition);
    // Ends the way out at a depth inside the walkway band tested above.
    if (!wayOut->points.empty()) wayOut->points.back()->position.z = 1.0f;
    return wayOut;
}

std::vector<Waypoint::PointRef> StairWayOut(glm::vec3 position, const Waypoint::Path& stairPath,
                                            glm::vec3 stairPosition) {
    const auto path = stairPath.Clone();
    path->Shift(stairPosition);
    const auto& points = path->points;
    if (points.empty()) return {};
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The strict comparison keeps the earlier point on a tie.
        if (glm::distance(points[i]->position, position) < glm::distance(points[nearest]->position, position)) {
            nearest = i;
        }
    }
    // The last reverse position is point 0, so stepping back by nearest starts there: nearest 2
    // gives points 2, 1, 0.
    return {points.rend() - 1 - static_cast<std::ptrdiff_t>(nearest), points.rend()};
}

void AppendRoomsBetween(const std::vector<RoomOnTheWay>& rooms, std::vector<Waypoint::PointRef>& points) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto& room = rooms[i];
        const RoomOnTheWay* before = i > 0 ? &rooms[i - 1] : nullptr;
        const RoomOnTheWay* after = i + 1 < rooms.size() ? &rooms[i + 1] : nullptr;
        // Going down, the lower stair's path comes before its middle; going up, it follows the
        // middle. Floors 0, 1, 2 give middle 0, path 0, middle 1, path 1, middle 2, and the way
        // down is the exact reverse.
        if (before && room.isStair && before->isStair && room.floor < before->floor) {
            const auto down = WorldStairPath(room);
            points.insert(points.end(), down->points.rbegin(), down->points.rend());
        }
        points.push_back(std::make_shared<Waypoint::Point>(room.middle));
        if (after && room.isStair && after->isStair && room.floor < after->floor) {
            const auto up = WorldStairPath(room);
            points.insert(points.end(), up->points.begin(), up->points.end());
        }
    }
}

}  // namespace Vorn::WalkingPaths
