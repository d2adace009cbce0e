#pragma once
/// What the room dialogs show and allow, as plain functions of the records and the rules: the throne level that
/// holds an upgrade back, what the next level changes, how the dwellers of a living room pair up, what each worker
/// of a production room adds, and the premium badge's text.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules;
class RoomData;
class UnitData;

namespace RoomDialogRules {

/// The level a room's title names: a room still being built is at level 0 in the records and is shown at the level
/// it is being built to.
std::int64_t TitleLevel(std::int64_t level);

/// The throne level that the room's next level needs while the throne is below it; 0 when nothing holds the
/// upgrade back. The clan hall rises whatever the throne's level.
std::int64_t MissingThroneLevel(const CastleRules& rules, const RoomData& room, std::int32_t throneLevel);

/// A figure of the current level and what the next one adds to it.
struct Figure {
    std::int64_t current = 0;
    std::int64_t increase = 0;
};

/// One resource a clan member may request: the amount now and what the next level adds.
struct RequestRow {
    ResourceType resource = ResourceType::None;
    Figure amount;
};

/// What the next level of an ordinary room changes. Storage, living room and clan hall give one room's figures;
/// a merged production room gives the whole room's.
struct NextLevel {
    enum class Kind { None, Storage, Production, Training, LivingRoom, ClanHall, Barracks };
    Kind kind = Kind::None;
    ResourceType resource = ResourceType::None;
    UnitStat stat = UnitStat::UnknownUnitStat;
    /// Storage capacity, dwellers housed, the highest trainable stat, or production per hour.
    Figure first;
    /// The production room's holding.
    Figure second;
    std::vector<RequestRow> requests;
    /// The barracks' level and the next.
    std::int32_t level = 0;
};

/// The first kind of settings that the configuration holds decides what is shown; nothing when the tables have no
/// entry for the current or the next level.
NextLevel GetNextLevel(const ServerRoomConfig::Room& config, const RoomData& room);

/// What a member may request at the room's level, each with nothing added.
std::vector<RequestRow> CurrentRequests(const ServerRoomConfig::Room& config, const RoomData& room);

/// The capacity one storage room of this level adds; nullopt without storage settings for it.
struct Storage {
    ResourceType resource = ResourceType::None;
    std::int64_t capacity = 0;
};
std::optional<Storage> CurrentStorage(const ServerRoomConfig::Room& config, const RoomData& room);

/// "-20%" for a multiplier of 0.8.
std::string PremiumDiscountText(float multiplier);

/// The rows of a living room: couples in love first, each woman beside the man who loves her back, then the others
/// in room order. Index i of both lists makes row i; a null place is empty.
struct Couples {
    std::vector<std::shared_ptr<UnitData>> men;
    std::vector<std::shared_ptr<UnitData>> women;
};
Couples PairLivingRoom(const std::vector<std::shared_ptr<UnitData>>& units);

/// The share of a countdown still to run, 0 when none is configured.
float RemainingShare(std::int64_t remaining, std::int64_t total);

/// A production room's own rate and holding at its level, times the rooms merged into it; nullopt without
/// production settings for the level.
struct Production {
    ResourceType resource = ResourceType::None;
    std::int64_t perHour = 0;
    std::int64_t capacity = 0;
};
std::optional<Production> CurrentProduction(const ServerRoomConfig::Room& config, const RoomData& room);

/// A worker and what it adds to the room's production in an hour.
using WorkerShare = std::pair<std::shared_ptr<UnitData>, float>;
/// The room's workers in roster order.
std::vector<WorkerShare> WorkerShares(const std::vector<std::shared_ptr<UnitData>>& roster, const RoomData& room,
                                      ResourceType resource);

/// The squad's fighting power together, summed in 32 bits as the battle counts it.
std::int32_t SquadPower(const std::vector<std::shared_ptr<UnitData>>& squad);

}  // namespace RoomDialogRules
}  // namespace Vorn
