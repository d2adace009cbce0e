/*
 * Answers questions about the game's rules from two shared records. The constructor folds the room
 * list into one entry per type, and the room look-ups search or walk those entries; rates, prices
 * and capacities are read from the common record at each call. Lists that go by throne level hold
 * level n at index n - 1, so levels below 1 are refused or clamped before indexing.
 */
#include "app/game_rule_tables.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "engine/core/numbers.h"
#include "records/common_config.h"
#include "records/game_resource.h"
#include "records/premium_config.h"

namespace Vorn {

namespace {

template <typename List>
std::int32_t CountOf(const List& list) {
    // Signed, so that it compares correctly with signed levels: against an unsigned size a
    // negative level would turn into a huge number.
    return static_cast<std::int32_t>(list.size());
}

// The settings of one kind in a room type's entry: null without the entry, or where it has none of that kind.
template <typename Has, typename Get>
auto PartOf(const std::shared_ptr<ServerRoomConfig::Room>& room, Has has, Get get)
    -> std::remove_cvref_t<std::invoke_result_t<Get, const ServerRoomConfig::Room&>> {
    if (!room || !std::invoke(has, *room)) return nullptr;
    // The return type drops any reference, so the caller gets its own shared pointer and the part
    // lives on even if the room is let go.
    return std::invoke(get, *room);
}

}  // namespace

GameRuleTables::GameRuleTables(std::shared_ptr<const ServerRoomConfig> roomRecords,
                               std::shared_ptr<const CommonConfig> commonRecords)
    : rooms(std::move(roomRecords)), common(std::move(commonRecords)) {
    // The parameter has been moved from by now, so the member is the one to read.
    if (!rooms) return;
    for (const auto& room : rooms->rooms()) {
        if (!room) continue;
        const auto type = static_cast<RoomType>(room->type());
        // A linear search over a vector, not a map, keeps the order in which the types were first
        // named. Rooms of types 3, 5, 3 leave the entries 3, 5, with the second record of type 3
        // in the first place.
        auto known =
            std::find_if(byType.begin(), byType.end(), [type](const RoomEntry& entry) { return entry.first == type; });
        if (known != byType.end()) {
            known->second = room;
        } else {
            byType.emplace_back(type, room);
        }
    }
}

std::vector<RoomType> GameRuleTables::RoomTypes() const {
    std::vector<RoomType> types;
    types.reserve(byType.size());
    for (const auto& entry : byType) types.push_back(entry.first);
    return types;
}

std::shared_ptr<ServerRoomConfig::Room> GameRuleTables::GetRoomConfig(RoomType type) const {
    const auto found =
        std::find_if(byType.begin(), byType.end(), [type](const RoomEntry& entry) { return entry.first == type; });
    return found == byType.end() ? nullptr : found->second;
}

std::shared_ptr<ServerRoomConfig::ResourceRoom> GameRuleTables::GetResourceRoomConfig(RoomType type) const {
    return PartOf(GetRoomConfig(type), &ServerRoomConfig::Room::HasResourceRoom, &ServerRoomConfig::Room::resourceRoom);
}

std::shared_ptr<ServerRoomConfig::StorageRoom> GameRuleTables::GetStorageRoomConfig(RoomType type) const {
    return PartOf(GetRoomConfig(type), &ServerRoomConfig::Room::HasStorageRoom, &ServerRoomConfig::Room::storageRoom);
}

std::shared_ptr<ServerRoomConfig::TrainingRoom> GameRuleTables::GetTrainingRoomConfig(RoomType type) const {
    return PartOf(GetRoomConfig(type), &ServerRoomConfig::Room::HasTrainingRoom, &ServerRoomConfig::Room::trainingRoom);
}

std::shared_ptr<ServerRoomConfig::ClanHall> GameRuleTables::GetClanHallConfig(RoomType type) const {
    return PartOf(GetRoomConfig(type), &ServerRoomConfig::Room::HasClanHall, &ServerRoomConfig::Room::clanHall);
}

std::shared_ptr<ServerRoomConfig::EquipmentWorkshop> GameRuleTables::GetEquipmentWorkshopConfig(RoomType type) const {
    return PartOf(GetRoomConfig(type), &ServerRoomConfig::Room::HasEquipmentWorkshop,
                  &ServerRoomConfig::Room::equipmentWorkshop);
}

std::int32_t GameRuleTables::RoomMaxLevel(RoomType type) const {
    const auto room = GetRoomConfig(type);
    return room ? room->MaxLevel() : 0;
}

std::vector<RoomType> GameRuleTables::GetNewRoomsForThroneRoomLevel(std::int32_t level) const {
    std::vector<RoomType> types;
    if (level < 1) return types;
    for (const auto& [type, room] : byType) {
        // A list shorter than the level says nothing about it, so the type is left out rather than
        // read past the end.
        if (type == RoomType::ThroneRoom || !room->HasMaxCount() || CountOf(room->maxCount()) < level) continue;
        const std::int64_t previous = level >= 2 ? room->maxCount()[level - 2] : 0;
        const std::int64_t current = room->maxCount()[level - 1];
        // With counts 1, 1, 2 the type is listed at level 3 (1 to 2) but not at level 2. With
        // counts 0, 1 it is not listed at level 2 either, because a first permission is no
        // increase here. At level 1 the previous count is 0, so the answer is empty.
        if (previous > 0 && current > previous) types.push_back(type);
    }
    return types;
}

std::vector<RoomType> GameRuleTables::GetUpgradeRoomsForThroneRoomLevel(std::int32_t level) const {
    std::vector<RoomType> types;
    if (level < 1) return types;
    for (const auto& [type, room] : byType) {
        const auto& restriction = room->throneRoomRestriction();
        if (type == RoomType::ThroneRoom || !room->HasThroneRoomRestriction() || CountOf(restriction) < level) {
            continue;
        }
        // Before level 1 the limit counts as 0, so a positive first entry is already a rise.
        // Limits 0, 2, 2, 4 list the type at levels 2 and 4.
        const std::int64_t previous = level >= 2 ? restriction[level - 2] : 0;
        if (restriction[level - 1] > previous) types.push_back(type);
    }
    return types;
}

std::int64_t GameRuleTables::GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const {
    const auto room = GetRoomConfig(type);
    if (!room || !room->HasThroneRoomRestriction()) return 0;
    const auto& restriction = room->throneRoomRestriction();
    // Widened before the addition, so the highest 32-bit level cannot overflow. With limits 1, 2,
    // 3 a room of level 2 looks for 3, finds it at index 2 and gets throne level 3.
    const auto found = std::find(restriction.begin(), restriction.end(), std::int64_t{roomLevel} + 1);
    return found == restriction.end() ? 0 : (found - restriction.begin()) + 1;
}

float GameRuleTables::TimeToDiamond() const {
    // A rate of no seconds, or fewer, would make every speed-up cost infinite or negative diamonds: it counts as none.
    if (!common || !common->HasDiamondToTime() || common->diamondToTime() <= 0) return 1.0f;
    // The record holds seconds per diamond and callers get the inverse: at 60 seconds a diamond,
    // 120 seconds cost about 2.
    return 1.0f / static_cast<float>(common->diamondToTime());
}

float GameRuleTables::ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const {
    if (!common || !common->HasDiamondToResource() || common->diamondToResource().empty()) return 1.0f;
    const auto& exchanges = common->diamondToResource();
    // The empty list was refused above because clamp needs its upper bound to be no less than its
    // lower. With five entries, level 0 uses the first and level 9 the fifth.
    const std::int32_t i = std::clamp(throneLevel, 1, CountOf(exchanges));
    const auto& exchange = exchanges[static_cast<std::size_t>(i - 1)];
    if (!exchange || !exchange->HasResource()) return 1.0f;
    const auto resource = exchange->resource().Find(static_cast<std::int64_t>(type));
    // An amount of 0 would make the division below infinite, and a negative one would give a
    // negative price.
    if (!resource || resource->amount() <= 0) return 1.0f;
    return 1.0f / static_cast<float>(resource->amount());
}

std::int64_t GameRuleTables::GetRoomUpgradeFreeTime() const { return common ? common->roomUpgradeFreeTime() : 0; }

std::int32_t GameRuleTables::GetBuilderPrice(std::int32_t owned) const {
    if (!common || !common->HasBuilderPrice() || common->builderPrice().empty()) return 0;
    const auto& prices = common->builderPrice();
    // The number owned is itself the index of the next price. With prices 0, 250, 500 an owner of
    // one pays 250, and an owner of five is clamped to the last entry, 500.
    return Engine::WrapTo32(prices[static_cast<std::size_t>(std::clamp(owned, 0, CountOf(prices) - 1))]);
}

std::int32_t GameRuleTables::GetMaxBuilders() const {
    if (!common || !common->HasBuilderPrice() || common->builderPrice().empty()) return 1;
    // The list has one price for each builder, so its length is also the limit.
    return CountOf(common->builderPrice());
}

std::int32_t GameRuleTables::GetUpgradeStarDiamondNum(std::int32_t stars) const {
    if (!common || !common->HasUnitStarUpgradeCost()) return -1;
    const auto& costs = common->unitStarUpgradeCost();
    // Not clamped, unlike the builder price: with three costs, 3 stars give -1, which a caller can
    // tell from a cost of 0.
    if (stars < 0 || stars >= CountOf(costs)) return -1;
    return Engine::WrapTo32(costs[static_cast<std::size_t>(stars)]);
}

float GameRuleTables::PremiumRoomUpgradeTimeMultiplier() const {
    // Without premium settings the answer is 0, not a neutral 1.
    return common && common->premium() ? static_cast<float>(common->premium()->roomUpgradeTime()) : 0.0f;
}

std::int32_t GameRuleTables::GetInitResourceCapacity(ResourceType type) const {
    if (!common || !common->HasInitResourceCapacity()) return 0;
    for (const auto& capacity : common->initResourceCapacity()) {
        // The first entry of a type wins, whereas among rooms the last one does; null entries are
        // passed over.
        if (capacity && capacity->ResourceType() == type) return capacity->Amount();
    }
    return 0;
}

}  // namespace Vorn
