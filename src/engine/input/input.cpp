/*
 * Collects input events as they arrive and turns them into the state of one frame at a time. The
 * calls that report input only append to `_pending`; BeginFrame ages the touches, takes the queue,
 * applies what a single frame can show and puts the rest back for the next. Wheel steps also drive
 * a pair of made-up fingers, so that a pinch can be read from the touch list. Pause listeners are
 * told last, when the frame's state is complete.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Engine {

namespace {

bool IsDown(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }

}  // namespace

void Input::PressFinger(int finger, glm::vec2 position) {
    _pending.push_back({.kind = EventKind::Press, .finger = finger, .position = position});
}

void Input::MoveFinger(int finger, glm::vec2 position) {
    _pending.push_back({.kind = EventKind::Move, .finger = finger, .position = position});
}

void Input::ReleaseFinger(int finger, glm::vec2 position) {
    _pending.push_back({.kind = EventKind::Release, .finger = finger, .position = position});
}

// Spans two frames: the release is refused while the touch is in Began, so one frame shows Began
// and the next Ended.
void Input::Tap(int finger, glm::vec2 position) {
    PressFinger(finger, position);
    ReleaseFinger(finger, position);
}

void Input::ScrollWheel(float steps, glm::vec2 at) {
    _pending.push_back({.kind = EventKind::Wheel, .position = at, .amount = steps});
}

void Input::PressBack() { _pending.push_back({.kind = EventKind::Back}); }

void Input::EnterText(std::string utf8) { _pending.push_back({.kind = EventKind::Text, .text = std::move(utf8)}); }

void Input::SetFocus(bool focused) { _pending.push_back({.kind = EventKind::Focus, .focused = focused}); }

const Touch* Input::FindTouch(int finger) const {
    auto found =
        std::find_if(_touches.begin(), _touches.end(), [&](const Touch& touch) { return touch.finger == finger; });
    return found == _touches.end() ? nullptr : &*found;
}

Touch* Input::Find(int finger) { return const_cast<Touch*>(std::as_const(*this).FindTouch(finger)); }

void Input::BeginFrame() {
    std::erase_if(_touches, [](const Touch& touch) { return !IsDown(touch.phase); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }
    _backPressed = false;
    _typedText.clear();
    _pauseChanged = false;

    std::vector<Event> events;
    // Taking the queue first means that events put back below wait for the next call instead of
    // being met again in this loop.
    events.swap(_pending);
    // Without this list, press, release, press of one finger in a frame would hold back the
    // release but apply the second press as a move.
    std::vector<int> waiting;
    float wheel = 0.0f;
    for (Event& event : events) {
        switch (event.kind) {
            case EventKind::Press:
            case EventKind::Move:
            case EventKind::Release:
                // Once one of a finger's events waits for the next frame, its later events wait too, keeping order.
                if (std::find(waiting.begin(), waiting.end(), event.finger) != waiting.end() || !Apply(event)) {
                    waiting.push_back(event.finger);
                    _pending.push_back(std::move(event));
                }
                break;
            case EventKind::Wheel:
                // The centre is taken while no pinch runs and no steps are summed yet, then stays
                // put, so that later steps spread the fingers about one point.
                if (!_pinching && wheel == 0.0f) _pinchCentre = event.position;
                if (wheel == 0.0f) _wheelPosition = event.position;
                wheel += event.amount;
                break;
            case EventKind::Back:
                if (_backPressed) {
                    _pending.push_back(std::move(event));
                } else {
                    _backPressed = true;
                }
                break;
            case EventKind::Text: _typedText += event.text; break;
            case EventKind::Focus: {
                const bool paused = !event.focused;
                if (paused) CancelAll();
                if (paused != _paused) {
                    _paused = paused;
                    // Flipped, not set: focus lost and regained within one frame flips it twice
                    // and no listener is told, though the touches stay cancelled.
                    _pauseChanged = !_pauseChanged;
                }
                break;
            }
        }
    }
    _wheelSteps = wheel;
    AdvancePinch(wheel);
    if (_pauseChanged) NotifyPause();
}

// False means that the touch cannot take the event in this frame and BeginFrame must keep it for
// the next.
bool Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Press: return ApplyPress(event);
        case EventKind::Move: return ApplyMove(event);
        case EventKind::Release: return ApplyRelease(event);
        default: return true;
    }
}

bool Input::ApplyPress(const Event& event) {
    Touch* touch = Find(event.finger);
    if (touch == nullptr) {
        _touches.push_back({.finger = event.finger, .phase = TouchPhase::Began, .position = event.position});
        return true;
    }
    if (!IsDown(touch->phase)) return false;
    // A second press of a finger that is down (a lost release) only moves it.
    return ApplyMove(event);
}

bool Input::ApplyMove(const Event& event) {
    Touch* touch = Find(event.finger);
    if (touch == nullptr) return true;
    if (!IsDown(touch->phase)) return false;
    // Adds up over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
    return true;
}

bool Input::ApplyRelease(const Event& event) {
    Touch* touch = Find(event.finger);
    if (touch == nullptr) return true;
    if (touch->phase == TouchPhase::Began || !IsDown(touch->phase)) return false;
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    touch->phase = TouchPhase::Ended;
    return true;
}

void Input::CancelAll() {
    for (Touch& touch : _touches) {
        if (IsDown(touch.phase)) touch.phase = TouchPhase::Cancelled;
    }
    // Events of the cancelled fingers that wait for the next frame belong to the touches just cancelled.
    std::erase_if(_pending, [](const Event& event) {
        return event.kind == EventKind::Press || event.kind == EventKind::Move || event.kind == EventKind::Release;
    });
    // The pinch fingers were cancelled above with the rest; clearing this lets the next wheel step
    // begin a new pair.
    _pinching = false;
    _pinchStepsToApply = 0.0f;
}

// Two steps in one frame play out over three: the fingers begin at the base span, then move to
// that span times the scale squared, then end if no more steps came.
void Input::AdvancePinch(float stepsThisFrame) {
    if (!_pinching) {
        if (stepsThisFrame == 0.0f) return;
        _pinching = true;
        _pinchSpan = PinchSpan;
        _pinchStepsToApply = stepsThisFrame;
        for (int side = 0; side < 2; ++side) {
            const glm::vec2 offset((side == 0 ? -0.5f : 0.5f) * _pinchSpan, 0.0f);
            _touches.push_back(
                {.finger = PinchFingers[side], .phase = TouchPhase::Began, .position = _pinchCentre + offset});
        }
        return;
    }
    // The fingers begin in one frame and move in the next, so that a gesture sees where they started.
    const float steps = _pinchStepsToApply;
    _pinchStepsToApply = stepsThisFrame;
    if (steps == 0.0f && stepsThisFrame == 0.0f) {
        for (int finger : PinchFingers) Find(finger)->phase = TouchPhase::Ended;
        _pinching = false;
        return;
    }
    // New steps came after a frame without any: the fingers rest now and move in the next call.
    if (steps == 0.0f) return;
    // Multiplying makes opposite steps cancel: 2 and then -2 return to the starting span.
    _pinchSpan *= std::pow(PinchStepScale, steps);
    for (int side = 0; side < 2; ++side) {
        Touch* touch = Find(PinchFingers[side]);
        const glm::vec2 position = _pinchCentre + glm::vec2((side == 0 ? -0.5f : 0.5f) * _pinchSpan, 0.0f);
        touch->delta = position - touch->position;
        touch->position = position;
        touch->phase = TouchPhase::Moved;
    }
}

int Input::AddPauseListener(std::function<void(bool paused)> listener) {
    _pauseListeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void Input::RemovePauseListener(int handle) {
    std::erase_if(_pauseListeners, [&](const auto& entry) { return entry.first == handle; });
}

void Input::NotifyPause() {
    // A listener may remove itself while it is told.
    auto listeners = _pauseListeners;
    // Going over the copy also means that a listener removed by an earlier one is still told in
    // this round.
    for (auto& [handle, listener] : listeners) listener(_paused);
}

}  // namespace Vorn::Engine
