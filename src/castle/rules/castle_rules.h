#pragma once
/// The castle's share of the game rules that the server sends, looked up the way the client and the local server
/// both need them: room configurations by type, unlocks by throne-room level, diamond rates, builders, premium
/// multipliers and starting capacities. It keeps the configuration records it was made from and changes none.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/common_config.h"
#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules {
public:
    CastleRules(std::shared_ptr<const ServerRoomConfig> rooms, std::shared_ptr<const CommonConfig> common);

    /// The configuration of a type, or null; a later entry of a type replaces an earlier one.
    const ServerRoomConfig::Room* GetRoomConfig(RoomType type) const;
    const ServerRoomConfig::ResourceRoom* GetResourceRoomConfig(RoomType type) const;
    const ServerRoomConfig::StorageRoom* GetStorageRoomConfig(RoomType type) const;
    /// The configured types in the order the configuration first named them.
    const std::vector<RoomType>& RoomTypes() const { return order; }
    std::int32_t RoomMaxLevel(RoomType type) const;

    /// Types already allowed at the previous throne level of which more may be built from `throneLevel` on.
    std::vector<RoomType> GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const;
    /// The throne level at which a room of `roomLevel` may rise by one; 0 when no throne level allows it.
    std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const;

    /// Diamonds per second of time.
    float TimeToDiamond() const;
    /// Diamonds per unit of a resource at a throne level; 1 where no rate is configured.
    float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const;
    std::int64_t GetRoomUpgradeFreeTime() const;
    /// The price of one more builder for a player who owns `owned`.
    std::int32_t GetBuilderPrice(std::int32_t owned) const;
    std::int32_t GetMaxBuilders() const;
    /// Diamonds for raising a dweller from `stars`; -1 past the list.
    std::int32_t GetUpgradeStarDiamondNum(std::int32_t stars) const;
    float PremiumRoomUpgradeTimeMultiplier() const;
    /// The stock's capacity of a resource while no storage room adds to it.
    std::int32_t GetInitResourceCapacity(ResourceType type) const;

    const CommonConfig& Common() const { return *common; }

private:
    std::shared_ptr<const ServerRoomConfig> rooms;
    std::shared_ptr<const CommonConfig> common;
    std::vector<std::pair<RoomType, const ServerRoomConfig::Room*>> byType;
    std::vector<RoomType> order;
};

}  // namespace Vorn
