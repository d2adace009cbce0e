#pragma once
/// The rules of a dweller's life as plain functions of its record and the game rules: the durations of love,
/// pregnancy, rest and growth, what a training room offers and when a dweller has reached its limits, the diamonds
/// for finishing a training or buying a star, who may enter a room, and who waits outside the castle and where.
/// The client's services and the local server both call them, with the same rules, to reach the same answers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/common_config.h"
#include "records/enums.h"
#include "records/room_data.h"
#include "records/server_room_config.h"
#include "records/server_unit_config.h"
#include "records/unit_data.h"

namespace Vorn {

class CastleRules;
class ResourceStock;

namespace DwellerRules {

// Love, birth and growth. Times are server seconds.

std::int64_t InLoveEndTime(const ServerUnitConfig& rules, std::int64_t now);
/// Counted from the end of the love, not from when it was noticed.
std::int64_t PregnantEndTime(const ServerUnitConfig& rules, std::int64_t inLoveEndTime);
std::int64_t TiredOfLoveEndTime(const ServerUnitConfig& rules, std::int64_t birthTime);
/// The seconds until the child may grow up, never below 0. The server alone says when it may.
std::int64_t GrowUpTimeLeft(const ServerUnitConfig& rules, const UnitData& child, std::int64_t now);
/// The share of the growing time still ahead, 1 at birth and 0 at the end; 0 without a growing time.
float GrowUpFill(const ServerUnitConfig& rules, const UnitData& child, std::int64_t now);

// Training

/// The sum of the dweller's trainable base stats.
std::int32_t GetTotalUnitStatLevels(const ServerUnitConfig& rules, const UnitData& unit);
/// Sets a base stat, adding its entry (and the list) when missing; other stats are left alone.
void SetBaseStatValue(UnitData& unit, UnitStat stat, std::int32_t value);
/// The dweller's stars allow no further training.
bool IsTrainingMaxValue(const ServerUnitConfig& rules, const UnitData& unit);

UnitStat TrainedStat(const ServerRoomConfig::TrainingRoom& room);
/// The seconds of the next point in a training room at its level: a room of level L offers its first L level lists,
/// and the first entry above the dweller's value gives the time. Nothing below level 1 or past every entry.
std::optional<std::int64_t> TrainingDuration(const ServerRoomConfig::TrainingRoom& training, const RoomData& room,
                                             const UnitData& unit);
/// The highest value the room trains to at its level, which its dialog shows: the last entry of its level's list
/// (the first list below level 1); nothing past the lists.
std::optional<std::int64_t> RoomTrainingMaximum(const ServerRoomConfig::TrainingRoom& training, const RoomData& room);
/// The room, at its level, cannot raise the dweller's stat further.
bool IsTrainingRoomMaxValue(const ServerRoomConfig::TrainingRoom& training, const RoomData& room, const UnitData& unit);
/// Neither the dweller's star limit nor the room's is reached.
bool IsUnitTrainable(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                     const RoomData& room, const UnitData& unit);
bool IsUnitTraining(const UnitData& unit);

/// The training a room runs for a dweller.
struct TrainingPlan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    UnitStat stat = UnitStat::UnknownUnitStat;
};
/// What a training room starts when a dweller enters it, a point is claimed, an upgrade ends or a star is bought:
/// the record's own training when it already trains this room's stat in this room, else a new one from now.
/// Nothing for a dweller at a limit. No message starts a training, so the server infers it with this.
std::optional<TrainingPlan> PlanTraining(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                                         const RoomData& room, const UnitData& unit, std::int64_t now);
bool IsUnitTrainingAndReady(const UnitData& unit, std::int64_t now);

/// What the training widgets show of one dweller; all zero while it does not train.
struct TrainingInfo {
    bool isTraining = false;
    bool isReady = false;
    /// The end minus now, not clamped.
    std::int64_t leftTime = 0;
    UnitStat trainingStat = UnitStat::UnknownUnitStat;
};
TrainingInfo GetUnitTrainingInfo(const UnitData& unit, std::int64_t now);
/// The share of the training time still ahead, falling from 1 to 0; 0 for a training without length.
float TrainingProgress(const UnitData& unit, std::int64_t now);
/// Diamonds for finishing the running training now: the price of the time left, 0 when none is left or the dweller
/// does not train.
std::int32_t TrainingSpeedUpDiamonds(const CastleRules& castle, std::int32_t throneLevel, const UnitData& unit,
                                     std::int64_t now);
/// How the training room's dialog shows a dweller: training while the time runs, then waiting for its claim,
/// then at a limit, else idle.
UnitTrainState GetUnitTrainState(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                                 const RoomData& room, const UnitData& unit, std::int64_t now);

// Stars

/// The diamonds for the dweller's next star, or nothing when no star can be bought: at the highest star count, or
/// where the rules name no price.
std::optional<std::int32_t> StarUpgradePrice(const CastleRules& castle, const ServerUnitConfig& rules,
                                             const UnitData& unit);
/// Pays the next star from the stock and adds it; false, changing nothing, when no star can be bought or the
/// diamonds are short.
bool UpgradeStar(const CastleRules& castle, const ServerUnitConfig& rules, ResourceStock& stock, UnitData& unit);

// Names

struct NameCheck {
    /// The typed name without surrounding white space.
    std::string name;
    /// The refusal's text key; empty when the name is accepted.
    std::string refusal;
    /// Accepted and different from the current name, so it is stored and sent.
    bool changed = false;
};
/// A name needs at least two characters once trimmed.
NameCheck CheckUnitName(std::string_view typed, std::string_view current);

// Moving dwellers between rooms

/// Whether a dweller may be dropped on a room, and the toast of a refusal (empty for a silent one). The first
/// failing rule wins.
struct MoveCheck {
    bool allowed = false;
    std::string toast;
};
MoveCheck CanMove(const UnitData* unit, const RoomData* room, std::int32_t population, std::int32_t maxUnits);
/// The dweller pushed out of a full room goes to the other dweller's old room, unless there is none or it is a
/// pregnant woman sent to the barracks: then it wanders without a room.
bool ExchangedUnitWanders(const UnitData& exchanged, const RoomData* oldRoom);

/// How a dweller moves when it is placed: a newcomer waits outside, a dweller whose room is not on screen (or who has
/// none) wanders, one that its room keeps busy works, any other stands idle in its room.
UnitMoveStrategyType FindStrategyType(const UnitData& unit, bool workRoomShown, bool workingThere);

// Waiting outside the castle

/// Whether a newcomer may appear outside now: a trigger for its id needs the first room of its type at exactly its
/// level. Without a trigger for the id it may.
bool IsOutsideUnitCanTrigger(const CommonConfig& common, const std::vector<std::shared_ptr<RoomData>>& rooms,
                             std::int64_t unitId);
/// The place in the queue of each waiting dweller, given in the queue's table order: those with an arrival time
/// first, earliest first, then the others in table order. Place 0 is the head.
std::vector<std::int32_t> OutsideQueuePlaces(const std::vector<std::shared_ptr<UnitData>>& waiting);

}  // namespace DwellerRules
}  // namespace Vorn
