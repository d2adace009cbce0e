#pragma once
/// The last listener of the home touch chain: it takes every press, pans the camera with a drag, zooms it with a pinch
/// and clears the room selection with a tap. A running tutorial step may hold the camera still.

#include <functional>

#include "kit/home_input_controller.h"

namespace Vorn {

class HomeSceneCamera;

/// What the tutorial allows of the home camera while one of its steps runs.
class IHomeTutorialGate {
public:
    virtual ~IHomeTutorialGate() = default;
    virtual bool HasExecutingAction() const = 0;
    /// Whether the running step lets the player pan.
    virtual bool ActionAllowsDrag() const = 0;
};

class DefaultListener : public HomeInputController::ITouchListener {
public:
    /// `selectNoRoom` clears the selection and hides the room action bar; `tutorial` may be null when there is none.
    DefaultListener(HomeSceneCamera& camera, std::function<void()> selectNoRoom,
                    const IHomeTutorialGate* tutorial = nullptr);

    HomeTouch::ListenerKind Kind() const override { return HomeTouch::ListenerKind::Default; }
    bool OnTouch(glm::vec2 pos) override;
    bool OnLongTouch(glm::vec2) override { return true; }
    bool OnDrag(glm::vec2 pos) override;
    void OnClick(glm::vec2 pos) override;
    void OnRelease(glm::vec2 startPos, glm::vec2 pos) override;
    void OnCancel() override { Reset(); }
    bool OnPinch(float pinchDistance) override;
    void Reset() override;

private:
    HomeSceneCamera& _camera;
    std::function<void()> _selectNoRoom;
    const IHomeTutorialGate* _tutorial;
    glm::vec2 _lastDragPos{0.0f};
    bool _firstDrag = true;
    bool _firstPinch = true;
};

}  // namespace Vorn
