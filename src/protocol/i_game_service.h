#pragma once
/// The one way in which the features reach the game server: a call per request that the client makes, and the pushes
/// of the server by their message type. Each call builds its request afresh from its arguments. An answered call
/// returns a cold stream: every subscription sends the request once, under a session of its own, and yields the
/// answer once on the main thread, then completes; a stream that nobody subscribes to sends nothing. There is no
/// time-out and no retry, and a lost connection leaves the stream silent. A one-way call sends at once and hears
/// nothing back. A refusal comes inside the answer, as its result code, which this interface never looks at.
///
/// 32-bit numbers and enumerations are widened with their sign into the messages' 64-bit fields, flags become 1 or 0.
/// Records and lists given to a call are referenced by the request, not copied, and read when it is sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reactive/observable.h"
#include "protocol/messages/battle_pvp.h"
#include "protocol/messages/battle_pvp_complete.h"
#include "protocol/messages/check_version.h"
#include "protocol/messages/claim_achievement_reward.h"
#include "protocol/messages/claim_mail_reward.h"
#include "protocol/messages/clan_demote_rank.h"
#include "protocol/messages/clan_donate_resource.h"
#include "protocol/messages/clan_kick.h"
#include "protocol/messages/clan_loot_assemble.h"
#include "protocol/messages/clan_loot_join.h"
#include "protocol/messages/clan_promote_rank.h"
#include "protocol/messages/clan_request_resource.h"
#include "protocol/messages/create_clan.h"
#include "protocol/messages/equipment_card_upgrade.h"
#include "protocol/messages/equipment_craft.h"
#include "protocol/messages/equipment_craft_claim.h"
#include "protocol/messages/equipment_craft_directly.h"
#include "protocol/messages/feedback.h"
#include "protocol/messages/find_clan.h"
#include "protocol/messages/get_achievement_config_data.h"
#include "protocol/messages/get_clan.h"
#include "protocol/messages/get_clan_loot_battle_data.h"
#include "protocol/messages/get_clan_loot_data.h"
#include "protocol/messages/get_clan_loot_my_finished_list.h"
#include "protocol/messages/get_clan_loot_ready_list.h"
#include "protocol/messages/get_clan_loot_stat.h"
#include "protocol/messages/get_daily_chests_info.h"
#include "protocol/messages/get_daily_login_reward_data.h"
#include "protocol/messages/get_equipment_card_config.h"
#include "protocol/messages/get_equipment_card_data.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_inventory_data.h"
#include "protocol/messages/get_mails.h"
#include "protocol/messages/get_mission_data_list.h"
#include "protocol/messages/get_package_iap_packages.h"
#include "protocol/messages/get_pvp_attack_history.h"
#include "protocol/messages/get_pvp_defend_history.h"
#include "protocol/messages/get_pvp_rank_list.h"
#include "protocol/messages/get_pvp_record.h"
#include "protocol/messages/get_pvp_revenge_info.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/get_shop_iap_products.h"
#include "protocol/messages/get_today_finished_missions.h"
#include "protocol/messages/get_user_data.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/init_daily_quest_data.h"
#include "protocol/messages/inventory_item_disenchant.h"
#include "protocol/messages/join_clan.h"
#include "protocol/messages/leave_clan.h"
#include "protocol/messages/mission_battle_start.h"
#include "protocol/messages/mission_complete.h"
#include "protocol/messages/open_chest.h"
#include "protocol/messages/open_daily_chest.h"
#include "protocol/messages/process_purchase.h"
#include "protocol/messages/query_unit_ready_to_give_birth.h"
#include "protocol/messages/query_unit_ready_to_grow_up.h"
#include "protocol/messages/resource_collected.h"
#include "protocol/messages/revenge_pvp.h"
#include "protocol/messages/search_pvp.h"
#include "protocol/messages/start_purchase.h"
#include "protocol/messages/update_achievement_data.h"
#include "protocol/messages/update_clan.h"
#include "protocol/messages/update_facebook_id.h"
#include "records/enums.h"
#include "wire/record.h"
#include "wire/stream.h"

namespace Vorn {

class ClanData;
class DailyQuestData;
class GameResource;
class QuestData;
class RoomData;
class RoomNewPos;
class StoredItemData;
class UnitData;

class IGameService {
public:
    template <typename Response>
    using Answer = Engine::Observable<std::shared_ptr<Response>>;
    /// "android" or "ios"; none on any other device, which leaves the field absent.
    using Platform = std::optional<std::string>;

    virtual ~IGameService() = default;

