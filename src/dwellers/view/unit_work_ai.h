#pragma once
/// The motions of a dweller at work: UnitWorkAI walks it along its slot's path, turns it to the slot's side and
/// plays the slot's work, or in the barracks a drill by the weapon it wears; UnitLivingRoomWorkAI waits for the
/// partner and plays the stages of the couple's love by its clock.

#include <cstdint>
#include <memory>
#include <string>

#include "dwellers/view/unit_movement_ai.h"

namespace Vorn {

struct RoomSlot;

class UnitWorkAI : public UnitMovementAI {
public:
    void Init(std::int64_t roomId, bool fromLoad);
    /// Plays the animation once, then goes back to work. Ends with the motion, so a motion taken away meanwhile
    /// is never resumed.
    void InsertionAnimation(const std::string& name);
    /// Names the work again after the dweller's items changed and starts or stops the barracks drill.
    void OnItemsChanged();

    const std::string& WorkAnimation() const { return _endPointAnimationDataName; }
    bool IsDrilling() const { return _drilling; }

protected:
    glm::vec3 GetPathPositionAdjust() const override { return _roomPosition; }
    // Frames rather than routines: a dweller hidden by the layout editor picks up where it was once shown again.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    enum class DrillPhase { Rest, Strike };
    void DrillStep(float seconds);
    void ChooseWorkAnimation();
    void NameWorkAnimation(Waypoint::Point& endPoint);
    void Arrived(bool walkedIn);
    void StopDrill();
    bool DrillApplies() const;

    Engine::Ref<RoomView> _workersContainer;
    glm::vec3 _roomPosition{0.0f};
    const RoomSlot* _currentRoomSlot = nullptr;
    std::string _endPointAnimationDataName;
    bool _walking = false;
    /// Seconds until the work of a dweller placed at a load begins; below 0 when none is due.
    float _workDelay = -1.0f;
    /// Seconds left of an inserted animation; below 0 when none plays.
    float _insertion = -1.0f;
    bool _drilling = false;
    DrillPhase _drillPhase = DrillPhase::Rest;
    float _drillSeconds = 0.0f;
    int _itemsHandle = 0;
};

class UnitLivingRoomWorkAI : public UnitMovementAI {
public:
    void Init(std::int64_t roomId, bool fromLoad);
    /// Both partners stand at least as close as their two places: the love may be shown.
    bool IsReadyToPlayLoveAnimation() const;
    bool atEndPoint() const { return IsReadyToPlayLoveAnimation(); }
    const std::string& CurrentAnimation() const { return _endPointAnimationDataName; }

    /// How far the man steps to his partner when the couple breeds.
    static constexpr glm::vec3 BreedingStep{0.66f, 0.0f, 0.05f};

protected:
    glm::vec3 GetPathPositionAdjust() const override { return _roomPosition; }
    void OnUpdate() override;

private:
    enum class Step { None, Walk, Animation };
    void WalkStep();
    void AnimationStep();
    const Waypoint::EndPoint* EndPoint() const;

    Engine::Ref<RoomView> _workersContainer;
    glm::vec3 _roomPosition{0.0f};
    std::string _endPointAnimationDataName;
    Step _step = Step::None;
    bool _arrived = false;
    AnimationSettings::AnimationAndDuration _flirtAnimationDuration, _fallinloveAnimationDuration,
        _breedingAnimationDuration;
    float _flirtDurationSecondes = 0.0f;
    float _fallinloveDurationSecondes = 0.0f;
};

}  // namespace Vorn
