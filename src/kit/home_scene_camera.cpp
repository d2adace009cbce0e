/*
 * Turns drags, pinches and framing requests into positions for one perspective camera. Most paths
 * compute a wanted position, pass it through RestrictCamPos, and then either set it at once or
 * hand it to TweenTo, which replaces the running tween. Drag and pinch each keep their own
 * unrestricted target between steps, so BeginDrag and BeginPinchZoom must come before their moves.
 * Configure has to precede the rest, since the lens and zoom limits come from its settings.
 */
#include "kit/home_scene_camera.h"

#include <algorithm>

#include "castle/rules/grid_index.h"
#include "castle/rules/grid_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Vorn {

void HomeSceneCamera::Configure(const HomeCameraSettings& settings, glm::vec2 screen) {
    _settings = settings;
    _screen = screen;
    // The cached near limit depends on the field of view, near clip and screen, so new settings
    // must drop it.
    _maxZoomDistance.reset();
    _camera.projection = Engine::Projection::Perspective;
    _camera.fieldOfView = settings.fieldOfView;
    _camera.nearPlane = settings.nearClip;
    _camera.position.z = settings.minZoomDistance;
}

float HomeSceneCamera::MaxZoomDistance() {
    if (!_maxZoomDistance) _maxZoomDistance = NearZoomZ(Lens(), Constants::GridElementHeight);
    return *_maxZoomDistance;
}

HomeLens HomeSceneCamera::Lens() const { return {_settings.fieldOfView, _settings.nearClip, _screen}; }

HomeFrame HomeSceneCamera::Frame() const {
    // Without a grid the width and height stay zero and only the four bounds remain.
    HomeFrame frame{0.0f, 0.0f, _settings.leftBound, _settings.rightBound, _settings.bottomBound, _settings.topBound};
    if (_gridManager) {
        frame.width = _gridManager->GetGridWidth();
        frame.height = _gridManager->GetGridHeight();
    }
    return frame;
}

// Depths are negative, so the "min" distance is the far limit and the "max" the near one. Not
// const, because the near limit may be computed here.
HomeZoomLimits HomeSceneCamera::Limits() { return {_settings.minZoomDistance, MaxZoomDistance()}; }

glm::vec3 HomeSceneCamera::RestrictCamPos(glm::vec3 target, bool smooth) {
    // The qualification is needed: the member of the same name hides the free function.
    return Vorn::RestrictCamPos(target, smooth, Lens(), Frame(), Limits());
}

void HomeSceneCamera::OnUpdate() {
    const Engine::FrameTime& time = World().Time();
    _tweener.Update(time.delta, time.unscaledDelta);
}

void HomeSceneCamera::InitPosition(const HomeBox& rooms) {
    if (rooms.Empty()) {
        SetPosition(InitialCameraPosition(Lens(), _settings.minZoomDistance));
        return;
    }
    SetPosition(FramingPosition(rooms));
}

glm::vec3 HomeSceneCamera::FramingPosition(const HomeBox& box) {
    // The margin is added on every side, so a box 4 units wide with a margin of 1 is framed as 6.
    const glm::vec2 margin(_settings.startMargin);
    const HomeBox framed{box.min - margin, box.max + margin};
    return RestrictCamPos(FramingCameraPosition(Lens(), framed, _settings.coveredInsets, Limits()), false);
}

void HomeSceneCamera::FrameInView(const HomeBox& box) { TweenTo(FramingPosition(box), HomeCamera::MoveSeconds); }

void HomeSceneCamera::KeepInView(const HomeBox& box) {
    // During a tween the check starts from where the camera will end up, so a box the move already
    // brings into view does not restart it. The depth is kept.
    const glm::vec3 at = _tween ? _tweenTarget : _camera.position;
    const glm::vec3 target = RestrictCamPos({ShiftIntoView(at, Lens(), box, _settings.coveredInsets), at.z}, false);
    if (target != at) TweenTo(target, HomeCamera::MoveSeconds);
}

