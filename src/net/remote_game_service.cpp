#include "net/remote_game_service.h"

#include "engine/core/log.h"
#include "net/game_client.h"
#include "net/network_service.h"
#include "protocol/messages/banish_unit.h"
#include "protocol/messages/buy_builder.h"
#include "protocol/messages/buy_resources_by_diamond.h"
#include "protocol/messages/claim_chapter_quest_reward.h"
#include "protocol/messages/claim_daily_login_reward.h"
#include "protocol/messages/claim_daily_quest_reward.h"
#include "protocol/messages/client_exception.h"
#include "protocol/messages/equipment_craft_complete.h"
#include "protocol/messages/force_disconnect.h"
#include "protocol/messages/init_chapter_quest_data.h"
#include "protocol/messages/inventory_item_update.h"
#include "protocol/messages/player_chat.h"
#include "protocol/messages/purchase_failed.h"
#include "protocol/messages/room_build.h"
#include "protocol/messages/room_cancel.h"
#include "protocol/messages/room_layout_save.h"
#include "protocol/messages/room_link.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_complete.h"
#include "protocol/messages/room_upgrade_directly.h"
#include "protocol/messages/set_player_name.h"
#include "protocol/messages/set_unit_name.h"
#include "protocol/messages/unit_bubble_clicked.h"
#include "protocol/messages/unit_enter_room.h"
#include "protocol/messages/unit_equip.h"
#include "protocol/messages/unit_give_birth.h"
#include "protocol/messages/unit_grown_up.h"
#include "protocol/messages/unit_in_love.h"
#include "protocol/messages/unit_leave_room.h"
#include "protocol/messages/unit_pregnant.h"
#include "protocol/messages/unit_training_complete.h"
#include "protocol/messages/unit_unequip.h"
#include "protocol/messages/update_chapter_quest_data.h"
#include "protocol/messages/update_client_local_info.h"
#include "protocol/messages/update_daily_quest_data.h"
#include "protocol/messages/update_fcm_registration_token.h"
#include "protocol/messages/update_mail_read_state.h"
#include "protocol/messages/update_tutorial_progress.h"
#include "protocol/messages/upgrade_unit_star.h"
#include "records/quest_data.h"
#include "records/room_data.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

std::int64_t Wide(std::int32_t value) { return value; }
std::int64_t Flag(bool value) { return value ? 1 : 0; }
template <typename Enum>
std::int64_t Code(Enum value) {
    return static_cast<std::int64_t>(static_cast<std::int32_t>(value));
}

}  // namespace

RemoteGameService::RemoteGameService(NetworkService& network, std::function<std::int64_t()> serverTime)
    : network(network), serverTime(std::move(serverTime)) {}

NetSender* RemoteGameService::Sender() {
    GameClient* client = network.Client();
    if (client == nullptr) {
        Engine::Log::Error("GameClient is null");
        return nullptr;
    }
    if (!client->IsAuthed()) {
        Engine::Log::Error("GameClient is not authed before sending data");
        return nullptr;
    }
    return &client->Sender;
}

template <typename Message, typename Fill>
IGameService::Answer<typename Message::response> RemoteGameService::Ask(Fill fill) {
    using Response = typename Message::response;
    auto request = std::make_shared<typename Message::request>();
    fill(*request);
    return Answer<Response>::Create([this, request](const Engine::Observer<std::shared_ptr<Response>>& observer) {
        NetSender* sender = Sender();
        if (sender == nullptr) return Engine::Disposable();
        auto live = std::make_shared<bool>(true);
        sender->Send(*request, Message::Tag, [observer, live](std::shared_ptr<Wire::Record> answer) {
            if (!*live) return;
            observer.OnNext(std::static_pointer_cast<Response>(answer));
            observer.OnCompleted();
        });
        return Engine::Disposable::Create([live] { *live = false; });
    });
}

