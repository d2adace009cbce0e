/*
 * Declares one object with two roles: the typed calls of the game protocol, and the loader step
 * that sets a connection receiving. Ask serves the calls that return an Answer and Tell the
 * one-way ones, and both get the connection from Sender at the moment of sending. Incoming pushes
 * are filed by tag in two tables, one for the streams and one for the handlers that Load attaches.
 * Because the connection itself is not stored here, replacing it leaves the tables and the streams
 * already handed out usable.
 */
#pragma once
/// The game service over the game-server connection that the network service holds. Each call builds its request
/// at once; an answered call sends it once per subscription, under a session of its own, and yields the answer on the
/// main thread. Without an authenticated connection a call logs an error and sends nothing, and its stream stays
/// silent. It is also the second step of the start-up: it attaches the push handlers to the new connection and
/// starts its receive pump, so that push subscriptions outlive every reload.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "app/game_loader.h"
#include "engine/reactive/subject.h"
#include "net/net_channel.h"
#include "protocol/i_game_service.h"

namespace Vorn {

// Only a reference is held, so a declaration is enough here; the full type comes in with
// remote_game_service_calls.h.
class NetworkService;

// Must outlive the streams made by Ask and Load, because both capture `this` and reach for
// `network` when subscribed. It has no lock of its own, so the push tables rely on being used from
// one thread.
class RemoteGameService final : public IGameService, public IGameLoader {
public:
    /// `serverTime` gives the server's clock in whole seconds, for the requests that carry the time of the call.
    RemoteGameService(NetworkService& network, std::function<std::int64_t()> serverTime);

    /// Cold; fails without an authenticated connection, else starts its receive pump and yields true. Subscribed on
    /// another thread, it does its work and answers on the main thread, at its next turn.
    Engine::Observable<bool> Load() override;
    /// The push handlers and streams survive a reset.
    void Reset() override {}

