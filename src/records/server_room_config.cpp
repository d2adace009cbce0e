/*
 * Answers what a room costs, stores, produces, teaches and offers, reading tables whose entries
 * may be null. Upgrade steps are indexed by the current level and end after the last one, while
 * the tables by room level go through LevelEntry, which stays on the last entry. Costs, storage
 * and production are then multiplied for merged rooms.
 */
#include "records/server_room_config.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "records/game_resource.h"
#include "records/room_data.h"

namespace Vorn {

namespace {

// The entry of a table by room level that a room of `level` reads, or nullopt below level 1 and for an empty table.
template <typename Table>
std::optional<std::size_t> LevelEntry(const Table& table, std::int32_t level) {
    // Both tests guard the unsigned arithmetic below: level 0 would cast -1 to a huge index, and
    // an empty table would make size() - 1 wrap round.
    if (level < 1 || table.empty()) return std::nullopt;
    // With three entries, level 2 reads index 1 and level 5 reads min(4, 2) = 2.
    return std::min(static_cast<std::size_t>(level - 1), table.size() - 1);
}

std::int32_t Multiplier(const RoomData& room) { return static_cast<std::int32_t>(room.Link()) + 1; }

}  // namespace

std::int32_t ServerRoomConfig_Room::MaxLevel() const { return static_cast<std::int32_t>(upgrade().size()); }

std::optional<ServerRoomConfig_Room::Costs> ServerRoomConfig_Room::GetUpgradeCost(std::int32_t level,
                                                                                  std::int64_t link) const {
    // Level 0 is valid, being the build step: with three steps, levels 0 to 2 have a cost and
    // level 3 has none.
    if (level < 0 || level >= MaxLevel()) return std::nullopt;
    const auto& step = upgrade()[static_cast<std::size_t>(level)];
    // A null step still counts as a step, one with an empty cost list; nullopt is kept for a level
    // without a step.
    if (!step) return Costs{};
    if (link == 0) return step->cost();
    Costs costs;
    for (const auto& cost : step->cost()) {
        if (!cost) continue;
        // A cost of 100 at link 2 becomes 300, put in a new record so that the configured amount
        // stays unmultiplied for the next call.
        costs.push_back(MakeResource(cost->ResourceType(), cost->amount() * (link + 1)));
    }
    return costs;
}

std::int64_t ServerRoomConfig_Room::GetUpgradeDuration(std::int32_t level) const {
    if (level < 0 || level >= MaxLevel()) return 0;
    const auto& step = upgrade()[static_cast<std::size_t>(level)];
    return step ? step->duration() : 0;
}

ServerRoomConfig_Room::Storage ServerRoomConfig_Room::GetStorageRoomCapacity(const RoomData& room) const {
    Storage storage;
    if (!storageRoom()) return storage;
    const auto& part = *storageRoom();
    // Set before the level is looked at, so a room below level 1 still reports its resource type,
    // with capacity 0.
    storage.type = static_cast<Vorn::ResourceType>(Engine::WrapTo32(part.resourceType()));
    const auto entry = LevelEntry(part.levelConfigs(), room.Level());
    if (entry && part.levelConfigs()[*entry]) {
        storage.capacity = Engine::WrapTo32(part.levelConfigs()[*entry]->capacity()) * Multiplier(room);
    }
    return storage;
}

Vorn::ResourceType ServerRoomConfig_ResourceRoom::ResourceType() const {
    return static_cast<Vorn::ResourceType>(Engine::WrapTo32(resourceType()));
}

ServerRoomConfig_ResourceRoom::Production ServerRoomConfig_ResourceRoom::GetRoomProductionAndCapacity(
    const RoomData* room) const {
    if (!room) return {};
    const auto entry = LevelEntry(levelConfigs(), room->Level());
    if (!entry || !levelConfigs()[*entry]) return {};
    const auto& level = *levelConfigs()[*entry];
    const std::int32_t times = Multiplier(*room);
    // 7200 per hour at link 1 gives 2 * (7200 / 3600) = 4 per second.
    return {static_cast<float>(times) * (static_cast<float>(level.productionPerHour()) / 3600.0f),
            times * Engine::WrapTo32(level.capacity())};
}

UnitStat ServerRoomConfig_TrainingRoom::TrainingStat() const {
    return static_cast<UnitStat>(Engine::WrapTo32(trainingType()));
}

std::optional<std::int64_t> ServerRoomConfig_TrainingRoom::GetTrainingInfo(const RoomData& room,
                                                                           std::int32_t baseValue) const {
    const auto& lists = trainingLevels();
    // A negative level becomes 0 before the cast and so searches no list; level 9 with five lists
    // searches all five.
    const auto offered = std::min(static_cast<std::size_t>(std::max(room.Level(), 0)), lists.size());
    for (std::size_t i = 0; i < offered; ++i) {
        if (!lists[i]) continue;
        for (const auto& step : lists[i]->levelInfos()) {
            // The first match wins, not the smallest level, so the order of the steps matters.
            // With steps 5 and 10, a base value of 5 takes the time of step 10.
            if (step && step->level() > baseValue) return step->time();
        }
    }
    return std::nullopt;
}

const ServerRoomConfig_ClanHall::RequestResources* ServerRoomConfig_ClanHall::GetRequestResourceInfo(
    const RoomData& room) const {
    // A hall above the last configured level offers what the last level does, as every table by level reads.
    const auto entry = LevelEntry(levelConfigs(), room.Level());
    if (!entry || !levelConfigs()[*entry]) return nullptr;
    // This points into the configuration itself, so it must not outlive that level's record.
    return &levelConfigs()[*entry]->requestResources();
}

}  // namespace Vorn
