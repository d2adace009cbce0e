/*
 * Answers the castle's rule queries from two configuration records, one for rooms and one for
 * common values. The constructor reduces the room list to one entry per type, and the room queries
 * read that table instead of the record. The remaining queries read the common record directly.
 * Absent configuration never raises an error: each query has its own fallback, such as null, 0, 1
 * or -1, so a caller must know which one applies.
 */
#include "castle/rules/castle_rules.h"

#include <algorithm>
#include <cmath>

#include "records/game_resource.h"
#include "records/premium_config.h"
#include "records/server_room_config.h"

namespace Vorn {

// The parameters are moved from in the initialiser list, so the body reads only the members.
// `byType` stores raw pointers into the room record, which stay valid because `rooms` keeps that
// record alive.
RecordCastleRules::RecordCastleRules(std::shared_ptr<const ServerRoomConfig> roomConfig,
                                     std::shared_ptr<const CommonConfig> commonConfig)
    : rooms(std::move(roomConfig)), common(std::move(commonConfig)) {
    // Later methods dereference `common` without a check, so a missing record becomes a default
    // one. A missing room record needs no substitute, since the table then just stays empty.
    if (!common) common = std::make_shared<CommonConfig>();
    if (!rooms) return;
    for (const auto& room : rooms->rooms()) {
        if (!room) continue;
        const auto type = static_cast<RoomType>(static_cast<std::int32_t>(room->type()));
        auto known =
            std::find_if(byType.begin(), byType.end(), [type](const auto& entry) { return entry.first == type; });
        if (known != byType.end()) {
            // Only the pointer changes, so the type keeps its first place and enters `order` once.
            // Types listed as A, B, A end up as A, B, with A using its second configuration.
            known->second = room.get();
        } else {
            byType.emplace_back(type, room.get());
            order.push_back(type);
        }
    }
}

const ServerRoomConfig::Room* RecordCastleRules::GetRoomConfig(RoomType type) const {
    auto found = std::find_if(byType.begin(), byType.end(), [type](const auto& entry) { return entry.first == type; });
    return found == byType.end() ? nullptr : found->second;
}

const ServerRoomConfig::ResourceRoom* RecordCastleRules::GetResourceRoomConfig(RoomType type) const {
    const auto* room = GetRoomConfig(type);
    // Null covers both an unknown type and a known room without this part. The pointer belongs to
    // the room record and must not be freed.
    return room && room->HasResourceRoom() ? room->resourceRoom().get() : nullptr;
}

const ServerRoomConfig::StorageRoom* RecordCastleRules::GetStorageRoomConfig(RoomType type) const {
    const auto* room = GetRoomConfig(type);
    return room && room->HasStorageRoom() ? room->storageRoom().get() : nullptr;
}

std::int32_t RecordCastleRules::RoomMaxLevel(RoomType type) const {
    const auto* room = GetRoomConfig(type);
    return room ? room->MaxLevel() : 0;
}

std::vector<RoomType> RecordCastleRules::GetNewRoomsForThroneRoomLevel(std::int32_t throneLevel) const {
    std::vector<RoomType> types;
    // Levels start at 1 and serve as index plus one below, so a smaller value would index before
    // the list.
    if (throneLevel < 1) return types;
    for (const auto& [type, room] : byType) {
        const auto& counts = room->maxCount();
        // A list shorter than the throne level says nothing about that level, and skipping it
        // keeps both lookups below in range.
        if (type == RoomType::ThroneRoom || !room->HasMaxCount() ||
            counts.size() < static_cast<std::size_t>(throneLevel)) {
            continue;
        }
        // With counts {1, 1, 2}, level 3 compares 2 with 1 and lists the type, while level 2
        // compares 1 with 1 and does not. A rise from 0 is a first unlock and is left out, which
        // also makes the result for level 1 empty.
        const std::int64_t previous = throneLevel >= 2 ? counts[throneLevel - 2] : 0;
        if (previous > 0 && counts[throneLevel - 1] > previous) types.push_back(type);
    }
    return types;
}

std::int64_t RecordCastleRules::GetRequiredThroneRoomLevelForUpgrade(RoomType type, std::int32_t roomLevel) const {
    const auto* room = GetRoomConfig(type);
    if (!room || !room->HasThroneRoomRestriction()) return 0;
    const auto& levels = room->throneRoomRestriction();
    // Position i belongs to throne level i + 1, and the search wants exactly the next room level.
    // With {2, 3, 5} and a room at level 2, it finds 3 at position 1 and returns 2. Widening
    // before the addition keeps it from overflowing.
    const auto found = std::find(levels.begin(), levels.end(), static_cast<std::int64_t>(roomLevel) + 1);
    return found == levels.end() ? 0 : (found - levels.begin()) + 1;
}

// The record holds seconds per diamond, so the rate is its reciprocal: 60 seconds per diamond
// gives about 0.0167.
float RecordCastleRules::TimeToDiamond() const {
    return common->HasDiamondToTime() ? 1.0f / static_cast<float>(common->diamondToTime()) : 1.0f;
}

float RecordCastleRules::ResourceToDiamond(ResourceType type, std::int32_t throneLevel) const {
    const auto& exchanges = common->diamondToResource();
    if (!common->HasDiamondToResource() || exchanges.empty()) return 1.0f;
    // Levels outside the list use its nearest end: with three entries, level 0 reads the first and
    // level 5 the third. The list must not be empty here, as the clamp's upper bound would fall
    // below its lower one.
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(throneLevel, 1, std::ssize(exchanges)) - 1);
    const auto& exchange = exchanges[index];
    if (!exchange || !exchange->HasResource()) return 1.0f;
    const auto rate = exchange->resource().Find(static_cast<std::int64_t>(type));
    // An amount of zero or less has no usable reciprocal, so it counts as no rate.
    if (!rate || rate->amount() <= 0) return 1.0f;
    return 1.0f / static_cast<float>(rate->amount());
}