template <typename Message, typename Fill>
void RemoteGameService::Tell(Fill fill) {
    typename Message::request request;
    fill(request);
    if (NetSender* sender = Sender()) sender->Send(request, Message::Tag, nullptr);
}

Engine::Observable<bool> RemoteGameService::Load() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        GameClient* client = network.Client();
        if (client == nullptr) {
            observer.OnError(
                std::make_exception_ptr(std::runtime_error("GameClient is null before loading game service.")));
            return Engine::Disposable();
        }
        if (!client->IsAuthed()) {
            observer.OnError(
                std::make_exception_ptr(std::runtime_error("GameClient is not authed before loading game service.")));
            return Engine::Disposable();
        }
        for (const auto& [tag, handler] : pushHandlers) client->Receiver.AddHandler2(tag, handler);
        observer.OnNext(client->BeginReceive());
        observer.OnCompleted();
        return Engine::Disposable();
    });
}

Engine::Observable<std::shared_ptr<Wire::Record>> RemoteGameService::OnServerRequestByTag(std::int32_t tag) {
    auto& subject = pushes[tag];
    if (!subject) subject = std::make_shared<Engine::Subject<std::shared_ptr<Wire::Record>>>();
    RpcReqHandler handler = [weak = std::weak_ptr(subject)](std::shared_ptr<Wire::Record> push) {
        if (auto stream = weak.lock()) stream->OnNext(push);
        return std::shared_ptr<Wire::Record>();
    };
    pushHandlers[tag] = handler;
    if (GameClient* client = network.Client()) client->Receiver.AddHandler2(tag, handler);
    return *subject;
}

// Game rules, the player's state and visits
auto RemoteGameService::GetServerConfig() -> Answer<Vorn::GetServerConfig::response> {
    return Ask<Vorn::GetServerConfig>();
}
auto RemoteGameService::GetGameData() -> Answer<Vorn::GetGameData::response> { return Ask<Vorn::GetGameData>(); }
auto RemoteGameService::GetUserData(std::string userId) -> Answer<Vorn::GetUserData::response> {
    return Ask<Vorn::GetUserData>([&](auto& r) { r.set_userId(std::move(userId)); });
}

// The account and the device
void RemoteGameService::SetPlayerName(std::string name) {
    Tell<Vorn::SetPlayerName>([&](auto& r) { r.set_name(std::move(name)); });
}
auto RemoteGameService::CheckVersion(std::string version) -> Answer<Vorn::CheckVersion::response> {
    return Ask<Vorn::CheckVersion>([&](auto& r) { r.set_version(std::move(version)); });
}
auto RemoteGameService::UpdateFacebookId(std::string facebookId) -> Answer<Vorn::UpdateFacebookId::response> {
    return Ask<Vorn::UpdateFacebookId>([&](auto& r) { r.set_facebookId(std::move(facebookId)); });
}
auto RemoteGameService::Feedback(std::string content) -> Answer<Vorn::Feedback::response> {
    return Ask<Vorn::Feedback>([&](auto& r) { r.set_content(std::move(content)); });
}
void RemoteGameService::UpdateFCMRegistrationToken(std::string token) {
    Tell<Vorn::UpdateFCMRegistrationToken>([&](auto& r) { r.set_token(std::move(token)); });
}
void RemoteGameService::UpdateClientLocalInfo(std::int32_t offset, std::string lang) {
    Tell<Vorn::UpdateClientLocalInfo>([&](auto& r) {
        r.set_offset(Wide(offset));
        r.set_lang(std::move(lang));
    });
}

