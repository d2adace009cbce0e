#pragma once
/// The hand that shows, again and again, how to drag a dweller into a room: it presses on the dweller, moves to the
/// room's centre within two seconds, slowing as it nears it, lets go and starts over, until the overlay removes it.
/// It waits for the camera to come to rest before it first presses.

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Vorn {

class RoomView;
class TutorialViewController;
class UnitView;

class TutorialDragHand : public Engine::Component {
public:
    enum class State { None = 0, DragStart = 1, DragInProgress = 2, DragFinish = 3 };
    /// How long the press and the let-go show.
    static constexpr float PressSeconds = 0.4f;

    void Init(UnitView& unit, RoomView& targetRoom, TutorialViewController& overlay);
    void Uninit();
    void SetState(State state);
    void UpdateState();
    State CurrentState() const { return _curState; }

    void SetToUiCameraPosition(glm::vec3 worldPos);
    glm::vec3 ConvertToMainCameraPos() const;

protected:
    void OnUpdate() override { UpdateState(); }

private:
    glm::vec3 MainCameraPosition() const;
    void Show(bool shown);

    glm::vec3 _fingerOffset{0, 1, 0};
    Engine::Ref<UnitView> _unit;
    Engine::Ref<RoomView> _room;
    TutorialViewController* _overlay = nullptr;
    State _curState = State::None;
    double _startDragtime = 0;
    double _stateTime = 0;
    static constexpr float _dragDuration = 2.0f;
    glm::vec3 _targetPos{0.0f};
    /// Where the hand stands for in the world, as the overlay's screen point follows it.
    glm::vec3 _worldPos{0.0f};
    glm::vec3 _mainCameraPos{0.0f};
    bool _isMainCameraMoveEnd = false;
};

}  // namespace Vorn
