/*
 * Turns purchases, rewards, missions, chat, rooms, dwellers and inventory actions into protocol
 * requests. A filler lambda writes the arguments into the request; Tell then sends it at once, or
 * Ask keeps it in a stream that sends it on subscription. The fillers finish before Tell or Ask
 * returns, which is why they may capture parameters by reference and move out of them. Times come
 * from serverTime for actions reported as they happen, and from the caller where the event has a
 * time of its own.
 */
#include "net/remote_game_service.h"
#include "net/remote_game_service_calls.h"
#include "protocol/messages/banish_unit.h"
#include "protocol/messages/buy_builder.h"
#include "protocol/messages/buy_resources_by_diamond.h"
#include "protocol/messages/claim_daily_login_reward.h"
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
#include "protocol/messages/upgrade_unit_star.h"
#include "records/room_data.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"

namespace Vorn {

using namespace RemoteCalls;

// The shop and rewards
void RemoteGameService::BuyResourcesByDiamond(std::int32_t diamonds,
                                              std::vector<std::shared_ptr<GameResource>> resources) {
    Tell<Vorn::BuyResourcesByDiamond>([&](auto& r) {
        // Wide changes only the type: 50 becomes a 64-bit 50, and a negative value would keep its
        // sign.
        r.set_diamonds(Wide(diamonds));
        r.set_resources(std::move(resources));
    });
}
// No field is filled in; the message's tag alone says what is asked.
void RemoteGameService::BuyBuilder() { Tell<Vorn::BuyBuilder>(); }
auto RemoteGameService::GetShopIAPProducts(Platform platform) -> Answer<Vorn::GetShopIAPProducts::response> {
    return Ask<Vorn::GetShopIAPProducts>([&](auto& r) {
        // The guard keeps an empty platform from being dereferenced; the field then stays as the
        // request's constructor left it.
        if (platform) r.set_platform(*platform);
    });
}
auto RemoteGameService::GetPackageIAPPackages() -> Answer<Vorn::GetPackageIAPPackages::response> {
    return Ask<Vorn::GetPackageIAPPackages>();
}
auto RemoteGameService::StartPurchase(Platform platform, std::string productId)
    -> Answer<Vorn::StartPurchase::response> {
    // Moving the product id out means the filler can run only once. Ask runs it once per call, and
    // later subscriptions reuse the finished request.
    return Ask<Vorn::StartPurchase>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
    });
}
void RemoteGameService::PurchaseFailed(Platform platform, std::string productId, std::string reason) {
    // Tell makes no second attempt, so a failure reported while disconnected leaves only the log
    // line.
    Tell<Vorn::PurchaseFailed>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
        r.set_reason(std::move(reason));
    });
}
auto RemoteGameService::ProcessPurchase(Platform platform, std::string productId, std::string receipt)
    -> Answer<Vorn::ProcessPurchase::response> {
    // The receipt stays in the request that the stream holds. If a subscription fails for want of
    // a connection, subscribing to the same stream again later sends the same receipt.
    return Ask<Vorn::ProcessPurchase>([&](auto& r) {
        if (platform) r.set_platform(*platform);
        r.set_productId(std::move(productId));
        r.set_receipt(std::move(receipt));
    });
}
auto RemoteGameService::OpenChest(std::shared_ptr<StoredItemData> chestItem) -> Answer<Vorn::OpenChest::response> {
    // The whole item record goes into the request, not just its id as in InventoryItemDisenchant.
    return Ask<Vorn::OpenChest>([&](auto& r) { r.set_chestItem(std::move(chestItem)); });
}
auto RemoteGameService::GetDailyLoginRewardData() -> Answer<Vorn::GetDailyLoginRewardData::response> {
    return Ask<Vorn::GetDailyLoginRewardData>();
}
void RemoteGameService::ClaimDailyLoginReward(std::int32_t day) {
    // No shift is applied: day 3 is sent as 3, so the caller has to count days the way the server
    // does.
    Tell<Vorn::ClaimDailyLoginReward>([&](auto& r) { r.set_day(Wide(day)); });
}
auto RemoteGameService::GetDailyChestsInfo() -> Answer<Vorn::GetDailyChestsInfo::response> {
    return Ask<Vorn::GetDailyChestsInfo>();
}
auto RemoteGameService::OpenDailyChest(ChestType chestType) -> Answer<Vorn::OpenDailyChest::response> {
    // Code sends the enumerator's number, so the values of ChestType are part of the protocol:
    // reordering them would change what the server receives.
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
    // The field is called `level` here and `missionLevel` in MissionComplete; both take the
    // mission level unshifted.
    return Ask<Vorn::MissionBattleStart>([&](auto& r) { r.set_level(Wide(missionLevel)); });
}
auto RemoteGameService::MissionComplete(std::int32_t missionLevel) -> Answer<Vorn::MissionComplete::response> {
    return Ask<Vorn::MissionComplete>([&](auto& r) { r.set_missionLevel(Wide(missionLevel)); });
}
void RemoteGameService::SendChat(std::string text, bool inClan) {
    Tell<Vorn::PlayerChat>([&](auto& r) {
        r.set_content(std::move(text));
        // This field takes the bool directly, unlike the speedUp fields below, which need Flag.
        r.set_inClan(inClan);
    });
}

