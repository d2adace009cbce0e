#pragma once
/// The dwellers of the castle on screen: one UnitView with its movement per dweller record, built once start-up is
/// ready; the queue of dwellers waiting outside the gate; the reactions to merges, work, growing up, upgrades, new
/// dwellers and reward bubbles; and the drop of a carried dweller onto a room. It also works out the walks between
/// rooms: through the way out of the room a dweller stands in, the rooms on the grid's path with their stairs, to
/// the middle of the room it goes to. One per home scene, main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "app/initializable_disposable_object.h"
#include "castle/rules/grid_index.h"
#include "dwellers/rules/waypoints.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "kit/dweller_places.h"

namespace Vorn::Engine {
class Container;
class GameObject;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameBootstrap;
class GameManager;
class GridManager;
class NotificationCenter;
class Publisher;
class RoomData;
class RoomManager;
class RoomView;
class RoomViewManager;
class ServerConfigManager;
class UnitData;
class UnitManager;
class UnitMovementManager;
class UnitView;
class UnitViewFactory;

class UnitViewManager : public InitializableDisposableObject, public IDwellerPlaces {
public:
    /// The object under which the dwellers' views are made; the scene sets it before start-up is ready.
    void SetUnitRoot(Engine::GameObject& root);

    /// Null when the dweller has no view.
    UnitView* GetUnit(std::int64_t id) const;
    bool IsUnitExisting(std::int64_t id) const;
    /// Every dweller's movement, in the order the views were made.
    const std::vector<std::pair<std::int64_t, Engine::Ref<UnitMovementManager>>>& GetAllUnitViews() const {
        return _unitMoveList;
    }
    /// The dwellers at the gate, in the order they joined.
    const std::vector<std::pair<std::int64_t, Engine::Ref<UnitView>>>& GetOutsideUnits() const { return _outUnitList; }
    UnitView* GetNormalUnit() const;

    void InitUnitPosition() override;
    /// Puts an unemployed dweller in the middle of a random room that is not a stair.
    void InitUnitPosition(UnitView& view);
    void RemoveOutUnitListByEnterRoom(std::int64_t id) override;
    /// The drop of a carried dweller over a room.
    void MoveManToNewRoom(std::int64_t id, const std::shared_ptr<RoomData>& room);
    /// Stops touches from finding the dweller, as when it is banished.
    void SetGhostState(UnitView& view);
    /// Takes a banished dweller off the roster as it sets off; its view walks out and is destroyed there.
    void BeginLeaving(UnitView& view);
    void DestroyUnit(UnitView& view);
    /// The child's view beside its mother, after the roster has recorded the birth.
    void UnitGiveBirth(UnitView& motherView, const std::shared_ptr<UnitData>& childRecord);

    // The walks.
    static GridIndex GetGridIndexByWorldPosition(glm::vec3 position);
    RoomView* GetRoomViewByPosition(glm::vec3 position) const;
    glm::vec3 GetRoomMiddlePosition(const RoomView& room) const;
    /// From where a dweller stands to the middle of a room, and on out of the castle when it leaves. A dweller
    /// outside comes in through the gate first.
    Waypoint::PathRef GetUnitMovePath(glm::vec3 unitPosition, RoomView& newRoomView, bool isLeave) const;
    Waypoint::PathRef GetUnitLeavePath(glm::vec3 unitPosition, GridIndex targetCell) const;

    // The outside queue.
    bool CanPutUnitInOutQueue(const UnitData& record) const;
    bool IsOutsideUnitCanTrigger(std::int64_t id) const;
    void PutUnitInOutQueue(UnitView& view, bool immediately);
    void ShowOutsideUnit();

    /// Whether the dweller may be dropped on the room; a refusal shows its toast.
    bool CanMove(const std::shared_ptr<UnitData>& record, RoomView* roomView);

    /// Where the queue at the gate begins, and how far apart its places are.
    static constexpr glm::vec3 OutsideUnitIdleStartPoint{-7.0f, 0.0f, 1.5f};
    static constexpr float OutsideUnitBetweenDistance = 1.5f;

    /// The behaviours of a pregnancy and of a childhood on a dweller's view; the living room adds the first.
    void AddPregnantScript(UnitView& view);
    void AddChildScript(UnitView& view);

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void Init();
    UnitView* CreateView(const std::shared_ptr<UnitData>& record);
    UnitMovementManager& AddMovement(UnitView& view);
    void InitUnitMoveManager(UnitView& view);
    UnitMovementManager* MovementOf(std::int64_t id) const;
    void RemoveUnitFromList(std::int64_t id);
    void AddUnitToOutQueue(UnitView& view, bool immediately);
    void SortOutUnitQueue(bool immediately);
    void UpdatePosition(UnitView& view, std::int32_t index, bool immediately);
    void MoveUnitToPoint(UnitView& view, glm::vec3 target, bool immediately);
    void OnMovementComplete(UnitView& view);
    void RemoveUnitFromOutQueue(std::int64_t id);

    void OnRoomLink(const std::shared_ptr<RoomData>& linkedRoom);
    void SetUnitToWork(UnitView* view);
    void SetUnitWanderInRoom(UnitView* view);
    void OnUnitGrownUp(const std::shared_ptr<UnitData>& record);
    void OnNewUnit(const std::shared_ptr<UnitData>& record);
    void ShowBubble(const std::shared_ptr<UnitData>& record);

    void TryMove(std::int64_t id, const std::shared_ptr<RoomData>& room);
    void PlaceUnitToRoom(UnitView& view, RoomView& newRoomView);
    void RemoveExchangeUnitFromWorkRoom(RoomView& fromRoom, RoomView* toRoom);
    void AssignNewRoom(UnitView& view, RoomView& roomView);

    Waypoint::PathRef GetNearestInvertedWaypoints(glm::vec3 position, const RoomView& roomView) const;
    void SetRoomBetweenPath(const std::vector<GridIndex>& cellPath, std::vector<Waypoint::PointRef>& points) const;
    RoomView* RoomInCell(GridIndex cell) const;

    std::vector<std::pair<std::int64_t, Engine::Ref<UnitMovementManager>>> _unitMoveList;
    std::vector<std::pair<std::int64_t, Engine::Ref<UnitView>>> _outUnitList;
    Engine::Ref<Engine::GameObject> _unitViewRoot;
    bool _built = false;

    Engine::Inject<RoomViewManager> _roomViewManager;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<GameBootstrap> _gameBootstrap;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<GridManager> _gridManager;
    Engine::InjectOptional<NotificationCenter> _notificationCenter;
    /// The container that made this, whose services the parts made here get.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<UnitViewFactory> _unitViewFactory;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<DialogManager> _dialogManager;
};

}  // namespace Vorn
