#pragma once
/// The behaviours of the throne room and the barracks. The behaviours of the production rooms, the living rooms, the
/// training rooms and the workshops have files of their own.

#include "kit/room_component.h"

namespace Vorn {

/// Dwellers in the throne room keep the king company; none of them works there.
class ThroneRoomComponent : public RoomComponent {
public:
    bool IsUnitWorking(const UnitData&) const override { return false; }
};

/// Every dweller placed in the barracks drills there.
class BarracksRoomComponent : public RoomComponent {
public:
    bool IsUnitWorking(const UnitData&) const override { return true; }
};

}  // namespace Vorn
