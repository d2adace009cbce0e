#pragma once
/// A room of the castle on screen, the player's own or a visited one: its record, where it stands, the cells it
/// covers, its work slots with the walks that lead to them, and the dwellers assigned to it. Assigning and releasing
/// a dweller is told to the server and on the bus. The room's behaviour, when its template gives it one, sits on the
/// same object and hears of the room's life through the hooks of RoomComponent. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "castle/rules/grid_index.h"
#include "dwellers/rules/waypoints.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn {

class GameManager;
class GridManager;
class IDwellerPlaces;
class IGameService;
class Publisher;
class RoomComponent;
class RoomData;
class RoomSettings;
class UnitData;
class UnitManager;

/// One place in a room where a dweller works, with the walk there from the room's walkway.
struct RoomSlot {
    /// Room-local points; the last is the working place. Never empty.
    std::vector<glm::vec3> SlotPath;
    FaceDirection UnitFaceDirection = FaceDirection::Right;
    /// The work animation at the working place; in the barracks, the prefix of the weapon's drill.
    std::string AnimationName = "idle";

    void Bind(Engine::Fields& fields);
};

class RoomView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Binds the view to its record right after it was made from its template.
    void OnCreate(std::shared_ptr<Vorn::RoomData> record);
    const std::shared_ptr<Vorn::RoomData>& RoomData() const { return _roomData; }
    const std::vector<GridIndex>& CoveredIndizes() const { return _coveredIndizes; }
    RoomSize Size() const;
    /// The slots a dweller may take: all of them, or in the barracks one per level.
    int RoomSlotsCount() const;
    const std::string& NameKey() const;
    RoomComponent* Behaviour() const;

    /// Moves the view onto the cell and works out the cells it covers from there.
    void UpdateGridIndex(GridIndex cell);
    /// Moves the view only.
    void UpdateViewPosition(GridIndex cell);

    void UnitEnterRoom(const std::shared_ptr<UnitData>& unit);
    void UnitLeaveRoom(const std::shared_ptr<UnitData>& unit);
    bool UnitInRoom(const UnitData& unit) const;
    /// The live list, in the order the dwellers were assigned.
    std::vector<std::shared_ptr<UnitData>>& GetUnitsInRoom() { return _unitsInRoom; }
    int GetUnitWorkingSlot(const UnitData& unit) const;
    bool IsUnitWorking(const UnitData& unit) const;
    void UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit);
    /// Sends the listed dwellers to work, or all of them off it.
    void TryUnitWork(bool work);
    void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit);
    void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit);
    bool RoomHasFreeManSlots() const;
    bool RoomIsFull() const { return !RoomHasFreeManSlots(); }

    void OnRoomUpgrade();
    void OnRoomUpgradeComplete();
    void OnRoomCancel();

    /// An index past the end gives the last slot.
    const RoomSlot& GetRoomSlot(int index) const;
    /// A fresh copy of the slot's walk with its walkway point in front, in room-local coordinates.
    std::vector<glm::vec3> GetRoomSlotPath(int index) const;
    const std::map<std::int64_t, std::vector<glm::vec3>>& GetAllRoomSlotPath() const { return _slotPaths; }
    std::vector<glm::vec3> GetRoomSlotPathWorldPosition(int index) const;
    /// The waypoints to one existing slot, ending at its working place with the slot's facing.
    Waypoint::Path GetPathForRoom(int slotIndex) const;
    Waypoint::Paths GetPathsForRoom() const;
    glm::vec3 GetRoomSlotPointPosition(int index) const;
    /// The walking position in front of a cell.
    glm::vec3 GetWorldPositionByGridIndex(GridIndex cell) const;
    glm::vec3 GetRoomCenter() const;

    std::vector<RoomSlot> RoomSlots;

private:
    void OnCreate() override;
    void OnStart() override;
    int FindFreeSlot();
    void ResetOccupiedFlags();
    void FillUnitsInRoom();
    void BuildSlotPaths();
    /// The room can be tapped: a flat box over its front, on the rooms' layer.
    void FitCollider();

    std::shared_ptr<Vorn::RoomData> _roomData;
    std::vector<GridIndex> _coveredIndizes;
    std::vector<std::shared_ptr<UnitData>> _unitsInRoom;
    std::map<std::int64_t, std::vector<glm::vec3>> _slotPaths;
    std::vector<bool> _occupied;
    Engine::Ref<RoomComponent> _behaviour;

    Engine::Inject<IDwellerPlaces> _dwellers;
    Engine::Inject<RoomSettings> _roomSettings;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<GridManager> _gridManager;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
