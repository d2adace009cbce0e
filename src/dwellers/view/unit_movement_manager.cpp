/*
 * Chooses how a dweller moves and installs the motion for it. The manager on a view removes the
 * old motion, hands the scene's services to a strategy shared by the dwellers, and calls either
 * its load or its move entry. A strategy installs a motion whose completion leads to the next
 * stage: a walk to a room ends in SetRoomMovement, a wandering leg in another leg, a departure in
 * the removal of the dweller. Since the services are overwritten at each move, completions that
 * need them carry their own copy.
 */
#include "dwellers/view/unit_movement_manager.h"

#include <map>
#include <random>

#include "castle/view/room_view_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/walking_paths.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_work_ai.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Exactly 1 also makes the point motion choose "walk" instead of "run".
constexpr float WanderSpeed = 1.0f;
constexpr float WanderDepth = 1.0f;
constexpr float RestWithNowhereToGoMin = 2.0f;
constexpr float RestWithNowhereToGoMax = 5.0f;

class OutsideStrategy final : public UnitMovementStrategy {
public:
    // No Init call is needed: this motion finds its view by itself when it is created.
    void Move(UnitView& view) override { SetMovementAI<UnitOutsideAI>(view); }
    void InitFromLoad(UnitView& view) override { SetMovementAI<UnitOutsideAI>(view); }
    void SetRoomMovement(UnitView&) override {}
};

class UnEmployedStrategy final : public UnitMovementStrategy {
public:
    void Move(UnitView& view) override {
        // A dweller that stands in no room gets no motion here.
        if (services.unitViewManager->GetRoomViewByPosition(view.Transform().Position())) Wander(view);
    }
    void InitFromLoad(UnitView& view) override {
        // The position has to be set first, because Wander reads it to find the current room and
        // to start the path.
        services.unitViewManager->InitUnitPosition(view);
        Wander(view);
    }
    void SetRoomMovement(UnitView&) override {}

private:
    // From room to room without pause; with nowhere to go the dweller rests where it stands and looks again.
    void Wander(UnitView& view) {
        glm::vec3 position = view.Transform().Position();
        // The depth is fixed before the lookup and the path, so both start from the same point the
        // dweller stands on.
        position.z = WanderDepth;
        view.Transform().SetPosition(position);
        RoomView* here = services.unitViewManager->GetRoomViewByPosition(position);
        std::vector<RoomView*> rooms;
        for (const auto& [id, room] : services.roomViewManager->GetAllRoomViews()) {
            // The current room is left out so that each leg leads elsewhere, and stairs are not
            // destinations. When the dweller is in no room, here is null and every other room
            // qualifies.
            if (room && room.Get() != here && room->RoomData()->RoomType() != RoomType::Stair)
                rooms.push_back(room.Get());
        }
        // The completion runs frames later, when a move in another scene may have replaced the
        // shared services; this copy puts back the ones the leg began with.
        const MovementServices scene = services;
        if (rooms.empty()) {
            RestAndLookAgain(view, scene);
            return;
        }
        // The list is not empty at this point, so size() - 1 cannot wrap. With three rooms the
        // draw is 0, 1 or 2.
        RoomView& next = *rooms[std::uniform_int_distribution<std::size_t>(0, rooms.size() - 1)(DwellerRandom())];
        auto path = services.unitViewManager->GetUnitMovePath(position, next, false);
        SetMovementAI<UnitUnemployedAI>(view).Init(
            view, std::move(path), [this, scene](UnitView& arrived) { Arrive(arrived, scene); }, WanderSpeed);
    }

    void Arrive(UnitView& view, const MovementServices& scene) {
        services = scene;
        const auto& facing =
            view.Transform().LocalScale().x < 0.0f ? AnimationDirection::LEFT : AnimationDirection::RIGHT;
        // The target is where the dweller already stands, so the distance is 0 and the motion's
        // first update completes it, starting the next leg.
        SetMovementAI<UnitGoToPointAI>(view).Init(
            view, view.Transform().Position(),
            [this, scene](UnitView& next) {
                services = scene;
                Wander(next);
            },
            facing, WanderSpeed);
    }

