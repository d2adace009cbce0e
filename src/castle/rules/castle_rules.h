#pragma once
/// The castle's share of the game rules that the server sends: room configurations by type, unlocks by throne-room
/// level, diamond rates, builders, premium multipliers and starting capacities. Every castle rule reads the game
/// rules through it. Both readers answer from one `GameRuleTables`: the client's is the configuration service's,
/// the local server's and the tests' is built from the records they serve, so both reach the same answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_rule_tables.h"
#include "records/common_config.h"
#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules {
public:
    virtual ~CastleRules() = default;

    /// The tables every answer below comes from.
    virtual const GameRuleTables& Tables() const = 0;

    /// The configuration of a type, or null; a later entry of a type replaces an earlier one.
    const ServerRoomConfig::Room* GetRoomConfig(RoomType type) const { return Tables().GetRoomConfig(type).get(); }
    const ServerRoomConfig::ResourceRoom* GetResourceRoomConfig(RoomType type) const {
        return Tables().GetResourceRoomConfig(type).get();
    }
    const ServerRoomConfig::StorageRoom* GetStorageRoomConfig(RoomType type) const {
        return Tables().GetStorageRoomConfig(type).get();
    }
    /// The configured types in the order the configuration first named them.
    std::vector<RoomType> RoomTypes() const { return Tables().RoomTypes(); }
    std::int32_t RoomMaxLevel(RoomType type) const { return Tables().RoomMaxLevel(type); }

    /// Types already allowed at the previous throne level of which more may be built from `throneLevel` on.
    std::vector<RoomType> GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const {
        return Tables().GetNewRoomsForThroneRoomLevel(throneLevel);
    }
    /// The throne level at which a room of `roomLevel` may rise by one; 0 when no throne level allows it.
    std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const {
        return Tables().GetRequiredThroneRoomLevelForUpgrade(type, roomLevel);
    }

    /// Diamonds per second of time.
    float TimeToDiamond() const { return Tables().TimeToDiamond(); }
    /// Diamonds per unit of a resource at a throne level; 1 where no rate is configured.
    float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const {
        return Tables().ResourceToDiamond(type, throneLevel);
    }
    std::int64_t GetRoomUpgradeFreeTime() const { return Tables().GetRoomUpgradeFreeTime(); }
    /// The price of one more builder for a player who owns `owned`.
    std::int32_t GetBuilderPrice(std::int32_t owned) const { return Tables().GetBuilderPrice(owned); }
    std::int32_t GetMaxBuilders() const { return Tables().GetMaxBuilders(); }
    /// Diamonds for raising a dweller from `stars`; -1 past the list.
    std::int32_t GetUpgradeStarDiamondNum(std::int32_t stars) const { return Tables().GetUpgradeStarDiamondNum(stars); }
    float PremiumRoomUpgradeTimeMultiplier() const { return Tables().PremiumRoomUpgradeTimeMultiplier(); }
    /// The stock's capacity of a resource while no storage room adds to it.
    std::int32_t GetInitResourceCapacity(ResourceType type) const { return Tables().GetInitResourceCapacity(type); }
};

/// The rules as configuration records hold them, for the local server and the tests.
class RecordCastleRules final : public CastleRules {
public:
    RecordCastleRules(std::shared_ptr<const ServerRoomConfig> rooms, std::shared_ptr<const CommonConfig> common)
        : tables(std::move(rooms), std::move(common)) {}

    const GameRuleTables& Tables() const override { return tables; }

private:
    GameRuleTables tables;
};

}  // namespace Vorn
