#pragma once
/// The castle's rules as the client's configuration service holds them after the start-up load. Made inside the
/// injection scope of its owner; the service is looked up on first use.

#include "castle/rules/castle_rules.h"
#include "engine/inject/inject.h"

namespace Vorn {

class ServerConfigManager;

class ConfiguredCastleRules final : public CastleRules {
public:
    const ServerRoomConfig::Room* GetRoomConfig(RoomType type) const override;
    const ServerRoomConfig::ResourceRoom* GetResourceRoomConfig(RoomType type) const override;
    const ServerRoomConfig::StorageRoom* GetStorageRoomConfig(RoomType type) const override;
    std::vector<RoomType> RoomTypes() const override;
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
    Engine::Inject<ServerConfigManager> config;
};

}  // namespace Vorn
