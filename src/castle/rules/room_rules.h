#pragma once
/// The rules over a castle's room records: how many rooms of a type may stand at a throne level and the refusals
/// the build and upgrade buttons show, which equal neighbours merge, how many dwellers the castle houses, and what
/// an upgrade costs, how long it lasts and how far along it is. Plain functions of the records and the rules, so
/// the client's services and the local server reach the same answers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "castle/rules/grid_index.h"
#include "records/enums.h"
#include "records/room_data.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules;
class RoomCatalogue;
class ResourceStock;

using Rooms = std::vector<std::shared_ptr<RoomData>>;

/// A refusal of the build or upgrade test: a text key, and for "throne_room_level_required" the throne level that
/// the text names as its argument {0}. An empty key means the test passed.
struct RoomRefusal {
    std::string key;
    std::int32_t requiredThroneLevel = 0;
    explicit operator bool() const { return !key.empty(); }
};

namespace RoomRules {

/// The first record of the type, or null.
std::shared_ptr<RoomData> FindRoom(const Rooms& rooms, RoomType type);
std::shared_ptr<RoomData> FindRoom(const Rooms& rooms, std::int64_t roomId);
/// The level of the last throne room of the list; 0 without one.
std::int32_t ThroneLevel(const Rooms& rooms);

/// Rooms of the type, a merged room counting once for each room it stands for.
std::int32_t GetRoomCount(const Rooms& rooms, RoomType type);
std::int32_t GetRoomCurrentMaxCount(const CastleRules& rules, RoomType type, std::int32_t throneLevel);
std::int32_t GetRoomTotalMaxCount(const CastleRules& rules, RoomType type);
bool RoomReachedMaxLimit(const CastleRules& rules, const Rooms& rooms, RoomType type);
/// When as many rooms stand as the throne level allows: the throne level that allows one more, past the list when
/// none does. Nullopt while more may be built.
std::optional<std::int32_t> RoomReachedLevelLimit(const CastleRules& rules, const Rooms& rooms, RoomType type,
                                                  std::int32_t throneLevel);

/// A free builder first, then the absolute count, then the throne level; the cost is the caller's next test.
RoomRefusal CanBuildRoom(const CastleRules& rules, const Rooms& rooms, RoomType type, std::int32_t throneLevel,
                         std::int32_t availableBuilders);
/// The warning that holds back an upgrade of the room: a workshop does not rise while it crafts.
std::string GetUpgradeRestrictMessages(const RoomData& room, bool craftsRunning);
/// For a room below its highest level: no restriction, a free builder, and the next step's cost in the stock.
RoomRefusal CanUpgradeRoom(const CastleRules& rules, const ResourceStock& stock, const RoomData& room,
                           std::int32_t availableBuilders, bool craftsRunning);

/// Dwellers the rooms house: the throne room's level plus every living room of level 1 or more.
std::int32_t GetMaxUnitsNumber(const CastleRules& rules, const Rooms& rooms);

/// Whether any of the rooms, at any level, is of a type that produces the resource.
bool HasResourceProductionRoom(const CastleRules& rules, const Rooms& rooms, ResourceType resource);
/// The first configured type that produces the resource; None when no type does.
RoomType GetResourceProductionRoomType(const CastleRules& rules, ResourceType resource);
/// The text key of the type's name; null for a value that is no room type.
const char* GetRoomLocalizationkeys(RoomType type);

/// Equal idle rooms directly beside `room` on its floor, in list order, followed by `room`; empty when none.
Rooms MergeGroup(const RoomCatalogue& catalogue, const Rooms& rooms, const RoomData& room);

struct LinkPlan {
    Rooms group;
    std::int64_t newLink = 0;
    GridIndex position;
};
/// The merge `room` would make: the whole group becomes one room of the summed link at the leftmost member's cell.
/// Nullopt for a stair, an upgrading room, a room without partners, or a merge past the type's largest link.
std::optional<LinkPlan> PlanLink(const RoomCatalogue& catalogue, const Rooms& rooms, const RoomData& room);
/// Replaces the group by the merged room with `newRoomId`, appended to the list; returns it.
std::shared_ptr<RoomData> ApplyLink(Rooms& rooms, const LinkPlan& plan, std::int64_t newRoomId);

/// The seconds a step from `level` takes; a premium player's step is shortened and rounded up to a second.
std::int64_t UpgradeDuration(const CastleRules& rules, const ServerRoomConfig::Room& config, std::int32_t level,
                             bool premium);
/// The diamonds for finishing an upgrade now: the time left beyond the free allowance, never below 0.
std::int32_t SpeedUpDiamonds(const CastleRules& rules, std::int32_t throneLevel, std::int64_t start, std::int64_t total,
                             std::int64_t now);
/// The diamonds for an upgrade step done at once: its costs and its full duration.
std::int32_t InstantUpgradeDiamonds(const CastleRules& rules, std::int32_t throneLevel, const RoomData& room);

/// What an upgrade timer shows at server second `now`: the seconds left and the share of the time left. Nothing
/// at or after the end, for an upgrade without a duration, or for a second before the start, which is what a clock
/// reads before it has heard the server's time.
std::optional<std::pair<std::int64_t, float>> UpgradeProgress(std::int64_t start, std::int64_t total, std::int64_t now);

struct UpgradeStart {
    bool useDiamonds = false;
    /// Done at once: the level rises, no timer runs and no builder is taken.
    bool direct = false;
    bool premium = false;
    std::int64_t now = 0;
};
/// Charges the room's next step and starts it; false, charging and changing nothing, at the highest level or when
/// the stock or the diamonds do not cover the price.
bool StartUpgrade(const CastleRules& rules, ResourceStock& stock, RoomData& room, std::int32_t throneLevel,
                  const UpgradeStart& how);
/// A new room of the type under construction at `leftmost`, paid from the stock; null, changing nothing, when the
/// stock does not cover the build or the type has no configuration.
std::shared_ptr<RoomData> BuildRoom(const CastleRules& rules, ResourceStock& stock, Rooms& rooms, RoomType type,
                                    GridIndex leftmost, std::int64_t newRoomId, std::int32_t throneLevel,
                                    const UpgradeStart& how);

}  // namespace RoomRules
}  // namespace Vorn
