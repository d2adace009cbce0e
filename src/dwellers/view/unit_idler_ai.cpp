/*
 * Keeps a dweller moving about the room it works in: it walks to a spot, plays an animation there
 * for a while, then draws another spot. Init takes the path of the dweller's work slot, and
 * OnUpdate runs one step a frame, from WalkToSlot or straight from Choose, then round through Go
 * and Wait. The last point of _path ties the parts together: the next walk starts from it, and
 * other idlers read it through Destination to keep clear of it.
 */
#include <algorithm>
#include <cmath>

#include "castle/view/room_view_manager.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "kit/room_view.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr float IdleSpotClearance = 1.0f;

}  // namespace

void UnitIdlerAI::Init(UnitView& view, bool fromLoad) {
    UnitMovementAI::Init(view);
    const auto& record = *view.Data();
    _workersContainer = _roomViewManager->GetRoomView(record.workRoomId());
    if (!_workersContainer) {
        Destroy();
        return;
    }
    _roomPosition = _workersContainer->Transform().Position();
    forRoom = _workersContainer->GetPathsForRoom();
    const auto slot = record.workRoomSlot;
    // The sign is tested before the cast, since a slot of -1 would become a huge index. A slot
    // without a path leads to Destroy, as a missing room does.
    _path = slot >= 0 && std::size_t(slot) < forRoom.paths.size() ? forRoom.paths[std::size_t(slot)] : nullptr;
    if (!_path || _path->points.empty()) {
        _path = nullptr;
        Destroy();
        return;
    }
    _targetPointIndex = 0;
    if (fromLoad) {
        SetPosition(_roomPosition + _path->points.back()->position);
        _step = Step::Choose;
    } else {
        _step = Step::WalkToSlot;
        SetAnimation(GetAnimation(), true);
    }
}

const Waypoint::Point* UnitIdlerAI::Destination() const {
    return _path && !_path->points.empty() ? _path->points.back().get() : nullptr;
}

void UnitIdlerAI::OnUpdate() {
    switch (_step) {
        case Step::None: return;
        case Step::WalkToSlot:
            if (!StepForward()) _step = Step::Choose;
            return;
        case Step::Choose:
            _targetPointIndex = 0;
            UpdatePathToNextIdlePoint();
            _step = Step::Go;
            return;
        case Step::Go:
            if (!StepForward()) {
                const auto fun = GetNextAvailableAnimationDataAndDuration();
                PlayAnimation(fun.AnimationName, true);
                _waitTimeSec = fun.Duration;
                _step = Step::Wait;
            }
            return;
        case Step::Wait:
            if (_waitTimeSec <= 0.0f) {
                _step = Step::Choose;
            } else {
                // With 0.05 s left and frames of 0.03 s the time goes to 0.02, then to -0.01, and
                // the third frame moves on to Choose.
                _waitTimeSec -= FrameSeconds();
            }
            return;
    }
}

void UnitIdlerAI::UpdatePathToNextIdlePoint() {
    if (forRoom.paths.empty() || !_workersContainer || !_path || _path->points.empty()) return;
    // The spots the room's other idlers head for, in a list kept from the last look: a wait ends every few seconds
    // for each dweller, and a full room has nothing new to give.
    _taken.clear();
    // The dweller itself is not skipped: if the room lists it, its present spot counts as taken
    // and is not drawn again.
    for (const auto& record : _workersContainer->GetUnitsInRoom()) {
        UnitView* view = _unitViewManager->GetUnit(record->id());
        auto* idler = view ? view->GetComponent<UnitIdlerAI>() : nullptr;
        if (const Waypoint::Point* destination = idler ? idler->Destination() : nullptr) {
            _taken.push_back(destination->position.x);
        }
    }
    const auto free = [&](const Waypoint::PointRef& point) {
        // Only x counts and the bound is strict: beside a spot taken at 4.0, one at 3.5 is refused
        // and one at 3.0 is free.
        return std::none_of(_taken.begin(), _taken.end(),
                            [&](float x) { return std::abs(point->position.x - x) < IdleSpotClearance; });
    };
    // The free spots are counted, one of them drawn, and then found again by its place among them.
    std::size_t candidates = 0;
    for (const auto& path : forRoom) candidates += std::size_t(std::count_if(path->begin(), path->end(), free));
    if (candidates == 0) {
        // A full room holds every spot for as long as it stays full: said once, not at every play.
        if (!_stuck) Engine::Log::Info("Unit cannot find idle path.");
        _stuck = true;
        return;
    }
    _stuck = false;
    std::size_t drawn = std::uniform_int_distribution<std::size_t>(0, candidates - 1)(DwellerRandom());
    const Waypoint::Point* chosen = nullptr;
    for (const auto& path : forRoom) {
        for (const auto& point : *path) {
            // The count goes down at free spots only, as the left test comes first: a draw of 2
            // passes two free spots and takes the third.
            if (free(point) && drawn-- == 0) {
                chosen = point.get();
                break;
            }
        }
        if (chosen) break;
    }
    // Without a connecting path the old _path stays, so Destination keeps its point.
    auto between = forRoom.GetPathBetweenPoints(*_path->points.back(), *chosen);
    if (between && !between->points.empty()) _path = std::move(between);
}

}  // namespace Vorn
