#pragma once
/// The events that services and views tell each other through the app's bus, one type per kind of event. Records
/// are held by reference to the live model, never copied; a type without fields is a plain signal. The dialog
/// events live with the dialogs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/subject.h"
#include "records/enums.h"
#include "wire/record.h"

namespace Vorn {

class AchievementEntry;
class EquipmentCraftProgressData;
class GameResource;
class IAPProduct;
class QuestData;
class RoomData;
class StoredItemData;
class UnitData;
class UnitEquipmentSlot;

/// Why a purchase did not go through.
enum class PurchaseFailureReason { Unknown, ProductUnavailable, Cancelled, Declined };

struct AchievementClaimRewardEvent {
    std::shared_ptr<AchievementEntry> entry;
};
struct AchievementProgressChangeEvent {
    std::shared_ptr<AchievementEntry> entry;
};
struct BarracksUpgradeEvent {};
struct BattlePVPEvent {};
struct ClanCreateEvent {
    Wire::Bytes _clanId;
};
struct ClanInfoEvent {};
struct ClanJoinEvent {};
struct ClanLeaveEvent {};
struct DailyQuestInitEvent {};
struct DisassembleEquipEvent {};
struct EquipmentCraftClaimEvent {
    std::shared_ptr<StoredItemData> StoredEquipmentData;
};
struct EquipmentCraftCompleteEvent {
    std::shared_ptr<EquipmentCraftProgressData> CraftProgressData;
};
struct EquipmentCraftDirectlyEvent {
    std::shared_ptr<EquipmentCraftProgressData> CraftProgressData;
};
struct EquipmentCraftEvent {
    std::shared_ptr<EquipmentCraftProgressData> CraftProgressData;
};
struct EquipmentCraftOnResourceNotEnoughEvent {
    std::vector<std::shared_ptr<GameResource>> craftCost;
};
struct EquipmentCraftSelectedEvent {
    std::int64_t SelectedEquipmentId = 0;
};
struct GoToEndPointEvent {
    bool isWheelRotation = false;
};
struct HasNewPVPDefendHistoryEvent {};
struct HaveBadyEvent {
    std::int64_t unitid = 0;
};
struct HaveManOutSideEvent {
    std::int64_t unitid = 0;
};
struct HighlightResourceEvent {
    bool highlight = false;
};
struct IAPCompletedEvent {
    std::shared_ptr<IAPProduct> product;
};
struct IAPFailedEvent {
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
};
struct IAPRejectedEvent {};
struct IAPSyncingEvent {};
struct InventoryItemsOnChangedEvent {};
struct InventoryRefreshDataEvent {};
struct IsNewRoomsCanBuildEvent {
    bool isNewRoomsCanBuild = false;
};
struct LoginSuccessEvent {};
struct MissionCompleteEvent {
    std::int32_t missionLevel = 0;
};
struct NetworkDisconnectedEvent {};
struct NewUnitOutsideCastleEvent {
    std::shared_ptr<UnitData> unit;
};

/// A newer client is out. For an optional update the version check waits on `update` for the player's answer;
/// a required update has no channel.
struct NewVersionAvailableEvent {
    std::shared_ptr<Engine::Subject<bool>> update;
    bool force = false;

    /// Hands over the answer (true: update now) and closes the channel; nothing for a required update.
    void SetUpdate(bool answer) const {
        if (!update) return;
        update->OnNext(answer);
        update->OnCompleted();
    }
};

struct OpenChestEvent {};
struct PopulationNumberChangedEvent {};
struct QuestClaimRewardEvent {
    std::int32_t questId = 0;
};
struct QuestProgressChangedEvent {
    std::shared_ptr<QuestData> questData;
};
struct ReloginEvent {
    std::string WithUserId;
};
struct ResourceCollectedEvent {
    std::int64_t roomId = 0;
    ResourceType resourceType = ResourceType::None;
    std::int32_t amount = 0;
};
struct ResourceProductionEvent {
    ResourceType resourceType = ResourceType::None;
};
struct RoomBuildEvent {
    std::shared_ptr<RoomData> roomData;
};
struct RoomCancelEvent {
    std::shared_ptr<RoomData> room;
};
/// Served only through the priority layer: production first, then the room views, then the dweller views.
struct RoomLinkEvent {
    std::shared_ptr<RoomData> linkedRoom;
    std::vector<std::shared_ptr<RoomData>> oldRooms;
};
struct RoomSelectEvent {
    std::shared_ptr<RoomData> roomData;
};
struct RoomUpgradeCompleteEvent {
    std::shared_ptr<RoomData> room;
    bool speedup = false;
    std::int64_t time = 0;
};
struct RoomUpgradeDirectlyEvent {
    std::shared_ptr<RoomData> room;
    std::int32_t tolevel = 0;
};
struct RoomUpgradeEvent {
    std::shared_ptr<RoomData> room;
    std::int32_t tolevel = 0;
};
struct ShowElixirResourceEvent {
    bool hasElixirRoom = false;
};
struct ShowLumberResourceEvent {
    bool hasLumberRoom = false;
};
struct ShowUIArrowEvent {
    std::string uiobjectStr;
    RoomType roomType{};
};
struct SingleNotificationEvent {
    std::string eventKey;
};
struct TrainfinishEvent {
    std::int64_t unitid = 0;
};
struct TutorialCompleteEvent {
    std::int32_t tutorialId = 0;
};
struct UnitBirthEvent {};
struct UnitChangeEquipmentEvent {
    std::shared_ptr<UnitData> Unit;
    std::shared_ptr<UnitEquipmentSlot> AlternativeEquipment;
    std::int64_t IsEquip = 0;
    std::function<void(bool)> ResultAction;
};
struct UnitEnterRoomEvent {
    std::shared_ptr<UnitData> unit;
    std::shared_ptr<RoomData> room;
    std::int32_t roomSlot = 0;
};
struct UnitGrownUpEvent {
    std::shared_ptr<UnitData> unit;
};
struct UnitLeaveRoomEvent {
    std::shared_ptr<UnitData> unit;
    std::shared_ptr<RoomData> room;
};
struct UnitOffWorkEvent {
    std::shared_ptr<UnitData> unit;
    std::int32_t slot = 0;
};
struct UnitOnWorkEvent {
    std::shared_ptr<UnitData> unit;
    std::int32_t slot = 0;
};
struct UnitReadyToGiveBirthEvent {
    std::int64_t unitId = 0;
};
struct UnitReadyToGrowUpEvent {
    std::int64_t unitId = 0;
};
struct UnitStarUpgradeEvent {
    std::int64_t unitId = 0;
    std::int32_t starNum = 0;
};
struct UnitTrainingCancelEvent {
    std::shared_ptr<UnitData> unit;
};
struct UnitTrainingCompleteEvent {
    std::shared_ptr<UnitData> unit;
    UnitStat statType{};
    std::int32_t statValue = 0;
    bool speedUp = false;
};
struct UnitTrainingReadyEvent {
    std::shared_ptr<UnitData> unit;
};
struct UnitTrainingStartEvent {
    std::shared_ptr<UnitData> unit;
};

}  // namespace Vorn
