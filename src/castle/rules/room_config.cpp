/*
 * Reads costs, durations, storage and production for one room out of the configuration records.
 * Upgrade steps are indexed by the level the room has now, while storage and production tables go
 * through LevelEntry, which shifts the level by one. Capacities and production are then scaled by
 * Multiplier, and costs by the link passed in.
 */
#include "castle/rules/room_config.h"

#include <algorithm>

namespace Vorn::RoomConfig {

namespace {

// A room of level L reads entry L - 1, and a level past the table reads its last entry; nullopt below level 1.
template <typename Table>
std::optional<std::size_t> LevelEntry(const Table& table, std::int32_t level) {
    // Both checks come before the subtractions, which would otherwise wrap around in the unsigned
    // size type.
    if (level < 1 || table.empty()) return std::nullopt;
    return std::min(static_cast<std::size_t>(level - 1), table.size() - 1);
}

std::int32_t Multiplier(const RoomData& room) {
    // Link 2 means three rooms merged into one and gives 3; a record without a link counts as a
    // single room.
    return room.HasLink() ? static_cast<std::int32_t>(room.link()) + 1 : 1;
}

}  // namespace

std::int32_t MaxLevel(const ServerRoomConfig::Room& config) {
    return config.HasUpgrade() ? static_cast<std::int32_t>(config.upgrade().size()) : 0;
}

std::optional<Costs> GetUpgradeCost(const ServerRoomConfig::Room& config, std::int32_t level, std::int64_t link) {
    // The step from level 3 is entry 3, so with ten steps level 9 is the last that has a cost.
    if (level < 0 || level >= MaxLevel(config)) return std::nullopt;
    const auto& step = config.upgrade()[static_cast<std::size_t>(level)];
    // An empty list means the step exists and costs nothing, which callers can tell apart from
    // nullopt.
    if (!step) return Costs{};
    if (link == 0) return step->cost();
    Costs costs;
    for (const auto& cost : step->cost()) {
        auto scaled = std::make_shared<GameResource>();
        scaled->set_type(cost->type());
        // A cost of 100 at link 2 becomes 300, written to a new record so that the shared
        // configuration keeps its 100.
        scaled->set_amount(cost->amount() * (link + 1));
        costs.push_back(std::move(scaled));
    }
    return costs;
}

std::int64_t GetUpgradeDuration(const ServerRoomConfig::Room& config, std::int32_t level) {
    if (level < 0 || level >= MaxLevel(config)) return 0;
    const auto& step = config.upgrade()[static_cast<std::size_t>(level)];
    return step ? step->duration() : 0;
}

// Building is the step from level 0, priced for an unmerged room.
std::optional<Costs> GetBuildCost(const ServerRoomConfig::Room& config) { return GetUpgradeCost(config, 0, 0); }

Storage GetStorageRoomCapacity(const ServerRoomConfig::Room& config, const RoomData& room) {
    Storage storage;
    if (!config.HasStorageRoom() || !config.storageRoom()) return storage;
    const auto& part = *config.storageRoom();
    // The type is set even when no level entry is found, so a room below level 1 reports its
    // resource with capacity 0.
    storage.type = static_cast<ResourceType>(part.resourceType());
    if (const auto entry = LevelEntry(part.levelConfigs(), room.Level())) {
        storage.capacity = static_cast<std::int32_t>(part.levelConfigs()[*entry]->capacity()) * Multiplier(room);
    }
    return storage;
}

ResourceType ProducedResource(const ServerRoomConfig::ResourceRoom& config) {
    return static_cast<ResourceType>(static_cast<std::int32_t>(config.resourceType()));
}

std::int32_t GetRoomCapacity(const ServerRoomConfig::ResourceRoom& config, const RoomData* room) {
    return GetRoomProductionAndCapacity(config, room).capacity;
}

Production GetRoomProductionAndCapacity(const ServerRoomConfig::ResourceRoom& config, const RoomData* room) {
    if (!room) return {};
    const auto entry = LevelEntry(config.levelConfigs(), room->Level());
    if (!entry) return {};
    const auto& level = *config.levelConfigs()[*entry];
    const std::int32_t times = Multiplier(*room);
    // 3600 an hour at link 1 is 2 × 1.0 per second, and a capacity of 500 becomes 1000.
    return {static_cast<float>(times) * (static_cast<float>(level.productionPerHour()) / 3600.0f),
            times * static_cast<std::int32_t>(level.capacity())};
}

}  // namespace Vorn::RoomConfig
