#pragma once
/// The room rules of the server's configuration: per room type its build and upgrade steps, its limits and the
/// settings of its kind. Tables by room level give one entry per level: a room of level L reads entry L - 1, a level
/// past the table reads its last entry, and a room below level 1 reads nothing. A room merged with n neighbours
/// counts n + 1 times in costs, production, holding and storage.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/enums.h"
#include "records/game_resource.h"
#include "records/generated/server_room_config.h"

namespace Vorn {

class GameResource;
class RoomData;

class ServerRoomConfig_Room : public Generated::ServerRoomConfig_Room {
public:
    using Generated::ServerRoomConfig_Room::ServerRoomConfig_Room;
    using Costs = Vorn::Costs;

    struct Storage {
        ResourceType type = ResourceType::None;
        std::int32_t capacity = 0;
    };

    /// The number of upgrade steps, which is the type's highest level.
    std::int32_t MaxLevel() const;
    /// The cost of the step from `level` for a room of `link`, or nullopt past the last step. For link 0 these are
    /// the configured records themselves, which callers read and never change; for a merged room they are new ones.
    std::optional<Costs> GetUpgradeCost(std::int32_t level, std::int64_t link) const;
    /// The duration in seconds of the step from `level`; 0 past the last step.
    std::int64_t GetUpgradeDuration(std::int32_t level) const;
    /// The cost of building a new room: the step from level 0.
    std::optional<Costs> GetBuildCost() const { return GetUpgradeCost(0, 0); }
    /// What `room` adds to the stock's capacity; nothing below level 1 or without storage settings.
    Storage GetStorageRoomCapacity(const RoomData& room) const;
};

class ServerRoomConfig_ResourceRoom : public Generated::ServerRoomConfig_ResourceRoom {
public:
    using Generated::ServerRoomConfig_ResourceRoom::ServerRoomConfig_ResourceRoom;

    struct Production {
        float perSecond = 0.0f;
        std::int32_t capacity = 0;
    };

    /// The resource the room produces.
    Vorn::ResourceType ResourceType() const;
    /// How much `room` holds before it counts as full; 0 without a room or below level 1.
    std::int32_t GetRoomCapacity(const RoomData* room) const { return GetRoomProductionAndCapacity(room).capacity; }
    /// The room's own production per second and its holding; both 0 without a room or below level 1.
    Production GetRoomProductionAndCapacity(const RoomData* room) const;
};

class ServerRoomConfig_TrainingRoom : public Generated::ServerRoomConfig_TrainingRoom {
public:
    using Generated::ServerRoomConfig_TrainingRoom::ServerRoomConfig_TrainingRoom;

    /// The base stat the room trains.
    UnitStat TrainingStat() const;
    /// The seconds that one point of training takes in `room` for a dweller whose base value of the trained stat
    /// is `baseValue`: the time of the first step above that value, searched through the tables of levels 1 to the
    /// room's level in order. Nullopt when the room, at its level, cannot raise the stat further.
    std::optional<std::int64_t> GetTrainingInfo(const RoomData& room, std::int32_t baseValue) const;
};

class ServerRoomConfig_ClanHall : public Generated::ServerRoomConfig_ClanHall {
public:
    using Generated::ServerRoomConfig_ClanHall::ServerRoomConfig_ClanHall;
    using RequestResources = std::vector<std::shared_ptr<ServerRoomConfig_ClanHall_RequestResource>>;

    /// What a member may request with `room` at its level, in configuration order; null below level 1 or when the
    /// hall has no settings for any level.
    const RequestResources* GetRequestResourceInfo(const RoomData& room) const;
};

}  // namespace Vorn