// The shop and rewards
void RemoteGameService::BuyResourcesByDiamond(std::int32_t diamonds,
                                              std::vector<std::shared_ptr<GameResource>> resources) {
    Tell<Vorn::BuyResourcesByDiamond>([&](auto& r) {
        r.set_diamonds(Wide(diamonds));
        r.set_resources(std::move(resources));
    });
}
void RemoteGameService::BuyBuilder() { Tell<Vorn::BuyBuilder>(); }
auto RemoteGameService::GetShopIAPProducts(Platform platform) -> Answer<Vorn::GetShopIAPProducts::response> {
    return Ask<Vorn::GetShopIAPProducts>([&](auto& r) {
        if (platform) r.set_platform(*platform);
    });
}
auto RemoteGameService::GetPackageIAPPackages() -> Answer<Vorn::GetPackageIAPPackages::response> {
    return Ask<Vorn::GetPackageIAPPackages>();
}
auto RemoteGameService::StartPurchase(Platform platform, std::string productId)
    -> Answer<Vorn::StartPurchase::response> {
    return Ask<Vorn::StartPurchase>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
    });
}
void RemoteGameService::PurchaseFailed(Platform platform, std::string productId, std::string reason) {
    Tell<Vorn::PurchaseFailed>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
        r.set_reason(std::move(reason));
    });
}
auto RemoteGameService::ProcessPurchase(Platform platform, std::string productId, std::string receipt)
    -> Answer<Vorn::ProcessPurchase::response> {
    return Ask<Vorn::ProcessPurchase>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
        r.set_receipt(std::move(receipt));
    });
}
auto RemoteGameService::OpenChest(std::shared_ptr<StoredItemData> chestItem) -> Answer<Vorn::OpenChest::response> {
    return Ask<Vorn::OpenChest>([&](auto& r) { r.set_chestItem(std::move(chestItem)); });
}
auto RemoteGameService::GetDailyLoginRewardData() -> Answer<Vorn::GetDailyLoginRewardData::response> {
    return Ask<Vorn::GetDailyLoginRewardData>();
}
void RemoteGameService::ClaimDailyLoginReward(std::int32_t day) {
    Tell<Vorn::ClaimDailyLoginReward>([&](auto& r) { r.set_day(Wide(day)); });
}
auto RemoteGameService::GetDailyChestsInfo() -> Answer<Vorn::GetDailyChestsInfo::response> {
    return Ask<Vorn::GetDailyChestsInfo>();
}
auto RemoteGameService::OpenDailyChest(ChestType chestType) -> Answer<Vorn::OpenDailyChest::response> {
    return Ask<Vorn::OpenDailyChest>([&](auto& r) { r.set_chestType(Code(chestType)); });
}

// Missions and chat
auto RemoteGameService::GetMissionDataList(std::int32_t startLevel) -> Answer<Vorn::GetMissionDataList::response> {
    return Ask<Vorn::GetMissionDataList>([&](auto& r) { r.set_startLevel(Wide(startLevel)); });
}
auto RemoteGameService::GetTodayFinishedMissions() -> Answer<Vorn::GetTodayFinishedMissions::response> {
    return Ask<Vorn::GetTodayFinishedMissions>();
}
auto RemoteGameService::MissionBattleStart(std::int32_t missionLevel) -> Answer<Vorn::MissionBattleStart::response> {
    return Ask<Vorn::MissionBattleStart>([&](auto& r) { r.set_level(Wide(missionLevel)); });
}
auto RemoteGameService::MissionComplete(std::int32_t missionLevel) -> Answer<Vorn::MissionComplete::response> {
    return Ask<Vorn::MissionComplete>([&](auto& r) { r.set_missionLevel(Wide(missionLevel)); });
}
void RemoteGameService::SendChat(std::string text, bool inClan) {
    Tell<Vorn::PlayerChat>([&](auto& r) {
        r.set_content(std::move(text));
        r.set_inClan(inClan);
    });
}