void HomeSceneCamera::StopTween() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void HomeSceneCamera::TweenTo(glm::vec3 target, float seconds) {
    StopTween();
    const HomeZoomLimits limits = Limits();
    // With a far limit of -20, a target at -25 is cut to -20.
    target.z = std::clamp(target.z, limits.farZ, limits.nearZ);
    // Kept for KeepInView, which measures from it while the tween runs.
    _tweenTarget = target;
    _tween = &_tweener.Add(Engine::Tweens::To<glm::vec3>(
        Engine::Ref<Engine::Referent>(*this), [this] { return _camera.position; },
        [this](const glm::vec3& position) { SetPosition(position); }, target, seconds));
}

void HomeSceneCamera::ZoomTo(glm::vec3 target, bool tween, bool smooth) {
    const glm::vec3 position = RestrictCamPos(target, smooth);
    if (tween) {
        TweenTo(position, HomeCamera::MoveSeconds);
    } else {
        SetPosition(position);
    }
}

void HomeSceneCamera::ZoomToRoom(glm::vec2 roomCentre) {
    ZoomTo({roomCentre, RoomZoomZ(_camera.position.z, Limits())}, true, false);
}

// _dragPos collects the raw drag, free of limits. Accumulating on the restricted position instead
// would apply the elastic pull again at every step.
void HomeSceneCamera::BeginDrag() { _dragPos = _camera.position; }

void HomeSceneCamera::DragMove(float dragX, float dragY) {
    StopTween();
    const XXXXX view = CalcXXXXX(_camera.position.z, Lens());
    const HomePanBounds bounds = CalcPanBounds(view, Frame());
    // Subtracted, because the camera has to move against the finger for the castle to follow it.
    _dragPos.x -= view.r * dragX;
    _dragPos.y -= view.r * dragY;
    SetPosition(RestrictCamPosSmoothly(_dragPos, bounds, Limits()));
}

void HomeSceneCamera::SnapBackIntoBounds() {
    const glm::vec3 position = RestrictCamPos(_camera.position, false);
    // A camera already within bounds starts no tween.
    if (position != _camera.position) TweenTo(position, HomeCamera::SnapBackSeconds);
}

void HomeSceneCamera::EndDrag() { SnapBackIntoBounds(); }

void HomeSceneCamera::BeginPinchZoom() { _zoom = _camera.position.z; }

void HomeSceneCamera::PinchZoom(float pinchDistance) {
    const XXXXX view = CalcXXXXX(_camera.position.z, Lens());
    // Like _dragPos, _zoom may run past the limits; ZoomTo applies the elastic restriction to a
    // copy.
    _zoom += view.r * pinchDistance * view.z;
    ZoomTo({_camera.position.x, _camera.position.y, _zoom}, false, true);
}

void HomeSceneCamera::EndPinchZoom() { SnapBackIntoBounds(); }

void HomeSceneCamera::OnDragUnitBegin() {
    // An empty result means the current depth already suits a carry, and the camera stays.
    if (const auto z = PickUpZoomZ(_camera.position.z)) {
        TweenTo({_camera.position.x, _camera.position.y, *z}, HomeCamera::MoveSeconds);
    }
}

void HomeSceneCamera::OnDragUnit(glm::vec3 pos) {
    const glm::vec2 screenPoint = glm::vec2(_camera.WorldToScreen(pos, glm::ivec2(_screen)));
    const glm::vec3 at = _camera.position;
    if (IsInEdgeBand(screenPoint, _screen)) {
        // Each frame in the band aims one unit farther out than the current depth, stopping at the
        // far limit: with -20, a camera at -19.5 aims for -20, not -20.5.
        ZoomTo({at.x, at.y, std::max(_settings.minZoomDistance, at.z - 1.0f)}, true, true);
    }
    const glm::vec2 pan = EdgePan(screenPoint, _screen, World().Time().delta);
    if (pan != glm::vec2(0.0f)) ZoomTo(_camera.position + glm::vec3(pan, 0.0f), false, false);
}

}  // namespace Vorn
