/*
 * Steps a dweller's motions frame by frame and keeps its figure's animation in line with them.
 * Path walks go through StepForward, which spends the frame's distance along the points, while the
 * straight walk and the wait at the gate have updates of their own. A walk does nothing until Init
 * has bound the view and set its target, speed and completion. On arrival it marks itself done,
 * asks to be destroyed and only then calls the completion, which may install the next motion.
 * Random choices are drawn from one shared generator.
 */
#include "dwellers/view/unit_movement_ai.h"

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/room_manager.h"
#include "dwellers/view/unit_view.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Tighter than Epsilon, which path walks use for the same choice: at speed 1.005 a path is walked,
// while a straight leg is run.
constexpr float WalkSpeedTolerance = 0.001f;
constexpr int FunDraws = 1000;
constexpr std::int32_t OutsideTipThroneLevel = 4;

// A figure without "idle" has nothing to fall back on; it is said once per figure rather than every frame.
void ReportMissingIdle(const Engine::SkeletonData& data) {
    static std::set<const Engine::SkeletonData*> reported;
    if (reported.insert(&data).second)
        Engine::Log::Error("The dweller figure has no \"idle\" animation to fall back on");
}

}  // namespace

std::mt19937& DwellerRandom() {
    static std::mt19937 random(Engine::NewRandomSeed());
    return random;
}

float AbstractMoverByPath::FrameSeconds() const { return Time().delta; }

glm::vec3 AbstractMoverByPath::GetPathPointPosition(std::int32_t index) const {
    return _path->points[std::size_t(index)]->position + GetPathPositionAdjust();
}

// Judged by the distance to the last point, not by the index, so a path that starts within 0.01 of
// its end is finished before any step. The path must exist and hold a point; StepForward checks
// that first.
bool AbstractMoverByPath::IsPathFinished() const {
    const auto last = std::int32_t(_path->points.size()) - 1;
    return glm::distance(Transform().Position(), GetPathPointPosition(last)) < Epsilon;
}

// Spends speed times frame time along the points, carrying what is left past each one. At speed 3
// and a frame of 0.25 s the step is 0.75: with a point 0.25 away and the next 1 further, it moves
// 0.25, turns to the next point and moves the other 0.5. A null or empty path returns false, which
// a caller takes as arrival.
bool AbstractMoverByPath::StepForward() {
    if (!_path || _path->points.empty()) return false;
    float step = FrameSeconds() * GetSpeed();
    const auto last = std::int32_t(_path->points.size()) - 1;
    // The index is public and may lie outside a newly given path; the empty case has returned, so
    // last is at least 0.
    _targetPointIndex = std::clamp(_targetPointIndex, 0, last);
    if (step > 0.0f) {
        while (!IsPathFinished()) {
            const glm::vec3 dir = GetPathPointPosition(_targetPointIndex) - Transform().Position();
            const float length = glm::length(dir);
            const float move = std::min(step, length);
            // A point already reached has length 0, and dividing by it would spoil the position.
            if (length > 0.0f) Transform().Translate(dir / length * move);
            // Only the sign of x counts, so a purely vertical stretch faces left.
            SetAnimationDirection(dir.x > 0.0f ? AnimationDirection::RIGHT : AnimationDirection::LEFT);
            RefreshWalkAnimation();
            step -= move;
            if (step <= 0.0f || _targetPointIndex == last) break;
            ++_targetPointIndex;
        }
    }
    const bool finished = IsPathFinished();
    // Ending within Epsilon is enough to finish, so the dweller is put exactly on the point and no
    // small error is carried into the next motion.
    if (finished) Transform().SetPosition(GetPathPointPosition(last));
    return !finished;
}

void UnitMovementAI::Init(UnitView& view) { _unit = &view; }

glm::vec3 UnitMovementAI::Position() const { return Transform().Position(); }
void UnitMovementAI::SetPosition(glm::vec3 position) { Transform().SetPosition(position); }
void UnitMovementAI::MoveBy(glm::vec3 offset) { Transform().Translate(offset); }

bool UnitMovementAI::HasAnimation(std::string_view name) const {
    const auto* skeleton = _unit ? _unit->Skeleton() : nullptr;
    return skeleton && skeleton->IsInitialised() && skeleton->Skeleton().Data().FindAnimation(name);
}

void UnitMovementAI::SetAnimation(const std::string& name, bool loop) {
    auto* skeleton = _unit ? _unit->Skeleton() : nullptr;
    if (!skeleton || !skeleton->IsInitialised()) return;
    if (!HasAnimation(name)) {
        if (HasAnimation("idle")) {
            // This recurses once at most, because "idle" is known to exist here. Without "idle"
            // the track keeps what it was playing.
            SetAnimation("idle", true);
        } else {
            ReportMissingIdle(skeleton->Skeleton().Data());
        }
        Engine::Log::Warning("Can't apply animation, cause animation {} not exists!", name);
        return;
    }
    const Engine::TrackEntry* current = skeleton->Tracks().Current(0);
    // Walks call this every frame, so a name that already plays is left alone; setting it again
    // would hold it at its start. A changed loop flag alone therefore has no effect.
    if (!current || current->Name() != name) skeleton->Tracks().SetAnimation(0, name, loop);
}

void UnitMovementAI::PlayAnimation(const std::string& name, bool loop) {
    auto* skeleton = _unit ? _unit->Skeleton() : nullptr;
    if (skeleton && skeleton->IsInitialised()) skeleton->Tracks().SetAnimation(0, name, loop);
}

void UnitMovementAI::SetAnimationDirection(const AnimationDirection& facing) {
    // Compares addresses, not contents: callers must pass the shared LEFT or RIGHT object itself,
    // since a copy of LEFT would read as right.
    if (_unit) _unit->FlipSkeletonAnimation = &facing == &AnimationDirection::LEFT;
}

