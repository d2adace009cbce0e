/*
 * Fills the grid in two passes: PlaceRooms first widens the castle to the rooms' extent, then
 * empties and resizes the grid and has PlaceRoom register each record. The size must be set before
 * anything is registered. A room that fails is missing from the returned list, while its record
 * stays as it is.
 */
#include "castle/rules/room_placement.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Vorn {

namespace {

// A record without a position falls back to the default cell.
GridIndex CellOf(const RoomData& room) {
    return room.gridIndex() ? GridIndex::FromRoomPos(*room.gridIndex()) : GridIndex{};
}

}  // namespace

bool PlaceRoom(GridManager& grid, const RoomCatalogue& catalogue, const RoomData& room) {
    const RoomSize size = catalogue.GetRoomSize(room);
    const GridIndex cell = CellOf(room);
    if (size == RoomSize::None) {
        Engine::Log::Error(fmt::format("Room {} of type {} with link {} has no size; it is left out of the castle",
                                       room.RoomId(), room.type(), room.Link()));
        return false;
    }
    if (!grid.RegisterAtGrid(size, room.RoomId(), cell)) {
        Engine::Log::Error(fmt::format("Room {} at {} does not fit a castle of {} x {}; it is left out", room.RoomId(),
                                       cell.ToString(), grid.Columns(), grid.Floors()));
        return false;
    }
    return true;
}

std::vector<std::shared_ptr<RoomData>> PlaceRooms(GridManager& grid, const RoomCatalogue& catalogue,
                                                  const std::vector<std::shared_ptr<RoomData>>& rooms,
                                                  std::int32_t throneLevel) {
    auto size = catalogue.CastleSize(throneLevel);
    for (const auto& room : rooms) {
        if (!room) continue;
        const GridIndex cell = CellOf(*room);
        const auto width = static_cast<std::int32_t>(catalogue.GetRoomSize(*room));
        // A castle 6 wide with a room 3 wide at X 5 grows to 8 columns. A smaller extent never
        // shrinks it, and a negative cell widens nothing.
        size.x = std::max(size.x, cell.X + (width == 1 ? 1 : width));
        size.y = std::max(size.y, cell.Y + 1);
    }
    grid.EmptyGrid();
    grid.SetCastleGridSize(size.x, size.y);
    std::vector<std::shared_ptr<RoomData>> placed;
    for (const auto& room : rooms) {
        if (room && PlaceRoom(grid, catalogue, *room)) placed.push_back(room);
    }
    return placed;
}

}  // namespace Vorn