// Rooms
auto RemoteGameService::ResourceCollected(std::int64_t roomId, ResourceType resType, std::int32_t amount)
    -> Answer<Vorn::ResourceCollected::response> {
    return Ask<Vorn::ResourceCollected>([&](auto& r) {
        r.set_roomId(roomId);
        r.set_resourceType(Code(resType));
        r.set_amount(Wide(amount));
    });
}
void RemoteGameService::RoomBuild(const RoomData& room) {
    Tell<Vorn::RoomBuild>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
        r.set_gridIndex(room.gridIndex());
        r.set_roomType(room.type());
    });
}
void RemoteGameService::RoomUpgrade(const RoomData& room, std::int32_t toLevel) {
    Tell<Vorn::RoomUpgrade>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
        r.set_level(Wide(toLevel));
    });
}
void RemoteGameService::RoomUpgradeComplete(const RoomData& room, bool speedUp, std::int64_t time) {
    Tell<Vorn::RoomUpgradeComplete>([&](auto& r) {
        r.set_gameTime(time);
        r.set_roomId(room.id());
        r.set_level(room.level());
        r.set_speedUp(Flag(speedUp));
    });
}
void RemoteGameService::RoomCancel(const RoomData& room) {
    Tell<Vorn::RoomCancel>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
    });
}
void RemoteGameService::RoomLink(const RoomData& linkedRoom, const std::vector<std::shared_ptr<RoomData>>& oldRooms) {
    Tell<Vorn::RoomLink>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_newRoomId(linkedRoom.id());
        auto& ids = r.mutable_oldRoomIds();
        for (const auto& old : oldRooms) ids.push_back(old->id());
        r.set_gridIndex(linkedRoom.gridIndex());
    });
}
void RemoteGameService::RoomUpgradeDirectly(const RoomData& room, std::int32_t toLevel) {
    Tell<Vorn::RoomUpgradeDirectly>([&](auto& r) {
        r.set_roomId(room.id());
        r.set_level(Wide(toLevel));
    });
}
void RemoteGameService::SaveRoomLayout(std::vector<std::shared_ptr<RoomNewPos>> changedRooms) {
    if (changedRooms.empty()) return;
    Tell<Vorn::RoomLayoutSave>([&](auto& r) { r.set_changedRooms(std::move(changedRooms)); });
}

