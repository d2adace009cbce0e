#pragma once
/// The pure look-ups over the rule records the server sends: room configurations by type in the order the
/// configuration names them, unlocks by throne-room level, diamond rates, builders, star prices, the premium room
/// multiplier and the start capacities. The client's configuration service holds one and forwards to it; the local
/// server and the tests build one straight from the records. It keeps the records it was made from and changes none.
/// Look-ups without an entry answer a fixed default (null, 0, 1 or -1 as each says).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CommonConfig;

class GameRuleTables {
public:
    using RoomEntry = std::pair<RoomType, std::shared_ptr<ServerRoomConfig::Room>>;

    GameRuleTables() = default;
    /// Either record may be null; a later room of a type replaces an earlier one in the earlier one's place.
    GameRuleTables(std::shared_ptr<const ServerRoomConfig> rooms, std::shared_ptr<const CommonConfig> common);

    /// The configured rooms, one per type, in the order the configuration first named each type.
    const std::vector<RoomEntry>& Rooms() const { return byType; }
    std::vector<RoomType> RoomTypes() const;
    const std::shared_ptr<const ServerRoomConfig>& RoomRecords() const { return rooms; }
    const std::shared_ptr<const CommonConfig>& CommonRecords() const { return common; }

    std::shared_ptr<ServerRoomConfig::Room> GetRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::ResourceRoom> GetResourceRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::StorageRoom> GetStorageRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::TrainingRoom> GetTrainingRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::ClanHall> GetClanHallConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::EquipmentWorkshop> GetEquipmentWorkshopConfig(RoomType type) const;
    std::int32_t RoomMaxLevel(RoomType type) const;

    /// Types already allowed at the previous throne level of which more may be built from `throneLevel` on.
    std::vector<RoomType> GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const;
    /// Types whose highest allowed level rises at this throne level.
    std::vector<RoomType> GetUpgradeRoomsForThroneRoomLevel(std::int32_t throneLevel) const;
    /// The throne level at which a room of `roomLevel` may rise by one; 0 when no throne level allows it.
    std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const;

    /// Diamonds per second of time; 1 where no rate, or one of no seconds or fewer, is configured.
    float TimeToDiamond() const;
    /// Diamonds per unit of a resource at a throne level; 1 where no rate is configured.
    float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const;
    std::int64_t GetRoomUpgradeFreeTime() const;
    /// The price of one more builder for a player who owns `owned`; 0 without a price list.
    std::int32_t GetBuilderPrice(std::int32_t owned) const;
    /// 1 without a price list.
    std::int32_t GetMaxBuilders() const;
    /// Diamonds for raising a dweller from `stars`; -1 past the list.
    std::int32_t GetUpgradeStarDiamondNum(std::int32_t stars) const;
    float PremiumRoomUpgradeTimeMultiplier() const;
    /// The stock's capacity of a resource while no storage room adds to it.
    std::int32_t GetInitResourceCapacity(ResourceType type) const;

private:
    std::shared_ptr<const ServerRoomConfig> rooms;
    std::shared_ptr<const CommonConfig> common;
    std::vector<RoomEntry> byType;
};

}  // namespace Vorn
