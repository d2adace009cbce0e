/*
 * Keeps three parallel records per cell, all indexed by GridIndex::Hash: the tile data, the link
 * flags and the reached marks of the walk from the entrance. Registering a room marks its tiles,
 * links them and extends the walk from the new cells. Removing one clears its tiles and links, and
 * walks again only when a reached cell went. The results are copied into TileData::Reachable,
 * which the building and isolation queries read. Path searches follow the links alone. Storage
 * covers the largest grid, while the castle's current extent limits where rooms are accepted and
 * which cells the queries scan.
 */
#include "castle/rules/grid_manager.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Vorn {

namespace {

// The first factor is widened so that the whole product is computed in std::size_t. Each per-cell
// array has this length, so Hash must stay below it for every cell that InLargestGrid accepts.
constexpr std::size_t CellCount =
    static_cast<std::size_t>(Constants::MaxGridSizeX) * Constants::MaxGridSizeY * Constants::MaxGridSizeZ;

bool InLargestGrid(GridIndex cell) {
    return cell.X >= 0 && cell.Y >= 0 && cell.Z >= 0 && cell.X < Constants::MaxGridSizeX &&
           cell.Y < Constants::MaxGridSizeY && cell.Z < Constants::MaxGridSizeZ;
}

// The direction values are combined in one byte with |=, so each needs a bit of its own; two
// values sharing a bit would make links appear or vanish together.
std::uint8_t Bit(MoveDirection direction) { return static_cast<std::uint8_t>(direction); }

// Keeps the ends of every straight stretch along one floor in one plane; a climb keeps every shaft cell.
std::vector<GridIndex> CleanUpPath(std::vector<GridIndex> path) {
    // With fewer than three cells there is nothing between the ends to drop.
    if (path.size() < 3) return path;
    std::vector<GridIndex> kept{path.front()};
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const GridIndex before = path[i - 1], cell = path[i], after = path[i + 1];
        // Only Y and Z are compared, since a step that changes neither moves along X. A walk over
        // X = 0, 1, 2, 3 that then turns into the shaft keeps 0 and 3: at 3 the next cell has
        // another Z.
        const bool straight = before.Y == cell.Y && cell.Y == after.Y && before.Z == cell.Z && cell.Z == after.Z;
        if (!straight) kept.push_back(cell);
    }
    kept.push_back(path.back());
    return kept;
}

}  // namespace

TileMap::TileMap() : flags(CellCount, 0) {}

std::uint8_t* TileMap::At(GridIndex cell) { return InLargestGrid(cell) ? &flags[cell.Hash()] : nullptr; }

const std::uint8_t* TileMap::At(GridIndex cell) const { return InLargestGrid(cell) ? &flags[cell.Hash()] : nullptr; }

// Flags are only ever added here, so linking the same pair again from its other cell changes
// nothing.
void TileMap::LinkTiles(GridIndex cell, MoveDirection direction) {
    AddDirection(cell, direction);
    AddDirection(cell.GetAdjacent(direction), Opposite(direction));
}

void TileMap::AddDirection(GridIndex cell, MoveDirection direction) {
    if (auto* byte = At(cell)) *byte |= Bit(direction);
}

void TileMap::RemoveDirection(GridIndex cell, MoveDirection direction) {
    // The complement is computed as an int, so it is cast back to a byte before masking.
    if (auto* byte = At(cell)) *byte &= static_cast<std::uint8_t>(~Bit(direction));
}

bool TileMap::GridTileHasDirection(GridIndex cell, MoveDirection direction) const {
    const auto* byte = At(cell);
    return byte && (*byte & Bit(direction)) != 0;
}

// The neighbours' flags that point here are taken away as well; left behind, they would let a
// flood or a path search step onto the emptied cell.
void TileMap::ClearMovements(GridIndex cell) {
    for (const MoveDirection direction : AllMoveDirections) {
        RemoveDirection(cell.GetAdjacent(direction), Opposite(direction));
    }
    if (auto* byte = At(cell)) *byte = 0;
}

GridManager::GridManager() { EmptyGrid(); }

// The castle's extent is left as it was. The entrance mark is set although no room stands there
// yet, because that mark is what lets the first room placed on the entrance join the walk.
void GridManager::EmptyGrid() {
    tiles.assign(CellCount, TileData{});
    movements = TileMap();
    reached.assign(CellCount, false);
    reached[Constants::EntranceRoomIndex.Hash()] = true;
    frontier.reserve(CellCount);
}

