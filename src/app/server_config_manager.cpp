/*
 * Brings the server's rules in at start and answers look-ups from them. Load sends two independent
 * requests, one for the whole configuration and one for the first page of equipment cards, and a
 * page may ask for the next. OnConfig applies the tables and OnCardPage gathers cards by equipment
 * id. Both end in CompleteIfBothIn, which answers once the two loaded flags are set. The flags
 * live on the manager, not on the single load, so Reset comes before a repeated Load that must
 * wait for fresh answers.
 */
#include "app/server_config_manager.h"

#include <algorithm>
#include <stdexcept>

#include "app/settings.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "protocol/i_game_service.h"
#include "records/buy_resource_info.h"
#include "records/common_config.h"
#include "records/data_helper.h"
#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_disenchant_resource_data.h"
#include "records/game_resource.h"
#include "records/premium_config.h"
#include "records/server_ability_config.h"
#include "records/server_config.h"
#include "records/server_equipment_config.h"
#include "records/server_unit_config.h"

namespace Vorn {

namespace {

template <typename List>
std::int32_t CountOf(const List& list) {
    return static_cast<std::int32_t>(list.size());
}

}  // namespace

// What one run of Load shares between its requests: whom to answer, which subscriptions to drop
// and whether the answer went out.
struct ServerConfigManager::LoadState {
    Engine::Observer<bool> observer;
    Engine::CompositeDisposable group;
    bool answered = false;
};

ServerConfigManager::ServerConfigManager(IGameService& gameService, EquipmentSettings& equipmentSettings,
                                         BasicSettings& basicSettings)
    : _gameService(gameService), _equipmentSettings(equipmentSettings), _basicSettings(basicSettings) {}

Engine::Observable<bool> ServerConfigManager::Load() {
    // The requests start in here, once there is an observer to answer. `this` is captured bare, so
    // the manager must outlive the subscription.
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        auto load = std::make_shared<LoadState>();
        load->observer = observer;
        LoadConfig(load);
        LoadEquipmentCardConfig(0, load);
        // This closure is the strong reference that keeps the load alive once the function
        // returns. When it is gone, the callbacks' weak pointers no longer lock and a late answer
        // is dropped.
        return Engine::Disposable::Create([load] { load->group.Dispose(); });
    });
}

void ServerConfigManager::Reset() {
    _tables = GameRuleTables(nullptr, _commonConfig);
    _newRoomsForThroneLevel.clear();
    _upgradeRoomsForThroneLevel.clear();
    _configLoaded = false;
    _cardConfigLoaded = false;
}

void ServerConfigManager::LoadConfig(const std::shared_ptr<LoadState>& load) {
    // A strong pointer in the callbacks would close a ring from load to group to subscription to
    // callback and back, which could keep the state from being freed.
    std::weak_ptr<LoadState> weak = load;
    load->group.Add(_gameService.GetServerConfig().Subscribe(
        [this, weak](const std::shared_ptr<GetServerConfig::response>& response) {
            if (auto alive = weak.lock()) OnConfig(response ? response->serverConfig() : nullptr, alive);
        },
        [weak](std::exception_ptr error) {
            if (auto alive = weak.lock()) alive->observer.OnError(error);
        }));
}

// Load starts at offset 0 and OnCardPage calls again with the next one, so the pages come one
// after another.
void ServerConfigManager::LoadEquipmentCardConfig(std::int32_t offset, const std::shared_ptr<LoadState>& load) {
    std::weak_ptr<LoadState> weak = load;
    load->group.Add(_gameService.GetEquipmentCardConfig(offset).Subscribe(
        [this, weak](const std::shared_ptr<GetEquipmentCardConfig::response>& page) {
            auto alive = weak.lock();
            if (!alive) return;
            // A null page is a failure and not the end of the list; the end is worked out in
            // OnCardPage from offset and total.
            if (!page) {
                alive->observer.OnError(
                    std::make_exception_ptr(std::runtime_error("An equipment card page arrived empty.")));
                return;
            }
            OnCardPage(page->offset(), page->total(), page->list(), alive);
        },
        [weak](std::exception_ptr error) {
            if (auto alive = weak.lock()) alive->observer.OnError(error);
        }));
}

void ServerConfigManager::OnConfig(const std::shared_ptr<ServerConfig>& config,
                                   const std::shared_ptr<LoadState>& load) {
    // Every feature reads these tables; an answer without them cannot start the game.
    if (!config || !config->commonConfig() || !config->roomConfig() || !config->unitConfig()) {
        load->observer.OnError(std::make_exception_ptr(
            std::runtime_error("The server configuration answer lacks its common, room or unit table.")));
        return;
    }
    // Init goes first because it fills gaps in the equipment records, so DataHelper receives them
    // with those gaps filled. The equipment and ability tables are optional, and an absent one is
    // handed over as an empty list.
    Init(*config);
    DataHelper::LoadSettings(
        config->equipmentConfig() ? config->equipmentConfig()->equipments() : DataHelperEquipment::List{},
        config->abilityConfig() ? config->abilityConfig()->abilities() : DataHelperAbility::List{},
        config->unitConfig());
    // Raised after the tables are in place, so an observer that hears true can use them at once.
    _configLoaded = true;
    CompleteIfBothIn(load);
}

