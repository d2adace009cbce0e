#pragma once
/// The motions of a dweller: components on its view's object, one at a time, that move it along a path or straight
/// to a point, turn it the way it goes, pick its walking, running, resting and fun animations, and call back when
/// it arrives. The movement strategies install and remove them; the work motions build on the same base.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "app/settings.h"
#include "dwellers/rules/waypoints.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn {

class GameTime;
class Publisher;
class RoomManager;
class RoomView;
class RoomViewManager;
class ServerConfigManager;
class UnitView;
class UnitViewManager;

/// The chance behind the dwellers' wandering and resting, shared by every view; tests seed it.
std::mt19937& DwellerRandom();

/// Follows a path point by point at the component's speed.
class AbstractMoverByPath : public Engine::Component {
public:
    /// How near a point counts as reached.
    static constexpr float Epsilon = 0.01f;

    /// One frame's walk; true while the path goes on. A frame may pass several points.
    bool StepForward();
    bool IsPathFinished() const;
    glm::vec3 GetPathPointPosition(std::int32_t index) const;

    Waypoint::PathRef _path;
    std::int32_t _targetPointIndex = 0;

protected:
    virtual float GetSpeed() const = 0;
    virtual void RefreshWalkAnimation() = 0;
    virtual void SetAnimationDirection(const AnimationDirection& facing) = 0;
    /// Added to every point: a room's position for its own slot paths, nothing for walks through the castle.
    virtual glm::vec3 GetPathPositionAdjust() const = 0;
    /// The seconds of the frame being stepped.
    float FrameSeconds() const;

    Engine::Inject<RoomViewManager> _roomViewManager;
    Engine::Inject<UnitViewManager> _unitViewManager;
    Engine::Inject<AnimationSettings> _animationSettings;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<GameTime> _gameTime;
};

/// The base of every dweller motion: its view, its animations on the first track and its arrival.
class UnitMovementAI : public AbstractMoverByPath {
public:
    using Completion = std::function<void(UnitView&)>;

    void Init(UnitView& view);
    UnitView* Unit() const { return _unit.Get(); }

    /// Plays an animation unless it already plays; a name the figure lacks plays "idle" instead.
    void SetAnimation(const std::string& name, bool loop);
    bool HasAnimation(std::string_view name) const;
    std::string GetFunAnimation();
    float GetFunAnimationDuration(const std::string& name);
    float GetAnimationDuration(std::string_view name) const;
    AnimationSettings::AnimationAndDuration GetNextAvailableAnimationDataAndDuration();
    /// Called just before a strategy takes the motion away.
    virtual void OnRemove() {}

protected:
    float GetSpeed() const override { return 1.0f; }
    void RefreshWalkAnimation() override { SetAnimation(GetAnimation(), true); }
    void SetAnimationDirection(const AnimationDirection& facing) override;
    glm::vec3 GetPathPositionAdjust() const override { return glm::vec3(0.0f); }
    virtual std::string GetAnimation() const { return WalkAnimation(); }
    static std::string WalkAnimation() { return "walk"; }
    /// Plays on the first track at once, from the start, as the resting and fun cycles do.
    void PlayAnimation(const std::string& name, bool loop);
    /// Moves the view by a world offset.
    void MoveBy(glm::vec3 offset);
    /// The view's world position.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    /// Logs, plays "idle" and takes the motion away at the end of the frame.
    void SetIdleAndDestroy(std::string_view why);

    Engine::Ref<UnitView> _unit;
    Completion _movementComplete;
    Engine::Inject<Publisher> _publisher;
};

/// Walks a path to its end, then calls back and goes.
class UnitMovePathAI : public UnitMovementAI {
public:
    void Init(UnitView& view, Waypoint::PathRef path, Completion completion, float speed);

protected:
    void OnUpdate() override;
    float GetSpeed() const override { return _speed; }
    std::string GetAnimation() const override;

    bool _initialized = false;
    float _speed = 1.0f;
};

/// A wandering leg: always at a walk.
class UnitUnemployedAI : public UnitMovePathAI {
protected:
    std::string GetAnimation() const override { return WalkAnimation(); }
};

/// Goes straight to a point, facing one way, after an optional delay.
class UnitGoToPointAI : public UnitMovementAI {
public:
    void Init(UnitView& view, glm::vec3 target, Completion completion, const AnimationDirection& facing, float speed);
    void SetStartAfter(float seconds) { _startAfter = seconds; }

protected:
    void OnUpdate() override;

private:
    std::string SpeedAnimation() const;

    glm::vec3 _targetPosition{0.0f};
    float _speed = 1.0f;
    bool _initialized = false;
    float _startAfter = 0.0f;
    float _timeElapsed = 0.0f;
};

/// Waits outside the gate: rests a while, then does something fun, and again.
class UnitOutsideAI : public UnitMovementAI {
public:
    static constexpr float IdleMinDuration = 5.0f;
    static constexpr float IdleMaxDuration = 25.0f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Phase { Fun, Idle };
    Phase _phase = Phase::Fun;
    float _waitTimeSec = 0.0f;
    Engine::Inject<RoomManager> _roomManger;
};

/// A dweller in its room but not at work: walks to its slot, then from spot to spot of the room, pausing for a fun
/// animation at each, never where another idler stands or heads.
class UnitIdlerAI : public UnitMovementAI {
public:
    virtual void Init(UnitView& view, bool fromLoad);
    /// Where the dweller last headed, in the room's own coordinates; null before it has a path.
    const Waypoint::Point* Destination() const;

protected:
    void OnUpdate() override;
    glm::vec3 GetPathPositionAdjust() const override { return _roomPosition; }
    void UpdatePathToNextIdlePoint();

private:
    enum class Step { None, WalkToSlot, Choose, Go, Wait };
    Engine::Ref<RoomView> _workersContainer;
    glm::vec3 _roomPosition{0.0f};
    Waypoint::Paths forRoom;
    Step _step = Step::None;
    float _waitTimeSec = 0.0f;
    /// The last look found every spot of the room held.
    bool _stuck = false;
    /// Where the room's idlers head, along the floor: kept between looks for its room.
    std::vector<float> _taken;
};

}  // namespace Vorn
