#pragma once
/// The home scene's perspective camera, which never turns. It pans with a drag and zooms with a pinch, both elastic
/// past the castle's limits and tweened back on release; zooms to a room on a second tap; pulls out and pans at the
/// screen's edges while a dweller is carried; and offers one tweened move at a time to whoever needs to bring
/// something into view. Every move, tweened or immediate, goes through it.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "home_ui/rules/home_camera_rules.h"

namespace Vorn {

class GridManager;

/// The scene's settings of the camera.
struct HomeCameraSettings {
    /// The far limit: the most negative z the camera may take.
    float minZoomDistance = -20.0f;
    float leftBound = 1.0f;
    float rightBound = 1.0f;
    float bottomBound = 1.0f;
    float topBound = 1.0f;
    float fieldOfView = 55.0f;
    float nearClip = 0.3f;
    /// The screen's edges that the home screen covers, which the start view and a selected room keep out of.
    HomeInsets coveredInsets;
    /// World units of the castle shown around the rooms in the start view.
    float startMargin = 1.0f;
};

class HomeSceneCamera : public Engine::Component {
public:
    /// Takes the settings and the screen, and puts the camera at the far limit, keeping x and y.
    void Configure(const HomeCameraSettings& settings, glm::vec2 screen);
    /// The castle whose size bounds the pan; without one the castle has no extent.
    void SetGrid(const GridManager* grid) { _gridManager = grid; }

    const Engine::Camera& Camera() const { return _camera; }
    glm::vec3 Position() const { return _camera.position; }
    /// The near limit as a z, computed once.
    float MaxZoomDistance();
    float MinZoomDistance() const { return _settings.minZoomDistance; }

    /// Once the castle is built: the rooms it shows framed clear of the home screen's bars, or, with no room, fully
    /// out showing the castle's lower-left.
    void InitPosition(const HomeBox& rooms = {});

    /// A move to the depth and place that frame the box clear of what the home screen covers, as the start view frames
    /// the rooms.
    void FrameInView(const HomeBox& box);
    /// A short move that brings the box whole into view, clear of what the home screen covers; none when it is.
    void KeepInView(const HomeBox& box);

    void StopTween();
    /// A move over `seconds` to the target, its z kept within the zoom limits; x and y go where told.
    void TweenTo(glm::vec3 target, float seconds);
    void ZoomTo(glm::vec3 target, bool tween, bool smooth);
    /// The second tap on a selected room, given the centre of what the room shows: in to the near limit, or out.
    void ZoomToRoom(glm::vec2 roomCentre);

    void BeginDrag();
    /// Screen pixels since the previous step; the castle under the finger follows the finger.
    void DragMove(float dragX, float dragY);
    void EndDrag();

    void BeginPinchZoom();
    /// Pixels by which the fingers moved apart; apart brings the camera nearer.
    void PinchZoom(float pinchDistance);
    void EndPinchZoom();

    void OnDragUnitBegin();
    /// Every frame of a carry, with the ghost's world position.
    void OnDragUnit(glm::vec3 pos);

    bool IsTweening() const { return bool(_tween); }

protected:
    void OnUpdate() override;

private:
    HomeLens Lens() const;
    HomeFrame Frame() const;
    HomeZoomLimits Limits();
    glm::vec3 RestrictCamPos(glm::vec3 target, bool smooth);
    glm::vec3 FramingPosition(const HomeBox& box);
    void SetPosition(glm::vec3 position) { _camera.position = position; }
    void SnapBackIntoBounds();

    HomeCameraSettings _settings;
    glm::vec2 _screen{1280.0f, 720.0f};
    const GridManager* _gridManager = nullptr;
    std::optional<float> _maxZoomDistance;
    Engine::Camera _camera;
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _tween;
    /// Where the running tween goes.
    glm::vec3 _tweenTarget{0.0f};
    glm::vec3 _dragPos{0.0f};
    float _zoom = 0;
};

}  // namespace Vorn
