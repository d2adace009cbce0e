/*
 * Turns a finger on the home screen into a tap on a dweller or a carry to another room. OnTouch
 * remembers the dweller under the finger, OnLongTouch allows the carry and brings out a ghost,
 * OnDrag moves the ghost and lights the room beneath, and OnRelease asks for the move. OnClick
 * opens a card instead, and OnCancel drops the whole gesture. Only the ghost follows the finger;
 * the dweller's own view is not moved here. One ghost per sex is kept for reuse, and
 * _ghostSkeleton holds the one that is out.
 */
#include "dwellers/view/unit_touch_listener.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include <glm/common.hpp>

#include "app/utils.h"
#include "castle/rules/room_hooks.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "dwellers/view/dweller_dialogs.h"
#include "dwellers/view/unit_movement_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/ray.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "home_ui/rules/home_touch_rules.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/unit_data.h"

namespace Vorn {

// Called from OnStart and again from DragStart, because a new ghost is dragged in the same call
// that creates it. A skeleton not yet initialised, or one with neither the root bone nor a torso,
// leaves _found false, so the next call tries again.
void DraggingGhost::FindBones() {
    auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
    if (_found || !skeleton || !skeleton->IsInitialised()) return;
    auto& figure = skeleton->Skeleton();
    Engine::Bone* root = figure.FindBone(_ikRootName);
    Engine::Bone* left = figure.FindBone(_targetLeftName);
    Engine::Bone* right = figure.FindBone(_targetRightName);
    // A figure without the lean's own bones leans its torso a set way to either side.
    if (!root) root = figure.FindBone("torso");
    if (!root) return;
    _rootBone = root->Name();
    _pose.rootRest = {root->pose.x, root->pose.y};
    // Each side falls back on its own: a rest at x 5 with a lean of 2 would give targets at 3 and
    // 7.
    _pose.targetLeft = left ? glm::vec2(left->pose.x, left->pose.y) : _pose.rootRest - glm::vec2(FallbackLean, 0.0f);
    _pose.targetRight =
        right ? glm::vec2(right->pose.x, right->pose.y) : _pose.rootRest + glm::vec2(FallbackLean, 0.0f);
    _ikRootPos = _pose.rootRest;
    // Added once, because _found stops a second pass. The hook looks the bone up by name at each
    // local update and overwrites its position with the current lean.
    figure.AddLocalUpdateHook([this](Engine::Skeleton& bones) {
        if (Engine::Bone* bone = bones.FindBone(_rootBone)) {
            bone->pose.x = _ikRootPos.x;
            bone->pose.y = _ikRootPos.y;
        }
    });
    _found = true;
}

void DraggingGhost::OnStart() { FindBones(); }

void DraggingGhost::DragStart(glm::vec3 pos) {
    FindBones();
    auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
    if (skeleton && skeleton->IsInitialised() && !_playAnimation.empty()) {
        skeleton->Tracks().SetAnimation(0, _playAnimation, true);
    }
    Transform().SetPosition(pos);
    // Measuring from the new start keeps the last carry out of the first lean: ending at x 12 and
    // starting at 3 would otherwise count as a move of -9.
    _lastPosX = pos.x;
    _ikRootPos = _pose.rootRest;
}

void DraggingGhost::DragMove(glm::vec3 pos) {
    Transform().SetPosition(pos);
    // The lean comes from the distance since the last call, not since the start: going from x 2 to
    // 2.5 gives 0.5, and a repeat at 2.5 gives 0.
    const float dx = pos.x - _lastPosX;
    _lastPosX = pos.x;
    _ikRootPos = GhostLean(_pose, dx, _maxDragDelta);
}

TouchUnitListener::TouchUnitListener(Engine::World& world, HomeSceneCamera& camera, UnitViewManager& units,
                                     UnitViewFactory& factory, HomeSceneIndicatorManager* indicators,
                                     IDwellerDialogs* screen, const ITutorialActions* tutorial,
                                     const IDwellerTutorialGate* gate)
    : _world(world),
      _camera(camera),
      _units(units),
      _factory(factory),
      _indicators(indicators),
      _screen(screen),
      _tutorial(tutorial),
      _gate(gate) {}

namespace {
bool Is(const ITutorialActions* tutorial, std::initializer_list<TutorialActionType> kinds) {
    const auto action = tutorial ? tutorial->CurrentTutorialAction() : std::nullopt;
    return action && std::find(kinds.begin(), kinds.end(), *action) != kinds.end();
}
}  // namespace

UnitView* TouchUnitListener::UnitAt(glm::vec2 pos) const {
    const Engine::Interface* ui = Engine::Interface::Find(_world);
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    const auto hit = Engine::Raycast(_world, _camera.Camera().ScreenRay(pos, surface), 1e30f, Layers::MAN_MASK);
    // A direct hit decides alone: if its object has no UnitView the result is null, and the search
    // beside the finger is not tried.
    if (hit) return hit->collider->Object().GetComponent<UnitView>();
    // A dweller far off is smaller than a fingertip and seldom stands still: a finger that lands beside it means it.
    std::vector<UnitView*> views;
    std::vector<HomeTouch::ScreenRect> rects;
    for (const auto& [id, movement] : _units.GetAllUnitViews()) {
        UnitView* view = movement ? movement->Object().GetComponent<UnitView>() : nullptr;
        const auto* box = view ? view->GetComponent<Engine::BoxCollider>() : nullptr;
        if (!box || !box->Enabled() || !view->Object().ActiveInHierarchy()) continue;
        views.push_back(view);
        rects.push_back(ScreenRectOf(*box, surface));
    }
    // Scales the finger from the canvas's reference height to the real surface: one twice as high
    // doubles it.
    const float finger = HomeTouch::FINGER_SIZE * static_cast<float>(surface.y) / Engine::Canvas::ReferenceHeight;
    const auto picked = HomeTouch::PickUnderFinger(rects, pos, finger);
    return picked ? views[*picked] : nullptr;
}

HomeTouch::ScreenRect TouchUnitListener::ScreenRectOf(const Engine::BoxCollider& box, glm::ivec2 surface) const {
    const Engine::Transform& transform = box.Object().Transform();
    HomeTouch::ScreenRect rect{glm::vec2(std::numeric_limits<float>::max()),
                               glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2 corner : {glm::vec2(-0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f)}) {
        // Corners lie half the size from the centre: a box 2 wide and 4 high reaches 1 sideways
        // and 2 up and down. Its depth is left out.
        const glm::vec3 local = box.center + glm::vec3(corner * glm::vec2(box.size), 0.0f);
        const glm::vec2 screen(_camera.Camera().WorldToScreen(transform.TransformPoint(local), surface));
        rect.min = glm::min(rect.min, screen);
        rect.max = glm::max(rect.max, screen);
    }
    return rect;
}

RoomView* TouchUnitListener::RoomAt(glm::vec2 pos) const {
    const Engine::Interface* ui = Engine::Interface::Find(_world);
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    const auto hit = Engine::Raycast(_world, _camera.Camera().ScreenRay(pos, surface), 1e30f, Layers::ROOM_MASK);
    return hit ? hit->collider->Object().GetComponent<RoomView>() : nullptr;
}

glm::vec3 TouchUnitListener::DragPosition(glm::vec2 pos) const {
    const Engine::Interface* ui = Engine::Interface::Find(_world);
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    const Engine::Ray ray = _camera.Camera().ScreenRay(pos, surface);
    // Finds where the ray meets the plane z = 0: an origin at z -10 and a direction z of 0.5 give
    // 20. For a ray almost parallel to the plane the origin itself is returned, which avoids
    // dividing by nearly zero.
    const float along = std::abs(ray.direction.z) > 1e-6f ? -ray.origin.z / ray.direction.z : 0.0f;
    return ray.origin + ray.direction * along;
}

bool TouchUnitListener::OnTouch(glm::vec2 pos) {
    _touchUnit = UnitAt(pos);
    _touching = bool(_touchUnit);
    return _touching;
}

DraggingGhost& TouchUnitListener::GhostFor(const UnitView& view) {
    const bool female = view.Data() && view.Data()->IsFemale();
    // A reference, so the ghost made below stays in the field for that sex. The skeleton is
    // therefore chosen once, from the first dweller of that sex to be carried.
    Engine::Ref<DraggingGhost>& kept = female ? _femaleGhost : _maleGhost;
    if (!kept) {
        Engine::GameObject& object =
            _world.ActiveScene().CreateObject(female ? "Dragging ghost female" : "Dragging ghost male");
        object.Transform().SetLocalScale(glm::vec3(_factory.CastleFigureScale()));
        auto& skeleton = object.AddComponent<Engine::SkeletonAnimation>();
        skeleton.Initialise(_factory.GetGhostSkeletonDataAsset(*view.Data()));
        skeleton.look.sortingLayer = GhostSortingLayer;
        kept = &object.AddComponent<DraggingGhost>();
    }
    return *kept;
}

void TouchUnitListener::SetOutline(bool on) {
    if (_touchUnit && _touchUnit->Skeleton()) _touchUnit->Skeleton()->look.outlineWidth = on ? CarriedOutline : 0.0f;
}

bool TouchUnitListener::OnLongTouch(glm::vec2 pos) {
    // In these tutorial steps no carry starts, yet a press that began on a dweller is still
    // reported as taken.
    if (Is(_tutorial, {TutorialActionType::ShowArrowRoom, TutorialActionType::ShowArrowUnit,
                       TutorialActionType::ShowArrowUnitInRoom})) {
        return _touching;
    }
    _allowDragging = true;
    if (_touchUnit) {
        SetOutline(true);
        // The ghost still out may be the other sex's, which GhostFor would not hide.
        if (_ghostSkeleton) _ghostSkeleton->Object().SetActive(false);
        DraggingGhost& ghost = GhostFor(*_touchUnit);
        ghost.Object().SetActive(true);
        ghost.DragStart(DragPosition(pos));
        _ghostSkeleton = &ghost;
        _camera.OnDragUnitBegin();
    }
    // Without this, a release before the first drag could use the room of an earlier carry.
    _dragRoom = nullptr;
    return true;
}

bool TouchUnitListener::OnDrag(glm::vec2 pos) {
    // Both flags count: OnLongTouch allows dragging even when the finger found no dweller, and
    // _touching then refuses it.
    if (!_touching || !_allowDragging) return false;
    _dragRoom = RoomAt(pos);
    if (_indicators) {
        if (_dragRoom) {
            _indicators->ShowRoomHighlight(_dragRoom.Get());
        } else {
            _indicators->HideRoomHighlight();
        }
    }
    if (_ghostSkeleton) {
        // The camera gets the ghost's place from before this move, so it trails by one drag call.
        if (!_gate || _gate->HomeCameraCanMove()) _camera.OnDragUnit(_ghostSkeleton->Transform().Position());
        _ghostSkeleton->DragMove(DragPosition(pos));
    }
    return true;
}

void TouchUnitListener::OnRelease(glm::vec2, glm::vec2) {
    // _dragRoom is null when the last drag was over no room, so a drop there moves nobody.
    if (_touchUnit && _dragRoom && _touchUnit->Data() && (!_gate || _gate->UnitCanMoveToRoom(*_dragRoom))) {
        _units.MoveManToNewRoom(_touchUnit->Data()->id(), _dragRoom->RoomData());
    }
    // SetOutline works through _touchUnit, so it must run before that is cleared.
    SetOutline(false);
    HideGhost();
    if (_indicators) _indicators->HideRoomHighlight();
    _touchUnit = nullptr;
}

// A tap on a grown-up dweller in the castle opens its card, on a child the child's card; a newcomer still waiting
// at the gate has none yet. The ghost of a press that never became a carry goes all the same.
void TouchUnitListener::OnClick(glm::vec2) {
    if (_touchUnit && _touchUnit->Data() && _screen && !Is(_tutorial, {TutorialActionType::ShowArrowRoom})) {
        const UnitData& record = *_touchUnit->Data();
        // The child test comes first, so a child opens its card even while outside.
        if (!record.IsGrownUp()) {
            _screen->ShowBabyInfoDialog(*_touchUnit);
        } else if (!record.outside()) {
            _screen->ShowUnitInfoDialog(*_touchUnit);
        }
    }
    SetOutline(false);
    HideGhost();
    _touchUnit = nullptr;
}

void TouchUnitListener::OnCancel() { Reset(); }

void TouchUnitListener::Reset() {
    // A carry that ends without a drop, lost to a second finger or to another listener, puts out the room it lit.
    if (_allowDragging && _indicators) _indicators->HideRoomHighlight();
    _dragRoom = nullptr;
    SetOutline(false);
    HideGhost();
    _touching = false;
    _allowDragging = false;
    _touchUnit = nullptr;
}

// Does nothing when no ghost is out, so a plain tap or a repeated cancel can call it too.
void TouchUnitListener::HideGhost() {
    if (!_ghostSkeleton) return;
    _ghostSkeleton->DragEnd();
    _ghostSkeleton->Object().SetActive(false);
    _ghostSkeleton = nullptr;
}

}  // namespace Vorn
