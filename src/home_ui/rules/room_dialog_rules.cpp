/*
 * Combines a room's record with its configuration tables to give the figures, rows and limits that
 * the room dialogs show. Level tables start at level 1, so index level - 1 is the current entry
 * and index level the next. The Current functions read the first entry for a room still at level
 * 0, whereas GetNextLevel demands a level of at least 1 for every table it reads. Both
 * GetNextLevel and CurrentProduction scale a production room by Link() + 1, and the two must stay
 * in step for the dialogs to agree.
 */
#include "home_ui/rules/room_dialog_rules.h"

#include <algorithm>

#include "battle/dweller_battle_values.h"
#include "castle/rules/castle_rules.h"
#include "engine/core/numbers.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn::RoomDialogRules {

std::int64_t TitleLevel(std::int64_t level) { return std::max<std::int64_t>(level, 1); }

namespace {

/// Whether a level table holds the entries of both the room's level and the next one.
template <typename List>
bool HasNext(const List& list, std::int32_t level) {
    // With four entries, level 3 passes (indices 2 and 3) and level 4, the last, does not. Level 0
    // needs its own test, because 0 < size would let it through.
    return level >= 1 && static_cast<std::size_t>(level) < list.size();
}

/// The table index of a room's level; a room under construction reads the first entry.
std::size_t CurrentIndex(const RoomData& room) { return static_cast<std::size_t>(std::max(room.Level() - 1, 0)); }

Figure Step(std::int64_t current, std::int64_t next, std::int64_t times = 1) {
    // The factor applies to both parts: 100 rising to 130 in three merged rooms gives 300 and an
    // increase of 90.
    return {current * times, (next - current) * times};
}

std::int64_t HighestTrainable(const ServerRoomConfig::TrainingRoom::TrainingLevels& levels) {
    const auto& infos = levels.levelInfos();
    // Takes the last entry as the highest, so the table must be in ascending order. An empty table
    // or a null last entry counts as 0.
    return infos.empty() || !infos.back() ? 0 : infos.back()->level();
}

std::int64_t RequestAmount(const ServerRoomConfig::ClanHall::LevelData& level, std::int64_t resource) {
    for (const auto& request : level.requestResources()) {
        if (request && request->resourceType() == resource) return request->requestAmount();
    }
    // A resource the level does not list counts as 0, so one that the next level introduces shows
    // its whole amount as increase.
    return 0;
}

}  // namespace

std::int64_t MissingThroneLevel(const CastleRules& rules, const RoomData& room, std::int32_t throneLevel) {
    // Leaves before the rules are asked, so a requirement configured for the clan hall has no
    // effect here.
    if (room.RoomType() == RoomType::ClanHall) return 0;
    const std::int64_t required = rules.GetRequiredThroneRoomLevelForUpgrade(room.RoomType(), room.Level());
    // With 5 required, a throne at 4 gives 5 and a throne at 5 gives 0. A requirement of 0 or less
    // never blocks.
    return required > 0 && throneLevel < required ? required : 0;
}

NextLevel GetNextLevel(const ServerRoomConfig::Room& config, const RoomData& room) {
    NextLevel next;
    const std::int32_t level = room.Level();
    // The current entry is c = level - 1 and the next n = level; both must be there before either is read.
    const auto c = static_cast<std::size_t>(std::max(level - 1, 0));
    // At level 2 these are 1 and 2. At level 0 the max keeps c from wrapping to a huge index, and
    // HasNext then refuses the level before either is used.
    const auto n = c + 1;
    // Once a branch is entered, a missing entry returns at once with Kind::None and later settings
    // are not tried. The kind is therefore set only after the check, so a caller that sees a kind
    // can rely on its figures.
    if (const auto& storage = config.storageRoom()) {
        const auto& levels = storage->levelConfigs();
        if (!HasNext(levels, level) || !levels[c] || !levels[n]) return next;
        next.kind = NextLevel::Kind::Storage;
        next.resource = static_cast<ResourceType>(storage->resourceType());
        next.first = Step(levels[c]->capacity(), levels[n]->capacity());
    } else if (const auto& production = config.resourceRoom()) {
        const auto& levels = production->levelConfigs();
        if (!HasNext(levels, level) || !levels[c] || !levels[n]) return next;
        // Link() is 0 for a single room, so a room with a link of 2 counts three times.
        const std::int64_t times = room.Link() + 1;
        next.kind = NextLevel::Kind::Production;
        next.resource = static_cast<ResourceType>(production->resourceType());
        next.first = Step(levels[c]->productionPerHour(), levels[n]->productionPerHour(), times);
        next.second = Step(levels[c]->capacity(), levels[n]->capacity(), times);
    } else if (const auto& training = config.trainingRoom()) {
        const auto& levels = training->trainingLevels();
        if (!HasNext(levels, level) || !levels[c] || !levels[n]) return next;
        next.kind = NextLevel::Kind::Training;
        next.stat = training->TrainingStat();
        next.first = Step(HighestTrainable(*levels[c]), HighestTrainable(*levels[n]));
    } else if (const auto& living = config.livingRoom()) {
        // This table holds plain numbers instead of pointers, so HasNext alone is enough and there
        // is no null check.
        const auto& capacity = living->capacity();
        if (!HasNext(capacity, level)) return next;
        next.kind = NextLevel::Kind::LivingRoom;
        next.first = Step(capacity[c], capacity[n]);
    } else if (const auto& hall = config.clanHall()) {
        const auto& levels = hall->levelConfigs();
        if (!HasNext(levels, level) || !levels[c] || !levels[n]) return next;
        next.kind = NextLevel::Kind::ClanHall;
        // The next level's list drives the rows: a resource requestable now but absent there gets
        // none. A rise from 10 to 15 gives {10, 5}; a new resource at 15 gives {0, 15}.
        for (const auto& request : levels[n]->requestResources()) {
            if (!request) continue;
            const std::int64_t now = RequestAmount(*levels[c], request->resourceType());
            next.requests.push_back(
                {static_cast<ResourceType>(request->resourceType()), {now, request->requestAmount() - now}});
        }
    } else if (room.IsBarracks()) {
        // Barracks are recognised by the room itself after all settings were found absent. No
        // level table is consulted, so the kind is set at every level, the highest included.
        next.kind = NextLevel::Kind::Barracks;
        next.level = level;
    }
    return next;
}

