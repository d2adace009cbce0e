#pragma once
/// What collecting a production room and a server push of its holding do to the room record. The server advances
/// the holdings; the client only takes out what fits into the stock and takes in what the server pushes.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/enums.h"
#include "records/room_data.h"
#include "records/room_production_holding.h"
#include "records/room_production_holding_indication.h"

namespace Vorn {

class CastleRules;

namespace ProductionRules {

struct Collection {
    ResourceType type = ResourceType::None;
    std::int32_t collected = 0;
    /// Everything the room held in whole units was taken; the collect marker goes.
    bool complete = false;
};

/// Takes the whole units that fit into `freeSpace` out of the room's holding; the fraction below one unit stays.
/// The holding's marker stays up while something is left. A room without a holding has nothing to give, which is
/// not a complete collection.
Collection Collect(RoomData& room, std::int32_t freeSpace);

/// Applies the pushed holdings to the own rooms and returns the rooms whose marker should show, in push order.
/// A room waiting for a collection's answer keeps its holding. An indication without a holding leaves the room an
/// empty one of the room's resource, so a later collection finds a holding to read.
std::vector<std::shared_ptr<RoomData>> ApplyPush(
    const CastleRules& rules, const std::vector<std::shared_ptr<RoomProductionHoldingIndication>>& indications,
    const std::vector<std::shared_ptr<RoomData>>& rooms);

/// The room's holding capacity; 0 for a room that produces nothing.
std::int32_t GetRoomProductionCapacity(const CastleRules& rules, const RoomData* room);

/// The room's production per second with `workersPerHour` from the dwellers working there, and its capacity.
struct Rate {
    float perSecond = 0.0f;
    std::int32_t capacity = 0;
};
Rate CalcProductionPerSecondAndCapacity(const CastleRules& rules, const RoomData& room, std::int64_t workersPerHour);
/// A rate per second as whole units an hour, cut toward zero; the product is single precision.
std::int64_t PerHour(float perSecond);

}  // namespace ProductionRules
}  // namespace Vorn
