/*
 * Wraps the rooms' own touch listener and adds the layout editor's reactions around it. The
 * wrapped listener's answer to OnTouch is kept in _touching, which decides whether a later long
 * touch counts. Drags and long touches are handled here alone; the other gestures are passed on.
 */
#include "castle/view/editing_room_listener.h"

#include "app/utils.h"
#include "castle/view/build_manager.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/touch_room_listener.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"

namespace Vorn {

EditingRoomListener::EditingRoomListener(std::unique_ptr<TouchRoomListener> rooms, Pick pick, IHomeScreen& homeUI,
                                         BuildManager& building, CompileUIController& editor)
    : _rooms(std::move(rooms)), _pick(std::move(pick)), _homeUI(homeUI), _building(building), _editor(editor) {}

EditingRoomListener::~EditingRoomListener() = default;

HomeTouch::ListenerKind EditingRoomListener::Kind() const { return _rooms->Kind(); }

bool EditingRoomListener::OnTouch(glm::vec2 pos) {
    _touching = _rooms->OnTouch(pos);
    if (!_touching) _editor.ClearButtonConceal();
    return _touching;
}

// The press starts only if the touch was taken by the rooms and no new room is being built. While
// one is being built the answer is still true, so the touch stays claimed.
bool EditingRoomListener::OnLongTouch(glm::vec2 pos) {
    if (_touching && !_building.IsBuildingNewRoom.Value()) _homeUI.ShowCompilePatternImage(pos);
    return _touching;
}

bool EditingRoomListener::OnDrag(glm::vec2) {
    // The drag pans the camera; the press that was filling towards the editor is given up.
    _homeUI.StopDiminish();
    return false;
}

void EditingRoomListener::OnClick(glm::vec2 pos) {
    // The room is picked before the wrapped listener handles the click, so the editor gets the
    // room that was under the finger at that moment, whatever that handling changes.
    Engine::GameObject* hit = _pick ? _pick(pos, Layers::ROOM_MASK) : nullptr;
    const Engine::Ref<RoomView> room(hit ? hit->GetComponent<RoomView>() : nullptr);
    _rooms->OnClick(pos);
    _homeUI.StopDiminish();
    if (room && _homeUI.IsEditMode.Value()) _editor.OnRoomClick(*room);
    _touching = false;
}

void EditingRoomListener::OnRelease(glm::vec2 startPos, glm::vec2 pos) { _rooms->OnRelease(startPos, pos); }

void EditingRoomListener::OnCancel() {
    // A press lost to a second finger gives up its fill, as a drag does.
    _homeUI.StopDiminish();
    _rooms->OnCancel();
    _touching = false;
}

bool EditingRoomListener::OnPinch(float pinchDistance) { return _rooms->OnPinch(pinchDistance); }

void EditingRoomListener::Reset() {
    _rooms->Reset();
    _touching = false;
}

}  // namespace Vorn
