#pragma once
/// The hand that shows, again and again, how to drag a dweller into a room: it presses on the dweller, moves to the
/// room's centre within two seconds, slowing as it nears it, lets go and starts over, until the overlay removes it.
/// It waits for the camera to come to rest before it first presses. The hand is a skeleton drawn on the overlay:
/// its starting animation is the press, and "release" the let-go; the drag runs between the two.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class SkeletonAnimation;
struct TrackEntry;
}  // namespace Vorn::Engine

namespace Vorn {

class RoomView;
class TutorialViewController;
class UnitView;
class UnitViewFactory;

class TutorialDragHand : public Engine::Component {
public:
    enum class State { None = 0, DragStart = 1, DragInProgress = 2, DragFinish = 3 };
    static constexpr const char* ReleaseAnimation = "release";

    void Bind(Engine::Fields& fields) override;
    void Init(UnitView& unit, RoomView& targetRoom, TutorialViewController& overlay);
    void Uninit();
    void SetState(State state);
    void UpdateState();
    State CurrentState() const { return _curState; }
    /// The animation on the hand's first track, empty while none plays.
    std::string PlayingAnimation() const;
    /// The main camera's screen point that the fingertip covers.
    glm::vec3 WorldPosition() const { return _worldPos; }

    void SetToUiCameraPosition(glm::vec3 worldPos);
    glm::vec3 ConvertToMainCameraPos() const;

protected:
    void OnUpdate() override { UpdateState(); }

private:
    glm::vec3 MainCameraPosition() const;
    void Show(bool shown);
    /// Plays the animation once on the first track; the press when no name is given.
    void Play(const std::string& animation);
    /// The animation played last has run to its end, or the hand has none to wait for.
    bool Played() const;

    glm::vec3 _fingerOffset{0, 1, 0};
    Engine::Ref<UnitView> _unit;
    Engine::Ref<RoomView> _room;
    TutorialViewController* _overlay = nullptr;
    Engine::Ref<Engine::SkeletonAnimation> _animator;
    std::string _skeleton;
    std::string _startingAnimation;
    Engine::TrackEntry* _trackEntry = nullptr;
    Engine::InjectOptional<UnitViewFactory> _figures;
    State _curState = State::None;
    double _startDragtime = 0;
    static constexpr float _dragDuration = 2.0f;
    glm::vec3 _targetPos{0.0f};
    /// Where the hand stands for in the world, as the overlay's screen point follows it.
    glm::vec3 _worldPos{0.0f};
    glm::vec3 _mainCameraPos{0.0f};
    bool _isMainCameraMoveEnd = false;
};

}  // namespace Vorn