    /// The server's pushes of one kind, a message type `X::request`, from now on and on the main thread. The stream
    /// replays nothing and never completes; asking twice gives the same stream, and it outlives reloads.
    template <typename Push>
    Engine::Observable<std::shared_ptr<Push>> OnServerRequest();

    // Game rules, the player's state and visits
    virtual Answer<Vorn::GetServerConfig::response> GetServerConfig() = 0;
    virtual Answer<Vorn::GetGameData::response> GetGameData() = 0;
    virtual Answer<Vorn::GetUserData::response> GetUserData(std::string userId) = 0;

    // The account and the device
    virtual void SetPlayerName(std::string name) = 0;
    virtual Answer<Vorn::CheckVersion::response> CheckVersion(std::string version) = 0;
    virtual Answer<Vorn::UpdateFacebookId::response> UpdateFacebookId(std::string facebookId) = 0;
    virtual Answer<Vorn::Feedback::response> Feedback(std::string content) = 0;
    virtual void UpdateFCMRegistrationToken(std::string token) = 0;
    virtual void UpdateClientLocalInfo(std::int32_t offset, std::string lang) = 0;

    // Shop, purchases, chests and daily rewards
    virtual void BuyResourcesByDiamond(std::int32_t diamonds, std::vector<std::shared_ptr<GameResource>> resources) = 0;
    virtual void BuyBuilder() = 0;
    virtual Answer<Vorn::GetShopIAPProducts::response> GetShopIAPProducts(Platform platform) = 0;
    virtual Answer<Vorn::GetPackageIAPPackages::response> GetPackageIAPPackages() = 0;
    virtual Answer<Vorn::StartPurchase::response> StartPurchase(Platform platform, std::string productId) = 0;
    virtual void PurchaseFailed(Platform platform, std::string productId, std::string reason) = 0;
    virtual Answer<Vorn::ProcessPurchase::response> ProcessPurchase(Platform platform, std::string productId,
                                                                    std::string receipt) = 0;
    virtual Answer<Vorn::OpenChest::response> OpenChest(std::shared_ptr<StoredItemData> chestItem) = 0;
    virtual Answer<Vorn::GetDailyLoginRewardData::response> GetDailyLoginRewardData() = 0;
    virtual void ClaimDailyLoginReward(std::int32_t day) = 0;
    virtual Answer<Vorn::GetDailyChestsInfo::response> GetDailyChestsInfo() = 0;
    virtual Answer<Vorn::OpenDailyChest::response> OpenDailyChest(ChestType chestType) = 0;

    // Missions
    virtual Answer<Vorn::GetMissionDataList::response> GetMissionDataList(std::int32_t startLevel) = 0;
    virtual Answer<Vorn::GetTodayFinishedMissions::response> GetTodayFinishedMissions() = 0;
    virtual Answer<Vorn::MissionBattleStart::response> MissionBattleStart(std::int32_t missionLevel) = 0;
    virtual Answer<Vorn::MissionComplete::response> MissionComplete(std::int32_t missionLevel) = 0;

    // Chat
    virtual void SendChat(std::string text, bool inClan) = 0;

    // Rooms and their production
    /// The request carries no time.
    virtual Answer<Vorn::ResourceCollected::response> ResourceCollected(std::int64_t roomId, ResourceType resType,
                                                                        std::int32_t amount) = 0;
    virtual void RoomBuild(const RoomData& room) = 0;
    virtual void RoomUpgrade(const RoomData& room, std::int32_t toLevel) = 0;
    virtual void RoomUpgradeComplete(const RoomData& room, bool speedUp, std::int64_t time) = 0;
    virtual void RoomCancel(const RoomData& room) = 0;
    virtual void RoomLink(const RoomData& linkedRoom, const std::vector<std::shared_ptr<RoomData>>& oldRooms) = 0;
    virtual void RoomUpgradeDirectly(const RoomData& room, std::int32_t toLevel) = 0;
    /// Sends nothing for an empty list.
    virtual void SaveRoomLayout(std::vector<std::shared_ptr<RoomNewPos>> changedRooms) = 0;

