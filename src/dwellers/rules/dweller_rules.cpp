/*
 * Computes dweller rules from the records and the time passed in, keeping no state between calls.
 * Only SetBaseStatValue and UpgradeStar change what they are given; the rest just answer. For
 * training, the star limit and the room's limit meet in IsUnitTrainable, PlanTraining builds on
 * it, and the functions after it read the running training back from the dweller's record. An
 * empty optional means that there is nothing to train or buy, so callers must test it before use.
 */
#include "dwellers/rules/dweller_rules.h"

#include <algorithm>
#include <limits>

#include "battle/dweller_battle_values.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/resource_stock.h"
#include "engine/core/numbers.h"
#include "records/outside_unit_trigger_config_data.h"
#include "records/outside_unit_trigger_data.h"
#include "records/unit_stat_value.h"

namespace Vorn::DwellerRules {

namespace {

std::int32_t CountOf(const auto& list) { return static_cast<std::int32_t>(list.size()); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, so it is valid only as long as that text. Only ASCII
// blanks are cut, which cannot split a multi-byte UTF-8 character.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::int64_t InLoveEndTime(const ServerUnitConfig& rules, std::int64_t now) { return now + rules.inLoveDuration(); }

// Chains on InLoveEndTime: with love lasting 60 and pregnancy 300, a love begun at 1000 ends at
// 1060 and the pregnancy at 1360.
std::int64_t PregnantEndTime(const ServerUnitConfig& rules, std::int64_t inLoveEndTime) {
    return inLoveEndTime + rules.pregnantDuration();
}

std::int64_t TiredOfLoveEndTime(const ServerUnitConfig& rules, std::int64_t birthTime) {
    return birthTime + rules.tiredOfLoveDuration();
}

std::int64_t GrowUpTimeLeft(const ServerUnitConfig& rules, const UnitData& child, std::int64_t now) {
    // Born at 1000 with a growing time of 600, a child has 400 left at 1200 and 0 from 1600 on.
    return std::max<std::int64_t>(0, child.birthTime() + rules.grownUpDuration() - now);
}

float GrowUpFill(const ServerUnitConfig& rules, const UnitData& child, std::int64_t now) {
    // Keeps the division below away from a zero or negative growing time.
    if (rules.grownUpDuration() <= 0) return 0.0f;
    return static_cast<float>(GrowUpTimeLeft(rules, child, now)) / static_cast<float>(rules.grownUpDuration());
}

std::int32_t GetTotalUnitStatLevels(const ServerUnitConfig& rules, const UnitData& unit) {
    std::int32_t total = 0;
    for (const auto stat : rules.trainableStats()) {
        total = Engine::WrapAdd(total, DwellerValues::GetBaseStatValue(unit, static_cast<UnitStat>(stat)));
    }
    return total;
}

void SetBaseStatValue(UnitData& unit, UnitStat stat, std::int32_t value) {
    // Must come before mutable_baseStat, so that a stat which is no base stat leaves the record
    // untouched.
    if (!DwellerValues::IsBaseStat(unit, stat)) return;
    auto& stats = unit.mutable_baseStat();
    for (const auto& entry : stats) {
        // The first entry of the type takes the value and ends the search; null entries are passed
        // over.
        if (entry && entry->type() == static_cast<std::int64_t>(stat)) {
            entry->set_value(value);
            return;
        }
    }
    auto entry = std::make_shared<UnitStatValue>();
    entry->set_type(static_cast<std::int64_t>(stat));
    entry->set_value(value);
    stats.push_back(entry);
}

bool IsTrainingMaxValue(const ServerUnitConfig& rules, const UnitData& unit) {
    // The limit is on the sum, not on a single stat: with a limit of 20, stats of 8, 7 and 5 stop
    // all training, even of the stat at 5.
    return GetTotalUnitStatLevels(rules, unit) >= rules.MaxTrainingLevelByStar(unit.Stars());
}

UnitStat TrainedStat(const ServerRoomConfig::TrainingRoom& room) { return room.TrainingStat(); }

std::optional<std::int64_t> TrainingDuration(const ServerRoomConfig::TrainingRoom& training, const RoomData& room,
                                             const UnitData& unit) {
    // Only the stat that this room trains counts here, whatever the dweller's other stats are.
    return training.GetTrainingInfo(room, DwellerValues::GetBaseStatValue(unit, training.TrainingStat()));
}

std::optional<std::int64_t> RoomTrainingMaximum(const ServerRoomConfig::TrainingRoom& training, const RoomData& room) {
    const auto& lists = training.trainingLevels();
    // Level 3 reads index 2, and level 0 or below reads index 0. With only two lists, level 3
    // yields nothing.
    const std::int32_t index = std::max(room.Level() - 1, 0);
    if (index >= CountOf(lists)) return std::nullopt;
    const auto& list = lists[static_cast<std::size_t>(index)];
    if (!list || list->levelInfos().empty() || !list->levelInfos().back()) return std::nullopt;
    return list->levelInfos().back()->level();
}

bool IsTrainingRoomMaxValue(const ServerRoomConfig::TrainingRoom& training, const RoomData& room,
                            const UnitData& unit) {
    // An empty duration is the sign of the limit, so a room that offers no level at all counts as
    // being at its maximum too.
    return !TrainingDuration(training, room, unit);
}

bool IsUnitTrainable(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                     const RoomData& room, const UnitData& unit) {
    return !IsTrainingMaxValue(rules, unit) && !IsTrainingRoomMaxValue(training, room, unit);
}

bool IsUnitTraining(const UnitData& unit) { return unit.TrainingStat() != UnitStat::UnknownUnitStat; }

std::optional<TrainingPlan> PlanTraining(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                                         const RoomData& room, const UnitData& unit, std::int64_t now) {
    // The limits come first, so even a training already on the record yields no plan once the
    // dweller is at one of them.
    if (!IsUnitTrainable(rules, training, room, unit)) return std::nullopt;
    const UnitStat stat = TrainedStat(training);
    // Keeps the recorded times, so asking again does not restart the clock: a training from 100 to
    // 400 asked about at 250 stays 100 to 400. Both stat and room must match; another room for the
    // same stat starts from now. A finished training still on the record is returned as well, so
    // it has to be cleared before a new one can begin.
    if (unit.TrainingStat() == stat && unit.workRoomId() == room.RoomId()) {
        return TrainingPlan{unit.trainingStartTime(), unit.trainingEndTime(), stat};
    }
    const auto duration = TrainingDuration(training, room, unit);
    if (!duration) return std::nullopt;
    return TrainingPlan{now, now + *duration, stat};
}

bool IsUnitTrainingAndReady(const UnitData& unit, std::int64_t now) {
    // The end second itself already counts as ready, the same boundary as `left <= 0` in
    // GetUnitTrainingInfo.
    return IsUnitTraining(unit) && now >= unit.trainingEndTime();
}

TrainingInfo GetUnitTrainingInfo(const UnitData& unit, std::int64_t now) {
    if (!IsUnitTraining(unit)) return {};
    const std::int64_t left = unit.trainingEndTime() - now;
    return {true, left <= 0, left, unit.TrainingStat()};
}

float TrainingProgress(const UnitData& unit, std::int64_t now) {
    const std::int64_t total = unit.trainingEndTime() - unit.trainingStartTime();
    if (total <= 0) return 0.0f;
    // A training from 100 to 400 stands at 150 / 300 = 0.5 when now is 250.
    return static_cast<float>(unit.trainingEndTime() - now) / static_cast<float>(total);
}

std::int32_t TrainingSpeedUpDiamonds(const CastleRules& castle, std::int32_t throneLevel, const UnitData& unit,
                                     std::int64_t now) {
    // A stopped training keeps its old end time on the record; only a running one has time to sell.
    if (!IsUnitTraining(unit)) return 0;
    const std::int64_t left = unit.trainingEndTime() - now;
    if (left <= 0) return 0;
    return CalcDiamondEquivalent(castle, throneLevel, nullptr, left);
}

UnitTrainState GetUnitTrainState(const ServerUnitConfig& rules, const ServerRoomConfig::TrainingRoom& training,
                                 const RoomData& room, const UnitData& unit, std::int64_t now) {
    // Running time alone is not enough: a dweller without a slot in its work room falls through to
    // the states below.
    if (IsUnitTraining(unit) && now < unit.trainingEndTime() && unit.workRoomSlot >= 0) return UnitTrainState::training;
    // The claim state rests on the record's flag, not on the clock. It is tested before the
    // limits, so a dweller at a limit still shows a point waiting to be claimed.
    if (unit.TrainingReady) return UnitTrainState::trainend;
    if (!IsUnitTrainable(rules, training, room, unit)) return UnitTrainState::traincomcomplate;
    return UnitTrainState::normal;
}

std::optional<std::int32_t> StarUpgradePrice(const CastleRules& castle, const ServerUnitConfig& rules,
                                             const UnitData& unit) {
    const std::int64_t stars = unit.Stars();
    if (stars >= rules.MaxStars()) return std::nullopt;
    // The rules answer -1 for a star count without a price; paying it would hand out a diamond.
    const std::int32_t price = castle.GetUpgradeStarDiamondNum(static_cast<std::int32_t>(stars));
    // A price of 0 passes and makes the star free; only negative answers mean that there is none.
    if (price < 0) return std::nullopt;
    return price;
}

bool UpgradeStar(const CastleRules& castle, const ServerUnitConfig& rules, ResourceStock& stock, UnitData& unit) {
    const auto price = StarUpgradePrice(castle, rules, unit);
    // Both refusals come before the first change, so the stock and the dweller change together or
    // not at all. The price belongs to the star count before the increment.
    if (!price || !stock.HasEnoughResource(ResourceType::Diamond, *price)) return false;
    stock.ConsumeResource(ResourceType::Diamond, *price);
    unit.set_stars(unit.Stars() + 1);
    return true;
}

NameCheck CheckUnitName(std::string_view typed, std::string_view current) {
    NameCheck check{std::string(Trimmed(typed)), {}, false};
    // Measured after trimming, so a single letter between spaces is refused. A refused name keeps
    // `changed` false.
    if (Engine::Utf8Length(check.name) < Constants::UnitNameMinCharactersCount) {
        check.refusal = "unitname_characters_limit";
        return check;
    }
    // Compares the trimmed name, so typing the current name with spaces around it is accepted but
    // counts as no change.
    check.changed = check.name != current;
    return check;
}

MoveCheck CanMove(const UnitData* unit, const RoomData* room, std::int32_t population, std::int32_t maxUnits) {
    if (!unit) return {};
    if (!room) return {false, "unit_move_failed_room_not_selected"};
    // Only a newcomer adds to the population, so a full castle, say 10 of 10, stops it while those
    // inside can still change rooms.
    if (unit->outside() && population >= maxUnits) return {false, "no_living_space"};
    // Dropping a dweller on its own room is refused without a toast, and before the rules on
    // children, stairs and pregnancy can give one.
    if (unit->workRoomId() == room->RoomId()) return {};
    if (!unit->IsGrownUp()) return {false, "unit_move_failed_children"};
    if (room->RoomType() == RoomType::Stair) return {false, "unit_move_failed_stair"};
    if (room->IsBarracks() && unit->IsPregnant()) return {false, "unit_move_failed_pregnant_in_barracks"};
    return {true, {}};
}

bool ExchangedUnitWanders(const UnitData& exchanged, const RoomData* oldRoom) {
    // Applies the barracks rule of CanMove to the dweller being pushed out, who has not been
    // checked against the old room by that call.
    return !oldRoom || (exchanged.IsPregnant() && oldRoom->IsBarracks());
}

UnitMoveStrategyType FindStrategyType(const UnitData& unit, bool workRoomShown, bool workingThere) {
    if (unit.outside()) return UnitMoveStrategyType::OUTSIDE;
    // A work room id of 0 stands for no room.
    if (!workRoomShown || unit.workRoomId() == 0) return UnitMoveStrategyType::UNEMPLOYED;
    return workingThere ? UnitMoveStrategyType::WORK : UnitMoveStrategyType::INACTIVE;
}

bool IsOutsideUnitCanTrigger(const CommonConfig& common, const std::vector<std::shared_ptr<RoomData>>& rooms,
                             std::int64_t unitId) {
    for (const auto& entry : common.outsideTriggerConfig()) {
        // The first entry with a trigger for this id decides alone; later ones for the same id are
        // not read.
        if (!entry || !entry->trigger() || entry->unitId() != unitId) continue;
        const auto& trigger = *entry->trigger();
        // Only the first room of the type in list order is looked at: if a trigger wants level 2
        // and the rooms of its type are at 3 and then 2, the answer is false. Having no such room
        // is false too.
        const auto room = std::find_if(rooms.begin(), rooms.end(),
                                       [&](const auto& r) { return r && r->type() == trigger.roomType(); });
        // The exact level: a newcomer tied to a level shows at that level only.
        return room != rooms.end() && (*room)->level() == trigger.roomLevel();
    }
    return true;
}

// Picks one dweller per round from the indices still in `left`. Start times of 0, 50 and 20 give
// places 2, 1 and 0: the third goes first, then the second, and the untimed first takes what
// remains.
std::vector<std::int32_t> OutsideQueuePlaces(const std::vector<std::shared_ptr<UnitData>>& waiting) {
    std::vector<std::int32_t> places(waiting.size(), 0);
    std::vector<std::size_t> left(waiting.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    const auto total = CountOf(waiting);
    // A null entry counts as having no arrival time, yet still takes a place, so the result
    // matches the table index by index.
    const auto startOf = [&](std::size_t i) { return waiting[i] ? waiting[i]->outsideStartTime() : 0; };

    while (!left.empty()) {
        const bool anyTimed = std::any_of(left.begin(), left.end(), [&](std::size_t i) { return startOf(i) != 0; });
        // The number already placed is the next free place, so it must be read before the erase
        // below.
        const std::int32_t place = total - CountOf(left);
        if (!anyTimed) {
            for (std::size_t k = 0; k < left.size(); ++k) places[left[k]] = place + static_cast<std::int32_t>(k);
            break;
        }
        // The search starts from the largest 32-bit time, as the server's clients always have.
        auto best = left.begin();
        std::int64_t bound = std::numeric_limits<std::int32_t>::max();
        for (auto it = left.begin(); it != left.end(); ++it) {
            const auto start = startOf(*it);
            // The strict comparison leaves dwellers with equal times in table order.
            if (start != 0 && start < bound) {
                best = it;
                bound = start;
            }
        }
        places[*best] = place;
        left.erase(best);
    }
    return places;
}

}  // namespace Vorn::DwellerRules