    // A walk of no length with a delay serves as the rest: nothing happens for 2 to 5 seconds,
    // then the motion arrives at once and Wander looks for rooms again. If there are still none,
    // another rest follows.
    void RestAndLookAgain(UnitView& view, const MovementServices& scene) {
        auto& rest = SetMovementAI<UnitGoToPointAI>(view);
        rest.Init(
            view, view.Transform().Position(),
            [this, scene](UnitView& next) {
                services = scene;
                Wander(next);
            },
            view.FlipSkeletonAnimation ? AnimationDirection::LEFT : AnimationDirection::RIGHT, WanderSpeed);
        rest.SetStartAfter(
            std::uniform_real_distribution<float>(RestWithNowhereToGoMin, RestWithNowhereToGoMax)(DwellerRandom()));
        // This must follow Init, which starts the walking animation. During the delay the motion
        // returns before it touches the animation, so "idle" stays on.
        rest.SetAnimation("idle", true);
    }
};

class WorkStrategy final : public UnitMovementStrategy {
public:
    void Move(UnitView& view) override { MoveToRoom(view); }
    void InitFromLoad(UnitView& view) override { Work(view, true); }
    void SetRoomMovement(UnitView& view) override { Work(view, false); }

private:
    void Work(UnitView& view, bool fromLoad) {
        const std::int64_t roomId = view.Data()->workRoomId();
        RoomView* room = services.roomViewManager->GetRoomView(roomId);
        // The kind of room decides the motion. A room that is not found takes the general work
        // motion, still with the recorded id.
        if (room && room->RoomData()->RoomType() == RoomType::LivingRoom) {
            SetMovementAI<UnitLivingRoomWorkAI>(view).Init(roomId, fromLoad);
        } else {
            SetMovementAI<UnitWorkAI>(view).Init(roomId, fromLoad);
        }
    }
};

class InactiveStrategy final : public UnitMovementStrategy {
public:
    void Move(UnitView& view) override { MoveToRoom(view); }
    void InitFromLoad(UnitView& view) override { SetMovementAI<UnitIdlerAI>(view).Init(view, true); }
    void SetRoomMovement(UnitView& view) override { SetMovementAI<UnitIdlerAI>(view).Init(view, false); }
};

class DeportationStrategy final : public UnitMovementStrategy {
public:
    void Move(UnitView& view) override {
        UnitViewManager& manager = *services.unitViewManager;
        // Read before BeginLeaving, so it tells where the dweller stood when it was sent away.
        const bool outside = view.Data()->outside();
        // The dweller leaves the roster as it sets off, so neither a new layout nor a new scene calls it back.
        manager.BeginLeaving(view);
        Waypoint::PathRef path;
        if (outside) {
            // From outside a single point is enough: the end of the outgoing path, cloned so that
            // this walk holds its own point. From inside, the path leads out from the dweller's
            // position.
            path = std::make_shared<Waypoint::Path>(
                std::vector<Waypoint::PointRef>{WalkingPaths::NewManOutgoingPath()->points.back()->Clone()});
        } else {
            path = manager.GetUnitLeavePath(view.Transform().Position(), Constants::EntranceRoomIndex);
        }
        // The completion holds the manager itself and not the shared services, so later moves
        // cannot redirect it. The manager has to outlive the walk.
        SetMovementAI<UnitMovePathAI>(view).Init(
            view, std::move(path), [&manager](UnitView& gone) { manager.DestroyUnit(gone); }, GetUnitsSpeed());
    }
    void InitFromLoad(UnitView&) override {}
    void SetRoomMovement(UnitView&) override {}
};