// Dwellers
void RemoteGameService::UnitEnterRoom(const UnitData& unit, const RoomData& room, std::int32_t roomSlot) {
    Tell<Vorn::UnitEnterRoom>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
        r.set_roomSlot(Wide(roomSlot));
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::UnitLeaveRoom(const UnitData& unit, const RoomData& room) {
    Tell<Vorn::UnitLeaveRoom>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::UnitTrainingComplete(const UnitData& unit, UnitStat statType, std::int32_t statValue,
                                             bool speedUp) {
    Tell<Vorn::UnitTrainingComplete>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_unitId(unit.id());
        r.set_statType(Code(statType));
        r.set_statValue(Wide(statValue));
        r.set_speedUp(Flag(speedUp));
    });
}
void RemoteGameService::UnitGiveBirth(const UnitData& unit, std::int64_t time) {
    Tell<Vorn::UnitGiveBirth>([&](auto& r) {
        r.set_gameTime(time);
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::UnitInLove(const UnitData& man, const UnitData& woman, std::int64_t time) {
    Tell<Vorn::UnitInLove>([&](auto& r) {
        r.set_gameTime(time);
        r.set_manId(man.id());
        r.set_womanId(woman.id());
    });
}
void RemoteGameService::UnitGrownUp(std::int64_t gameTime, const UnitData& unit) {
    Tell<Vorn::UnitGrownUp>([&](auto& r) {
        r.set_gameTime(gameTime);
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::SetUnitName(const UnitData& unit, std::string newName) {
    Tell<Vorn::SetUnitName>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_unitId(unit.id());
        r.set_name(std::move(newName));
    });
}
void RemoteGameService::BanishUnit(const UnitData& unit) {
    Tell<Vorn::BanishUnit>([&](auto& r) { r.set_unitId(unit.id()); });
}
void RemoteGameService::UpgradeUnitStar(const UnitData& unit) {
    Tell<Vorn::UpgradeUnitStar>([&](auto& r) { r.set_unitId(unit.id()); });
}
void RemoteGameService::UnitBubbleClicked(std::int64_t unitId) {
    Tell<Vorn::UnitBubbleClicked>([&](auto& r) { r.set_unitId(unitId); });
}
void RemoteGameService::UnitEquip(std::int64_t unitId, EquipmentType equipmentType, std::int64_t equipmentItemId) {
    Tell<Vorn::UnitEquip>([&](auto& r) {
        r.set_unitId(unitId);
        r.set_equipType(Code(equipmentType));
        r.set_inventoryItemId(equipmentItemId);
    });
}
void RemoteGameService::UnitUnequip(std::int64_t unitId, EquipmentType equipmentType) {
    Tell<Vorn::UnitUnequip>([&](auto& r) {
        r.set_unitId(unitId);
        r.set_equipType(Code(equipmentType));
    });
}
void RemoteGameService::UnitPregnant(std::int64_t unitId) {
    Tell<Vorn::UnitPregnant>([&](auto& r) { r.set_unitId(unitId); });
}
auto RemoteGameService::QueryUnitReadyToGiveBirth(std::int64_t unitId)
    -> Answer<Vorn::QueryUnitReadyToGiveBirth::response> {
    return Ask<Vorn::QueryUnitReadyToGiveBirth>([&](auto& r) { r.set_unitId(unitId); });
}
auto RemoteGameService::QueryUnitReadyToGrowUp(std::int64_t unitId) -> Answer<Vorn::QueryUnitReadyToGrowUp::response> {
    return Ask<Vorn::QueryUnitReadyToGrowUp>([&](auto& r) { r.set_unitId(unitId); });
}

// Inventory
void RemoteGameService::InventoryItemUpdate(std::int64_t itemId, std::int64_t reviewed) {
    Tell<Vorn::InventoryItemUpdate>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_itemId(itemId);
        r.set_reviewed(reviewed);
    });
}
auto RemoteGameService::InventoryItemDisenchant(const StoredItemData& itemData)
    -> Answer<Vorn::InventoryItemDisenchant::response> {
    return Ask<Vorn::InventoryItemDisenchant>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_itemId(itemData.id());
    });
}
auto RemoteGameService::GetInventoryData() -> Answer<Vorn::GetInventoryData::response> {
    return Ask<Vorn::GetInventoryData>();
}

