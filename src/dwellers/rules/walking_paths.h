#pragma once
/// The geometry of a dweller's walk through the castle: which cell a world position falls in, where a dweller stands
/// in the middle of a room, the way out of a room back to its walkway, the stairs on the way, and the fixed paths in
/// and out of the castle. Everything made here is new; a room's own paths are copied before they move to world
/// positions. The dweller views assemble a walk from these pieces and the grid's cell path.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "castle/rules/grid_index.h"
#include "dwellers/rules/waypoints.h"
#include "records/enums.h"

namespace Vorn::WalkingPaths {

/// Where a room's own points start from: the walkway just above its floor.
inline constexpr glm::vec3 RoomRootPoint{0.0f, Constants::GridPositionWalkYOffset, Constants::GridPositionWalkZOffset};

/// The walk from the edge of the screen to the castle's entrance.
Waypoint::PathRef NewManIncomingPath();
/// The walk from the entrance off the screen; its last point is where a leaving dweller is gone.
Waypoint::PathRef NewManOutgoingPath();

/// The cell under a world position. Columns and floors past the grid stop at its last one, planes behind the front
/// come to the front; a negative value stays, and names no cell.
GridIndex GetGridIndexByWorldPosition(glm::vec3 position);
/// The middle of a room of that size whose cells are `coveredCells`, on the walkway. A six-cell room's middle is
/// the left edge of its fourth cell; the others stand in the middle of their middle cell.
glm::vec3 GetRoomMiddlePosition(RoomSize size, const std::vector<GridIndex>& coveredCells);

/// The points from where a dweller stands in a room back to the start of its slot path, in world positions and
/// ending on the walkway; a single point when it already stands on the walkway; null when the room has no path.
Waypoint::PathRef GetNearestInvertedWaypoints(glm::vec3 position, const Waypoint::Paths& slotPaths,
                                              glm::vec3 roomPosition);

/// The way out of a stair: its first path in world positions, from the point nearest to the dweller back to the
/// path's first point.
std::vector<Waypoint::PointRef> StairWayOut(glm::vec3 position, const Waypoint::Path& stairPath,
                                            glm::vec3 stairPosition);

/// A room that a walk passes, in the order of the walk.
struct RoomOnTheWay {
    glm::vec3 position{0.0f};
    glm::vec3 middle{0.0f};
    /// The floor of the room's first cell.
    std::int32_t floor = 0;
    bool isStair = false;
    /// A stair's climbing path, in the stair's own positions.
    Waypoint::PathRef stairPath;
};
/// Appends each room's middle; between two stairs the lower one's climbing path, forward going up and backward
/// going down.
void AppendRoomsBetween(const std::vector<RoomOnTheWay>& rooms, std::vector<Waypoint::PointRef>& points);

}  // namespace Vorn::WalkingPaths