// Rooms
auto RemoteGameService::ResourceCollected(std::int64_t roomId, ResourceType resType, std::int32_t amount)
    -> Answer<Vorn::ResourceCollected::response> {
    return Ask<Vorn::ResourceCollected>([&](auto& r) {
        r.set_roomId(roomId);
        // The kind of resource travels as its enum number and, like ChestType, depends on the
        // enumerators keeping their values.
        r.set_resourceType(Code(resType));
        r.set_amount(Wide(amount));
    });
}
void RemoteGameService::RoomBuild(const RoomData& room) {
    Tell<Vorn::RoomBuild>([&](auto& r) {
        // Tell fills and sends within one call, so this stamp is taken just before the message is
        // handed over.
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
        // Reads the level that the record holds now: a room still at 3 is reported as 3. Whether
        // the caller updates the record before or after this call therefore changes the message.
        r.set_level(room.level());
        // Flag gives 1 for a sped-up finish and 0 for a normal one.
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
        // The ids are appended straight into the request's own list, in the order of `oldRooms`:
        // rooms 7 and 9 are sent as 7, 9.
        auto& ids = r.mutable_oldRoomIds();
        for (const auto& old : oldRooms) ids.push_back(old->id());
        // The position is that of the linked room; the old rooms contribute nothing but their ids.
        r.set_gridIndex(linkedRoom.gridIndex());
    });
}
void RemoteGameService::RoomUpgradeDirectly(const RoomData& room, std::int32_t toLevel) {
    // Sets no gameTime, unlike RoomUpgrade.
    Tell<Vorn::RoomUpgradeDirectly>([&](auto& r) {
        r.set_roomId(room.id());
        r.set_level(Wide(toLevel));
    });
}
void RemoteGameService::SaveRoomLayout(std::vector<std::shared_ptr<RoomNewPos>> changedRooms) {
    // Checked ahead of Tell, so an unchanged layout costs no message and logs no error while
    // disconnected.
    if (changedRooms.empty()) return;
    Tell<Vorn::RoomLayoutSave>([&](auto& r) { r.set_changedRooms(std::move(changedRooms)); });
}

// Dwellers
void RemoteGameService::UnitEnterRoom(const UnitData& unit, const RoomData& room, std::int32_t roomSlot) {
    Tell<Vorn::UnitEnterRoom>([&](auto& r) {
        r.set_gameTime(serverTime());
        r.set_roomId(room.id());
        // The slot is passed on with the caller's numbering, without adjustment.
        r.set_roomSlot(Wide(roomSlot));
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::UnitLeaveRoom(const UnitData& unit, const RoomData& room) {
    // Names the unit and the room but not the slot it held.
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
        // The stat is identified by its enum number, so the values of UnitStat must match those
        // the server uses.
        r.set_statType(Code(statType));
        r.set_statValue(Wide(statValue));
        r.set_speedUp(Flag(speedUp));
    });
}
void RemoteGameService::UnitGiveBirth(const UnitData& unit, std::int64_t time) {
    Tell<Vorn::UnitGiveBirth>([&](auto& r) {
        // Uses the caller's time, so a birth noticed late can still be reported at the moment it
        // was due.
        r.set_gameTime(time);
        r.set_unitId(unit.id());
    });
}
void RemoteGameService::UnitInLove(const UnitData& man, const UnitData& woman, std::int64_t time) {
    // Both records have the same type, so swapping the arguments compiles and sends the two ids in
    // each other's field.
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
        // The time is stamped here, while BanishUnit and UpgradeUnitStar send the unit's id alone.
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
        // The id must be that of the item in the inventory; the kind of equipment is already given
        // by equipType.
        r.set_inventoryItemId(equipmentItemId);
    });
}
void RemoteGameService::UnitUnequip(std::int64_t unitId, EquipmentType equipmentType) {
    // The item is not named: the unit and the equipment type together say what comes off.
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
    // Only the id is sent, without a local time.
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
        // Passed on as the integer it arrives as, without Flag, so values other than 0 and 1 are
        // not folded.
        r.set_reviewed(reviewed);
    });
}
auto RemoteGameService::InventoryItemDisenchant(const StoredItemData& itemData)
    -> Answer<Vorn::InventoryItemDisenchant::response> {
    return Ask<Vorn::InventoryItemDisenchant>([&](auto& r) {
        // The time is fixed when the method is called: a stream made at 1000 and subscribed at
        // 1030 still says 1000, and so does a second subscription. Subscribe soon after the call
        // if the time matters.
        r.set_gameTime(serverTime());
        r.set_itemId(itemData.id());
    });
}
auto RemoteGameService::GetInventoryData() -> Answer<Vorn::GetInventoryData::response> {
    // Nothing is cached, so each subscription to the stream asks the server again.
    return Ask<Vorn::GetInventoryData>();
}

}  // namespace Vorn