// Clans
auto RemoteGameService::CreateClan(std::string name, std::string desc, std::int64_t type, std::int64_t requiredTrophies)
    -> Answer<Vorn::CreateClan::response> {
    return Ask<Vorn::CreateClan>([&](auto& r) {
        r.set_name(std::move(name));
        r.set_desc(std::move(desc));
        r.set_type(type);
        r.set_requiredTrophies(requiredTrophies);
    });
}
auto RemoteGameService::JoinClan(Wire::Bytes clanId) -> Answer<Vorn::JoinClan::response> {
    return Ask<Vorn::JoinClan>([&](auto& r) { r.set_clanId(std::move(clanId)); });
}
auto RemoteGameService::LeaveClan() -> Answer<Vorn::LeaveClan::response> { return Ask<Vorn::LeaveClan>(); }
auto RemoteGameService::GetClan(Wire::Bytes clanId) -> Answer<Vorn::GetClan::response> {
    return Ask<Vorn::GetClan>([&](auto& r) { r.set_clanId(std::move(clanId)); });
}
auto RemoteGameService::FindClan(std::string clanName) -> Answer<Vorn::FindClan::response> {
    return Ask<Vorn::FindClan>([&](auto& r) { r.set_clanName(std::move(clanName)); });
}
auto RemoteGameService::ClanPromoteRank(std::string userId) -> Answer<Vorn::ClanPromoteRank::response> {
    return Ask<Vorn::ClanPromoteRank>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::ClanDemoteRank(std::string userId) -> Answer<Vorn::ClanDemoteRank::response> {
    return Ask<Vorn::ClanDemoteRank>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::ClanKick(std::string userId) -> Answer<Vorn::ClanKick::response> {
    return Ask<Vorn::ClanKick>([&](auto& r) { r.set_userId(std::move(userId)); });
}
auto RemoteGameService::UpdateClan(std::shared_ptr<ClanData> clanData) -> Answer<Vorn::UpdateClan::response> {
    return Ask<Vorn::UpdateClan>([&](auto& r) { r.set_clanData(std::move(clanData)); });
}
auto RemoteGameService::ClanRequestResource(std::int64_t resourceType, std::int64_t requestAmount,
                                            std::int64_t donatedAmountEachTime)
    -> Answer<Vorn::ClanRequestResource::response> {
    return Ask<Vorn::ClanRequestResource>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_resourceType(resourceType);
        r.set_requestAmount(requestAmount);
        r.set_donatedAmountEachTime(donatedAmountEachTime);
    });
}
auto RemoteGameService::ClanDonateResource(std::string userId, std::int64_t resourceType, std::int64_t donateAmount)
    -> Answer<Vorn::ClanDonateResource::response> {
    return Ask<Vorn::ClanDonateResource>([&](auto& r) {
        r.set_userId(std::move(userId));
        r.set_resourceType(resourceType);
        r.set_donateAmount(donateAmount);
    });
}
auto RemoteGameService::GetClanLootStat() -> Answer<Vorn::GetClanLootStat::response> {
    return Ask<Vorn::GetClanLootStat>();
}
// The session number of a loot call is the caller's own; it never travels.
auto RemoteGameService::GetClanLootData(std::int32_t index, std::int32_t) -> Answer<Vorn::GetClanLootData::response> {
    return Ask<Vorn::GetClanLootData>([&](auto& r) { r.set_index(Wide(index)); });
}
auto RemoteGameService::ClanLootAssemble(std::int32_t index, std::vector<std::int64_t> unitIds, std::int32_t seconds,
                                         std::int32_t) -> Answer<Vorn::ClanLootAssemble::response> {
    return Ask<Vorn::ClanLootAssemble>([&](auto& r) {
        r.set_index(Wide(index));
        r.set_unitIds(std::move(unitIds));
        r.set_seconds(Wide(seconds));
    });
}
auto RemoteGameService::ClanLootJoin(std::int64_t index, std::int64_t assembleId, std::vector<std::int64_t> unitIds)
    -> Answer<Vorn::ClanLootJoin::response> {
    return Ask<Vorn::ClanLootJoin>([&](auto& r) {
        r.set_index(index);
        r.set_assembleId(assembleId);
        r.set_unitIds(std::move(unitIds));
    });
}
auto RemoteGameService::GetClanLootReadyList(std::int32_t offset, std::int32_t limit)
    -> Answer<Vorn::GetClanLootReadyList::response> {
    return Ask<Vorn::GetClanLootReadyList>([&](auto& r) {
        if (offset >= 0) r.set_offset(Wide(offset));
        if (limit >= 0) r.set_limit(Wide(limit));
    });
}
auto RemoteGameService::GetClanLootMyFinishedList(std::int32_t offset, std::int32_t limit)
    -> Answer<Vorn::GetClanLootMyFinishedList::response> {
    return Ask<Vorn::GetClanLootMyFinishedList>([&](auto& r) {
        if (offset >= 0) r.set_offset(Wide(offset));
        if (limit >= 0) r.set_limit(Wide(limit));
    });
}
auto RemoteGameService::GetClanLootBattleData(std::int64_t index, std::int64_t assembleId)
    -> Answer<Vorn::GetClanLootBattleData::response> {
    return Ask<Vorn::GetClanLootBattleData>([&](auto& r) {
        r.set_index(index);
        r.set_assembleId(assembleId);
    });
}

