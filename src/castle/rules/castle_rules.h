#pragma once
/// The castle's share of the game rules that the server sends: room configurations by type, unlocks by throne-room
/// level, diamond rates, builders, premium multipliers and starting capacities. Every castle rule reads the game
/// rules through it, so the client (over its configuration service) and the local server (over the records it
/// serves) reach the same answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/common_config.h"
#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules {
public:
    virtual ~CastleRules() = default;

    /// The configuration of a type, or null; a later entry of a type replaces an earlier one.
    virtual const ServerRoomConfig::Room* GetRoomConfig(RoomType type) const = 0;
    virtual const ServerRoomConfig::ResourceRoom* GetResourceRoomConfig(RoomType type) const = 0;
    virtual const ServerRoomConfig::StorageRoom* GetStorageRoomConfig(RoomType type) const = 0;
    /// The configured types in the order the configuration first named them.
    virtual std::vector<RoomType> RoomTypes() const = 0;
    virtual std::int32_t RoomMaxLevel(RoomType type) const = 0;

    /// Types already allowed at the previous throne level of which more may be built from `throneLevel` on.
    virtual std::vector<RoomType> GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const = 0;
    /// The throne level at which a room of `roomLevel` may rise by one; 0 when no throne level allows it.
    virtual std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const = 0;

    /// Diamonds per second of time.
    virtual float TimeToDiamond() const = 0;
    /// Diamonds per unit of a resource at a throne level; 1 where no rate is configured.
    virtual float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const = 0;
    virtual std::int64_t GetRoomUpgradeFreeTime() const = 0;
    /// The price of one more builder for a player who owns `owned`.
    virtual std::int32_t GetBuilderPrice(std::int32_t owned) const = 0;
    virtual std::int32_t GetMaxBuilders() const = 0;
    /// Diamonds for raising a dweller from `stars`; -1 past the list.
    virtual std::int32_t GetUpgradeStarDiamondNum(std::int32_t stars) const = 0;
    virtual float PremiumRoomUpgradeTimeMultiplier() const = 0;
    /// The stock's capacity of a resource while no storage room adds to it.
    virtual std::int32_t GetInitResourceCapacity(ResourceType type) const = 0;
};

/// The rules as configuration records hold them, for the local server and the tests. It keeps the records it was
/// made from and changes none.
class RecordCastleRules final : public CastleRules {
public:
    RecordCastleRules(std::shared_ptr<const ServerRoomConfig> rooms, std::shared_ptr<const CommonConfig> common);

    const ServerRoomConfig::Room* GetRoomConfig(RoomType type) const override;
    const ServerRoomConfig::ResourceRoom* GetResourceRoomConfig(RoomType type) const override;
    const ServerRoomConfig::StorageRoom* GetStorageRoomConfig(RoomType type) const override;
    std::vector<RoomType> RoomTypes() const override { return order; }
    std::int32_t RoomMaxLevel(RoomType type) const override;
    std::vector<RoomType> GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const override;
    std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const override;
    float TimeToDiamond() const override;
    float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const override;
    std::int64_t GetRoomUpgradeFreeTime() const override;
    std::int32_t GetBuilderPrice(std::int32_t owned) const override;
    std::int32_t GetMaxBuilders() const override;
    std::int32_t GetUpgradeStarDiamondNum(std::int32_t stars) const override;
    float PremiumRoomUpgradeTimeMultiplier() const override;
    std::int32_t GetInitResourceCapacity(ResourceType type) const override;

private:
    std::shared_ptr<const ServerRoomConfig> rooms;
    std::shared_ptr<const CommonConfig> common;
    std::vector<std::pair<RoomType, const ServerRoomConfig::Room*>> byType;
    std::vector<RoomType> order;
};

}  // namespace Vorn
