/*
 * Answers what may be built, upgraded or merged and carries out the changes on the records and
 * stock passed in. Room counts and living-room capacity treat a merged room as link + 1 single
 * rooms, so both stay the same across a merge. Merging goes from MergeGroup, which finds the
 * neighbours, through PlanLink, which checks the link limit, to ApplyLink, which alters the list.
 * StartUpgrade charges the stock, and BuildRoom relies on it for new rooms.
 */
#include "castle/rules/room_rules.h"

#include <algorithm>
#include <cmath>

#include "castle/rules/castle_rules.h"
#include "castle/rules/resource_stock.h"
#include "castle/rules/room_catalogue.h"

namespace Vorn::RoomRules {

namespace {

// Levels start at 1 and entries at 0. In a list of 5, level 2 reads entry 1 and level 7 stays on
// entry 4, while level 0, a room still being built, has no entry.
template <typename List>
std::optional<std::size_t> LevelEntry(const List& list, std::int32_t level) {
    if (level < 1 || list.empty()) return std::nullopt;
    return std::min(static_cast<std::size_t>(level - 1), list.size() - 1);
}

GridIndex CellOf(const RoomData& room) {
    return room.gridIndex() ? GridIndex::FromRoomPos(*room.gridIndex()) : GridIndex{};
}

// Rooms touch when they share Y and Z and one ends exactly where the other begins: a room 3 wide
// at X 2 touches one at X 5, but not one at X 6.
bool Touching(const RoomCatalogue& catalogue, const RoomData& room, const RoomData& other) {
    const GridIndex a = CellOf(room), b = CellOf(other);
    if (a.Y != b.Y || a.Z != b.Z) return false;
    return b.X + static_cast<std::int32_t>(catalogue.GetRoomSize(other)) == a.X ||
           a.X + static_cast<std::int32_t>(catalogue.GetRoomSize(room)) == b.X;
}

}  // namespace

std::shared_ptr<RoomData> FindRoom(const Rooms& rooms, RoomType type) {
    auto found = std::find_if(rooms.begin(), rooms.end(), [type](const auto& r) { return r && r->RoomType() == type; });
    return found == rooms.end() ? nullptr : *found;
}

std::shared_ptr<RoomData> FindRoom(const Rooms& rooms, std::int64_t roomId) {
    auto found =
        std::find_if(rooms.begin(), rooms.end(), [roomId](const auto& r) { return r && r->RoomId() == roomId; });
    return found == rooms.end() ? nullptr : *found;
}

// Searches from the back, so the last throne room in the list decides. Without one the level is 0.
std::int32_t ThroneLevel(const Rooms& rooms) {
    auto found = std::find_if(rooms.rbegin(), rooms.rend(), [](const auto& r) { return r && r->IsThroneRoom(); });
    return found == rooms.rend() ? 0 : (*found)->Level();
}

std::int32_t GetRoomCount(const Rooms& rooms, RoomType type) {
    std::int64_t count = 0;
    for (const auto& room : rooms) {
        // A room with link 2 counts as 3, so merging never frees a place under the limit.
        if (room && room->RoomType() == type) count += room->Link() + 1;
    }
    return static_cast<std::int32_t>(count);
}

// With counts 1, 2, 2, 3, throne level 3 reads 2 and level 9 reads the last entry, 3. Level 0
// reads the first entry, like level 1. A type without a config or counts may have 0 rooms.
std::int32_t GetRoomCurrentMaxCount(const CastleRules& rules, RoomType type, std::int32_t throneLevel) {
    const auto* config = rules.GetRoomConfig(type);
    if (!config || config->maxCount().empty()) return 0;
    const auto& counts = config->maxCount();
    const auto index = std::min(static_cast<std::size_t>(std::max(throneLevel - 1, 0)), counts.size() - 1);
    return static_cast<std::int32_t>(counts[index]);
}

std::int32_t GetRoomTotalMaxCount(const CastleRules& rules, RoomType type) {
    const auto* config = rules.GetRoomConfig(type);
    return config && !config->maxCount().empty() ? static_cast<std::int32_t>(config->maxCount().back()) : 0;
}

bool RoomReachedMaxLimit(const CastleRules& rules, const Rooms& rooms, RoomType type) {
    return GetRoomCount(rooms, type) >= GetRoomTotalMaxCount(rules, type);
}

// With counts 1, 2, 2, 3 and 2 rooms owned at throne level 2, the first entry above 2 is the
// fourth, so level 4 is required. If no entry is higher the result is one past the list, which is
// why CanBuildRoom asks RoomReachedMaxLimit first.
std::optional<std::int32_t> RoomReachedLevelLimit(const CastleRules& rules, const Rooms& rooms, RoomType type,
                                                  std::int32_t throneLevel) {
    const std::int32_t count = GetRoomCount(rooms, type);
    if (count < GetRoomCurrentMaxCount(rules, type, throneLevel)) return std::nullopt;
    const auto* config = rules.GetRoomConfig(type);
    const auto& counts = config ? config->maxCount() : std::vector<std::int64_t>{};
    const auto above =
        std::find_if(counts.begin(), counts.end(), [count](std::int64_t entry) { return entry > count; });
    return static_cast<std::int32_t>(above - counts.begin()) + 1;
}

// The order of the tests picks the reason returned when several apply. The price is not tested
// here; BuildRoom does that when it charges.
RoomRefusal CanBuildRoom(const CastleRules& rules, const Rooms& rooms, RoomType type, std::int32_t throneLevel,
                         std::int32_t availableBuilders) {
    if (availableBuilders <= 0) return {"not_enough_builders"};
    if (RoomReachedMaxLimit(rules, rooms, type)) return {"reach_room_count_limit"};
    if (const auto required = RoomReachedLevelLimit(rules, rooms, type, throneLevel)) {
        return {"throne_room_level_required", *required};
    }
    return {};
}

std::string GetUpgradeRestrictMessages(const RoomData& room, bool craftsRunning) {
    return room.RoomType() == RoomType::EquipmentWorkshop && craftsRunning
               ? "equipmentworkshop_upgrade_warning_crafting"
               : "";
}

// A room without a config, or without a cost for its level and link, is refused as short of
// resources, the same as one the stock cannot pay for.
RoomRefusal CanUpgradeRoom(const CastleRules& rules, const ResourceStock& stock, const RoomData& room,
                           std::int32_t availableBuilders, bool craftsRunning) {
    if (auto restriction = GetUpgradeRestrictMessages(room, craftsRunning); !restriction.empty()) {
        return {std::move(restriction)};
    }
    if (availableBuilders <= 0) return {"not_enough_builders"};
    const auto* config = rules.GetRoomConfig(room.RoomType());
    const auto costs = config ? config->GetUpgradeCost(room.Level(), room.Link()) : std::nullopt;
    if (!costs || !stock.HasEnoughResources(*costs)) return {"not_enough_resource"};
    return {};
}

// A throne room worth 10 and a living room with capacity 4 and link 2 give 10 + 4 * 3 = 22. Rooms
// at level 0 add nothing, and one being upgraded still counts at its old level.
std::int32_t GetMaxUnitsNumber(const CastleRules& rules, const Rooms& rooms) {
    std::int64_t units = 0;
    const auto throne = FindRoom(rooms, RoomType::ThroneRoom);
    const auto* throneConfig = rules.GetRoomConfig(RoomType::ThroneRoom);
    if (throne && throneConfig && throneConfig->throneRoom()) {
        const auto& capacities = throneConfig->throneRoom()->unitCapacity();
        if (const auto entry = LevelEntry(capacities, throne->Level())) units = capacities[*entry];
    }
    const auto* livingConfig = rules.GetRoomConfig(RoomType::LivingRoom);
    if (livingConfig && livingConfig->livingRoom()) {
        const auto& capacities = livingConfig->livingRoom()->capacity();
        for (const auto& room : rooms) {
            if (!room || room->RoomType() != RoomType::LivingRoom) continue;
            if (const auto entry = LevelEntry(capacities, room->Level())) {
                units += static_cast<std::int64_t>(static_cast<std::int32_t>(capacities[*entry])) * (room->Link() + 1);
            }
        }
    }
    return static_cast<std::int32_t>(units);
}

// The level is not looked at, so a room still under construction counts.
bool HasResourceProductionRoom(const CastleRules& rules, const Rooms& rooms, ResourceType resource) {
    return std::any_of(rooms.begin(), rooms.end(), [&](const auto& room) {
        const auto* config = room ? rules.GetResourceRoomConfig(room->RoomType()) : nullptr;
        return config && config->ResourceType() == resource;
    });
}

RoomType GetResourceProductionRoomType(const CastleRules& rules, ResourceType resource) {
    for (const RoomType type : rules.RoomTypes()) {
        const auto* config = rules.GetResourceRoomConfig(type);
        if (config && config->ResourceType() == resource) return type;
    }
    return RoomType::None;
}

// Null for a type missing from the table, so callers have to test the result.
const char* GetRoomLocalizationkeys(RoomType type) {
    static constexpr std::pair<RoomType, const char*> keys[] = {
        {RoomType::GoldProduction, "goldproduction_name"},
        {RoomType::GoldStorage, "goldstorage_name"},
        {RoomType::FoodProduction, "foodproduction_name"},
        {RoomType::FoodStorage, "foodstorage_name"},
        {RoomType::ElixirProduction, "elixirproduction_name"},
        {RoomType::ElixirStorage, "elixirstorage_name"},
        {RoomType::LumberProduction, "lumberproduction_name"},
        {RoomType::LumberStorage, "lumberstorage_name"},
        {RoomType::IronProduction, "ironproduction_name"},
        {RoomType::IronStorage, "ironstorage_name"},
        {RoomType::StrengthTraining, "strengthtraining_name"},
        {RoomType::AgilityTraining, "agilitytraining_name"},
        {RoomType::IntelligenceTraining, "intelligencetraining_name"},
        {RoomType::SpiritTraining, "spirittraining_name"},
        {RoomType::VitalityTraining, "vitalitytraining_name"},
        {RoomType::ThroneRoom, "throneroom_name"},
        {RoomType::Barracks, "barracks_name"},
        {RoomType::Stair, "stair_name"},
        {RoomType::ClanHall, "clanhall_name"},
        {RoomType::EquipmentWorkshop, "equipmentworkshop_name"},
        {RoomType::RuneWorkshop, "runeworkshop_name"},
        {RoomType::LivingRoom, "livingroom_name"},
    };
    for (const auto& [known, key] : keys) {
        if (known == type) return key;
    }
    return nullptr;
}

// Collects the touching neighbours of equal type and level that are not upgrading, and puts the
// room itself last. The room is recognised by address, so a copy of a record gives an empty group.
Rooms MergeGroup(const RoomCatalogue& catalogue, const Rooms& rooms, const RoomData& room) {
    const RoomDef* def = catalogue.GetRoomDef(room.RoomType());
    if (!def || def->MaxLink() <= 0) return {};
    Rooms group;
    std::shared_ptr<RoomData> self;
    for (const auto& other : rooms) {
        if (!other) continue;
        if (other->RoomId() == room.RoomId()) {
            if (other.get() == &room) self = other;
            continue;
        }
        if (other->RoomType() == room.RoomType() && other->Level() == room.Level() && !other->IsUpgrading() &&
            Touching(catalogue, room, *other)) {
            group.push_back(other);
        }
    }
    if (group.empty() || !self) return {};
    group.push_back(self);
    return group;
}

// The new link is the number of single rooms less one: link 0 beside link 1 gives 2 - 1 + 0 + 1 =
// 2, which stands for three rooms.
std::optional<LinkPlan> PlanLink(const RoomCatalogue& catalogue, const Rooms& rooms, const RoomData& room) {
    if (room.RoomType() == RoomType::Stair || room.IsUpgrading()) return std::nullopt;
    Rooms group = MergeGroup(catalogue, rooms, room);
    if (group.empty()) return std::nullopt;
    std::int64_t newLink = static_cast<std::int64_t>(group.size()) - 1;
    for (const auto& member : group) newLink += member->Link();
    // The group merges whole or not at all: with a limit of 2, a single room between two of link 1
    // would reach 4 and is refused. The definition is not null here, as MergeGroup returns an
    // empty group without one.
    if (newLink > catalogue.GetRoomDef(room.RoomType())->MaxLink()) return std::nullopt;
    const auto leftmost = std::min_element(group.begin(), group.end(),
                                           [](const auto& a, const auto& b) { return CellOf(*a).X < CellOf(*b).X; });
    return LinkPlan{std::move(group), newLink, CellOf(**leftmost)};
}

// The merged room is a new record with no upgrade set, appended to the list. Its id must be
// unused, since rooms are looked up by id. The old ones are matched by pointer.
std::shared_ptr<RoomData> ApplyLink(Rooms& rooms, const LinkPlan& plan, std::int64_t newRoomId) {
    const auto& model = *plan.group.back();
    auto merged = std::make_shared<RoomData>();
    merged->set_id(newRoomId);
    merged->set_type(model.type());
    merged->set_gridIndex(plan.position.ToRoomPos());
    merged->set_level(model.level());
    merged->set_link(plan.newLink);
    std::erase_if(rooms, [&plan](const auto& room) {
        return std::find(plan.group.begin(), plan.group.end(), room) != plan.group.end();
    });
    rooms.push_back(merged);
    return merged;
}

// Premium time is rounded up: 5 at a multiplier of 0.5 gives 2.5 and so 3.
std::int64_t UpgradeDuration(const CastleRules& rules, const ServerRoomConfig::Room& config, std::int32_t level,
                             bool premium) {
    const std::int64_t duration = config.GetUpgradeDuration(level);
    if (!premium) return duration;
    return static_cast<std::int64_t>(
        std::ceil(static_cast<float>(duration) * rules.PremiumRoomUpgradeTimeMultiplier()));
}

// Prices only time, as the upgrade itself was paid for at the start. Start 1000, total 600, now
// 1200 and 300 free leave 100 to pay for; at 1350 the clamp gives 0.
std::int32_t SpeedUpDiamonds(const CastleRules& rules, std::int32_t throneLevel, std::int64_t start, std::int64_t total,
                             std::int64_t now) {
    const std::int64_t remaining = std::max<std::int64_t>(0, start + total - now - rules.GetRoomUpgradeFreeTime());
    return CalcDiamondEquivalent(rules, throneLevel, nullptr, remaining);
}

// For a level with a listed cost this passes the same values on as the diamond branch of
// StartUpgrade, so the quote matches the charge. Premium lowers neither.
std::int32_t InstantUpgradeDiamonds(const CastleRules& rules, std::int32_t throneLevel, const RoomData& room) {
    const auto* config = rules.GetRoomConfig(room.RoomType());
    const auto costs = config ? config->GetUpgradeCost(room.Level(), room.Link()) : std::nullopt;
    if (!costs) return 0;
    return CalcDiamondEquivalent(rules, throneLevel, &*costs, config->GetUpgradeDuration(room.Level()));
}

// Gives the time left and its share of the total: start 100, total 50 and now 120 give 30 and 0.6.
// There is no value before the start or from the end on, and a total of zero never reaches the
// division.
std::optional<std::pair<std::int64_t, float>> UpgradeProgress(std::int64_t start, std::int64_t total,
                                                              std::int64_t now) {
    const std::int64_t end = start + total;
    if (total <= 0 || now < start || now >= end) return std::nullopt;
    const std::int64_t remaining = end - now;
    return std::pair{remaining, static_cast<float>(remaining) / static_cast<float>(total)};
}

// Each refusal comes before the first change, so false leaves stock and room untouched. Builders
// are not looked at here.
bool StartUpgrade(const CastleRules& rules, ResourceStock& stock, RoomData& room, std::int32_t throneLevel,
                  const UpgradeStart& how) {
    const auto* config = rules.GetRoomConfig(room.RoomType());
    const std::int32_t level = room.Level();
    if (!config || level >= config->MaxLevel()) return false;
    // A level with no listed cost is charged as an empty cost list.
    const auto costs = config->GetUpgradeCost(level, room.Link()).value_or(Costs{});
    if (how.useDiamonds) {
        const std::int32_t price = CalcDiamondEquivalent(rules, throneLevel, &costs, config->GetUpgradeDuration(level));
        if (stock.ResourceAmount(ResourceType::Diamond) < price) return false;
        stock.ConsumeResource(ResourceType::Diamond, price);
    } else {
        if (!stock.HasEnoughResources(costs)) return false;
        stock.ConsumeResources(costs);
    }
    if (how.direct) {
        room.set_level(level + 1);
        return true;
    }
    // The level stays as it is until the upgrade completes; these fields are what the timer is
    // started from.
    room.set_upgrading(1);
    room.set_upgradeStartTime(how.now);
    room.set_upgradeTotalTime(UpgradeDuration(rules, *config, level, how.premium));
    return true;
}

// A build is an upgrade from level 0, so its price and duration are what the config gives for
// level 0 and link 0.
std::shared_ptr<RoomData> BuildRoom(const CastleRules& rules, ResourceStock& stock, Rooms& rooms, RoomType type,
                                    GridIndex leftmost, std::int64_t newRoomId, std::int32_t throneLevel,
                                    const UpgradeStart& how) {
    auto room = std::make_shared<RoomData>();
    room->set_id(newRoomId);
    room->set_type(static_cast<std::int64_t>(type));
    room->set_gridIndex(leftmost.ToRoomPos());
    room->set_level(0);
    room->set_link(0);
    // The charge is the test: a room the player could not pay for is never added.
    if (!StartUpgrade(rules, stock, *room, throneLevel, how)) return nullptr;
    rooms.push_back(room);
    return room;
}

}  // namespace Vorn::RoomRules