std::vector<RequestRow> CurrentRequests(const ServerRoomConfig::Room& config, const RoomData& room) {
    std::vector<RequestRow> rows;
    const auto& hall = config.clanHall();
    const std::size_t i = CurrentIndex(room);
    // The order matters: the settings must exist before their size is read, and the index must be
    // in range before the entry is tested for null.
    if (!hall || i >= hall->levelConfigs().size() || !hall->levelConfigs()[i]) return rows;
    for (const auto& request : hall->levelConfigs()[i]->requestResources()) {
        if (request)
            rows.push_back({static_cast<ResourceType>(request->resourceType()), {request->requestAmount(), 0}});
    }
    return rows;
}

std::optional<Storage> CurrentStorage(const ServerRoomConfig::Room& config, const RoomData& room) {
    const auto& storage = config.storageRoom();
    const std::size_t i = CurrentIndex(room);
    if (!storage || i >= storage->levelConfigs().size() || !storage->levelConfigs()[i]) return std::nullopt;
    return Storage{static_cast<ResourceType>(storage->resourceType()), storage->levelConfigs()[i]->capacity()};
}

std::optional<Production> CurrentProduction(const ServerRoomConfig::Room& config, const RoomData& room) {
    const auto& production = config.resourceRoom();
    const std::size_t i = CurrentIndex(room);
    if (!production || i >= production->levelConfigs().size() || !production->levelConfigs()[i]) {
        return std::nullopt;
    }
    // The same factor as in GetNextLevel; changing one alone would make the current figures differ
    // between the two.
    const std::int64_t times = room.Link() + 1;
    const auto& level = *production->levelConfigs()[i];
    return Production{static_cast<ResourceType>(production->resourceType()), level.productionPerHour() * times,
                      level.capacity() * times};
}

std::string PremiumDiscountText(float multiplier) {
    const float percent = (1.0f - multiplier) * 100.0f;
    return "-" + Engine::FormatFloat(percent) + "%";
}

// Works in two passes over the room. The first gives each woman in love a row with her partner;
// the second appends those not in love to their own list. The lists may differ in length, and
// beyond the couples a shared index means only a shared row: couple A and B, single woman C and
// single men D and E give women A, C and men B, D, E.
Couples PairLivingRoom(const std::vector<std::shared_ptr<UnitData>>& units) {
    Couples rows;
    const auto listed = [](const std::vector<std::shared_ptr<UnitData>>& list, const UnitData& unit) {
        return std::any_of(list.begin(), list.end(), [&unit](const auto& other) { return other.get() == &unit; });
    };
    for (const auto& woman : units) {
        if (!woman || !woman->IsFemale() || !woman->IsInLove()) continue;
        rows.women.push_back(woman);
        // Her partner is the man who loves her now; a former lover whose love has ended still names her.
        const auto partner = std::find_if(units.begin(), units.end(), [&woman](const auto& man) {
            return man && !man->IsFemale() && man->IsInLove() && man->loverUnitId() == woman->id();
        });
        // Pushes even when no partner is found: the null keeps both lists the same length during
        // this pass, so later couples stay on matching indices.
        rows.men.push_back(partner == units.end() ? nullptr : *partner);
    }
    for (const auto& unit : units) {
        if (!unit || unit->IsInLove()) continue;
        auto& list = unit->IsFemale() ? rows.women : rows.men;
        // Compares addresses, so a dweller that occurs twice in the input takes only one place.
        if (!listed(list, *unit)) list.push_back(unit);
    }
    return rows;
}

float RemainingShare(std::int64_t remaining, std::int64_t total) {
    // The test prevents a division by zero. 30 of 120 gives 0.25; the result is not clamped, so it
    // stays within 0 to 1 only while remaining lies between 0 and total.
    return total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.0f;
}

std::vector<WorkerShare> WorkerShares(const std::vector<std::shared_ptr<UnitData>>& roster, const RoomData& room,
                                      ResourceType resource) {
    std::vector<WorkerShare> shares;
    for (const auto& unit : roster) {
        if (unit && unit->workRoomId() == room.RoomId()) {
            // The caller chooses the resource; it is not checked against what the room produces.
            shares.emplace_back(unit, static_cast<float>(DwellerValues::GetProductionValue(*unit, resource)));
        }
    }
    return shares;
}

std::int32_t SquadPower(const std::vector<std::shared_ptr<UnitData>>& squad) {
    std::int32_t total = 0;
    for (const auto& unit : squad) {
        // Empty squad places may be null and add nothing. WrapAdd stands in for a plain + because
        // signed overflow is undefined in C++.
        if (unit) total = Engine::WrapAdd(total, DwellerValues::CalcFightingPower(*unit));
    }
    return total;
}

}  // namespace Vorn::RoomDialogRules