// Player against player
auto RemoteGameService::SearchPVP() -> Answer<Vorn::SearchPVP::response> { return Ask<Vorn::SearchPVP>(); }
auto RemoteGameService::BattlePVP(std::string opponentId) -> Answer<Vorn::BattlePVP::response> {
    return Ask<Vorn::BattlePVP>([&](auto& r) { r.set_opponent(std::move(opponentId)); });
}
auto RemoteGameService::BattlePVPComplete(std::int32_t win) -> Answer<Vorn::BattlePVPComplete::response> {
    return Ask<Vorn::BattlePVPComplete>([&](auto& r) { r.set_win(Wide(win)); });
}
auto RemoteGameService::GetPVPRankList(std::int32_t offset, std::int32_t count)
    -> Answer<Vorn::GetPVPRankList::response> {
    return Ask<Vorn::GetPVPRankList>([&](auto& r) {
        r.set_offset(Wide(offset));
        r.set_count(Wide(count));
    });
}
auto RemoteGameService::GetPVPAttackHistory() -> Answer<Vorn::GetPVPAttackHistory::response> {
    return Ask<Vorn::GetPVPAttackHistory>();
}
auto RemoteGameService::GetPVPDefendHistory() -> Answer<Vorn::GetPVPDefendHistory::response> {
    return Ask<Vorn::GetPVPDefendHistory>();
}
auto RemoteGameService::GetPVPRecord(Wire::Bytes id) -> Answer<Vorn::GetPVPRecord::response> {
    return Ask<Vorn::GetPVPRecord>([&](auto& r) { r.set_id(std::move(id)); });
}
auto RemoteGameService::GetPVPRevengeInfo(Wire::Bytes id) -> Answer<Vorn::GetPVPRevengeInfo::response> {
    return Ask<Vorn::GetPVPRevengeInfo>([&](auto& r) { r.set_id(std::move(id)); });
}
auto RemoteGameService::RevengePVP(Wire::Bytes id) -> Answer<Vorn::RevengePVP::response> {
    return Ask<Vorn::RevengePVP>([&](auto& r) { r.set_id(std::move(id)); });
}

