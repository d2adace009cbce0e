/*
 * Edits a private copy of the grid, moving rooms between it and the tray. Each change to the grid
 * ends by recomputing the isolated rooms, which SaveRefusal reads together with the tray.
 */
#include "castle/rules/layout_draft.h"

#include <algorithm>

namespace Vorn {

void LayoutDraft::Begin(const GridManager& live) {
    grid = live;
    tray.clear();
    locations.clear();
    RefreshIsolated();
}

void LayoutDraft::TakeOff(std::int64_t roomId, RoomSize size, GridIndex recordCell) {
    // A room in the tray holds no cells any more; freeing its old ones again would free a room put down there since.
    if (InTray(roomId)) return;
    // try_emplace keeps an existing entry, so a room moved from X = 2 to X = 7 is later freed at
    // 7, even if the caller still passes 2.
    const auto [entry, first] = locations.try_emplace(roomId, recordCell);
    grid.DeregisterFromGrid(entry->second, size);
    tray.push_back(roomId);
    RefreshIsolated();
}

std::vector<GridIndex> LayoutDraft::FreeCells(RoomSize size) const { return grid.GetPossibleBuildingIndices(size); }

bool LayoutDraft::Place(std::int64_t roomId, RoomSize size, GridIndex cell) {
    const auto inTray = std::find(tray.begin(), tray.end(), roomId);
    if (inTray == tray.end()) return false;
    const auto cells = FreeCells(size);
    // The cell is checked against the current grid, since earlier moves may have changed what is
    // free.
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) return false;
    if (!grid.RegisterAtGrid(size, roomId, cell)) return false;
    tray.erase(inTray);
    locations[roomId] = cell;
    RefreshIsolated();
    return true;
}

bool LayoutDraft::InTray(std::int64_t roomId) const {
    return std::find(tray.begin(), tray.end(), roomId) != tray.end();
}

std::string LayoutDraft::SaveRefusal() const {
    if (!tray.empty()) return "not_restore_allroom";
    if (!isolated.empty()) return "room_disconnected";
    return {};
}

void LayoutDraft::RefreshIsolated() {
    // GetIsolatedRooms only adds, so rooms connected again would otherwise stay listed.
    isolated.clear();
    grid.GetIsolatedRooms(isolated);
}

}  // namespace Vorn
