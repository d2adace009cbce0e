#pragma once
/// A room of the test castle, with the kind of members that the game writes by hand beside a generated record: a
/// property in the game's own terms and state that never travels.

#include "samples/generated/room.h"

namespace Vorn::Samples {

class Room : public Generated::Room {
public:
    using Generated::Room::Room;

    /// The level as the game counts it: a room that was never upgraded is at level 1.
    int Level() const { return HasLevel() ? static_cast<int>(level()) : 1; }
    void SetLevel(int value) { set_level(value); }

    /// Whether a collection of this room is waiting for the server's answer.
    bool waitingForCollection = false;
};

}  // namespace Vorn::Samples