// Of a thousand draws the first the figure can play wins; when none can, "idle" is played rather than a name that
// would only fall back to it with a warning.
std::string UnitMovementAI::GetFunAnimation() {
    const auto& names = _animationSettings->FunAnimations;
    // An empty list must leave here, or size() - 1 would wrap round to a huge upper bound.
    if (names.empty()) return "idle";
    std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
    for (int draw = 0; draw < FunDraws; ++draw) {
        const std::string& name = names[pick(DwellerRandom())];
        if (HasAnimation(name)) return name;
    }
    return "idle";
}

float UnitMovementAI::GetAnimationDuration(std::string_view name) const {
    const auto* skeleton = _unit ? _unit->Skeleton() : nullptr;
    if (!skeleton || !skeleton->IsInitialised()) return 0.0f;
    const auto* animation = skeleton->Skeleton().Data().FindAnimation(name);
    return animation ? animation->duration : 0.0f;
}

float UnitMovementAI::GetFunAnimationDuration(const std::string& name) {
    // "idle" loops for a time drawn from the settings; other animations last as long as their own
    // clip.
    return name == "idle" ? _animationSettings->GetIdleAnimationSeconds(DwellerRandom()) : GetAnimationDuration(name);
}

AnimationSettings::AnimationAndDuration UnitMovementAI::GetNextAvailableAnimationDataAndDuration() {
    std::string name = GetFunAnimation();
    const float seconds = GetFunAnimationDuration(name);
    return {std::move(name), seconds};
}

void UnitMovementAI::SetIdleAndDestroy(std::string_view why) {
    if (!why.empty()) Engine::Log::Warning(why);
    PlayAnimation("idle", true);
    Destroy();
}

void UnitMovePathAI::Init(UnitView& view, Waypoint::PathRef path, Completion completion, float speed) {
    UnitMovementAI::Init(view);
    _path = std::move(path);
    _targetPointIndex = 0;
    _movementComplete = std::move(completion);
    _speed = speed;
    _initialized = true;
    // The virtual GetAnimation reads _speed, so the speed has to be set before this call.
    SetAnimation(GetAnimation(), true);
}

std::string UnitMovePathAI::GetAnimation() const {
    return std::abs(_speed - 1.0f) < Epsilon ? WalkAnimation() : std::string("run");
}

void UnitMovePathAI::OnUpdate() {
    if (!_initialized || StepForward()) return;
    // The flag is cleared first so that arrival is reported once. The completion comes last
    // because it may replace this motion, after which its members must not be touched.
    _initialized = false;
    Destroy();
    if (_movementComplete && _unit) _movementComplete(*_unit);
}

void UnitGoToPointAI::Init(UnitView& view, glm::vec3 target, Completion completion, const AnimationDirection& facing,
                           float speed) {
    UnitMovementAI::Init(view);
    _targetPosition = target;
    _movementComplete = std::move(completion);
    _speed = speed;
    SetAnimation(SpeedAnimation(), true);
    SetAnimationDirection(facing);
    _initialized = true;
}

std::string UnitGoToPointAI::SpeedAnimation() const {
    return std::abs(_speed - 1.0f) < WalkSpeedTolerance ? WalkAnimation() : std::string("run");
}

void UnitGoToPointAI::OnUpdate() {
    if (!_initialized) return;
    const float seconds = FrameSeconds();
    _timeElapsed += seconds;
    if (_timeElapsed < _startAfter) return;
    const float step = seconds * _speed;
    const glm::vec3 toTarget = _targetPosition - Position();
    const float distance = glm::length(toTarget);
    if (step < distance) {
        // Here step is below distance, so with a speed that is not negative the distance is above
        // 0 and the division holds. A target already reached goes straight on to arrival.
        MoveBy(toTarget / distance * step);
        // Set again each frame because another animation, such as "idle", may have been chosen for
        // the delay.
        SetAnimation(SpeedAnimation(), true);
        return;
    }
    SetPosition(_targetPosition);
    _initialized = false;
    Destroy();
    if (_movementComplete && _unit) _movementComplete(*_unit);
}

void UnitOutsideAI::OnCreate() {
    if (auto* view = GetComponent<UnitView>()) UnitMovementAI::Init(*view);
    // The phase names what has just ended, so starting from Fun with no wait makes the first
    // update begin a rest.
    _phase = Phase::Fun;
    _waitTimeSec = 0.0f;
}

// The tip about dwellers at the gate belongs to one stage of the castle: the throne room at exactly that level.
void UnitOutsideAI::OnStart() {
    const auto throne = _roomManger->GetRoom(RoomType::ThroneRoom);
    if (throne && throne->Level() == OutsideTipThroneLevel && _unit && _unit->Data()) {
        _publisher->Publish(HaveManOutSideEvent{_unit->Data()->id()});
    }
}

void UnitOutsideAI::OnUpdate() {
    _waitTimeSec -= FrameSeconds();
    if (_waitTimeSec > 0.0f) return;
    if (_phase == Phase::Fun) {
        _waitTimeSec = std::uniform_real_distribution<float>(IdleMinDuration, IdleMaxDuration)(DwellerRandom());
        PlayAnimation("idle", true);
        _phase = Phase::Idle;
    } else {
        const auto fun = GetNextAvailableAnimationDataAndDuration();
        PlayAnimation(fun.AnimationName, true);
        // A clip of no length leaves no wait, and the next update goes back to resting.
        _waitTimeSec = fun.Duration;
        _phase = Phase::Fun;
    }
}

}  // namespace Vorn
