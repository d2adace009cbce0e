/*
 * Turns a press on the home scene into the room or marker under it, and acts on that object if the
 * press ends as a tap. Both listeners pick with the same ray cast, each on its own layer mask,
 * when the finger lands, and keep the result for the click, which does not look at its position
 * again. For a room, a long press starts the screen's fill, and a drag, a cancel or a selection
 * stops it.
 */
#include "castle/view/touch_room_listener.h"

#include <algorithm>
#include <initializer_list>

#include "app/utils.h"
#include "castle/rules/room_hooks.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "kit/home_scene_camera.h"
#include "kit/home_scene_object_indicator.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"

namespace Vorn {

Engine::GameObject* HomeObjectAt(Engine::World& world, const HomeSceneCamera& camera, glm::vec2 pos,
                                 std::uint32_t layers) {
    const Engine::Interface* ui = Engine::Interface::Find(world);
    // Without an interface in the world, a surface of 1280 by 720 is assumed, so that the ray can
    // still be made.
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    const auto hit = Engine::Raycast(world, camera.Camera().ScreenRay(pos, surface), 1e30f, layers);
    // This is the object that carries the collider, which may be a child of the one wanted; the
    // caller searches upwards if it needs to.
    return hit ? &hit->collider->Object() : nullptr;
}

TouchRoomListener::TouchRoomListener(Engine::World& world, HomeSceneCamera& camera, RoomViewManager& rooms,
                                     IHomeScreen* screen, const BuildManager* building,
                                     const ITutorialActions* tutorial)
    : _world(world), _camera(camera), _rooms(rooms), _screen(screen), _building(building), _tutorial(tutorial) {}

namespace {
// False without a tutorial and also when the tutorial has no current action, so the callers'
// restrictions then do not apply.
bool Is(const ITutorialActions* tutorial, std::initializer_list<TutorialActionType> kinds) {
    const auto action = tutorial ? tutorial->CurrentTutorialAction() : std::nullopt;
    return action && std::find(kinds.begin(), kinds.end(), *action) != kinds.end();
}
}  // namespace

// Each press overwrites both fields, so a press that misses the rooms also forgets the one kept
// before. The view must sit on the hit object itself, since its parents are not searched.
bool TouchRoomListener::OnTouch(glm::vec2 pos) {
    Engine::GameObject* hit = HomeObjectAt(_world, _camera, pos, Layers::ROOM_MASK);
    RoomView* room = hit ? hit->GetComponent<RoomView>() : nullptr;
    _touching = room != nullptr;
    _touchRoom = Engine::Ref<RoomView>(room);
    return _touching;
}

bool TouchRoomListener::OnLongTouch(glm::vec2 pos) {
    // The press is still reported as taken here; just the fill is left out.
    if (Is(_tutorial, {TutorialActionType::ShowArrowRoom})) return _touching;
    const bool placing = _building && _building->IsBuildingNewRoom.Value();
    if (_touching && !placing && _screen) _screen->ShowCompilePatternImage(pos);
    return _touching;
}

bool TouchRoomListener::OnDrag(glm::vec2) {
    if (_screen) _screen->StopDiminish();
    return false;
}

void TouchRoomListener::OnClick(glm::vec2) {
    if (Is(_tutorial, {TutorialActionType::ShowDragUnit, TutorialActionType::ShowArrowUnit,
                       TutorialActionType::ShowArrowUnitInRoom})) {
        return;
    }
    SelectedRoom(_touchRoom.Get());
}

void TouchRoomListener::SelectedRoom(RoomView* roomView) {
    // A null room leaves the selection as it is, while the fill is stopped either way.
    if (roomView) _rooms.SelectRoomView(roomView);
    if (_screen) _screen->StopDiminish();
}

void TouchRoomListener::OnCancel() {
    if (_screen) _screen->StopDiminish();
    Reset();
}

void TouchRoomListener::Reset() {
    _touching = false;
    _touchRoom = nullptr;
}

TouchIndicatorListener::TouchIndicatorListener(Engine::World& world, HomeSceneCamera& camera, IHomeScreen* screen)
    : _world(world), _camera(camera), _screen(screen) {}

bool TouchIndicatorListener::OnTouch(glm::vec2 pos) {
    // Cleared before the cast, so that after a miss or a marker that cannot be used, a click finds
    // no marker from an earlier press.
    _touching = false;
    _indicator = nullptr;
    Engine::GameObject* hit = HomeObjectAt(_world, _camera, pos, Layers::INDICATOR_MASK);
    // The collider may sit on a part of the marker; the marker is the nearest one above it.
    auto* indicator = hit ? hit->GetComponentInParent<HomeSceneObjectIndicator>() : nullptr;
    if (indicator && indicator->CanTrigger()) {
        _touching = true;
        _indicator = Engine::Ref<HomeSceneObjectIndicator>(indicator);
        if (_screen) _screen->StartStarIEnumerator(pos);
    }
    return _touching;
}

void TouchIndicatorListener::OnClick(glm::vec2) {
    // Forgetting the marker afterwards keeps a second click without a new touch from triggering it
    // again.
    if (auto* indicator = _indicator.Get()) indicator->Trigger();
    Reset();
}

void TouchIndicatorListener::Reset() {
    _touching = false;
    _indicator = nullptr;
}

}  // namespace Vorn
