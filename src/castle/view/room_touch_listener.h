#pragma once
/// The rooms' place in the home touch chain: a tap on a room selects it, a second tap on the selected room zooms the
/// camera on it. It takes a press only where a room is under the finger and lets drags and long touches go on to
/// the camera.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "home_ui/input/home_input_controller.h"

namespace Vorn::Engine {
class World;
}

namespace Vorn {

class HomeSceneCamera;
class RoomView;
class RoomViewManager;

class RoomTouchListener : public HomeInputController::ITouchListener {
public:
    RoomTouchListener(Engine::World& world, HomeSceneCamera& camera, RoomViewManager& rooms);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Room; }
    bool OnTouch(glm::vec2 pos) override;
    bool OnLongTouch(glm::vec2) override { return false; }
    bool OnDrag(glm::vec2) override { return false; }
    void OnClick(glm::vec2 pos) override;
    void OnRelease(glm::vec2, glm::vec2) override {}
    void OnCancel() override { Reset(); }
    bool OnPinch(float) override { return false; }
    void Reset() override;

    /// The room under a point of the screen, or null.
    RoomView* RoomAt(glm::vec2 pos) const;

private:
    Engine::World& _world;
    HomeSceneCamera& _camera;
    RoomViewManager& _rooms;
    Engine::Ref<RoomView> _touched;
};

}  // namespace Vorn