// The flood runs over the largest grid whatever the extent, so a new size needs no new walk, only
// fresh marks on the tiles now inside. Until this has been called both counts are 0 and
// RegisterAtGrid refuses every room.
void GridManager::SetCastleGridSize(std::int32_t columns, std::int32_t floors) {
    columnCount = std::clamp(columns, 0, Constants::MaxGridSizeX);
    floorCount = std::clamp(floors, 0, Constants::MaxGridSizeY);
    WriteReachableEverywhere();
}

float GridManager::GetGridWidth() const { return static_cast<float>(columnCount) * Constants::GridElementWidth; }

float GridManager::GetGridHeight() const { return static_cast<float>(floorCount) * Constants::GridElementHeight; }

bool GridManager::GridIndexValid(GridIndex cell) const {
    return cell.X >= 0 && cell.Y >= 0 && cell.Z >= 0 && cell.X < columnCount && cell.Y < floorCount &&
           cell.Z < Constants::MaxGridSizeZ;
}

bool GridManager::GridIndicesValid(const std::vector<GridIndex>& cells) const {
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [this](GridIndex c) { return GridIndexValid(c); });
}

// For sizes other than Size1 the enum's numeric value is the width in cells: a value of 3 at X = 4
// covers X = 4, 5 and 6.
std::vector<GridIndex> GridManager::GetOccupiedIndices(RoomSize size, GridIndex leftmost) {
    if (size == RoomSize::Size1) return {leftmost, leftmost.GetBack()};
    std::vector<GridIndex> cells;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(size); ++i)
        cells.emplace_back(leftmost.X + i, leftmost.Y, leftmost.Z);
    return cells;
}

bool GridManager::IsGridAreaFree(const std::vector<GridIndex>& cells) const {
    return std::none_of(cells.begin(), cells.end(),
                        [this](GridIndex c) { return InLargestGrid(c) && Tile(c).Occupied; });
}

// A cell outside the largest grid reads as an unoccupied default tile, so queries may look past
// the edge without testing first.
const TileData& GridManager::Tile(GridIndex cell) const {
    static const TileData outside;
    return InLargestGrid(cell) ? tiles[cell.Hash()] : outside;
}

// Indexes without a bounds test, so the caller must already know that the cell lies in the largest
// grid.
TileData& GridManager::MutableTile(GridIndex cell) { return tiles[cell.Hash()]; }

std::int64_t GridManager::GetGridTileRoomGuid(GridIndex cell) const { return Tile(cell).RoomId; }

// Occupancy is not tested here, and existing tiles would be overwritten; callers pick free cells
// first, as LayoutDraft::Place does through FreeCells.
bool GridManager::RegisterAtGrid(RoomSize size, std::int64_t roomId, GridIndex leftmost) {
    const auto cells = GetOccupiedIndices(size, leftmost);
    if (size == RoomSize::None || !GridIndicesValid(cells)) return false;
    // All cells are marked before linking, since LinkRoom links only to occupied neighbours and
    // the room's own cells must find each other. The final true is what a shaft cell keeps; on
    // room-plane cells WriteReachable replaces it.
    for (const GridIndex cell : cells) MutableTile(cell) = TileData{true, roomId, size, true};
    LinkRoom(cells);
    ReachFromNewRoom(cells);
    return true;
}

// Room-plane cells never link up or down, so changing floors goes through the shaft: back from the
// lower stair, up, then front into the upper stair. Two rooms that merely lie above each other
// stay unconnected.
void GridManager::LinkRoom(const std::vector<GridIndex>& cells) {
    static constexpr MoveDirection roomPlane[] = {MoveDirection::Left, MoveDirection::Right, MoveDirection::Back};
    static constexpr MoveDirection shaftPlane[] = {MoveDirection::Top, MoveDirection::Bottom, MoveDirection::Front};
    for (const GridIndex cell : cells) {
        for (const MoveDirection direction : cell.Z == 0 ? roomPlane : shaftPlane) {
            if (Occupied(cell.GetAdjacent(direction))) movements.LinkTiles(cell, direction);
        }
    }
}

// Cells the walk did not reach share no link with cells it did, so taking away an unreached room changes nothing
// else; taking away a reached one may cut others off, and only a new walk tells which.
void GridManager::DeregisterFromGrid(GridIndex leftmost, RoomSize size) {
    bool cutsTheWalk = false;
    for (const GridIndex cell : GetOccupiedIndices(size, leftmost)) {
        // MutableTile and the reached marks are indexed unchecked, so cells beyond the largest
        // grid must be skipped here.
        if (!InLargestGrid(cell)) continue;
        cutsTheWalk = cutsTheWalk || reached[cell.Hash()];
        MutableTile(cell) = TileData{};
        movements.ClearMovements(cell);
    }
    if (cutsTheWalk) RefreshTileDataReachable();
}

