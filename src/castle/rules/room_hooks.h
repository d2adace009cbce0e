#pragma once
/// What the room rules ask of services that live elsewhere: the shop's premium account and the dwellers. Each may
/// be unbound, which reads as no premium, no dwellers to move and no dwellers at work.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/enums.h"
#include "records/room_data.h"

namespace Vorn {

/// Whether the player's premium account shortens upgrades.
class IPremiumStatus {
public:
    virtual ~IPremiumStatus() = default;
    virtual bool IsPremium() const = 0;
};

/// Told of every merge before the server and the views hear of it, so that the old rooms' dwellers move into the
/// merged room.
class IRoomLinkListener {
public:
    virtual ~IRoomLinkListener() = default;
    virtual void OnRoomLink(const std::shared_ptr<RoomData>& merged,
                            const std::vector<std::shared_ptr<RoomData>>& old) = 0;
};

/// What the dwellers working in a room add to its production.
class IRoomWorkers {
public:
    virtual ~IRoomWorkers() = default;
    /// The summed production per hour of the room's working dwellers, for the resource.
    virtual std::int64_t GetProductionPerHour(const RoomData& room, ResourceType resource) const = 0;
};

}  // namespace Vorn
