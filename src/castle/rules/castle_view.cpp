/*
 * Holds the game state on screen and answers questions about its rooms and dwellers. Showing a
 * state numbers its work slots and starts a new showing, which lets late answers be recognised.
 * With nothing shown, the queries return null, zero or an empty list.
 */
#include "castle/rules/castle_view.h"

#include <algorithm>

#include "castle/rules/room_rules.h"

namespace Vorn {

std::uint64_t CastleView::Show(std::shared_ptr<GameData> data) {
    shown = std::move(data);
    if (shown) NumberWorkSlots(*shown);
    // The count rises even for a null state, so numbers from earlier showings stop matching.
    return ++shownCount;
}

std::shared_ptr<RoomData> CastleView::GetRoom(std::int64_t roomId) const {
    return shown ? RoomRules::FindRoom(shown->roomData(), roomId) : nullptr;
}

void CastleView::GetVisitUnitDataInRoom(std::int64_t roomId, std::vector<std::shared_ptr<UnitData>>& units) const {
    // Clearing comes before the null check, so a reused list never keeps dwellers from an earlier
    // call.
    units.clear();
    if (!shown) return;
    std::copy_if(shown->unitData().begin(), shown->unitData().end(), std::back_inserter(units),
                 [roomId](const auto& unit) { return unit && unit->workRoomId() == roomId; });
}

std::int32_t CastleView::GetUnitCount() const {
    if (!shown) return 0;
    return static_cast<std::int32_t>(std::count_if(shown->unitData().begin(), shown->unitData().end(),
                                                   [](const auto& unit) { return unit && !unit->outside(); }));
}

std::int32_t CastleView::GetUnitMaxCount(const CastleRules& rules) const {
    return shown ? RoomRules::GetMaxUnitsNumber(rules, shown->roomData()) : 0;
}

void NumberWorkSlots(GameData& data) {
    for (const auto& room : data.roomData()) {
        if (!room) continue;
        // Dwellers in rooms 5, 7, 5 get slots 0, 0, 1. A dweller whose room is not in the list
        // keeps its previous slot.
        std::int32_t slot = 0;
        for (const auto& unit : data.unitData()) {
            if (unit && unit->workRoomId() == room->RoomId()) unit->workRoomSlot = slot++;
        }
    }
}

std::shared_ptr<GameData> VisitedData(const GetUserData::response& answer) {
    if (static_cast<std::int32_t>(answer.result()) != 0) return nullptr;
    return answer.userData();
}

}  // namespace Vorn