// A new room joins the walk where one of its cells is already reached (the entrance) or linked to a reached cell;
// from there the flood visits only the cells that were cut off until now.
void GridManager::ReachFromNewRoom(const std::vector<GridIndex>& cells) {
    frontier.clear();
    for (const GridIndex cell : cells) {
        bool joins = reached[cell.Hash()];
        for (const MoveDirection direction : AllMoveDirections) {
            if (joins) break;
            const GridIndex next = cell.GetAdjacent(direction);
            // The link is tested as well as the mark, because a reached neighbour without a link,
            // such as a room on the floor above, gives no way in.
            joins = movements.GridTileHasDirection(cell, direction) && InLargestGrid(next) && reached[next.Hash()];
        }
        if (!joins) continue;
        if (!reached[cell.Hash()]) reached[cell.Hash()] = true;
        frontier.push_back(cell);
    }
    Flood();
    // Flood writes only the cells it newly marks, so the cells that started it, and those that did
    // not join, get their tile marks here.
    for (const GridIndex cell : cells) WriteReachable(cell);
}

// One breadth-first search from the entrance serves every cell: a cell it reaches has a path, and the entrance
// itself counts as reachable whenever a room stands on it.
void GridManager::RefreshTileDataReachable() {
    // The marks are rebuilt from nothing because a flood can only add cells, never withdraw those
    // that a removed room cut off.
    reached.assign(CellCount, false);
    reached[Constants::EntranceRoomIndex.Hash()] = true;
    frontier.assign(1, Constants::EntranceRoomIndex);
    Flood();
    WriteReachableEverywhere();
}

void GridManager::Flood() {
    for (std::size_t at = 0; at < frontier.size(); ++at) {
        // The cell is copied, not referenced, since push_back below may reallocate the vector.
        // Marking before queuing puts each cell in at most once, so the loop ends.
        const GridIndex cell = frontier[at];
        for (const MoveDirection direction : AllMoveDirections) {
            const GridIndex next = cell.GetAdjacent(direction);
            if (!movements.GridTileHasDirection(cell, direction) || !InLargestGrid(next) || reached[next.Hash()])
                continue;
            reached[next.Hash()] = true;
            frontier.push_back(next);
            WriteReachable(next);
        }
    }
}

// Only room-plane tiles inside the castle carry the mark; a shaft cell keeps what its stair gave it.
void GridManager::WriteReachable(GridIndex cell) {
    if (cell.Z != 0 || !GridIndexValid(cell)) return;
    TileData& tile = MutableTile(cell);
    tile.Reachable = tile.Occupied && reached[cell.Hash()];
}

void GridManager::WriteReachableEverywhere() {
    for (std::int32_t y = 0; y < floorCount; ++y) {
        for (std::int32_t x = 0; x < columnCount; ++x) WriteReachable({x, y, 0});
    }
}

std::vector<GridIndex> GridManager::GetIndexPath(GridIndex start, GridIndex end) const {
    return GetIndexPath(start, end, movements);
}

// Marking each cell when it is first reached, expanding in direction order and remembering who reached it gives the
// first shortest path in that order, the same one as growing every path of a pass.
std::vector<GridIndex> GridManager::GetIndexPath(GridIndex start, GridIndex end, const TileMap& map) {
    if (!InLargestGrid(start) || !InLargestGrid(end) || start == end) return {};
    // The start is entered as its own predecessor so that the search never comes back to it.
    std::unordered_map<GridIndex, GridIndex, GridIndexHash> cameFrom{{start, start}};
    std::deque<GridIndex> frontier{start};
    while (!frontier.empty()) {
        const GridIndex cell = frontier.front();
        frontier.pop_front();
        for (const MoveDirection direction : AllMoveDirections) {
            const GridIndex next = cell.GetAdjacent(direction);
            if (!map.GridTileHasDirection(cell, direction) || !InLargestGrid(next) || cameFrom.contains(next)) continue;
            cameFrom.emplace(next, cell);
            if (next == end) {
                std::vector<GridIndex> path{end};
                // Walks the predecessors back to the start: for A, B, C it collects C, B, A, and
                // the reversal below restores the walking order.
                for (GridIndex at = end; at != start; at = cameFrom.at(at)) path.push_back(cameFrom.at(at));
                std::reverse(path.begin(), path.end());
                return CleanUpPath(std::move(path));
            }
            frontier.push_back(next);
        }
    }
    return {};
}

bool GridManager::RunFree(const std::vector<GridIndex>& cells) const {
    return GridIndicesValid(cells) && IsGridAreaFree(cells);
}

