/*
 * Implements the whole game service interface without a server: calls that return nothing have
 * empty bodies, and the others hand back an answer built from empty braces. The class holds no
 * state, so no call affects a later one and they may come in any order. Code that waits for a
 * response therefore stays at its waiting step until a test overrides that call.
 */
#pragma once
// A game server that never answers: every call is heard and dropped, every answer stays silent. Tests derive from
// it and override the few calls they follow.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/i_game_service.h"

namespace Vorn::Testing {

// Each method is marked override, so a changed signature in IGameService stops the build here
// instead of leaving a stray method beside the real one. A new pure virtual method in the
// interface has to be added here too, or the fakes derived from this class become abstract and
// can't be created.
class SilentGameService : public IGameService {
public:
    // The response type is nested in a protocol type that shares the method's name; the Vorn::
    // prefix points at that type. No response object is made here.
    Answer<Vorn::GetServerConfig::response> GetServerConfig() override { return {}; }
    Answer<Vorn::GetGameData::response> GetGameData() override { return {}; }
    // Parameters are left unnamed because nothing reads them, which also keeps unused-parameter
    // warnings away.
    Answer<Vorn::GetUserData::response> GetUserData(std::string) override { return {}; }
    // With no return value, the caller can't tell that the call was dropped. A test that wants to
    // know whether it was made has to override it and record it.
    void SetPlayerName(std::string) override {}
    Answer<Vorn::CheckVersion::response> CheckVersion(std::string) override { return {}; }
    Answer<Vorn::UpdateFacebookId::response> UpdateFacebookId(std::string) override { return {}; }
    Answer<Vorn::Feedback::response> Feedback(std::string) override { return {}; }
    void UpdateFCMRegistrationToken(std::string) override {}
    void UpdateClientLocalInfo(std::int32_t, std::string) override {}
    // The list comes by value, so its shared pointers are released after the call and the fake
    // keeps no resource alive.
    void BuyResourcesByDiamond(std::int32_t, std::vector<std::shared_ptr<GameResource>>) override {}
    void BuyBuilder() override {}
    Answer<Vorn::GetShopIAPProducts::response> GetShopIAPProducts(Platform) override { return {}; }
    Answer<Vorn::GetPackageIAPPackages::response> GetPackageIAPPackages() override { return {}; }
    // StartPurchase and ProcessPurchase each have their own answer. A test that follows a purchase
    // to its end has to override both.
    Answer<Vorn::StartPurchase::response> StartPurchase(Platform, std::string) override { return {}; }
    void PurchaseFailed(Platform, std::string, std::string) override {}
    Answer<Vorn::ProcessPurchase::response> ProcessPurchase(Platform, std::string, std::string) override { return {}; }
    Answer<Vorn::OpenChest::response> OpenChest(std::shared_ptr<StoredItemData>) override { return {}; }
    Answer<Vorn::GetDailyLoginRewardData::response> GetDailyLoginRewardData() override { return {}; }
    void ClaimDailyLoginReward(std::int32_t) override {}
    Answer<Vorn::GetDailyChestsInfo::response> GetDailyChestsInfo() override { return {}; }
    Answer<Vorn::OpenDailyChest::response> OpenDailyChest(ChestType) override { return {}; }
    Answer<Vorn::GetMissionDataList::response> GetMissionDataList(std::int32_t) override { return {}; }
    Answer<Vorn::GetTodayFinishedMissions::response> GetTodayFinishedMissions() override { return {}; }
    // Nothing links the start of a mission to its completion: MissionComplete can be called
    // without a start, and no order is checked.
    Answer<Vorn::MissionBattleStart::response> MissionBattleStart(std::int32_t) override { return {}; }
    Answer<Vorn::MissionComplete::response> MissionComplete(std::int32_t) override { return {}; }
    void SendChat(std::string, bool) override {}
    Answer<Vorn::ResourceCollected::response> ResourceCollected(std::int64_t, ResourceType, std::int32_t) override {
        return {};
    }
    // The room comes by reference, which is only sure to be valid during the call. An override
    // that records it should copy what it needs.
    void RoomBuild(const RoomData&) override {}
    void RoomUpgrade(const RoomData&, std::int32_t) override {}
    void RoomUpgradeComplete(const RoomData&, bool, std::int64_t) override {}
    void RoomCancel(const RoomData&) override {}
    // The linked rooms are shared pointers, so a recording override can keep them by copying the
    // pointers, unlike the first room, which is a plain reference.
    void RoomLink(const RoomData&, const std::vector<std::shared_ptr<RoomData>>&) override {}
    void RoomUpgradeDirectly(const RoomData&, std::int32_t) override {}
    // Taken by value, so an override may move the list into its own record.
    void SaveRoomLayout(std::vector<std::shared_ptr<RoomNewPos>>) override {}
    void UnitEnterRoom(const UnitData&, const RoomData&, std::int32_t) override {}
    void UnitLeaveRoom(const UnitData&, const RoomData&) override {}
    void UnitTrainingComplete(const UnitData&, UnitStat, std::int32_t, bool) override {}
    void UnitGiveBirth(const UnitData&, std::int64_t) override {}
    // Both units have the same type, so swapping them still compiles; an override that tells them
    // apart depends on the order.
    void UnitInLove(const UnitData&, const UnitData&, std::int64_t) override {}
    // Here the number comes before the unit, the other way round from UnitGiveBirth and
    // UnitInLove.
    void UnitGrownUp(std::int64_t, const UnitData&) override {}
    void SetUnitName(const UnitData&, std::string) override {}
    void BanishUnit(const UnitData&) override {}
    void UpgradeUnitStar(const UnitData&) override {}
    void UnitBubbleClicked(std::int64_t) override {}
    // Two numbers of the same type stand on either side of the equipment type, so the compiler
    // does not notice when they are swapped.
    void UnitEquip(std::int64_t, EquipmentType, std::int64_t) override {}
    void UnitUnequip(std::int64_t, EquipmentType) override {}
    void UnitPregnant(std::int64_t) override {}
    // The two queries return answers, while UnitGiveBirth, UnitGrownUp and UnitPregnant only
    // notify. A test in which a unit is to be born or grow up on the server's word overrides the
    // query.
    Answer<Vorn::QueryUnitReadyToGiveBirth::response> QueryUnitReadyToGiveBirth(std::int64_t) override { return {}; }
    Answer<Vorn::QueryUnitReadyToGrowUp::response> QueryUnitReadyToGrowUp(std::int64_t) override { return {}; }
    void InventoryItemUpdate(std::int64_t, std::int64_t) override {}
    // The item is only read by reference and no stock is kept here, so disenchanting takes nothing
    // away.
    Answer<Vorn::InventoryItemDisenchant::response> InventoryItemDisenchant(const StoredItemData&) override {
        return {};
    }
    Answer<Vorn::GetInventoryData::response> GetInventoryData() override { return {}; }
    Answer<Vorn::CreateClan::response> CreateClan(std::string, std::string, std::int64_t, std::int64_t) override {
        return {};
    }
    Answer<Vorn::JoinClan::response> JoinClan(Wire::Bytes) override { return {}; }
    Answer<Vorn::LeaveClan::response> LeaveClan() override { return {}; }
    Answer<Vorn::GetClan::response> GetClan(Wire::Bytes) override { return {}; }
    Answer<Vorn::FindClan::response> FindClan(std::string) override { return {}; }
    Answer<Vorn::ClanPromoteRank::response> ClanPromoteRank(std::string) override { return {}; }
    Answer<Vorn::ClanDemoteRank::response> ClanDemoteRank(std::string) override { return {}; }
    Answer<Vorn::ClanKick::response> ClanKick(std::string) override { return {}; }
    // The clan data is neither changed nor kept. The shared pointer is let go after the call.
    Answer<Vorn::UpdateClan::response> UpdateClan(std::shared_ptr<ClanData>) override { return {}; }
    Answer<Vorn::ClanRequestResource::response> ClanRequestResource(std::int64_t, std::int64_t, std::int64_t) override {
        return {};
    }
    Answer<Vorn::ClanDonateResource::response> ClanDonateResource(std::string, std::int64_t, std::int64_t) override {
        return {};
    }
    Answer<Vorn::GetClanLootStat::response> GetClanLootStat() override { return {}; }
    Answer<Vorn::GetClanLootData::response> GetClanLootData(std::int32_t, std::int32_t) override { return {}; }
    Answer<Vorn::ClanLootAssemble::response> ClanLootAssemble(std::int32_t, std::vector<std::int64_t>, std::int32_t,
                                                              std::int32_t) override {
        return {};
    }
    Answer<Vorn::ClanLootJoin::response> ClanLootJoin(std::int64_t, std::int64_t, std::vector<std::int64_t>) override {
        return {};
    }
    Answer<Vorn::GetClanLootReadyList::response> GetClanLootReadyList(std::int32_t, std::int32_t) override {
        return {};
    }
    Answer<Vorn::GetClanLootMyFinishedList::response> GetClanLootMyFinishedList(std::int32_t, std::int32_t) override {
        return {};
    }
    Answer<Vorn::GetClanLootBattleData::response> GetClanLootBattleData(std::int64_t, std::int64_t) override {
        return {};
    }
    Answer<Vorn::SearchPVP::response> SearchPVP() override { return {}; }
    Answer<Vorn::BattlePVP::response> BattlePVP(std::string) override { return {}; }
    // The completion has an answer of its own, separate from that of BattlePVP, and does not
    // depend on a battle having been started.
    Answer<Vorn::BattlePVPComplete::response> BattlePVPComplete(std::int32_t) override { return {}; }
    Answer<Vorn::GetPVPRankList::response> GetPVPRankList(std::int32_t, std::int32_t) override { return {}; }
    Answer<Vorn::GetPVPAttackHistory::response> GetPVPAttackHistory() override { return {}; }
    Answer<Vorn::GetPVPDefendHistory::response> GetPVPDefendHistory() override { return {}; }
    Answer<Vorn::GetPVPRecord::response> GetPVPRecord(Wire::Bytes) override { return {}; }
    Answer<Vorn::GetPVPRevengeInfo::response> GetPVPRevengeInfo(Wire::Bytes) override { return {}; }
    Answer<Vorn::RevengePVP::response> RevengePVP(Wire::Bytes) override { return {}; }
    Answer<Vorn::EquipmentCraft::response> EquipmentCraft(std::int64_t) override { return {}; }
    Answer<Vorn::EquipmentCraftDirectly::response> EquipmentCraftDirectly(std::int64_t) override { return {}; }
    // The only one of the craft calls that returns nothing; starting, finishing directly and
    // claiming each give an answer to wait for.
    void EquipmentCraftComplete(std::int64_t) override {}
    Answer<Vorn::EquipmentCraftClaim::response> EquipmentCraftClaim(std::int64_t) override { return {}; }
    Answer<Vorn::EquipmentCardUpgrade::response> EquipmentCardUpgrade(std::int64_t) override { return {}; }
    Answer<Vorn::GetEquipmentCardData::response> GetEquipmentCardData() override { return {}; }
    Answer<Vorn::GetEquipmentCardConfig::response> GetEquipmentCardConfig(std::int32_t) override { return {}; }
    Answer<Vorn::GetMails::response> GetMails(std::int32_t) override { return {}; }
    void UpdateMailReadState(Wire::Bytes) override {}
    Answer<Vorn::ClaimMailReward::response> ClaimMailReward(Wire::Bytes) override { return {}; }
    void InitChapterQuestData(std::vector<std::shared_ptr<QuestData>>) override {}
    void UpdateChapterQuestData(const QuestData&) override {}
    void ClaimChapterQuestReward(std::int32_t) override {}
    // Unlike InitChapterQuestData, this returns an answer, so code that waits for the daily quests
    // needs an override where the chapter quests need none.
    Answer<Vorn::InitDailyQuestData::response> InitDailyQuestData(std::shared_ptr<DailyQuestData>) override {
        return {};
    }
    void UpdateDailyQuestData(const QuestData&) override {}
    void ClaimDailyQuestReward(std::int32_t) override {}
    Answer<Vorn::GetAchievementConfigData::response> GetAchievementConfigData() override { return {}; }
    Answer<Vorn::UpdateAchievementData::response> UpdateAchievementData(std::int32_t, std::int32_t, bool) override {
        return {};
    }
    Answer<Vorn::ClaimAchievementReward::response> ClaimAchievementReward(std::int32_t, std::int32_t) override {
        return {};
    }
    void UpdateTutorialProgress(std::int32_t, std::int32_t) override {}
    // The one method whose response type does not carry its own name: the type is the lower-case
    // heartbeat.
    Answer<Vorn::heartbeat::response> SendHeartbeat(std::int64_t, std::int64_t) override { return {}; }
    // The report is dropped, so an exception that the code under test sends this way does not show
    // in the test's result. Override it to make such reports count.
    void ClientException(std::string, std::string, std::string, std::string) override {}
    void ForceDisconnect() override {}

protected:
    // Each tag gets the same kind of empty stream, so no request from the server reaches a
    // listener. Being protected, it can't be called from a test body directly; a derived fake
    // overrides it to feed messages in.
    Engine::Observable<std::shared_ptr<Wire::Record>> OnServerRequestByTag(std::int32_t) override { return {}; }
};

}  // namespace Vorn::Testing
