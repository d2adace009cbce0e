#include "castle/rules/configured_castle_rules.h"

#include "app/server_config_manager.h"

namespace Vorn {

const ServerRoomConfig::Room* ConfiguredCastleRules::GetRoomConfig(RoomType type) const {
    return config->GetRoomConfig(type).get();
}

const ServerRoomConfig::ResourceRoom* ConfiguredCastleRules::GetResourceRoomConfig(RoomType type) const {
    return config->GetResourceRoomConfig(type).get();
}

const ServerRoomConfig::StorageRoom* ConfiguredCastleRules::GetStorageRoomConfig(RoomType type) const {
    return config->GetStorageRoomConfig(type).get();
}

std::vector<RoomType> ConfiguredCastleRules::RoomTypes() const {
    std::vector<RoomType> types;
    for (const auto& [type, room] : config->GetRoomConfigList()) types.push_back(type);
    return types;
}

std::int32_t ConfiguredCastleRules::RoomMaxLevel(RoomType type) const { return config->RoomMaxLevel(type); }

std::vector<RoomType> ConfiguredCastleRules::GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const {
    return config->GetNewRoomsForThroneRoomLevel(throneLevel);
}

std::int64_t ConfiguredCastleRules::GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const {
    return config->GetRoomConfig(type) ? config->GetRequiredThroneRoomLevelForUpgrade(type, roomLevel) : 0;
}

float ConfiguredCastleRules::TimeToDiamond() const { return config->TimeToDiamond(); }

float ConfiguredCastleRules::ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const {
    return config->ResourceToDiamond(type, throneLevel);
}

std::int64_t ConfiguredCastleRules::GetRoomUpgradeFreeTime() const { return config->GetRoomUpgradeFreeTime(); }

std::int32_t ConfiguredCastleRules::GetBuilderPrice(std::int32_t owned) const { return config->GetBuilderPrice(owned); }

std::int32_t ConfiguredCastleRules::GetMaxBuilders() const { return config->GetMaxBuilders(); }

std::int32_t ConfiguredCastleRules::GetUpgradeStarDiamondNum(std::int32_t stars) const {
    return config->GetUpgradeStarDiamondNum(stars);
}

float ConfiguredCastleRules::PremiumRoomUpgradeTimeMultiplier() const {
    return config->PremiumRoomUpgradeTimeMultiplier();
}

std::int32_t ConfiguredCastleRules::GetInitResourceCapacity(ResourceType type) const {
    return config->GetInitResourceCapacity(type);
}

}  // namespace Vorn