// Equipment
auto RemoteGameService::EquipmentCraft(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCraft::response> {
    return Ask<Vorn::EquipmentCraft>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        r.set_gameTime(serverTime());
    });
}
auto RemoteGameService::EquipmentCraftDirectly(std::int64_t equipmentId)
    -> Answer<Vorn::EquipmentCraftDirectly::response> {
    return Ask<Vorn::EquipmentCraftDirectly>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        r.set_gameTime(serverTime());
    });
}
void RemoteGameService::EquipmentCraftComplete(std::int64_t equipmentId) {
    Tell<Vorn::EquipmentCraftComplete>([&](auto& r) {
        r.set_equipmentId(equipmentId);
        r.set_gameTime(serverTime());
    });
}
auto RemoteGameService::EquipmentCraftClaim(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCraftClaim::response> {
    return Ask<Vorn::EquipmentCraftClaim>([&](auto& r) { r.set_equipmentId(equipmentId); });
}
auto RemoteGameService::EquipmentCardUpgrade(std::int64_t equipmentId) -> Answer<Vorn::EquipmentCardUpgrade::response> {
    return Ask<Vorn::EquipmentCardUpgrade>([&](auto& r) { r.set_equipmentId(equipmentId); });
}
auto RemoteGameService::GetEquipmentCardData() -> Answer<Vorn::GetEquipmentCardData::response> {
    return Ask<Vorn::GetEquipmentCardData>();
}
auto RemoteGameService::GetEquipmentCardConfig(std::int32_t offset) -> Answer<Vorn::GetEquipmentCardConfig::response> {
    return Ask<Vorn::GetEquipmentCardConfig>([&](auto& r) { r.set_offset(Wide(offset)); });
}

// Mail
auto RemoteGameService::GetMails(std::int32_t offset) -> Answer<Vorn::GetMails::response> {
    return Ask<Vorn::GetMails>([&](auto& r) { r.set_offset(Wide(offset)); });
}
void RemoteGameService::UpdateMailReadState(Wire::Bytes mailId) {
    Tell<Vorn::UpdateMailReadState>([&](auto& r) { r.set_mailId(std::move(mailId)); });
}
auto RemoteGameService::ClaimMailReward(Wire::Bytes mailId) -> Answer<Vorn::ClaimMailReward::response> {
    return Ask<Vorn::ClaimMailReward>([&](auto& r) { r.set_mailId(std::move(mailId)); });
}

// Quests and achievements
void RemoteGameService::InitChapterQuestData(std::vector<std::shared_ptr<QuestData>> chapterQuestData) {
    Tell<Vorn::InitChapterQuestData>([&](auto& r) { r.set_chapterQuestData(std::move(chapterQuestData)); });
}
void RemoteGameService::UpdateChapterQuestData(const QuestData& questData) {
    Tell<Vorn::UpdateChapterQuestData>([&](auto& r) {
        r.set_questId(questData.questId());
        r.set_progress(questData.progress());
        r.set_completed(questData.completed());
    });
}
void RemoteGameService::ClaimChapterQuestReward(std::int32_t questId) {
    Tell<Vorn::ClaimChapterQuestReward>([&](auto& r) { r.set_questId(Wide(questId)); });
}
auto RemoteGameService::InitDailyQuestData(std::shared_ptr<DailyQuestData> dailyQuestData)
    -> Answer<Vorn::InitDailyQuestData::response> {
    return Ask<Vorn::InitDailyQuestData>([&](auto& r) {
        r.set_dailyQuestData(std::move(dailyQuestData));
        r.set_gameTime(serverTime());
    });
}
void RemoteGameService::UpdateDailyQuestData(const QuestData& questData) {
    Tell<Vorn::UpdateDailyQuestData>([&](auto& r) {
        r.set_questId(questData.questId());
        r.set_progress(questData.progress());
        r.set_completed(questData.completed());
    });
}
void RemoteGameService::ClaimDailyQuestReward(std::int32_t questId) {
    Tell<Vorn::ClaimDailyQuestReward>([&](auto& r) { r.set_questId(Wide(questId)); });
}
auto RemoteGameService::GetAchievementConfigData() -> Answer<Vorn::GetAchievementConfigData::response> {
    return Ask<Vorn::GetAchievementConfigData>();
}
auto RemoteGameService::UpdateAchievementData(std::int32_t achievementId, std::int32_t progress, bool increment)
    -> Answer<Vorn::UpdateAchievementData::response> {
    return Ask<Vorn::UpdateAchievementData>([&](auto& r) {
        r.set_achievementId(Wide(achievementId));
        r.set_progress(Wide(progress));
        r.set_increment(increment);
    });
}
auto RemoteGameService::ClaimAchievementReward(std::int32_t achievementId, std::int32_t level)
    -> Answer<Vorn::ClaimAchievementReward::response> {
    return Ask<Vorn::ClaimAchievementReward>([&](auto& r) {
        r.set_achievementId(Wide(achievementId));
        r.set_level(Wide(level));
    });
}
void RemoteGameService::UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex) {
    Tell<Vorn::UpdateTutorialProgress>([&](auto& r) {
        r.set_tutorialId(Wide(tutorialId));
        r.set_tutorialStepIndex(Wide(tutorialStepIndex));
    });
}

// Keeping the session alive, and errors
auto RemoteGameService::SendHeartbeat(std::int64_t beat, std::int64_t interval) -> Answer<Vorn::heartbeat::response> {
    return Ask<Vorn::heartbeat>([&](auto& r) {
        r.set_beat(beat);
        r.set_interval(interval);
    });
}
void RemoteGameService::ClientException(std::string version, std::string severity, std::string text,
                                        std::string stackTrace) {
    Tell<Vorn::ClientException>([&](auto& r) {
        r.set_version(std::move(version));
        r.set_type(std::move(severity));
        r.set_text(std::move(text));
        r.set_stackTrace(std::move(stackTrace));
    });
}
void RemoteGameService::ForceDisconnect() { Tell<Vorn::forceDisconnect>(); }

}  // namespace Vorn
