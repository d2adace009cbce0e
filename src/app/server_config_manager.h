#pragma once
/// The game rules that the server sends at every start, indexed once and answered to every feature: room limits
/// and unlocks by throne-room level, room sub-configurations, dweller durations, training limits by stars, diamond
/// prices, builders, clans, premium multipliers, disenchant shares, star prices, start capacities and card levels.
///
/// A start-up step: Load asks for the whole configuration and, at once, for the equipment card configurations page
/// by page; it answers true when both are in. Lookups without an entry answer a fixed default (null, 0, 1 or -1 as
/// each says). The two throne-level lookups refill one list each and answer it: copy a result that must outlive the
/// next call. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loader.h"
#include "app/game_rule_tables.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observer.h"
#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

struct BasicSettings;
class BuyResourceInfo;
class CommonConfig;
class EquipmentCardConfig;
class EquipmentCardConfigEntry;
class EquipmentCardData;
class EquipmentSettings;
class GameResource;
class IGameService;
class OutsideUnitTriggerConfigData;
class ServerConfig;
class ServerUnitConfig;
class UnitBaseStatEffect;

class ServerConfigManager final : public IGameLoader {
public:
    ServerConfigManager(IGameService& gameService, EquipmentSettings& equipmentSettings, BasicSettings& basicSettings);

    Engine::Observable<bool> Load() override;
    /// Empties the room index and both result lists and clears the loaded flags; the card configurations, the
    /// unit table and the common settings stay until the next load overwrites them.
    void Reset() override;

    /// Applies a configuration: indexes its rooms (keeping the last ones when it has none), takes the unit and common
    /// tables, the heartbeat interval and a named error-log address, and completes the equipment records from the
    /// client's definitions.
    void Init(const ServerConfig& config);
    void SetEquipmentConfigByClient(const ServerConfig& config);

    std::shared_ptr<ServerRoomConfig::Room> GetRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::ResourceRoom> GetResourceRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::StorageRoom> GetStorageRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::TrainingRoom> GetTrainingRoomConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::ClanHall> GetClanHallConfig(RoomType type) const;
    std::shared_ptr<ServerRoomConfig::EquipmentWorkshop> GetEquipmentWorkshopConfig(RoomType type) const;
    /// The configured rooms, one per type, in the order the configuration first named each type.
    const std::vector<GameRuleTables::RoomEntry>& GetRoomConfigList() const { return _tables.Rooms(); }
    /// The look-ups over the last configuration's room and common records.
    const GameRuleTables& Tables() const { return _tables; }
    std::int32_t RoomMaxLevel(RoomType type) const;
    /// Types that were allowed at the previous throne level and of which more may be built from this one.
    const std::vector<RoomType>& GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel);
    /// Types whose highest allowed level rises at this throne level.
    const std::vector<RoomType>& GetUpgradeRoomsForThroneRoomLevel(std::int32_t throneLevel);
    /// The throne level from which a room of the type may be upgraded past `roomLevel`; 0 when none.
    std::int64_t GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const;

    std::int32_t MaxTrainingLevelByStar(std::int32_t stars) const;
    std::int32_t MaxStars() const;
    std::vector<std::int64_t> GetUnitTrainableStats() const;
    std::int64_t InLoveDuration() const;
    std::int64_t PregnantDuration() const;
    std::int64_t TiredOfLoveDuration() const;
    std::int64_t GrownUpDuration() const;
    std::vector<std::shared_ptr<UnitBaseStatEffect>> GetUnitBaseStatEffect() const;
    /// The dweller rules of the last configuration; null before the first.
    const std::shared_ptr<ServerUnitConfig>& GetUnitConfig() const { return _unitConfig; }

    /// Diamonds per second of time.
    float TimeToDiamond() const;
    /// Diamonds per unit of the resource at the throne level.
    float ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const;
    std::int64_t GetRoomUpgradeFreeTime() const;
    std::int32_t GetBuilderPrice(std::int32_t buildersOwned) const;
    std::int32_t GetMaxBuilders() const;
    std::int32_t GetUpgradeStarDiamondNum(std::int32_t starCount) const;
    std::int32_t GetInitResourceCapacity(ResourceType type) const;
    std::vector<std::shared_ptr<BuyResourceInfo>> GetBuyResourceInfos() const;
    float GetDisenchantResourcePercent(ResourceType type) const;
    std::int32_t ClanMaxMemberNumber() const;
    std::shared_ptr<GameResource> CreateClanCost() const;
    std::int64_t ResourceRequestInterval() const;
    std::int32_t ClanLootMaxUnitPerPlayer() const;
    std::shared_ptr<GameResource> ClanLootCostPerUnit() const;
    std::string DailyQuestStartTime() const;
    std::vector<std::shared_ptr<OutsideUnitTriggerConfigData>> GetOutsideUnitTriggerConfig() const;
    float PremiumRoomUpgradeTimeMultiplier() const;
    float PremiumEquipmentCraftTimeMultiplier() const;
    float PremiumPVEResourceAddition() const;
    std::int32_t PremiumPVPProtectionTime() const;
    float PremiumPVPProtectionResources() const;
    /// The heartbeat interval in seconds that the last configuration named (0 when it named none).
    std::int64_t KeepaliveInterval() const { return _keepaliveInterval; }

    /// The card level's entry; the last level for one past the end and the first for one below 1, each with an
    /// error logged; null, logged, for an equipment without card configuration.
    std::shared_ptr<EquipmentCardConfigEntry> GetEquipmentCardConfig(std::int64_t equipmentId,
                                                                     std::int64_t level) const;
    std::int32_t GetEquipmentCardMaxLevel(const EquipmentCardData& card) const;

private:
    struct LoadState;

    void LoadConfig(const std::shared_ptr<LoadState>& load);
    void LoadEquipmentCardConfig(std::int32_t offset, const std::shared_ptr<LoadState>& load);
    void OnConfig(const std::shared_ptr<ServerConfig>& config, const std::shared_ptr<LoadState>& load);
    void OnCardPage(std::int64_t offset, std::int64_t total,
                    const std::vector<std::shared_ptr<EquipmentCardConfig>>& list,
                    const std::shared_ptr<LoadState>& load);
    void CompleteIfBothIn(const std::shared_ptr<LoadState>& load);

    GameRuleTables _tables;
    std::map<std::int64_t, std::shared_ptr<EquipmentCardConfig>> _equipmentCardConfig;
    std::vector<RoomType> _newRoomsForThroneLevel;
    std::vector<RoomType> _upgradeRoomsForThroneLevel;
    std::shared_ptr<ServerUnitConfig> _unitConfig;
    std::shared_ptr<CommonConfig> _commonConfig;
    std::int64_t _keepaliveInterval = 0;
    bool _configLoaded = false;
    bool _cardConfigLoaded = false;
    IGameService& _gameService;
    EquipmentSettings& _equipmentSettings;
    BasicSettings& _basicSettings;
};

}  // namespace Vorn
