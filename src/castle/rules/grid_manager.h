#pragma once
/// The castle's cells: which room covers each one, where dwellers may step, and which rooms can be walked to from
/// the entrance. It answers where a new room may go, which rooms are cut off, the cell path between two cells, and
/// where the empty stretches and open ends of the castle are. It knows no game rule; copies are independent, which
/// is what the layout editor works on. Main thread only.

#include <cstdint>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "castle/rules/grid_index.h"

namespace Vorn {

struct TileData {
    bool Occupied = false;
    std::int64_t RoomId = Constants::NoRoomId;
    Vorn::RoomSize RoomSize = Vorn::RoomSize::None;
    bool Reachable = false;
};

/// One byte of MoveDirection flags per cell of the largest grid. Links are always made in pairs: the flag at one
/// cell and the opposite flag at its neighbour. Cells outside the largest grid read no directions and take none.
class TileMap {
public:
    TileMap();

    void LinkTiles(GridIndex cell, MoveDirection direction);
    void AddDirection(GridIndex cell, MoveDirection direction);
    void RemoveDirection(GridIndex cell, MoveDirection direction);
    bool GridTileHasDirection(GridIndex cell, MoveDirection direction) const;
    /// Removes every link of the cell, on both sides.
    void ClearMovements(GridIndex cell);

private:
    std::uint8_t* At(GridIndex cell);
    const std::uint8_t* At(GridIndex cell) const;

    std::vector<std::uint8_t> flags;
};

/// A run of `length` empty room-plane cells starting at column x of floor y.
struct ContinuousEmptyGrid {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t length = 0;
    friend bool operator==(const ContinuousEmptyGrid&, const ContinuousEmptyGrid&) = default;
};

/// The left or right open end of a run of occupied room-plane cells, at its end cell.
struct RoomDoorPatch {
    enum class PatchDir { LEFT = 0, RIGHT = 1 };
    std::int32_t x = 0;
    std::int32_t y = 0;
    PatchDir dir = PatchDir::LEFT;
    friend bool operator==(const RoomDoorPatch&, const RoomDoorPatch&) = default;
};

class GridManager {
public:
    GridManager();

    /// Every cell empty, no links.
    void EmptyGrid();
    /// The castle's extent, cut to the largest grid.
    void SetCastleGridSize(std::int32_t columns, std::int32_t floors);
    std::int32_t Columns() const { return columnCount; }
    std::int32_t Floors() const { return floorCount; }
    float GetGridWidth() const;
    float GetGridHeight() const;

    bool GridIndexValid(GridIndex cell) const;
    /// False for an empty list.
    bool GridIndicesValid(const std::vector<GridIndex>& cells) const;
    /// The cells a room of `size` covers from its leftmost cell; a stair covers its cell and the shaft cell behind.
    static std::vector<GridIndex> GetOccupiedIndices(RoomSize size, GridIndex leftmost);
    /// No cell of the list is occupied; validity is the caller's test.
    bool IsGridAreaFree(const std::vector<GridIndex>& cells) const;

    /// Marks the room's cells, links them to their occupied neighbours and refreshes reachability. Refuses, changing
    /// nothing, when a cell lies outside the castle or the size is None: callers place rooms that a server described.
    [[nodiscard]] bool RegisterAtGrid(RoomSize size, std::int64_t roomId, GridIndex leftmost);
    /// Empties the room's cells and removes their links; refreshes reachability.
    void DeregisterFromGrid(GridIndex leftmost, RoomSize size);

    /// The legal leftmost cells for a new room of `size`: touching a reachable room on its floor, a stair also
    /// straight above or below a reachable stair, and the entrance cell of an empty castle.
    std::vector<GridIndex> GetPossibleBuildingIndices(RoomSize size) const;
    /// Adds the id of every room with a room-plane cell that cannot be walked to from the entrance.
    void GetIsolatedRooms(std::set<std::int64_t>& roomIds) const;
    /// The first shortest walk from `start` to `end`, straight stretches along a floor reduced to their ends; empty
    /// when there is none, also from a cell to itself.
    std::vector<GridIndex> GetIndexPath(GridIndex start, GridIndex end) const;
    static std::vector<GridIndex> GetIndexPath(GridIndex start, GridIndex end, const TileMap& movements);

    const TileData& Tile(GridIndex cell) const;
    std::int64_t GetGridTileRoomGuid(GridIndex cell) const;
    const TileMap& Movements() const { return movements; }

    /// World position of a cell's corner, and of the walking lane in front of it pushed back by `zOffset`.
    glm::vec3 GetWorldPositionFromGridIndex(GridIndex cell) const;
    glm::vec3 GetWorldPositionFromGridIndexZOffset(GridIndex cell, float zOffset) const;

    void GetContinuousEmptyGrid(std::vector<ContinuousEmptyGrid>& runs) const;
    void FindRoomDoorPatches(std::vector<RoomDoorPatch>& patches) const;

private:
    TileData& MutableTile(GridIndex cell);
    void LinkRoom(const std::vector<GridIndex>& cells);
    /// Grows the reached cells from the new room's cells alone: added links can only join cells to the walk.
    void ReachFromNewRoom(const std::vector<GridIndex>& cells);
    /// Walks again from the entrance; needed only when a reached room was taken away.
    void RefreshTileDataReachable();
    /// Floods from the cells queued in `frontier`, marking each cell it reaches.
    void Flood();
    /// Copies the reached marks onto the castle's room-plane tiles.
    void WriteReachable(GridIndex cell);
    void WriteReachableEverywhere();
    bool Occupied(GridIndex cell) const { return GridIndexValid(cell) && Tile(cell).Occupied; }
    bool RunFree(const std::vector<GridIndex>& cells) const;

    std::vector<TileData> tiles;
    TileMap movements;
    /// Which cells the walk from the entrance reaches, kept between changes; the entrance is always marked.
    std::vector<bool> reached;
    /// Scratch space for the flood, kept to spare an allocation per change.
    std::vector<GridIndex> frontier;
    std::int32_t columnCount = 0;
    std::int32_t floorCount = 0;
};

}  // namespace Vorn