std::int64_t RecordCastleRules::GetRoomUpgradeFreeTime() const { return common->roomUpgradeFreeTime(); }

std::int32_t RecordCastleRules::GetBuilderPrice(std::int32_t owned) const {
    const auto& prices = common->builderPrice();
    if (!common->HasBuilderPrice() || prices.empty()) return 0;
    // Past the end the last price repeats: with {0, 250, 500}, owning 1 gives 250 and owning 7
    // gives 500.
    const auto index = std::clamp<std::int64_t>(owned, 0, std::ssize(prices) - 1);
    return static_cast<std::int32_t>(prices[static_cast<std::size_t>(index)]);
}

// The price list doubles as the limit, one builder per entry, so lengthening it also raises the
// maximum.
std::int32_t RecordCastleRules::GetMaxBuilders() const {
    return common->HasBuilderPrice() ? static_cast<std::int32_t>(common->builderPrice().size()) : 1;
}

std::int32_t RecordCastleRules::GetUpgradeStarDiamondNum(std::int32_t stars) const {
    const auto& costs = common->unitStarUpgradeCost();
    // Unlike the builder price, this is not clamped. A negative answer keeps "no such upgrade"
    // distinct from a configured cost of 0.
    if (!common->HasUnitStarUpgradeCost() || stars < 0 || stars >= std::ssize(costs)) return -1;
    return static_cast<std::int32_t>(costs[static_cast<std::size_t>(stars)]);
}

float RecordCastleRules::PremiumRoomUpgradeTimeMultiplier() const {
    return common->premium() ? static_cast<float>(common->premium()->roomUpgradeTime()) : 0.0f;
}

std::int32_t RecordCastleRules::GetInitResourceCapacity(ResourceType type) const {
    for (const auto& capacity : common->initResourceCapacity()) {
        // The first matching entry wins here, whereas the room table keeps the last.
        if (capacity && capacity->ResourceType() == type) return capacity->Amount();
    }
    return 0;
}

}  // namespace Vorn
