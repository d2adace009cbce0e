#pragma once
/// The dwellers under the player's finger in the own castle: a long press picks a dweller up, a see-through ghost
/// of it follows the finger leaning the way it moves, the room under the finger lights up, and letting go over a
/// room drops the dweller there, where the room rules may still refuse it.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "home_ui/rules/ghost_lean.h"
#include "home_ui/rules/home_touch_rules.h"
#include "kit/home_input_controller.h"

namespace Vorn::Engine {
class Bone;
class BoxCollider;
class GameObject;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class HomeSceneCamera;
class HomeSceneIndicatorManager;
class IDwellerDialogs;
class ITutorialActions;
class RoomView;
class UnitView;
class UnitViewFactory;
class UnitViewManager;

/// The ghost's lean: a bone of its body pulled towards one of two target bones as the finger moves sideways.
class DraggingGhost : public Engine::Component {
public:
    void DragStart(glm::vec3 pos);
    void DragMove(glm::vec3 pos);
    void DragEnd() {}
    /// Where the leaning bone stands now, in the figure's space.
    glm::vec2 Lean() const { return _ikRootPos; }

    std::string _ikRootName = "movingcenter";
    std::string _targetLeftName = "movingleft";
    std::string _targetRightName = "movingright";
    float _maxDragDelta = 10.0f;
    std::string _playAnimation = "idle";

    /// How far the body leans when the figure has no target bones of its own.
    static constexpr float FallbackLean = 0.25f;

protected:
    void OnStart() override;

private:
    void FindBones();
    GhostPose _pose;
    glm::vec2 _ikRootPos{0.0f};
    float _lastPosX = 0.0f;
    std::string _rootBone;
    bool _found = false;
};

/// What the tutorial allows of a carried dweller while one of its actions runs.
class IDwellerTutorialGate {
public:
    virtual ~IDwellerTutorialGate() = default;
    /// Whether the camera may follow the carried dweller.
    virtual bool HomeCameraCanMove() const = 0;
    /// Whether the carried dweller may go into the room.
    virtual bool UnitCanMoveToRoom(const RoomView& room) const = 0;
};

class TouchUnitListener final : public HomeInputController::ITouchListener {
public:
    /// `tutorial` and `gate` may be null where no tutorial runs.
    TouchUnitListener(Engine::World& world, HomeSceneCamera& camera, UnitViewManager& units, UnitViewFactory& factory,
                      HomeSceneIndicatorManager* indicators, IDwellerDialogs* screen = nullptr,
                      const ITutorialActions* tutorial = nullptr, const IDwellerTutorialGate* gate = nullptr);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Unit; }
    bool OnTouch(glm::vec2 pos) override;
    bool OnLongTouch(glm::vec2 pos) override;
    bool OnDrag(glm::vec2 pos) override;
    void OnClick(glm::vec2 pos) override;
    void OnRelease(glm::vec2 startPos, glm::vec2 pos) override;
    void OnCancel() override;
    bool OnPinch(float) override { return false; }
    void Reset() override;

    /// The ghost on screen while a dweller is carried.
    DraggingGhost* Ghost() const { return _ghostSkeleton.Get(); }
    /// The outline a carried dweller wears, in world units.
    static constexpr float CarriedOutline = 0.04f;
    /// The ghost draws after the rooms and their lights, so the green light of the room it would go into never
    /// dims it.
    static constexpr int GhostSortingLayer = 1;

private:
    /// The dweller whose box the finger meets or, missing every box, the one its fingertip covers.
    UnitView* UnitAt(glm::vec2 pos) const;
    HomeTouch::ScreenRect ScreenRectOf(const Engine::BoxCollider& box, glm::ivec2 surface) const;
    RoomView* RoomAt(glm::vec2 pos) const;
    /// The finger's point on the front of the castle.
    glm::vec3 DragPosition(glm::vec2 pos) const;
    DraggingGhost& GhostFor(const UnitView& view);
    void SetOutline(bool on);
    void HideGhost();

    Engine::World& _world;
    HomeSceneCamera& _camera;
    UnitViewManager& _units;
    UnitViewFactory& _factory;
    HomeSceneIndicatorManager* _indicators;
    /// Opens the dweller's card; none, and a tap opens nothing, where the scene has no home screen.
    IDwellerDialogs* _screen;
    /// While the tutorial points at a room a tap opens no card; while it points at a room or a dweller no dweller is
    /// picked up.
    const ITutorialActions* _tutorial;
    const IDwellerTutorialGate* _gate;
    bool _touching = false;
    bool _allowDragging = false;
    Engine::Ref<RoomView> _dragRoom;
    Engine::Ref<UnitView> _touchUnit;
    Engine::Ref<DraggingGhost> _ghostSkeleton;
    Engine::Ref<DraggingGhost> _maleGhost;
    Engine::Ref<DraggingGhost> _femaleGhost;
};

}  // namespace Vorn
