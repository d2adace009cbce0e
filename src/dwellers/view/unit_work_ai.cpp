/*
 * Drives a dweller from the moment it is assigned to a room until it is busy there. Init binds the
 * view, the room and the path to the dweller's slot, then either starts a walk or, on a load, puts
 * the dweller at the path's end. OnUpdate then advances one state per frame: walking, waiting, a
 * one-off animation or the barracks drill in the general behaviour, and walking followed by the
 * timed stages of love in the living room one. Both build on the movement base for stepping and
 * animation, and end themselves through SetIdleAndDestroy when room, path or end point is missing.
 */
#include "dwellers/view/unit_work_ai.h"

#include <glm/geometric.hpp>

#include "app/events.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/scene/game_object.h"
#include "equipment/rules/unit_equipment_container.h"
#include "kit/room_view.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/room_data.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr float LoadedWorkDelayMax = 1.0f;
constexpr const char* BarracksRest = "idle_for_all";

// "attack_r" drills as "<slot>_r": the weapon's kind is the second part of its animation's name.
std::string WeaponKind(std::int64_t weaponAnimation) {
    // With two underscores only the middle part counts: "a_b_c" gives "b", and "attack_r" gives
    // "r". A name without an underscore gives an empty kind, which the caller takes as no match.
    const std::string name = ToString(static_cast<UnitAnimationNames>(weaponAnimation));
    const auto first = name.find('_');
    if (first == std::string::npos) return {};
    const auto second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

// The base must be bound first, since it provides the _unit that is tested next. A negative slot
// assigns no path here, so without an earlier one the behaviour ends.
void UnitWorkAI::Init(std::int64_t roomId, bool fromLoad) {
    if (auto* view = GetComponent<UnitView>()) UnitMovementAI::Init(*view);
    _workersContainer = _roomViewManager->GetRoomView(roomId);
    if (!_unit || !_workersContainer) {
        SetIdleAndDestroy("path is null!");
        return;
    }
    _roomPosition = _workersContainer->Transform().Position();
    const auto slot = _unit->Data()->workRoomSlot;
    if (slot >= 0) {
        _currentRoomSlot = &_workersContainer->GetRoomSlot(slot);
        _path = std::make_shared<Waypoint::Path>(_workersContainer->GetPathForRoom(slot));
    }
    if (!_path || _path->points.empty()) {
        SetIdleAndDestroy("path is null!");
        return;
    }
    if (!fromLoad) {
        _walking = true;
        SetAnimation(GetAnimation(), true);
        return;
    }
    // Path points are relative to the room, so the room's position is added to reach the world
    // position.
    SetPosition(_roomPosition + _path->points.back()->position);
    // Dwellers placed together at a load start their work a little apart, so the room never moves in step.
    _workDelay = std::uniform_real_distribution<float>(0.0f, LoadedWorkDelayMax)(DwellerRandom());
    // The room hears of the arrival at once, although the animation waits for the delay. Passing
    // false keeps a load from publishing the event meant for a dweller that walked in.
    Arrived(false);
}

// The states exclude one another by order: each returns before the next is looked at, so a drill
// never advances during a walk, a delay or an inserted animation.
void UnitWorkAI::OnUpdate() {
    const float seconds = FrameSeconds();
    if (_walking) {
        if (StepForward()) return;
        _walking = false;
        ChooseWorkAnimation();
        Arrived(true);
        return;
    }
    // A negative value means no wait is running. With a delay of 0.5 and frames of 0.2 seconds it
    // falls to 0.3, 0.1 and then -0.1, and the crossing below zero starts the work exactly once.
    // The insertion timer below counts the same way.
    if (_workDelay >= 0.0f) {
        _workDelay -= seconds;
        if (_workDelay < 0.0f) ChooseWorkAnimation();
        return;
    }
    if (_insertion >= 0.0f) {
        _insertion -= seconds;
        if (_insertion < 0.0f) ChooseWorkAnimation();
        return;
    }
    if (_drilling) DrillStep(seconds);
}
void UnitWorkAI::Arrived(bool walkedIn) {
    const auto& record = _unit->Data();
    if (!_workersContainer || !_workersContainer->IsUnitWorking(*record)) return;
    _workersContainer->UnitArrivedAtWorkingSlot(record);
    if (walkedIn && _workersContainer->RoomData()->RoomType() == RoomType::AgilityTraining &&
        record->workRoomSlot == 0) {
        _publisher->Publish(GoToEndPointEvent{true});
    }
}

// Entered after the walk, the load delay and each inserted animation. It settles the name and
// direction, then hands over to OnItemsChanged, which picks between the drill and a plain loop.
void UnitWorkAI::ChooseWorkAnimation() {
    if (!_path || _path->points.empty()) return;
    auto* endPoint = dynamic_cast<Waypoint::EndPoint*>(_path->points.back().get());
    if (!endPoint) {
        SetIdleAndDestroy("EndPoint is null");
        return;
    }
    if (_endPointAnimationDataName.empty()) {
        NameWorkAnimation(*endPoint);
        _endPointAnimationDataName = endPoint->GetAnimation().value_or("");
    }
    if (_endPointAnimationDataName.empty()) {
        SetIdleAndDestroy("Bad EndPoint!");
        return;
    }
    SetAnimationDirection(endPoint->GetDirection());
    auto& items = _unit->GetEquipmentContainer().OnItemsChanged;
    // This method runs again after each insertion, so the earlier handler is removed first;
    // otherwise every run would add one more. A handle of zero means nothing is registered.
    if (_itemsHandle) items.Remove(_itemsHandle);
    _itemsHandle = items.Add([this] { OnItemsChanged(); });
    OnItemsChanged();
}

// Outside the barracks the slot's own name is used. In the barracks a slot named "train" with a
// weapon animated as "attack_r" gives "train_r"; without a weapon, a definition or a kind, the
// resting name stays. The result goes to both the end point and the cached name, so the two agree.
void UnitWorkAI::NameWorkAnimation(Waypoint::Point& endPoint) {
    std::string name = _currentRoomSlot ? _currentRoomSlot->AnimationName : std::string();
    if (_workersContainer && _workersContainer->RoomData()->IsBarracks()) {
        const std::string slotName = name;
        name = BarracksRest;
        if (const auto weapon = _unit->Data()->GetWeaponEquipmentEntry()) {
            const auto definition = DataHelper::EquipmentData().GetEquipment(weapon->equipmentId());
            if (definition && definition->weaponAnimation() > 0) {
                const std::string kind = WeaponKind(definition->weaponAnimation());
                if (!kind.empty()) name = slotName + "_" + kind;
            }
        }
    }
    endPoint.animation = name;
    _endPointAnimationDataName = name;
}

bool UnitWorkAI::DrillApplies() const {
    return _workersContainer && _workersContainer->IsUnitWorking(*_unit->Data()) &&
           _workersContainer->RoomData()->RoomType() == RoomType::Barracks;
}

void UnitWorkAI::OnItemsChanged() {
    if (!_unit || !_path || _path->points.empty()) return;
    NameWorkAnimation(*_path->points.back());
    auto* visual = _unit->GetComponent<UnitVisualController>();
    if (DrillApplies()) {
        // A running drill keeps its rhythm when equipment changes. The name was already refreshed
        // above, so the next strike uses the new weapon.
        if (_drilling) return;
        if (visual) {
            visual->ShowWeapon = true;
            visual->RefreshSkin();
        }
        _drilling = true;
        // Pretending a strike has just ended makes the immediate DrillStep call begin with a rest
        // of random length, which also keeps dwellers from striking together.
        _drillPhase = DrillPhase::Strike;
        _drillSeconds = 0.0f;
        DrillStep(0.0f);
        return;
    }
    StopDrill();
    if (visual) {
        visual->ShowWeapon = false;
        visual->RefreshSkin();
    }
    SetAnimation(_endPointAnimationDataName, true);
}

// The drill belongs to the motion: it ends with it, so it never plays on a dweller that has moved on. A rest,
// then one strike of the work, and again.
void UnitWorkAI::DrillStep(float seconds) {
    _drillSeconds -= seconds;
    if (_drillSeconds > 0.0f) return;
    // An empty work name has nothing to strike with, so the dweller goes on resting and draws a
    // new rest time.
    if (_drillPhase == DrillPhase::Strike || _endPointAnimationDataName.empty()) {
        SetAnimation("idle", true);
        _drillSeconds = _animationSettings->GetIdleAnimationSeconds(DwellerRandom());
        _drillPhase = DrillPhase::Rest;
    } else {
        SetAnimation(_endPointAnimationDataName, false);
        // The strike does not loop, so its own length decides when the next rest begins.
        _drillSeconds = GetAnimationDuration(_endPointAnimationDataName);
        _drillPhase = DrillPhase::Strike;
    }
}

void UnitWorkAI::StopDrill() { _drilling = false; }

// The drill is stopped so that its timer cannot replace the inserted animation. When the time runs
// out, OnUpdate calls ChooseWorkAnimation, which starts the drill afresh if it still applies.
void UnitWorkAI::InsertionAnimation(const std::string& name) {
    StopDrill();
    SetAnimation(name, false);
    _insertion = GetFunAnimationDuration(name);
}

void UnitWorkAI::OnDestroy() {
    StopDrill();
    // The handler captures this object, so it has to leave the dweller's equipment container
    // before the component goes.
    if (_unit && _itemsHandle) _unit->GetEquipmentContainer().OnItemsChanged.Remove(_itemsHandle);
    _itemsHandle = 0;
}

void UnitLivingRoomWorkAI::Init(std::int64_t roomId, bool fromLoad) {
    if (auto* view = GetComponent<UnitView>()) UnitMovementAI::Init(*view);
    _workersContainer = _roomViewManager->GetRoomView(roomId);
    const auto& stages = _animationSettings->LivingRoomAnimations;
    if (!_unit || !_workersContainer || stages.size() < 3) {
        SetIdleAndDestroy("path is null!");
        return;
    }
    _roomPosition = _workersContainer->Transform().Position();
    _flirtAnimationDuration = stages[0];
    _fallinloveAnimationDuration = stages[1];
    _breedingAnimationDuration = stages[2];
    const float love = float(_configManager->InLoveDuration());
    // Stage durations are shares of the whole love time, and the second limit is cumulative. With
    // 600 seconds and shares of 0.25 and 0.5, flirting ends at 150 and falling in love at 450.
    _flirtDurationSecondes = _flirtAnimationDuration.Duration * love;
    _fallinloveDurationSecondes = _flirtDurationSecondes + _fallinloveAnimationDuration.Duration * love;
    const auto slot = _unit->Data()->workRoomSlot;
    if (slot >= 0) _path = std::make_shared<Waypoint::Path>(_workersContainer->GetPathForRoom(slot));
    if (!_path || _path->points.empty()) {
        SetIdleAndDestroy("path is null!");
        return;
    }
    if (fromLoad) {
        SetPosition(_roomPosition + _path->points.back()->position);
        // A load skips both the walk and the wait for the partner; the stage is worked out from
        // the clock alone.
        _step = Step::Animation;
    } else {
        _step = Step::Walk;
        SetAnimation(GetAnimation(), true);
    }
}

const Waypoint::EndPoint* UnitLivingRoomWorkAI::EndPoint() const {
    return _path && !_path->points.empty() ? dynamic_cast<const Waypoint::EndPoint*>(_path->points.back().get())
                                           : nullptr;
}

// A partner without a view in the scene is not there to love.
bool UnitLivingRoomWorkAI::IsReadyToPlayLoveAnimation() const {
    if (!_unit || !_workersContainer) return false;
    const auto& record = *_unit->Data();
    if (record.loverUnitId() <= 0) return false;
    UnitView* partner = _unitViewManager->GetUnit(record.loverUnitId());
    if (!partner || !partner->Data()) return false;
    const glm::vec3 ownPlace = _workersContainer->GetRoomSlotPointPosition(record.workRoomSlot);
    const glm::vec3 partnerPlace = _workersContainer->GetRoomSlotPointPosition(partner->Data()->workRoomSlot);
    const glm::vec3 places = ownPlace - partnerPlace;
    const glm::vec3 apart = Transform().Position() - partner->Transform().Position();
    // Squared lengths are compared, which gives the same answer without a root. With slots 2 apart
    // the limit is 4, so partners 3 apart (9) are not ready yet. Epsilon absorbs rounding when
    // both stand exactly on their slots.
    return glm::dot(apart, apart) <= glm::dot(places, places) + Epsilon;
}

void UnitLivingRoomWorkAI::OnUpdate() {
    // The second test is not an else, so a walk that ends with the partner ready shows its first
    // stage in the same frame.
    if (_step == Step::Walk) WalkStep();
    if (_step == Step::Animation) AnimationStep();
}

void UnitLivingRoomWorkAI::WalkStep() {
    if (!_arrived) {
        if (StepForward()) return;
        // Remembered so that later frames no longer step along the path but only ask again whether
        // the partner has come, idling meanwhile.
        _arrived = true;
    }
    if (IsReadyToPlayLoveAnimation()) {
        _step = Step::Animation;
        return;
    }
    const auto* endPoint = EndPoint();
    if (!endPoint) {
        _step = Step::None;
        SetIdleAndDestroy("EndPoint is null");
        return;
    }
    SetAnimationDirection(endPoint->GetDirection());
    SetAnimation("idle", true);
}

void UnitLivingRoomWorkAI::AnimationStep() {
    const auto* endPoint = EndPoint();
    if (!endPoint) {
        _step = Step::None;
        SetIdleAndDestroy("EndPoint is null");
        return;
    }
    SetAnimationDirection(endPoint->GetDirection());
    const auto& record = *_unit->Data();
    // The step stays unchanged here, so the check repeats each frame until the room counts the
    // dweller as working.
    if (!_workersContainer->IsUnitWorking(record)) return;
    // Time since love began, derived from its end. With a duration of 600 and an end at 10000, a
    // clock of 9500 gives 100, and 9900 gives 500.
    const std::int64_t elapsed = _gameTime->Time() + _configManager->InLoveDuration() - record.inLoveEndTime();
    const float since = float(elapsed);
    if (since > 0.0f && since <= _flirtDurationSecondes) {
        _endPointAnimationDataName = _flirtAnimationDuration.AnimationName;
    } else if (since > _flirtDurationSecondes && since <= _fallinloveDurationSecondes) {
        _endPointAnimationDataName = _fallinloveAnimationDuration.AnimationName;
    } else {
        _endPointAnimationDataName = _breedingAnimationDuration.AnimationName;
        if (record.IsMale()) MoveBy(BreedingStep);
        // Ending the steps here makes the last stage a one-time entry: the male's shift is applied
        // once instead of adding up every frame, while the looping animation plays on.
        _step = Step::None;
    }
    SetAnimation(_endPointAnimationDataName, true);
}

}  // namespace Vorn