    // Calling this and dropping the result sends nothing. The request is built at the call but the
    // connection is checked at the subscription, so a stream made before authentication still
    // works if it is subscribed afterwards.
    Answer<Vorn::GetServerConfig::response> GetServerConfig() override;
    Answer<Vorn::GetGameData::response> GetGameData() override;
    Answer<Vorn::GetUserData::response> GetUserData(std::string userId) override;
    // One-way: the connection is checked during the call, and the caller gets neither a result nor
    // an error. A message refused for want of a connection is not kept for later.
    void SetPlayerName(std::string name) override;
    Answer<Vorn::CheckVersion::response> CheckVersion(std::string version) override;
    Answer<Vorn::UpdateFacebookId::response> UpdateFacebookId(std::string facebookId) override;
    Answer<Vorn::Feedback::response> Feedback(std::string content) override;
    void UpdateFCMRegistrationToken(std::string token) override;
    void UpdateClientLocalInfo(std::int32_t offset, std::string lang) override;
    // The amount is passed on as given; neither its sign nor the player's balance is checked here.
    void BuyResourcesByDiamond(std::int32_t diamonds, std::vector<std::shared_ptr<GameResource>> resources) override;
    void BuyBuilder() override;
    // `platform` may be empty, in which case the request goes out without that field being set.
    Answer<Vorn::GetShopIAPProducts::response> GetShopIAPProducts(Platform platform) override;
    Answer<Vorn::GetPackageIAPPackages::response> GetPackageIAPPackages() override;
    // Disposing the subscription before the answer arrives only drops the answer; the request has
    // already been handed to the sender and is not recalled.
    Answer<Vorn::StartPurchase::response> StartPurchase(Platform platform, std::string productId) override;
    void PurchaseFailed(Platform platform, std::string productId, std::string reason) override;
    Answer<Vorn::ProcessPurchase::response> ProcessPurchase(Platform platform, std::string productId,
                                                            std::string receipt) override;
    // Two subscribers to one returned stream send two requests for the same chest. Where several
    // parts need the result, share the answer and not the stream.
    Answer<Vorn::OpenChest::response> OpenChest(std::shared_ptr<StoredItemData> chestItem) override;
    Answer<Vorn::GetDailyLoginRewardData::response> GetDailyLoginRewardData() override;
    void ClaimDailyLoginReward(std::int32_t day) override;
    Answer<Vorn::GetDailyChestsInfo::response> GetDailyChestsInfo() override;
    Answer<Vorn::OpenDailyChest::response> OpenDailyChest(ChestType chestType) override;
    Answer<Vorn::GetMissionDataList::response> GetMissionDataList(std::int32_t startLevel) override;
    Answer<Vorn::GetTodayFinishedMissions::response> GetTodayFinishedMissions() override;
    // Nothing here remembers that a battle was started, so keeping this call ahead of
    // MissionComplete is up to the caller.
    Answer<Vorn::MissionBattleStart::response> MissionBattleStart(std::int32_t missionLevel) override;
    Answer<Vorn::MissionComplete::response> MissionComplete(std::int32_t missionLevel) override;
    void SendChat(std::string text, bool inClan) override;
    Answer<Vorn::ResourceCollected::response> ResourceCollected(std::int64_t roomId, ResourceType resType,
                                                                std::int32_t amount) override;
    // The record is read during the call and not kept, so the reference need only last until the
    // call returns. Its id, grid index and type must be filled in by then.
    void RoomBuild(const RoomData& room) override;
    // The level reported is `toLevel`, not the one in `room`; RoomUpgradeComplete takes it from
    // the record instead.
    void RoomUpgrade(const RoomData& room, std::int32_t toLevel) override;
    // `time` comes from the caller and replaces the service's own clock: an upgrade that ended at
    // 1000 and is reported at 1060 can still be sent as 1000.
    void RoomUpgradeComplete(const RoomData& room, bool speedUp, std::int64_t time) override;
    void RoomCancel(const RoomData& room) override;
    // `oldRooms` must hold no null pointer, since each entry is dereferenced for its id. An empty
    // list is accepted and adds no ids.
    void RoomLink(const RoomData& linkedRoom, const std::vector<std::shared_ptr<RoomData>>& oldRooms) override;
    void RoomUpgradeDirectly(const RoomData& room, std::int32_t toLevel) override;
    // An empty list returns before the connection is even looked up, so it sends nothing and logs
    // nothing.
    void SaveRoomLayout(std::vector<std::shared_ptr<RoomNewPos>> changedRooms) override;
    void UnitEnterRoom(const UnitData& unit, const RoomData& room, std::int32_t roomSlot) override;
    void UnitLeaveRoom(const UnitData& unit, const RoomData& room) override;
    void UnitTrainingComplete(const UnitData& unit, UnitStat statType, std::int32_t statValue, bool speedUp) override;
    // Like UnitInLove and UnitGrownUp, this takes the time of the event from the caller; the
    // service's clock is not consulted.
    void UnitGiveBirth(const UnitData& unit, std::int64_t time) override;
    void UnitInLove(const UnitData& man, const UnitData& woman, std::int64_t time) override;
    void UnitGrownUp(std::int64_t gameTime, const UnitData& unit) override;
    void SetUnitName(const UnitData& unit, std::string newName) override;
    void BanishUnit(const UnitData& unit) override;
    void UpgradeUnitStar(const UnitData& unit) override;
    void UnitBubbleClicked(std::int64_t unitId) override;
    // The unit's id comes first and the item's id last. Both are 64-bit integers, so the compiler
    // does not notice a swap.
    void UnitEquip(std::int64_t unitId, EquipmentType equipmentType, std::int64_t equipmentItemId) override;
    void UnitUnequip(std::int64_t unitId, EquipmentType equipmentType) override;
    void UnitPregnant(std::int64_t unitId) override;
    Answer<Vorn::QueryUnitReadyToGiveBirth::response> QueryUnitReadyToGiveBirth(std::int64_t unitId) override;
    Answer<Vorn::QueryUnitReadyToGrowUp::response> QueryUnitReadyToGrowUp(std::int64_t unitId) override;
    // `reviewed` is an integer, not a bool, and is passed on unchanged.
    void InventoryItemUpdate(std::int64_t itemId, std::int64_t reviewed) override;
    Answer<Vorn::InventoryItemDisenchant::response> InventoryItemDisenchant(const StoredItemData& itemData) override;
    Answer<Vorn::GetInventoryData::response> GetInventoryData() override;
    Answer<Vorn::CreateClan::response> CreateClan(std::string name, std::string desc, std::int64_t type,
                                                  std::int64_t requiredTrophies) override;
    // Clan ids are Wire::Bytes, while the user ids in the clan calls are std::string.
    Answer<Vorn::JoinClan::response> JoinClan(Wire::Bytes clanId) override;
    Answer<Vorn::LeaveClan::response> LeaveClan() override;
    Answer<Vorn::GetClan::response> GetClan(Wire::Bytes clanId) override;
    Answer<Vorn::FindClan::response> FindClan(std::string clanName) override;
    Answer<Vorn::ClanPromoteRank::response> ClanPromoteRank(std::string userId) override;
    Answer<Vorn::ClanDemoteRank::response> ClanDemoteRank(std::string userId) override;
    Answer<Vorn::ClanKick::response> ClanKick(std::string userId) override;
    Answer<Vorn::UpdateClan::response> UpdateClan(std::shared_ptr<ClanData> clanData) override;
    // Three 64-bit integers in a row: type, amount requested, amount per donation. Only their
    // order tells them apart at the call.
    Answer<Vorn::ClanRequestResource::response> ClanRequestResource(std::int64_t resourceType,
                                                                    std::int64_t requestAmount,
                                                                    std::int64_t donatedAmountEachTime) override;
    Answer<Vorn::ClanDonateResource::response> ClanDonateResource(std::string userId, std::int64_t resourceType,
                                                                  std::int64_t donateAmount) override;
    Answer<Vorn::GetClanLootStat::response> GetClanLootStat() override;
    // `index` has 32 bits here and in ClanLootAssemble but 64 in ClanLootJoin and
    // GetClanLootBattleData, so a value taken from the latter two is narrowed when passed here.
    Answer<Vorn::GetClanLootData::response> GetClanLootData(std::int32_t index, std::int32_t session) override;
    Answer<Vorn::ClanLootAssemble::response> ClanLootAssemble(std::int32_t index, std::vector<std::int64_t> unitIds,
                                                              std::int32_t seconds, std::int32_t session) override;
    Answer<Vorn::ClanLootJoin::response> ClanLootJoin(std::int64_t index, std::int64_t assembleId,
                                                      std::vector<std::int64_t> unitIds) override;
    Answer<Vorn::GetClanLootReadyList::response> GetClanLootReadyList(std::int32_t offset, std::int32_t limit) override;
    Answer<Vorn::GetClanLootMyFinishedList::response> GetClanLootMyFinishedList(std::int32_t offset,
                                                                                std::int32_t limit) override;
    Answer<Vorn::GetClanLootBattleData::response> GetClanLootBattleData(std::int64_t index,
                                                                        std::int64_t assembleId) override;
    Answer<Vorn::SearchPVP::response> SearchPVP() override;
    Answer<Vorn::BattlePVP::response> BattlePVP(std::string opponentId) override;
    // `win` is an integer; a bool passed here converts to 1 or 0.
    Answer<Vorn::BattlePVPComplete::response> BattlePVPComplete(std::int32_t win) override;
    Answer<Vorn::GetPVPRankList::response> GetPVPRankList(std::int32_t offset, std::int32_t count) override;
    Answer<Vorn::GetPVPAttackHistory::response> GetPVPAttackHistory() override;
    Answer<Vorn::GetPVPDefendHistory::response> GetPVPDefendHistory() override;
    Answer<Vorn::GetPVPRecord::response> GetPVPRecord(Wire::Bytes id) override;
    Answer<Vorn::GetPVPRevengeInfo::response> GetPVPRevengeInfo(Wire::Bytes id) override;
    Answer<Vorn::RevengePVP::response> RevengePVP(Wire::Bytes id) override;
    Answer<Vorn::EquipmentCraft::response> EquipmentCraft(std::int64_t equipmentId) override;
    Answer<Vorn::EquipmentCraftDirectly::response> EquipmentCraftDirectly(std::int64_t equipmentId) override;
    void EquipmentCraftComplete(std::int64_t equipmentId) override;
    Answer<Vorn::EquipmentCraftClaim::response> EquipmentCraftClaim(std::int64_t equipmentId) override;
    Answer<Vorn::EquipmentCardUpgrade::response> EquipmentCardUpgrade(std::int64_t equipmentId) override;
    Answer<Vorn::GetEquipmentCardData::response> GetEquipmentCardData() override;
    Answer<Vorn::GetEquipmentCardConfig::response> GetEquipmentCardConfig(std::int32_t offset) override;
    Answer<Vorn::GetMails::response> GetMails(std::int32_t offset) override;
    void UpdateMailReadState(Wire::Bytes mailId) override;
    Answer<Vorn::ClaimMailReward::response> ClaimMailReward(Wire::Bytes mailId) override;
    // Returns nothing, whereas InitDailyQuestData gives back an Answer for the caller to subscribe
    // to.
    void InitChapterQuestData(std::vector<std::shared_ptr<QuestData>> chapterQuestData) override;
    void UpdateChapterQuestData(const QuestData& questData) override;
    void ClaimChapterQuestReward(std::int32_t questId) override;
    Answer<Vorn::InitDailyQuestData::response> InitDailyQuestData(
        std::shared_ptr<DailyQuestData> dailyQuestData) override;
    void UpdateDailyQuestData(const QuestData& questData) override;
    void ClaimDailyQuestReward(std::int32_t questId) override;
    Answer<Vorn::GetAchievementConfigData::response> GetAchievementConfigData() override;
    Answer<Vorn::UpdateAchievementData::response> UpdateAchievementData(std::int32_t achievementId,
                                                                        std::int32_t progress, bool increment) override;
    Answer<Vorn::ClaimAchievementReward::response> ClaimAchievementReward(std::int32_t achievementId,
                                                                          std::int32_t level) override;
    void UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex) override;
    // Both arguments have the same type, so the beat must come first and the interval second.
    Answer<Vorn::heartbeat::response> SendHeartbeat(std::int64_t beat, std::int64_t interval) override;
    void ClientException(std::string version, std::string severity, std::string text, std::string stackTrace) override;
    void ForceDisconnect() override;

protected:
    // May be called before or after Load, and without any connection; a missing client is neither
    // logged nor reported as an error.
    Engine::Observable<std::shared_ptr<Wire::Record>> OnServerRequestByTag(std::int32_t tag) override;

private:
    /// Builds the request of `Message` with `fill` and answers the cold stream that sends it.
    template <typename Message, typename Fill>
    Answer<typename Message::response> Ask(Fill fill);
    // For requests with no field to set: the filler does nothing, so GetGameData, for one, sends
    // its request just as it was default-constructed.
    template <typename Message>
    Answer<typename Message::response> Ask() {
        return Ask<Message>([](typename Message::request&) {});
    }
    /// Builds the request of `Message` with `fill` and sends it one-way at once.
    template <typename Message, typename Fill>
    void Tell(Fill fill);
    // The one-way counterpart, for messages such as ForceDisconnect that need no arguments.
    template <typename Message>
    void Tell() {
        Tell<Message>([](typename Message::request&) {});
    }
    /// The authenticated connection's sender, or null after logging why there is none; `why` is given the reason.
    /// It keeps its connection alive while held.
    std::shared_ptr<NetSender> Sender(std::string* why = nullptr);

    // Not owned. Its current client is fetched at each use and not cached, because a reload can
    // replace it.
    NetworkService& network;
    // Called while a request is being filled, so an answered call carries the time at which it was
    // made, not the time of its subscription.
    std::function<std::int64_t()> serverTime;
    // The owning reference to each tag's subject; the handlers hold only weak ones. Entries are
    // not removed, so a stream once handed out stays connected across resets.
    std::unordered_map<std::int32_t, std::shared_ptr<Engine::Subject<std::shared_ptr<Wire::Record>>>> pushes;
    // Holds one handler per tag, kept even after it has been attached, because Load has to put it
    // on each new client again.
    std::unordered_map<std::int32_t, RpcReqHandler> pushHandlers;
};

}  // namespace Vorn
