#pragma once
/// One built room of a castle, with the room's fields in the game's own types.

#include <cstdint>

#include "records/enums.h"
#include "records/generated/room_data.h"

namespace Vorn {

class RoomData : public Generated::RoomData {
public:
    using Generated::RoomData::RoomData;

    std::int32_t Level() const { return static_cast<std::int32_t>(level()); }
    Vorn::RoomType RoomType() const { return static_cast<Vorn::RoomType>(type()); }
    std::int64_t RoomId() const { return id(); }
    void SetRoomId(std::int64_t roomId) { set_id(roomId); }
    /// How many further rooms are merged into this one; 0 when the field is absent.
    std::int64_t Link() const { return HasLink() ? link() : 0; }
    bool IsUpgrading() const { return upgrading() != 0; }
    bool IsBarracks() const { return RoomType() == Vorn::RoomType::Barracks; }
    bool IsThroneRoom() const { return RoomType() == Vorn::RoomType::ThroneRoom; }
    bool IsTrainingRoom() const { return type() >= 40 && type() <= 44; }

    /// Set while a collection of this room's production waits for the server's answer; production pushes for the
    /// room are ignored meanwhile. Never travels.
    bool IsWaitingForResourceCollectedResponse = false;
};

}  // namespace Vorn
