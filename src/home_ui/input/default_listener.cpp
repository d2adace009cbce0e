#include "home_ui/input/default_listener.h"

#include "kit/home_scene_camera.h"

namespace Vorn {

DefaultListener::DefaultListener(HomeSceneCamera& camera, std::function<void()> selectNoRoom,
                                 const IHomeTutorialGate* tutorial)
    : _camera(camera), _selectNoRoom(std::move(selectNoRoom)), _tutorial(tutorial) {}

bool DefaultListener::OnTouch(glm::vec2 pos) {
    _lastDragPos = pos;
    return true;
}

bool DefaultListener::OnDrag(glm::vec2 pos) {
    if (_tutorial && _tutorial->HasExecutingAction() && !_tutorial->ActionAllowsDrag()) return false;
    if (_firstDrag) {
        _firstDrag = false;
        _camera.BeginDrag();
    }
    _camera.DragMove(pos.x - _lastDragPos.x, pos.y - _lastDragPos.y);
    _lastDragPos = pos;
    return true;
}

bool DefaultListener::OnPinch(float pinchDistance) {
    if (_tutorial && _tutorial->HasExecutingAction()) return false;
    if (_firstPinch) {
        _firstPinch = false;
        _camera.BeginPinchZoom();
    }
    _camera.PinchZoom(pinchDistance);
    return true;
}

void DefaultListener::OnClick(glm::vec2) {
    if (_selectNoRoom) _selectNoRoom();
}

void DefaultListener::OnRelease(glm::vec2, glm::vec2) {
    // Each gesture that ends begins the next one afresh from where the camera stands: the camera may have been
    // tweened back into bounds meanwhile, and resuming from the old, unrestricted value would make it jump.
    if (!_firstDrag) _camera.EndDrag();
    if (!_firstPinch) _camera.EndPinchZoom();
    Reset();
}

void DefaultListener::Reset() {
    _firstDrag = true;
    _firstPinch = true;
}

}  // namespace Vorn