std::vector<GridIndex> GridManager::GetPossibleBuildingIndices(RoomSize size) const {
    std::vector<GridIndex> found;
    const auto add = [&found](GridIndex cell) {
        // A gap exactly as wide as the new room is found from both sides: with rooms ending at X =
        // 2 and starting at X = 6, a width of 3 yields X = 3 twice. The order of discovery is
        // kept.
        if (std::find(found.begin(), found.end(), cell) == found.end()) found.push_back(cell);
    };
    const std::int32_t n = static_cast<std::int32_t>(size);
    const GridIndex entrance = Constants::EntranceRoomIndex;
    if (GridIndexValid(entrance) && !Tile(entrance).Occupied) {
        auto run = entrance.GetRight(n - 1);
        run.insert(run.begin(), entrance);
        if (RunFree(run)) add(entrance);
    }
    for (std::int32_t y = 0; y < floorCount; ++y) {
        for (std::int32_t x = 0; x < columnCount; ++x) {
            const GridIndex cell{x, y, 0};
            const TileData& tile = Tile(cell);
            // Unreachable rooms offer no neighbours, so a new room cannot extend a part that is
            // cut off.
            if (!tile.Occupied || !tile.Reachable) continue;
            if (size == RoomSize::Size1 && tile.RoomSize == RoomSize::Size1) {
                for (const GridIndex next : {cell.GetAbove(), cell.GetBelow()}) {
                    if (GridIndexValid(next) && !Tile(next).Occupied) add(next);
                }
            }
            // The whole run must be inside the castle and empty. For width 3 beside an occupied X
            // = 5, the runs are 2 to 4 and 6 to 8, giving leftmost cells 2 and 6.
            if (const auto left = cell.GetLeft(n); RunFree(left)) add(left.front());
            if (const auto right = cell.GetRight(n); RunFree(right)) add(right.front());
        }
    }
    return found;
}

// Ids are added without clearing the set first; a room several cells wide still appears once.
void GridManager::GetIsolatedRooms(std::set<std::int64_t>& roomIds) const {
    for (std::int32_t y = 0; y < floorCount; ++y) {
        for (std::int32_t x = 0; x < columnCount; ++x) {
            const TileData& tile = Tile({x, y, 0});
            if (tile.Occupied && !tile.Reachable) roomIds.insert(tile.RoomId);
        }
    }
}

glm::vec3 GridManager::GetWorldPositionFromGridIndex(GridIndex cell) const {
    return {static_cast<float>(cell.X) * Constants::GridElementWidth,
            static_cast<float>(cell.Y) * Constants::GridElementHeight,
            static_cast<float>(cell.Z) * Constants::GridPositionWalkZOffset};
}

glm::vec3 GridManager::GetWorldPositionFromGridIndexZOffset(GridIndex cell, float zOffset) const {
    glm::vec3 position = GetWorldPositionFromGridIndex(cell);
    position.y += Constants::GridPositionWalkYOffset;
    position.z += zOffset;
    return position;
}

// With six columns and rooms on 2 and 3, a floor yields a run of length 2 at 0 and another of
// length 2 at 4.
void GridManager::GetContinuousEmptyGrid(std::vector<ContinuousEmptyGrid>& runs) const {
    for (std::int32_t y = 0; y < floorCount; ++y) {
        std::int32_t start = -1;
        for (std::int32_t x = 0; x < columnCount; ++x) {
            const bool empty = !Tile({x, y, 0}).Occupied;
            if (empty && start < 0) start = x;
            if (!empty && start >= 0) {
                runs.push_back({start, y, x - start});
                start = -1;
            }
        }
        // A run that touches the right edge meets no occupied cell to close it, so it is closed
        // here.
        if (start >= 0) runs.push_back({start, y, columnCount - start});
    }
}

// Only occupancy counts, not room ids, so adjoining rooms get no patch between them. Rooms on 2
// and 3 give LEFT at 2 and RIGHT at 3; a lone cell gives both.
void GridManager::FindRoomDoorPatches(std::vector<RoomDoorPatch>& patches) const {
    for (std::int32_t y = 0; y < floorCount; ++y) {
        for (std::int32_t x = 0; x < columnCount; ++x) {
            if (!Tile({x, y, 0}).Occupied) continue;
            if (x == 0 || !Tile({x - 1, y, 0}).Occupied) patches.push_back({x, y, RoomDoorPatch::PatchDir::LEFT});
            if (x == columnCount - 1 || !Tile({x + 1, y, 0}).Occupied) {
                patches.push_back({x, y, RoomDoorPatch::PatchDir::RIGHT});
            }
        }
    }
}

}  // namespace Vorn