// Stores a page and decides whether another is needed. With 120 cards in pages of 50, offset 0
// gives next 50 and offset 50 gives 100, and both ask again; offset 100 brings 20, next is 120,
// not below the total, and the cards count as loaded.
void ServerConfigManager::OnCardPage(std::int64_t offset, std::int64_t total,
                                     const std::vector<std::shared_ptr<EquipmentCardConfig>>& list,
                                     const std::shared_ptr<LoadState>& load) {
    for (const auto& card : list) {
        // Null cards are left out, so the look-ups may follow a found pointer without a check. A
        // later card with the same equipment id replaces the earlier one.
        if (card) _equipmentCardConfig[card->equipmentId()] = card;
    }
    // Counts the entries as sent, null ones included, since the next offset refers to the server's
    // list and not to what was stored.
    const std::int32_t next = Engine::WrapTo32(offset) + CountOf(list);
    if (next < Engine::WrapTo32(total)) {
        if (!list.empty()) {
            LoadEquipmentCardConfig(next, load);
            return;
        }
        // The same offset would come back the same way for ever.
        Engine::Log::Warning("The equipment card pages end early: {} of {} arrived", next, total);
    }
    // Also reached when the pages end early: the start goes on with the cards that came, and
    // looking up a missing one logs an error.
    _cardConfigLoaded = true;
    CompleteIfBothIn(load);
}

void ServerConfigManager::CompleteIfBothIn(const std::shared_ptr<LoadState>& load) {
    if (!_configLoaded || !_cardConfigLoaded || load->answered) return;
    // Set ahead of OnNext, so a call that comes back here from within the observer does not answer
    // again.
    load->answered = true;
    Engine::Log::Info("ServerConfigManager: {} rooms and {} card configurations are in", _tables.Rooms().size(),
                      _equipmentCardConfig.size());
    load->observer.OnNext(true);
    load->observer.OnCompleted();
}

// Sets no loaded flag and answers no observer, so it can be called without a load. A missing unit
// or common table replaces the old one with null.
void ServerConfigManager::Init(const ServerConfig& config) {
    _unitConfig = config.unitConfig();
    _commonConfig = config.commonConfig();
    // Needs the new `_commonConfig` from the line above. OnConfig has already turned away an
    // answer without rooms, so the fallback to the former records serves direct callers.
    _tables = GameRuleTables(config.roomConfig() ? config.roomConfig() : _tables.RoomRecords(), _commonConfig);
    _keepaliveInterval = _commonConfig ? _commonConfig->clientKeepaliveInterval() : 0;
    // An absent or empty address leaves the one already in the basic settings standing.
    if (_commonConfig && _commonConfig->HasErrorLogServer() && !_commonConfig->errorLogServer().empty()) {
        _basicSettings.ErrorLogServer = _commonConfig->errorLogServer();
    }
    SetEquipmentConfigByClient(config);
}

// Fills what the server left out from the client's definition of the same id; values that the
// server sent win. The records are changed in place, so other holders of them see the additions.
void ServerConfigManager::SetEquipmentConfigByClient(const ServerConfig& config) {
    if (!config.equipmentConfig()) return;
    const auto& equipments = config.equipmentConfig()->equipments();
    const std::size_t count = equipments.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& equipment = equipments[i];
        if (!equipment) continue;
        const EquipmentDef* def = _equipmentSettings.GetEquipmentDef(equipment->equipmentId());
        if (!def) continue;
        if (!equipment->HasNameKey() || equipment->nameKey().empty()) equipment->set_nameKey(def->nameKey);
        // Unlike name key and skin, the icon is set only when the definition has one; otherwise
        // the record's field stays untouched.
        if ((!equipment->HasIcon() || equipment->icon().empty()) && !def->icon.empty()) {
            equipment->set_icon(def->icon);
        }
        if (!equipment->HasSkin() || equipment->skin().empty()) equipment->set_skin(def->skin);
    }
}

std::shared_ptr<ServerRoomConfig::Room> ServerConfigManager::GetRoomConfig(RoomType type) const {
    return _tables.GetRoomConfig(type);
}

std::shared_ptr<ServerRoomConfig::ResourceRoom> ServerConfigManager::GetResourceRoomConfig(RoomType type) const {
    return _tables.GetResourceRoomConfig(type);
}