// One shared instance of each: a strategy keeps nothing of any dweller.
UnitMovementStrategy* StrategyOf(UnitMoveStrategyType type) {
    static OutsideStrategy outside;
    static UnEmployedStrategy unemployed;
    static WorkStrategy work;
    static InactiveStrategy inactive;
    static DeportationStrategy deportation;
    static const std::map<UnitMoveStrategyType, UnitMovementStrategy*> strategies = {
        {UnitMoveStrategyType::OUTSIDE, &outside},
        {UnitMoveStrategyType::UNEMPLOYED, &unemployed},
        {UnitMoveStrategyType::WORK, &work},
        {UnitMoveStrategyType::INACTIVE, &inactive},
        {UnitMoveStrategyType::DEPORTATION, &deportation},
    };
    const auto found = strategies.find(type);
    return found == strategies.end() ? nullptr : found->second;
}

}  // namespace

// The motion is told before it is destroyed, so OnRemove still runs on a whole object. Its
// completion is not called.
void UnitMovementStrategy::RemoveMovementAI(UnitView& view) {
    if (auto* motion = view.GetComponent<UnitMovementAI>()) {
        motion->OnRemove();
        motion->DestroyNow();
    }
}

// Returns the motion before its own Init, which the caller must call where there is one. The
// reference holds only until the next motion replaces it. The template is defined here, so a
// strategy in another source file could not use it as it stands.
template <typename T>
T& UnitMovementStrategy::SetMovementAI(UnitView& view) {
    RemoveMovementAI(view);
    // The scope must last through AddComponent, so that the new motion is made under the container
    // of the scene being moved.
    Engine::InjectionScope scope(*services.container);
    return view.Object().AddComponent<T>();
}

void UnitMovementStrategy::MoveToRoom(UnitView& view) {
    const glm::vec3 start = view.Transform().Position();
    const std::int64_t roomId = view.Data()->workRoomId();
    RoomView* here = services.unitViewManager->GetRoomViewByPosition(start);
    RoomView* room = services.roomViewManager->GetRoomView(roomId);
    // A dweller already in its room skips the walk and begins its motion there at once.
    if (here && here->RoomData()->id() == roomId) {
        SetRoomMovement(view);
        return;
    }
    // When the room does not exist no motion is installed and the dweller stays where it is.
    if (room) CreatePathToRoom(view, *room, start);
}

void UnitMovementStrategy::CreatePathToRoom(UnitView& view, RoomView& room, glm::vec3 start) {
    auto path = services.unitViewManager->GetUnitMovePath(start, room, false);
    const MovementServices scene = services;
    SetMovementAI<UnitMovePathAI>(view).Init(
        view, std::move(path),
        [this, scene](UnitView& arrived) {
            services = scene;
            // Leads to the virtual SetRoomMovement, so one walk serves both strategies: on arrival
            // a worker starts work and an inactive dweller starts idling.
            OnMovementComplete(arrived);
        },
        GetUnitsSpeed());
}

void UnitMovementManager::Move(UnitMoveStrategyType type, bool fromLoad) {
    if (!_unit) return;
    // The old motion goes before the type is looked up, so even a type without a strategy stops
    // it.
    if (_currentStrategy) UnitMovementStrategy::RemoveMovementAI(*_unit);
    UnitMovementStrategy* strategy = StrategyOf(type);
    if (!strategy) return;
    _currentStrategy = strategy;
    // Filled in before either entry is called, since both may read the services at once.
    strategy->services = {_container, &*_unitViewManager, &*_roomViewManager};
    if (fromLoad) {
        strategy->InitFromLoad(*_unit);
    } else {
        strategy->Move(*_unit);
    }
}

UnitMoveStrategyType UnitMovementManager::FindStrategyType() const {
    const UnitData& record = *_unit->Data();
    RoomView* room = _roomViewManager->GetRoomView(record.workRoomId());
    // The room pointer is tested before IsUnitWorking, so a dweller without a room passes false
    // for both. The view and its record must be set before this is called.
    return DwellerRules::FindStrategyType(record, room != nullptr, room && room->IsUnitWorking(record));
}

}  // namespace Vorn
