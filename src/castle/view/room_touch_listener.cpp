/*
 * Finds the room under the finger by casting a ray from the camera against the room layer, and
 * selects it when press and click land on the same room. The pressed room is remembered from
 * OnTouch until a click, cancel or reset.
 */
#include "castle/view/room_touch_listener.h"

#include "app/utils.h"
#include "castle/view/room_view.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "home_ui/input/home_scene_camera.h"

namespace Vorn {

RoomTouchListener::RoomTouchListener(Engine::World& world, HomeSceneCamera& camera, RoomViewManager& rooms)
    : _world(world), _camera(camera), _rooms(rooms) {}

RoomView* RoomTouchListener::RoomAt(glm::vec2 pos) const {
    // Without an interface in the world a 1280 by 720 surface is assumed.
    const Engine::Interface* ui = Engine::Interface::Find(_world);
    const glm::ivec2 surface = ui ? ui->Surface() : glm::ivec2(1280, 720);
    const Engine::Ray ray = _camera.Camera().ScreenRay(pos, surface);
    const auto hit = Engine::Raycast(_world, ray, 1e30f, Layers::ROOM_MASK);
    if (!hit) return nullptr;
    return hit->collider->Object().GetComponent<RoomView>();
}

bool RoomTouchListener::OnTouch(glm::vec2 pos) {
    _touched = Engine::Ref<RoomView>(RoomAt(pos));
    return bool(_touched);
}

void RoomTouchListener::OnClick(glm::vec2 pos) {
    RoomView* room = RoomAt(pos);
    // The null test matters: a click on empty space with nothing remembered would otherwise
    // compare equal.
    if (room && room == _touched.Get()) _rooms.SelectRoomView(room);
    Reset();
}

void RoomTouchListener::Reset() { _touched = nullptr; }

}  // namespace Vorn
