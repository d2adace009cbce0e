/*
 * Drives the demonstration hand as a small state machine that OnUpdate advances frame by frame.
 * Init stores the dweller, the room and the overlay but leaves the hand hidden; the first
 * DragStart is entered only once the camera has settled. From then on DragStart, DragInProgress
 * and DragFinish follow each other in a loop until Uninit. The hand's place is kept as a world
 * point and turned into an overlay position each time it is set.
 */
#include "tutorial/view/tutorial_drag_hand.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

namespace {
constexpr float Near = 0.1f;
}

void TutorialDragHand::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_animator", _animator);
    fields.Value("skeleton", _skeleton);
    fields.Value("startingAnimation", _startingAnimation);
}

void TutorialDragHand::Init(UnitView& unit, RoomView& targetRoom, TutorialViewController& overlay) {
    // An animator that is already initialised is left alone, so a second Init keeps the skeleton
    // loaded by the first.
    if (auto* figures = _figures.Get(); figures && !_animator->IsInitialised() && !_skeleton.empty()) {
        if (auto data = figures->Skeleton(_skeleton)) _animator->Initialise(std::move(data));
    }
    _unit = &unit;
    _room = &targetRoom;
    _overlay = &overlay;
    // Read after _overlay is set, because the camera is reached through it; this is the first
    // sample for the rest test in UpdateState.
    _mainCameraPos = MainCameraPosition();
    // Not entered: the hand is placed once the camera is at rest.
    _curState = State::DragStart;
    _isMainCameraMoveEnd = false;
    if (auto* idler = unit.GetComponent<UnitIdlerAI>()) idler->SetEnabled(false);
    Show(false);
}

// Hidden by its picture, so that the hand keeps its frames while it waits.
void TutorialDragHand::Show(bool shown) {
    if (auto* image = GetComponent<Engine::SkeletonImage>()) image->SetEnabled(shown);
}

void TutorialDragHand::Play(const std::string& animation) {
    // Cleared first, so that without an initialised animator Played reports true and the states
    // move on instead of waiting for an old entry.
    _trackEntry = nullptr;
    if (!_animator->IsInitialised()) return;
    _trackEntry = _animator->Tracks().SetAnimation(0, animation.empty() ? _startingAnimation : animation, false);
}

bool TutorialDragHand::Played() const {
    if (!_trackEntry || !_animator->IsInitialised()) return true;
    // Another animation started on the track since counts as ended.
    return _animator->Tracks().Current(0) != _trackEntry || _trackEntry->IsComplete();
}

std::string TutorialDragHand::PlayingAnimation() const {
    const auto* entry = _animator->IsInitialised() ? _animator->Tracks().Current(0) : nullptr;
    return entry && !entry->IsComplete() ? entry->Name() : std::string();
}

void TutorialDragHand::Uninit() {
    _unit = nullptr;
    _room = nullptr;
    _overlay = nullptr;
    SetState(State::None);
}

glm::vec3 TutorialDragHand::MainCameraPosition() const {
    const auto* camera = _overlay ? _overlay->Home().camera : nullptr;
    return camera ? camera->Position() : glm::vec3(0.0f);
}

void TutorialDragHand::SetState(State state) {
    _curState = state;
    switch (state) {
        case State::None:
            _worldPos = glm::vec3(0.0f);
            // Resets the position directly, since Uninit has already dropped the overlay that
            // SetToUiCameraPosition needs.
            if (auto* rect = GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
            Show(false);
            break;
        case State::DragStart: {
            if (!_unit || !_room) return;
            const glm::vec3 start = _unit->Transform().Position() + _fingerOffset;
            SetToUiCameraPosition(start);
            Show(true);
            Play({});
            const glm::vec3 centre = _room->GetRoomCenter();
            // The target takes the room centre's x and y but the start's z, so the drag keeps the
            // dweller's depth.
            _targetPos = {centre.x, centre.y, start.z};
            break;
        }
        case State::DragInProgress: _startDragtime = Time().time; break;
        case State::DragFinish: Play(ReleaseAnimation); break;
    }
}

void TutorialDragHand::UpdateState() {
    switch (_curState) {
        case State::None: return;
        case State::DragStart:
            if (!_isMainCameraMoveEnd) {
                const glm::vec3 now = MainCameraPosition();
                // The camera counts as at rest when it moved less than 0.1 between two updates.
                // Entering DragStart again then places and shows the hand for the first time.
                if (glm::distance(now, _mainCameraPos) < Near) {
                    _isMainCameraMoveEnd = true;
                    SetState(State::DragStart);
                } else {
                    _mainCameraPos = now;
                }
                return;
            }
            if (Played()) SetState(State::DragInProgress);
            return;
        case State::DragInProgress: {
            const glm::vec3 p = ConvertToMainCameraPos();
            // The fraction applies to the way still left, as p is last frame's point, not the
            // start. With 4 units left at 0.5 s, along is 0.25 and 3 remain; a next frame at 1 s
            // would leave 1.5. From 2 s on it is 1, so q lands on the target and the drag ends.
            const float along = std::min(1.0f, float(Time().time - _startDragtime) / _dragDuration);
            const glm::vec3 q = p + (_targetPos - p) * along;
            SetToUiCameraPosition(q);
            if (glm::distance(q, _targetPos) < Near) SetState(State::DragFinish);
            return;
        }
        case State::DragFinish:
            if (Played()) SetState(State::DragStart);
            return;
    }
}

// The overlay's screen canvas lies in pixels: the hand stands over the screen point of the world point.
void TutorialDragHand::SetToUiCameraPosition(glm::vec3 worldPos) {
    // Stored before the checks below, so the drag still advances and ends when there is no camera
    // or rect to draw with.
    _worldPos = worldPos;
    if (!_overlay) return;
    const auto* camera = _overlay->Home().camera;
    auto* rect = GetComponent<Engine::RectTransform>();
    auto* root = _overlay->GetComponent<Engine::RectTransform>();
    const auto* ui = Engine::Interface::Find(World());
    if (!camera || !rect || !root || !ui) return;
    const glm::ivec2 surface = ui->Surface();
    const glm::vec3 screen = camera->Camera().WorldToScreen(worldPos, surface);
    const glm::vec2 local(_overlay->Transform().InverseTransformPoint({screen.x, screen.y, 0.0f}));
    const auto area = root->Rect();
    // The anchored position is measured from the centre of the overlay's rect. With min (0, 0) and
    // size (1000, 600), a local point (700, 300) becomes (200, 0).
    rect->SetAnchoredPosition(local - (area.min + area.size * 0.5f));
}

glm::vec3 TutorialDragHand::ConvertToMainCameraPos() const { return _worldPos; }

}  // namespace Vorn
