// Assigning and releasing dwellers, apart from the rest of the view: it is the part that reaches the dwellers' views.

#include "app/events.h"
#include "app/publisher.h"
#include "kit/dweller_places.h"
#include "kit/room_component.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

// The room id and slot are set before the server, the bus and the behaviour are told, so each of
// them finds them on the dweller; the behaviour comes last.
void RoomView::UnitEnterRoom(const std::shared_ptr<UnitData>& unit) {
    unit->set_workRoomId(_roomData->RoomId());
    unit->workRoomSlot = FindFreeSlot();
    if (unit->HasOutside() && unit->outside()) {
        unit->set_outside(false);
        _dwellers->RemoveOutUnitListByEnterRoom(unit->id());
        _publisher->Publish(PopulationNumberChangedEvent{});
    }
    // A dweller already listed is given a slot and announced again, but is not listed twice.
    if (!UnitInRoom(*unit)) _unitsInRoom.push_back(unit);
    _gameService->UnitEnterRoom(*unit, *_roomData, unit->workRoomSlot);
    _publisher->Publish(UnitEnterRoomEvent{unit, _roomData, unit->workRoomSlot});
    if (_behaviour) _behaviour->AfterUnitEnterRoom(unit);
}

void RoomView::UnitLeaveRoom(const std::shared_ptr<UnitData>& unit) {
    // Comes first, while the dweller is still listed and still carries its room id and slot.
    if (_behaviour) _behaviour->BeforeUnitLeaveRoom(unit);
    // Matched by id, not by pointer; a dweller that is not listed is still cleared and announced
    // as leaving.
    const auto listed = std::find_if(_unitsInRoom.begin(), _unitsInRoom.end(),
                                     [&unit](const auto& other) { return other->id() == unit->id(); });
    if (listed != _unitsInRoom.end()) _unitsInRoom.erase(listed);
    unit->set_workRoomId(0);
    unit->workRoomSlot = -1;
    _gameService->UnitLeaveRoom(*unit, *_roomData);
    _publisher->Publish(UnitLeaveRoomEvent{unit, _roomData});
}

}  // namespace Vorn
