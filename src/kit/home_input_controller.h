#pragma once
/// Turns the home scene's raw touches into gestures (touch, long touch, drag, click, release, cancel, pinch) and offers
/// each to a chain of listeners. The first listener that takes a press keeps the rest of it; a listener that declines
/// a long touch or a drag loses the press to the next one that wants it, which first sees a fresh touch at the
/// touch-down position. A press that begins over the interface is the interface's alone; a pinch is recognised
/// wherever the fingers are. Steps in the late update, after the frame's updates.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "home_ui/rules/home_touch_rules.h"

namespace Vorn::Engine {
struct Touch;
}

namespace Vorn {

class HomeInputController : public Engine::Component {
public:
    class ITouchListener {
    public:
        virtual ~ITouchListener() = default;
        /// The kind the chain was built with; the room listener is found by it.
        virtual HomeTouch::ListenerKind Kind() const = 0;
        /// A press begins; true takes it.
        virtual bool OnTouch(glm::vec2 pos) = 0;
        /// The press became a long touch, the finger now at `pos`; true takes it.
        virtual bool OnLongTouch(glm::vec2 pos) = 0;
        /// The press is being dragged, the finger now at `pos`; true takes it. Sent every frame of the drag.
        virtual bool OnDrag(glm::vec2 pos) = 0;
        /// The press ended without a drag; `pos` is where it went down.
        virtual void OnClick(glm::vec2 pos) = 0;
        /// A dragged press ended, or a pinch did (with the fingers' last positions).
        virtual void OnRelease(glm::vec2 startPos, glm::vec2 pos) = 0;
        /// The listener loses the press or the gesture it had taken.
        virtual void OnCancel() = 0;
        /// Two fingers moved `pinchDistance` pixels farther apart; true takes the pinch.
        virtual bool OnPinch(float pinchDistance) = 0;
        /// The press is over, whether this listener took part or not.
        virtual void Reset() = 0;
    };

    /// A listener that answers presses and taps only: it takes no long touch, drag or pinch, has nothing to do on a
    /// release, and a lost press resets it.
    class TapListener : public ITouchListener {
    public:
        bool OnLongTouch(glm::vec2) override { return false; }
        bool OnDrag(glm::vec2) override { return false; }
        void OnRelease(glm::vec2, glm::vec2) override {}
        void OnCancel() override { Reset(); }
        bool OnPinch(float) override { return false; }
    };

    /// Makes the listener of one kind, with its services given.
    using ListenerFactory = std::function<std::unique_ptr<ITouchListener>(HomeTouch::ListenerKind)>;

    /// Builds the chain once, for the castle on screen; it never changes afterwards. The factory must make every kind
    /// it is asked for.
    void Initialize(CastleViewMode mode, const ListenerFactory& make);
    /// The room listener, or null in any castle but the player's own.
    ITouchListener* GetTouchRoomListener() const;

    /// One frame of input; the late update runs it.
    void Step();

protected:
    void OnLateUpdate() override { Step(); }

private:
    using Event = bool (ITouchListener::*)(glm::vec2);

    std::span<const Engine::Touch> Touches() const;
    int TouchCount() const;
    glm::vec2 GetTouchPosition(int index = 0) const;
    bool IsPointerOverUIObject() const;
    bool IsOverUIObject(glm::vec2 point) const;
    /// A pinch that starts on a dialog or a button is the interface's: the wheel's at its pointer, two fingers
    /// where either lies.
    bool PinchStartsOverUI() const;
    bool IsTouchDown() const;
    bool IsTouchUp() const;
    double Now() const;

    void ProcessSingleTouch();
    void BeginPress();
    void EndPress(glm::vec2 pos);
    void CancelSingleTouch();
    void ProcessMultiTouch();
    void EndMultiTouch();
    void OnTouchEvent(glm::vec2 pos, Event event);

    bool _pressed = false;
    bool _longTouching = false;
    bool _dragging = false;
    // Seconds are kept in double: a float of the time since start loses milliseconds after a few days open.
    double _touchDownTime = 0;
    glm::vec2 _touchDownPos{0.0f};
    bool _multiTouch = false;
    bool _multiTouchOverUI = false;
    glm::vec2 _multiTouchPos0{0.0f};
    glm::vec2 _multiTouchPos1{0.0f};
    std::vector<std::unique_ptr<ITouchListener>> _touchListeners;
    ITouchListener* _touchListener = nullptr;
    ITouchListener* _pinchListener = nullptr;
};

}  // namespace Vorn