std::shared_ptr<ServerRoomConfig::StorageRoom> ServerConfigManager::GetStorageRoomConfig(RoomType type) const {
    return _tables.GetStorageRoomConfig(type);
}

std::shared_ptr<ServerRoomConfig::TrainingRoom> ServerConfigManager::GetTrainingRoomConfig(RoomType type) const {
    return _tables.GetTrainingRoomConfig(type);
}

std::shared_ptr<ServerRoomConfig::ClanHall> ServerConfigManager::GetClanHallConfig(RoomType type) const {
    return _tables.GetClanHallConfig(type);
}

std::shared_ptr<ServerRoomConfig::EquipmentWorkshop> ServerConfigManager::GetEquipmentWorkshopConfig(
    RoomType type) const {
    return _tables.GetEquipmentWorkshopConfig(type);
}

std::int32_t ServerConfigManager::RoomMaxLevel(RoomType type) const { return _tables.RoomMaxLevel(type); }

// The result is kept in a member so that the returned reference stays good after the call; Reset
// empties that list as well.
const std::vector<RoomType>& ServerConfigManager::GetNewRoomsForThroneRoomLevel(std::int32_t level) {
    _newRoomsForThroneLevel = _tables.GetNewRoomsForThroneRoomLevel(level);
    return _newRoomsForThroneLevel;
}

const std::vector<RoomType>& ServerConfigManager::GetUpgradeRoomsForThroneRoomLevel(std::int32_t level) {
    _upgradeRoomsForThroneLevel = _tables.GetUpgradeRoomsForThroneRoomLevel(level);
    return _upgradeRoomsForThroneLevel;
}

std::int64_t ServerConfigManager::GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const {
    return _tables.GetRequiredThroneRoomLevelForUpgrade(type, roomLevel);
}

// The unit look-ups from here on answer 0 or an empty list as long as no unit table is in.
std::int32_t ServerConfigManager::MaxTrainingLevelByStar(std::int32_t stars) const {
    return _unitConfig ? _unitConfig->MaxTrainingLevelByStar(stars) : 0;
}

std::int32_t ServerConfigManager::MaxStars() const { return _unitConfig ? _unitConfig->MaxStars() : 0; }

std::vector<std::int64_t> ServerConfigManager::GetUnitTrainableStats() const {
    return _unitConfig ? _unitConfig->trainableStats() : std::vector<std::int64_t>{};
}

std::int64_t ServerConfigManager::InLoveDuration() const { return _unitConfig ? _unitConfig->inLoveDuration() : 0; }
std::int64_t ServerConfigManager::PregnantDuration() const { return _unitConfig ? _unitConfig->pregnantDuration() : 0; }
std::int64_t ServerConfigManager::TiredOfLoveDuration() const {
    return _unitConfig ? _unitConfig->tiredOfLoveDuration() : 0;
}
std::int64_t ServerConfigManager::GrownUpDuration() const { return _unitConfig ? _unitConfig->grownUpDuration() : 0; }

std::vector<std::shared_ptr<UnitBaseStatEffect>> ServerConfigManager::GetUnitBaseStatEffect() const {
    return _unitConfig ? _unitConfig->baseStatEffect() : std::vector<std::shared_ptr<UnitBaseStatEffect>>{};
}

float ServerConfigManager::TimeToDiamond() const { return _tables.TimeToDiamond(); }

float ServerConfigManager::ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const {
    return _tables.ResourceToDiamond(type, throneLevel);
}

std::int64_t ServerConfigManager::GetRoomUpgradeFreeTime() const { return _tables.GetRoomUpgradeFreeTime(); }

std::int32_t ServerConfigManager::GetBuilderPrice(std::int32_t buildersOwned) const {
    return _tables.GetBuilderPrice(buildersOwned);
}

std::int32_t ServerConfigManager::GetMaxBuilders() const { return _tables.GetMaxBuilders(); }

std::int32_t ServerConfigManager::GetUpgradeStarDiamondNum(std::int32_t starCount) const {
    return _tables.GetUpgradeStarDiamondNum(starCount);
}

std::int32_t ServerConfigManager::GetInitResourceCapacity(ResourceType type) const {
    return _tables.GetInitResourceCapacity(type);
}

std::vector<std::shared_ptr<BuyResourceInfo>> ServerConfigManager::GetBuyResourceInfos() const {
    return _commonConfig ? _commonConfig->buyResourceInfos() : std::vector<std::shared_ptr<BuyResourceInfo>>{};
}

// Takes the first share whose type matches. A missing common table, a missing share list and a
// type without a share look alike to the caller: 0.
float ServerConfigManager::GetDisenchantResourcePercent(ResourceType type) const {
    if (!_commonConfig || !_commonConfig->HasEquipmentDisenchantConfig()) return 0.0f;
    for (const auto& share : _commonConfig->equipmentDisenchantConfig()) {
        if (share && share->resourceType() == static_cast<std::int64_t>(type)) {
            return static_cast<float>(share->percent());
        }
    }
    return 0.0f;
}

