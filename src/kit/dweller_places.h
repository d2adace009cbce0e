#pragma once
/// What the rooms ask of the dwellers on screen. The rooms lie beneath the dwellers' views, so they reach them
/// through this; the scene binds it to the dwellers' manager.

#include <cstdint>

namespace Vorn {

class IDwellerPlaces {
public:
    virtual ~IDwellerPlaces() = default;

    /// Places every dweller that is not outside again, as after a load; called once a new layout is committed.
    virtual void InitUnitPosition() = 0;
    /// Takes the dweller out of the outside queue without closing the gap; called when it is given a room.
    virtual void RemoveOutUnitListByEnterRoom(std::int64_t id) = 0;
};

}  // namespace Vorn
