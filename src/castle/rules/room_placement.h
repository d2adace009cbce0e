#pragma once
/// Puts a castle's room records on a grid. The records come from a server, so a room whose type the catalogue does
/// not know, whose link has no size, or whose cells lie outside the castle is logged and left off the grid rather
/// than written past its cells.

#include <memory>
#include <vector>

#include "castle/rules/grid_manager.h"
#include "castle/rules/room_catalogue.h"
#include "records/room_data.h"

namespace Vorn {

/// Sizes the grid for the throne level, widening it to the rooms' extent, and registers every room that fits.
/// Returns the rooms that were placed, in list order.
std::vector<std::shared_ptr<RoomData>> PlaceRooms(GridManager& grid, const RoomCatalogue& catalogue,
                                                  const std::vector<std::shared_ptr<RoomData>>& rooms,
                                                  std::int32_t throneLevel);

/// Registers one room; false, logged, when it cannot stand on the grid.
bool PlaceRoom(GridManager& grid, const RoomCatalogue& catalogue, const RoomData& room);

}  // namespace Vorn