std::int32_t ServerConfigManager::ClanMaxMemberNumber() const {
    return _commonConfig && _commonConfig->HasClanMaxMemberNumber()
               ? Engine::WrapTo32(_commonConfig->clanMaxMemberNumber())
               : 0;
}

std::shared_ptr<GameResource> ServerConfigManager::CreateClanCost() const {
    return _commonConfig ? _commonConfig->createClanConsumeResource() : nullptr;
}

std::int64_t ServerConfigManager::ResourceRequestInterval() const {
    return _commonConfig ? _commonConfig->resourceRequestInterval() : 0;
}

std::int32_t ServerConfigManager::ClanLootMaxUnitPerPlayer() const {
    return _commonConfig ? Engine::WrapTo32(_commonConfig->clanLootPlayerUnitCount()) : 0;
}

std::shared_ptr<GameResource> ServerConfigManager::ClanLootCostPerUnit() const {
    return _commonConfig ? _commonConfig->clanLootCostPerUnit() : nullptr;
}

std::string ServerConfigManager::DailyQuestStartTime() const {
    return _commonConfig ? _commonConfig->dailyQuestStartTime() : std::string();
}

std::vector<std::shared_ptr<OutsideUnitTriggerConfigData>> ServerConfigManager::GetOutsideUnitTriggerConfig() const {
    return _commonConfig ? _commonConfig->outsideTriggerConfig()
                         : std::vector<std::shared_ptr<OutsideUnitTriggerConfigData>>{};
}

namespace {
// Folds a missing common table and a missing premium record into one null. The pointer is borrowed
// from the common record, so use it at once and do not keep it.
const PremiumConfig* PremiumOf(const std::shared_ptr<CommonConfig>& common) {
    return common ? common->premium().get() : nullptr;
}
}  // namespace

float ServerConfigManager::PremiumRoomUpgradeTimeMultiplier() const {
    return _tables.PremiumRoomUpgradeTimeMultiplier();
}
// Without a premium record this and the three look-ups below answer 0.
float ServerConfigManager::PremiumEquipmentCraftTimeMultiplier() const {
    const auto* premium = PremiumOf(_commonConfig);
    return premium ? static_cast<float>(premium->equipmentCraftTime()) : 0.0f;
}
float ServerConfigManager::PremiumPVEResourceAddition() const {
    const auto* premium = PremiumOf(_commonConfig);
    return premium ? static_cast<float>(premium->pveResourceAddition()) : 0.0f;
}
std::int32_t ServerConfigManager::PremiumPVPProtectionTime() const {
    const auto* premium = PremiumOf(_commonConfig);
    return premium ? Engine::WrapTo32(premium->pvpProtectHours()) : 0;
}
float ServerConfigManager::PremiumPVPProtectionResources() const {
    const auto* premium = PremiumOf(_commonConfig);
    return premium ? static_cast<float>(premium->pvpProtectResources()) : 0.0f;
}

std::shared_ptr<EquipmentCardConfigEntry> ServerConfigManager::GetEquipmentCardConfig(std::int64_t equipmentId,
                                                                                      std::int64_t level) const {
    const auto found = _equipmentCardConfig.find(equipmentId);
    // An entry with no levels counts as missing, which also guarantees that the clamping below has
    // a last element to fall back on.
    if (found == _equipmentCardConfig.end() || found->second->levelData().empty()) {
        Engine::Log::Error("[GetEquipmentCardConfig] can't find config. {}", equipmentId);
        return nullptr;
    }
    const auto& levels = found->second->levelData();
    // Levels count from 1 and the list from 0. With five levels, level 3 reads index 2; level 7
    // gives 6 and is pulled back to 4; level 0 gives -1 and is raised to 0.
    std::int64_t index = level - 1;
    if (index >= static_cast<std::int64_t>(levels.size()) || index < 0) {
        Engine::Log::Error("[GetEquipmentCardConfig] level is wrong. {}", level);
        index = index < 0 ? 0 : static_cast<std::int64_t>(levels.size()) - 1;
    }
    return levels[static_cast<std::size_t>(index)];
}

// The highest level equals the number of entries, as level 1 sits at index 0. An entry without
// levels gives 0 with no error logged.
std::int32_t ServerConfigManager::GetEquipmentCardMaxLevel(const EquipmentCardData& card) const {
    const auto found = _equipmentCardConfig.find(card.equipmentId());
    if (found == _equipmentCardConfig.end()) {
        Engine::Log::Error("[GetEquipmentCardMaxLevel] can't find config. {}", card.equipmentId());
        return 0;
    }
    return CountOf(found->second->levelData());
}

}  // namespace Vorn
