#pragma once
/// What the rooms ask of services that live elsewhere: the shop's premium account, the dwellers and the tutorial.
/// Each may be unbound, which reads as no premium, no dwellers to move, no dwellers at work and no tutorial running.

#include <cstdint>
#include <memory>
#include <optional>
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

/// The kind of the tutorial's action under way. While an action points at a room, the markers over rooms stay as
/// they are, so that nothing new appears beside the arrow.
class ITutorialActions {
public:
    virtual ~ITutorialActions() = default;
    /// None while no action runs.
    virtual std::optional<TutorialActionType> CurrentTutorialAction() const = 0;
    /// An arrow points at a room, or at a dweller in one.
    bool PointsAtARoom() const {
        const auto action = CurrentTutorialAction();
        return action == TutorialActionType::ShowArrowRoom || action == TutorialActionType::ShowArrowUnitInRoom;
    }
};

}  // namespace Vorn
