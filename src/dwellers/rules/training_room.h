#pragma once
/// The rules of one training room on the home scene: who trains, for how long, when the result is ready, and what
/// claiming, finishing for diamonds, leaving and upgrading do. Each training raises the room's stat by one point;
/// the next point starts as soon as one is claimed. Starting and stopping send nothing; only a completion is
/// reported. The room behaviour on the scene forwards its hooks here and draws what the display is told. Training
/// runs in the player's own castle only. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "records/enums.h"
#include "records/server_room_config.h"

namespace Vorn {

class CastleRules;
class IGameService;
class Publisher;
class ResourceStock;
class RoomData;
class ServerUnitConfig;
class UnitData;
class UnitManager;

/// What a training room shows over its slots.
class ITrainingRoomDisplay {
public:
    virtual ~ITrainingRoomDisplay() = default;
    /// The countdown over the dweller's slot, with the seconds left (never below 0).
    virtual void ShowCountdown(const UnitData& unit, std::int64_t secondsLeft) = 0;
    virtual void HideCountdown(const UnitData& unit) = 0;
    /// The marker that the player taps to claim a finished training.
    virtual void ShowReadyMarker(const std::shared_ptr<UnitData>& unit) = 0;
    virtual void HideReadyMarker(const UnitData& unit) = 0;
    /// The one-time animation of a point gained.
    virtual void PlayLevelUp(const UnitData& unit) = 0;
    virtual void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) = 0;
    virtual void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) = 0;
};

class TrainingRoom {
public:
    struct Services {
        const ServerUnitConfig& rules;
        const CastleRules& castle;
        ResourceStock& stock;
        UnitManager& units;
        IGameService& gameService;
        Publisher& bus;
    };

    /// `training` is the room type's training part; without one the room trains nobody.
    TrainingRoom(Services services, std::shared_ptr<RoomData> room,
                 std::shared_ptr<const ServerRoomConfig::TrainingRoom> training, ITrainingRoomDisplay& display);
    TrainingRoom(const TrainingRoom&) = delete;
    TrainingRoom& operator=(const TrainingRoom&) = delete;

    bool IsUnitTrainable(const UnitData& unit) const;
    bool IsTrainingMaxValue(const UnitData& unit) const;
    bool IsTrainingRoomMaxValue(const UnitData& unit) const;
    /// The first dweller of the room in that slot, or null.
    std::shared_ptr<UnitData> GetTrainingUnitAtSlot(std::int32_t slot) const;
    /// The tip over the room shows while nobody is in it and it is not being upgraded.
    bool ShowsTip() const;
    UnitStat Stat() const;

    /// Starts the next point, or resumes the one the record holds for this room; false when the dweller is at a
    /// limit or the room offers nothing more.
    bool TrainUnit(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    /// The claim: completes a training whose time is up; anything else is left alone.
    void CompleteTraining(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    /// Finishes the running training now for the diamonds its time left costs. False, charging nothing, when no
    /// training runs, no time is left or the diamonds are short.
    bool SpeedUpTraining(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    /// Stops without raising the stat.
    void CancelTraining(const std::shared_ptr<UnitData>& unit);
    void CancelTrainingInRoom();
    void TrainAllUnitsInRoom(std::int64_t now);

    /// Each second: counts down, and marks ready whatever has run out.
    void Train(std::int64_t now);

    // The room's hooks.
    void OnCreate(std::int64_t now);
    bool IsUnitWorking(const UnitData& unit) const;
    void UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    void OnRoomUpgrade() { CancelTrainingInRoom(); }
    void OnRoomUpgradeComplete(std::int64_t now) { TrainAllUnitsInRoom(now); }
    void OnRoomCancel(std::int64_t now) { TrainAllUnitsInRoom(now); }
    void AfterUnitEnterRoom(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    /// Leaving discards the training, a finished one too.
    void BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit);
    /// A dweller held at its star limit resumes once a new star allows it.
    void OnUnitStarUpgrade(std::int64_t unitId, std::int64_t now);

    /// Takes down the room's countdowns and ready markers; the room behaviour calls it when it goes, while its
    /// display still stands. A finished training that waited here is no longer marked ready, so the room its
    /// dweller moves to, as after a merge, marks and shows it again.
    void Release();

private:
    /// A copy, so that a hook may move dwellers while the room goes through them.
    std::vector<std::shared_ptr<UnitData>> Dwellers() const;
    bool IsUpgrading() const;
    void StartTraining(const std::shared_ptr<UnitData>& unit, std::int64_t start, std::int64_t end, UnitStat stat,
                       std::int64_t now);
    void TrainingTimesUp(const std::shared_ptr<UnitData>& unit);
    void Complete(const std::shared_ptr<UnitData>& unit, bool speedUp, std::int64_t now);
    void Stop(UnitData& unit);
    void ShowCountdown(const UnitData& unit, std::int64_t now);
    void ShowReady(const std::shared_ptr<UnitData>& unit);

    Services services;
    std::shared_ptr<RoomData> room;
    std::shared_ptr<const ServerRoomConfig::TrainingRoom> training;
    ITrainingRoomDisplay& display;
    /// Dwellers standing at their work slot.
    std::unordered_map<std::int64_t, bool> atWorkingPosition;
    /// Dwellers whose ready marker this room shows.
    std::set<std::int64_t> readyMarkers;
    /// Dwellers whose countdown this room shows.
    std::set<std::int64_t> countdowns;
};

}  // namespace Vorn