    // Dwellers
    virtual void UnitEnterRoom(const UnitData& unit, const RoomData& room, std::int32_t roomSlot) = 0;
    virtual void UnitLeaveRoom(const UnitData& unit, const RoomData& room) = 0;
    virtual void UnitTrainingComplete(const UnitData& unit, UnitStat statType, std::int32_t statValue,
                                      bool speedUp) = 0;
    virtual void UnitGiveBirth(const UnitData& unit, std::int64_t time) = 0;
    virtual void UnitInLove(const UnitData& man, const UnitData& woman, std::int64_t time) = 0;
    virtual void UnitGrownUp(std::int64_t gameTime, const UnitData& unit) = 0;
    virtual void SetUnitName(const UnitData& unit, std::string newName) = 0;
    virtual void BanishUnit(const UnitData& unit) = 0;
    virtual void UpgradeUnitStar(const UnitData& unit) = 0;
    virtual void UnitBubbleClicked(std::int64_t unitId) = 0;
    virtual void UnitEquip(std::int64_t unitId, EquipmentType equipmentType, std::int64_t equipmentItemId) = 0;
    virtual void UnitUnequip(std::int64_t unitId, EquipmentType equipmentType) = 0;
    virtual void UnitPregnant(std::int64_t unitId) = 0;
    virtual Answer<Vorn::QueryUnitReadyToGiveBirth::response> QueryUnitReadyToGiveBirth(std::int64_t unitId) = 0;
    virtual Answer<Vorn::QueryUnitReadyToGrowUp::response> QueryUnitReadyToGrowUp(std::int64_t unitId) = 0;

    // Inventory
    virtual void InventoryItemUpdate(std::int64_t itemId, std::int64_t reviewed) = 0;
    virtual Answer<Vorn::InventoryItemDisenchant::response> InventoryItemDisenchant(const StoredItemData& itemData) = 0;
    virtual Answer<Vorn::GetInventoryData::response> GetInventoryData() = 0;

    // Clans
    virtual Answer<Vorn::CreateClan::response> CreateClan(std::string name, std::string desc, std::int64_t type,
                                                          std::int64_t requiredTrophies) = 0;
    virtual Answer<Vorn::JoinClan::response> JoinClan(Wire::Bytes clanId) = 0;
    virtual Answer<Vorn::LeaveClan::response> LeaveClan() = 0;
    virtual Answer<Vorn::GetClan::response> GetClan(Wire::Bytes clanId) = 0;
    virtual Answer<Vorn::FindClan::response> FindClan(std::string clanName) = 0;
    virtual Answer<Vorn::ClanPromoteRank::response> ClanPromoteRank(std::string userId) = 0;
    virtual Answer<Vorn::ClanDemoteRank::response> ClanDemoteRank(std::string userId) = 0;
    virtual Answer<Vorn::ClanKick::response> ClanKick(std::string userId) = 0;
    virtual Answer<Vorn::UpdateClan::response> UpdateClan(std::shared_ptr<ClanData> clanData) = 0;
    virtual Answer<Vorn::ClanRequestResource::response> ClanRequestResource(std::int64_t resourceType,
                                                                            std::int64_t requestAmount,
                                                                            std::int64_t donatedAmountEachTime) = 0;
    virtual Answer<Vorn::ClanDonateResource::response> ClanDonateResource(std::string userId, std::int64_t resourceType,
                                                                          std::int64_t donateAmount) = 0;

    // Clan loot raids
    virtual Answer<Vorn::GetClanLootStat::response> GetClanLootStat() = 0;
    /// The session is the caller's own count of requests and is not sent.
    virtual Answer<Vorn::GetClanLootData::response> GetClanLootData(std::int32_t index, std::int32_t session) = 0;
    /// As with GetClanLootData, the session is not sent.
    virtual Answer<Vorn::ClanLootAssemble::response> ClanLootAssemble(std::int32_t index,
                                                                      std::vector<std::int64_t> unitIds,
                                                                      std::int32_t seconds, std::int32_t session) = 0;
    virtual Answer<Vorn::ClanLootJoin::response> ClanLootJoin(std::int64_t index, std::int64_t assembleId,
                                                              std::vector<std::int64_t> unitIds) = 0;
    /// A negative offset or limit leaves that field out.
    virtual Answer<Vorn::GetClanLootReadyList::response> GetClanLootReadyList(std::int32_t offset,
                                                                              std::int32_t limit) = 0;
    /// A negative offset or limit leaves that field out.
    virtual Answer<Vorn::GetClanLootMyFinishedList::response> GetClanLootMyFinishedList(std::int32_t offset,
                                                                                        std::int32_t limit) = 0;
    virtual Answer<Vorn::GetClanLootBattleData::response> GetClanLootBattleData(std::int64_t index,
                                                                                std::int64_t assembleId) = 0;

