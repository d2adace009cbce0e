#pragma once
/// How one dweller of the home scene moves: waiting outside the gate, wandering without a room, walking to its room
/// to work or to idle there, and leaving when banished. The manager on the dweller's view starts a strategy; the
/// strategy walks the dweller to its room and installs the motion that moves it inside. A new strategy first takes
/// the old motion away, so a dweller carries at most one and the completion of a removed one never runs.

#include <memory>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
}

namespace Vorn {

class RoomView;
class RoomViewManager;
class UnitView;
class UnitViewManager;

/// The services of the scene on screen, handed to the shared strategy at every move.
struct MovementServices {
    Engine::Container* container = nullptr;
    UnitViewManager* unitViewManager = nullptr;
    RoomViewManager* roomViewManager = nullptr;
};

class UnitMovementStrategy {
public:
    virtual ~UnitMovementStrategy() = default;

    /// Starts moving the dweller now.
    virtual void Move(UnitView& view) = 0;
    /// Places the dweller at once, as when the castle is loaded.
    virtual void InitFromLoad(UnitView& view) = 0;
    /// The dweller has reached its room: its motion there begins.
    virtual void SetRoomMovement(UnitView& view) = 0;
    /// The speed of walks between rooms.
    virtual float GetUnitsSpeed() const { return ManRunSpeed; }

    static constexpr float ManRunSpeed = 3.0f;

    /// Takes the dweller's motion away at once, after telling it.
    static void RemoveMovementAI(UnitView& view);
    /// A new motion of type T in place of the old one, with the scene's services.
    template <typename T>
    T& SetMovementAI(UnitView& view);

    MovementServices services;

protected:
    void MoveToRoom(UnitView& view);
    void CreatePathToRoom(UnitView& view, RoomView& room, glm::vec3 start);
    void OnMovementComplete(UnitView& view) { SetRoomMovement(view); }
};

class UnitMovementManager : public Engine::Component {
public:
    void Move(UnitMoveStrategyType type, bool fromLoad);
    UnitMoveStrategyType FindStrategyType() const;
    /// The type of the strategy last started; none before the first move.
    const UnitMovementStrategy* CurrentStrategy() const { return _currentStrategy; }

    Engine::Ref<UnitView> _unit;

private:
    UnitMovementStrategy* _currentStrategy = nullptr;
    /// The container that made this, whose services the parts made here get.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::Inject<UnitViewManager> _unitViewManager;
    Engine::Inject<RoomViewManager> _roomViewManager;
};

}  // namespace Vorn
