#pragma once
/// The layout editor's working copy of the castle. Rooms are taken off into a tray and put down again at free legal
/// cells of a copy of the live grid; the live grid and the records are never touched. The draft knows which rooms it
/// has touched and where each stands in it, and which rooms its layout cuts off from the entrance. A layout may be
/// saved only when every room is placed again and every room can be reached. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "castle/rules/grid_index.h"
#include "castle/rules/grid_manager.h"

namespace Vorn {

class LayoutDraft {
public:
    /// Starts over from the live grid: an empty tray and no room touched.
    void Begin(const GridManager& live);

    const GridManager& Grid() const { return grid; }

    /// Takes the room off the working grid into the tray. The first time the edit touches a room it is freed at
    /// `recordCell`, where its record stands; later at its cell in the draft. A room already in the tray stays.
    void TakeOff(std::int64_t roomId, RoomSize size, GridIndex recordCell);
    /// The cells where a room of that width may be put down on the working grid.
    std::vector<GridIndex> FreeCells(RoomSize size) const;
    /// Puts a room of the tray down at one of its free cells; false, changing nothing, for a room that is not in the
    /// tray or a cell that is not free for it.
    bool Place(std::int64_t roomId, RoomSize size, GridIndex cell);

    bool InTray(std::int64_t roomId) const;
    /// The rooms in the tray, in the order they were taken off.
    const std::vector<std::int64_t>& Tray() const { return tray; }
    /// Every room the edit touched, with its cell in the draft; a room in the tray keeps the cell it left.
    const std::map<std::int64_t, GridIndex>& Locations() const { return locations; }
    /// The rooms on the working grid that cannot be walked to from the entrance.
    const std::set<std::int64_t>& Isolated() const { return isolated; }

    /// Why the draft cannot be saved: "not_restore_allroom" while rooms lie in the tray, "room_disconnected" while
    /// some are cut off. Empty when it can.
    std::string SaveRefusal() const;

private:
    void RefreshIsolated();

    GridManager grid;
    std::vector<std::int64_t> tray;
    std::map<std::int64_t, GridIndex> locations;
    std::set<std::int64_t> isolated;
};

}  // namespace Vorn