    // Battles and player-versus-player
    virtual Answer<Vorn::SearchPVP::response> SearchPVP() = 0;
    virtual Answer<Vorn::BattlePVP::response> BattlePVP(std::string opponentId) = 0;
    /// 1 when side 0 won, 0 when side 1 won, -1 without a winner.
    virtual Answer<Vorn::BattlePVPComplete::response> BattlePVPComplete(std::int32_t win) = 0;
    virtual Answer<Vorn::GetPVPRankList::response> GetPVPRankList(std::int32_t offset, std::int32_t count) = 0;
    virtual Answer<Vorn::GetPVPAttackHistory::response> GetPVPAttackHistory() = 0;
    virtual Answer<Vorn::GetPVPDefendHistory::response> GetPVPDefendHistory() = 0;
    virtual Answer<Vorn::GetPVPRecord::response> GetPVPRecord(Wire::Bytes id) = 0;
    virtual Answer<Vorn::GetPVPRevengeInfo::response> GetPVPRevengeInfo(Wire::Bytes id) = 0;
    virtual Answer<Vorn::RevengePVP::response> RevengePVP(Wire::Bytes id) = 0;

    // Crafting and equipment cards
    virtual Answer<Vorn::EquipmentCraft::response> EquipmentCraft(std::int64_t equipmentId) = 0;
    /// The request leaves its speed-up flag out.
    virtual Answer<Vorn::EquipmentCraftDirectly::response> EquipmentCraftDirectly(std::int64_t equipmentId) = 0;
    virtual void EquipmentCraftComplete(std::int64_t equipmentId) = 0;
    virtual Answer<Vorn::EquipmentCraftClaim::response> EquipmentCraftClaim(std::int64_t equipmentId) = 0;
    virtual Answer<Vorn::EquipmentCardUpgrade::response> EquipmentCardUpgrade(std::int64_t equipmentId) = 0;
    virtual Answer<Vorn::GetEquipmentCardData::response> GetEquipmentCardData() = 0;
    virtual Answer<Vorn::GetEquipmentCardConfig::response> GetEquipmentCardConfig(std::int32_t offset) = 0;

    // Mail
    virtual Answer<Vorn::GetMails::response> GetMails(std::int32_t offset) = 0;
    virtual void UpdateMailReadState(Wire::Bytes mailId) = 0;
    virtual Answer<Vorn::ClaimMailReward::response> ClaimMailReward(Wire::Bytes mailId) = 0;

    // Quests, achievements and tutorials
    virtual void InitChapterQuestData(std::vector<std::shared_ptr<QuestData>> chapterQuestData) = 0;
    virtual void UpdateChapterQuestData(const QuestData& questData) = 0;
    virtual void ClaimChapterQuestReward(std::int32_t questId) = 0;
    virtual Answer<Vorn::InitDailyQuestData::response> InitDailyQuestData(
        std::shared_ptr<DailyQuestData> dailyQuestData) = 0;
    virtual void UpdateDailyQuestData(const QuestData& questData) = 0;
    virtual void ClaimDailyQuestReward(std::int32_t questId) = 0;
    virtual Answer<Vorn::GetAchievementConfigData::response> GetAchievementConfigData() = 0;
    virtual Answer<Vorn::UpdateAchievementData::response> UpdateAchievementData(std::int32_t achievementId,
                                                                                std::int32_t progress,
                                                                                bool increment) = 0;
    virtual Answer<Vorn::ClaimAchievementReward::response> ClaimAchievementReward(std::int32_t achievementId,
                                                                                  std::int32_t level) = 0;
    virtual void UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex) = 0;

    // Keeping the session alive, and errors
    virtual Answer<Vorn::heartbeat::response> SendHeartbeat(std::int64_t beat, std::int64_t interval) = 0;
    /// The severity by its name: "Error", "Assert" or "Exception".
    virtual void ClientException(std::string version, std::string severity, std::string text,
                                 std::string stackTrace) = 0;
    virtual void ForceDisconnect() = 0;

protected:
    /// The pushes under one tag, as the records that the tag's request type decodes.
    virtual Engine::Observable<std::shared_ptr<Wire::Record>> OnServerRequestByTag(std::int32_t tag) = 0;
};

namespace Detail {

/// The records of one push type among those decoded under its tag.
template <typename Push>
Engine::Observable<std::shared_ptr<Push>> PushesOf(const Engine::Observable<std::shared_ptr<Wire::Record>>& records) {
    static_assert(std::is_base_of_v<Wire::Record, Push>, "a push is a message type such as kick::request");
    // A response type shares its protocol's tag but never arrives as a push: the cast lets nothing of it through.
    return records
        .Select([](const std::shared_ptr<Wire::Record>& record) { return std::dynamic_pointer_cast<Push>(record); })
        .Where([](const std::shared_ptr<Push>& push) { return push != nullptr; });
}

}  // namespace Detail

template <typename Push>
Engine::Observable<std::shared_ptr<Push>> IGameService::OnServerRequest() {
    return Detail::PushesOf<Push>(OnServerRequestByTag(Push::Tag));
}

}  // namespace Vorn
