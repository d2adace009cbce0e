#pragma once
/// What the game rules say about one room record: its costs, highest level, storage, production and holding. Every
/// figure of a merged room of link n is n + 1 times that of a single room of its level, and a level past the end of
/// a level table uses the table's last entry.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/enums.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/server_room_config.h"

namespace Vorn {

using Costs = std::vector<std::shared_ptr<GameResource>>;

namespace RoomConfig {

/// The number of upgrade steps, which is the type's highest level.
std::int32_t MaxLevel(const ServerRoomConfig::Room& config);
/// The cost of the step from `level`, or nullopt past the last step. For link 0 these are the configured records
/// themselves, which callers read and never change; for a merged room they are new records.
std::optional<Costs> GetUpgradeCost(const ServerRoomConfig::Room& config, std::int32_t level, std::int64_t link);
/// The duration in seconds of the step from `level`; 0 past the last step.
std::int64_t GetUpgradeDuration(const ServerRoomConfig::Room& config, std::int32_t level);
std::optional<Costs> GetBuildCost(const ServerRoomConfig::Room& config);

struct Storage {
    ResourceType type = ResourceType::None;
    std::int32_t capacity = 0;
};
/// What a storage room adds to the stock's capacity; nothing below level 1 or without a storage part.
Storage GetStorageRoomCapacity(const ServerRoomConfig::Room& config, const RoomData& room);

ResourceType ProducedResource(const ServerRoomConfig::ResourceRoom& config);
/// How much a production room holds before it counts as full; 0 below level 1.
std::int32_t GetRoomCapacity(const ServerRoomConfig::ResourceRoom& config, const RoomData* room);

struct Production {
    float perSecond = 0.0f;
    std::int32_t capacity = 0;
};
/// The room's own production per second and its holding capacity; both 0 below level 1.
Production GetRoomProductionAndCapacity(const ServerRoomConfig::ResourceRoom& config, const RoomData* room);

}  // namespace RoomConfig
}  // namespace Vorn
