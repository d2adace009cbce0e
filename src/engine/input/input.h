#pragma once
/// Touches, the back key and typed text, gathered once a frame. Positions are in pixels of the drawing surface with the
/// origin at the lower left. The mouse is one finger and the wheel a pinch of two synthetic fingers, so that game code
/// only ever reads touches. The platform feeds raw events in; tests inject them the same way.
///
/// Each finger changes state at most once a frame: a press and release that arrive within one frame begin the touch
/// in that frame and end it in the next, so a tap is always seen. Losing focus cancels every touch and pauses.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Vorn::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    /// How far the finger moved since the last frame.
    glm::vec2 delta{0.0f};
};

class Input {
public:
    static constexpr int MouseFinger = 0;
    /// The two fingers of a wheel pinch; real touch fingers count from FirstTouchFinger.
    static constexpr int PinchFingers[2] = {-1, -2};
    static constexpr int FirstTouchFinger = 1;
    /// The distance between the pinch fingers when a wheel pinch begins, and what one wheel step scales it by.
    static constexpr float PinchSpan = 200.0f;
    static constexpr float PinchStepScale = 1.1f;

    // Raw events, in the order they happened.
    void PressFinger(int finger, glm::vec2 position);
    void MoveFinger(int finger, glm::vec2 position);
    void ReleaseFinger(int finger, glm::vec2 position);
    /// A press and release in one place, as a test's player taps; it begins in one frame and ends in the next.
    void Tap(int finger, glm::vec2 position);
    /// Positive steps pull the pinch fingers apart (zoom in).
    void ScrollWheel(float steps, glm::vec2 at);
    void PressBack();
    void EnterText(std::string utf8);
    void SetFocus(bool focused);

    /// Turns what arrived since the last call into this frame's state. The frame loop calls it first thing each frame.
    void BeginFrame();

    std::span<const Touch> Touches() const { return _touches; }
    const Touch* FindTouch(int finger) const;
    bool BackPressed() const { return _backPressed; }
    /// The wheel's steps during the last frame and where the pointer was; the same steps also drive the pinch.
    float WheelSteps() const { return _wheelSteps; }
    glm::vec2 WheelPosition() const { return _wheelPosition; }
    /// The UTF-8 text typed during the last frame.
    const std::string& TypedText() const { return _typedText; }
    bool Paused() const { return _paused; }

    /// Heard in BeginFrame with true when the game loses focus and false when it gets it back.
    int AddPauseListener(std::function<void(bool paused)> listener);
    void RemovePauseListener(int handle);

private:
    enum class EventKind { Press, Move, Release, Wheel, Back, Text, Focus };
    struct Event {
        EventKind kind;
        int finger = 0;
        glm::vec2 position{0.0f};
        float amount = 0.0f;
        bool focused = true;
        std::string text;
    };

    Touch* Find(int finger);
    bool Apply(const Event& event);
    bool ApplyPress(const Event& event);
    bool ApplyMove(const Event& event);
    bool ApplyRelease(const Event& event);
    void CancelAll();
    void AdvancePinch(float stepsThisFrame);
    void NotifyPause();

    std::vector<Event> _pending;
    std::vector<Touch> _touches;
    bool _backPressed = false;
    std::string _typedText;
    bool _paused = false;
    bool _pauseChanged = false;

    float _wheelSteps = 0.0f;
    glm::vec2 _wheelPosition{0.0f};
    bool _pinching = false;
    float _pinchSpan = PinchSpan;
    float _pinchStepsToApply = 0.0f;
    glm::vec2 _pinchCentre{0.0f};

    std::vector<std::pair<int, std::function<void(bool)>>> _pauseListeners;
    int _nextListener = 1;
};

}  // namespace Vorn::Engine
