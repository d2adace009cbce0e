/*
 * Polls the interface's touches every frame and drives one of two state machines from them: a
 * press for fewer than two touches, a pinch for two or more. Crossing from one to the other first
 * cancels or releases what the old one held. _touchListener and _pinchListener are plain pointers
 * into _touchListeners, which owns the listeners, so the chain must not change while either is
 * set. Until Initialize has run, gestures are tracked but reach nobody.
 */
#include "kit/home_input_controller.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"

namespace Vorn {

// The chain's order is the order in which gestures are offered, so HomeTouch::ListenerChain sets
// the listeners' priority. A null from the factory throws midway and keeps the listeners already
// added.
void HomeInputController::Initialize(CastleViewMode mode, const ListenerFactory& make) {
    if (!_touchListeners.empty()) throw std::logic_error("the home touch chain is built once");
    for (HomeTouch::ListenerKind kind : HomeTouch::ListenerChain(mode)) {
        std::unique_ptr<ITouchListener> listener = make(kind);
        if (!listener) throw std::invalid_argument("the home touch chain lacks a listener");
        _touchListeners.push_back(std::move(listener));
    }
}

HomeInputController::ITouchListener* HomeInputController::GetTouchRoomListener() const {
    for (const auto& listener : _touchListeners) {
        if (listener->Kind() == HomeTouch::ListenerKind::Room) return listener.get();
    }
    return nullptr;
}

void HomeInputController::Step() {
    // A pinch is released before a new press can begin, and a press is cancelled before a pinch is
    // handled. Both clean-up calls run every frame and notify nobody when there is nothing to end.
    if (TouchCount() < 2) {
        EndMultiTouch();
        ProcessSingleTouch();
    } else {
        CancelSingleTouch();
        ProcessMultiTouch();
    }
}

std::span<const Engine::Touch> HomeInputController::Touches() const {
    Engine::Interface* ui = Engine::Interface::Find(World());
    if (!ui) return {};
    return ui->Input().Touches();
}

int HomeInputController::TouchCount() const { return int(Touches().size()); }

glm::vec2 HomeInputController::GetTouchPosition(int index) const {
    const auto touches = Touches();
    if (index < 0 || index >= int(touches.size())) return glm::vec2(0.0f);
    return touches[std::size_t(index)].position;
}

bool HomeInputController::IsPointerOverUIObject() const { return IsOverUIObject(GetTouchPosition()); }

bool HomeInputController::IsOverUIObject(glm::vec2 point) const {
    Engine::Interface* ui = Engine::Interface::Find(World());
    return ui && !ui->HitsAt(point).empty();
}

// Needs at least two touches, which Step's count ensures. When both finger numbers are negative
// the midpoint is tested: (100, 200) and (140, 200) give (120, 200).
bool HomeInputController::PinchStartsOverUI() const {
    const auto touches = Touches();
    const bool wheel = touches[0].finger < 0 && touches[1].finger < 0;
    if (wheel) return IsOverUIObject((touches[0].position + touches[1].position) * 0.5f);
    return IsOverUIObject(touches[0].position) || IsOverUIObject(touches[1].position);
}

bool HomeInputController::IsTouchDown() const {
    // The count is tested first, because with no touch the position falls back to the origin,
    // where an interface object might be hit.
    if (TouchCount() == 0 || IsPointerOverUIObject()) return false;
    return Touches()[0].phase == Engine::TouchPhase::Began;
}

bool HomeInputController::IsTouchUp() const {
    if (TouchCount() == 0) return false;
    const Engine::TouchPhase phase = Touches()[0].phase;
    return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Cancelled;
}

// Real seconds: a slowed or paused game must not stretch a long touch.
double HomeInputController::Now() const { return World().Time().realTime; }

void HomeInputController::ProcessSingleTouch() {
    if (!_pressed) {
        if (IsTouchDown()) BeginPress();
        if (!_pressed) return;
    }
    const glm::vec2 pos = GetTouchPosition();
    // The subtraction is done in double and only the short difference becomes a float.
    // _longTouching lets this fire once per press.
    if (!_dragging && !_longTouching && HomeTouch::IsLongTouch(float(Now() - _touchDownTime))) {
        _longTouching = true;
        OnTouchEvent(pos, &ITouchListener::OnLongTouch);
    }
    if (_dragging) {
        OnTouchEvent(pos, &ITouchListener::OnDrag);
    } else if (HomeTouch::IsDrag(_touchDownPos, pos)) {
        // A long touch can still become a drag, but a drag never turns back: _dragging stays set
        // until the next press begins, even if the finger returns to its start.
        _longTouching = false;
        _dragging = true;
        OnTouchEvent(pos, &ITouchListener::OnDrag);
    }
    // Comes last, so movement in the final frame is sent as a drag first and such a press ends in
    // OnRelease, not OnClick.
    if (IsTouchUp()) EndPress(pos);
}

void HomeInputController::BeginPress() {
    _pressed = true;
    _longTouching = false;
    _dragging = false;
    _touchListener = nullptr;
    _touchDownTime = Now();
    _touchDownPos = GetTouchPosition();
    // If nobody takes the press it goes on without a holder, and a long touch or drag offers it
    // again through OnTouchEvent.
    for (const auto& listener : _touchListeners) {
        if (listener->OnTouch(_touchDownPos)) {
            _touchListener = listener.get();
            break;
        }
    }
}

void HomeInputController::EndPress(glm::vec2 pos) {
    _pressed = false;
    if (_touchListener) {
        if (_dragging) {
            _touchListener->OnRelease(_touchDownPos, pos);
        } else {
            // A long touch that never became a drag ends here too, so its holder gets OnClick
            // after OnLongTouch.
            _touchListener->OnClick(_touchDownPos);
        }
    }
    _touchListener = nullptr;
    for (const auto& listener : _touchListeners) listener->Reset();
}

// A candidate must accept OnTouch and then the event itself; one that takes only the first is
// cancelled before the next is asked. If none takes both, the next drag frame asks the whole chain
// again, this time including the listener that declined.
void HomeInputController::OnTouchEvent(glm::vec2 pos, Event event) {
    ITouchListener* declined = nullptr;
    if (_touchListener) {
        if ((_touchListener->*event)(pos)) return;
        declined = _touchListener;
        _touchListener->OnCancel();
        _touchListener = nullptr;
    }
    for (const auto& listener : _touchListeners) {
        if (listener.get() == declined || !listener->OnTouch(_touchDownPos)) continue;
        _touchListener = listener.get();
        if ((listener.get()->*event)(pos)) return;
        listener->OnCancel();
        _touchListener = nullptr;
    }
}

void HomeInputController::CancelSingleTouch() {
    _pressed = false;
    if (_touchListener) {
        _touchListener->OnCancel();
        _touchListener = nullptr;
    }
}

void HomeInputController::ProcessMultiTouch() {
    const glm::vec2 p0 = GetTouchPosition(0), p1 = GetTouchPosition(1);
    // The first frame only records positions and settles whether the interface owns the pinch.
    // That answer holds until fewer than two touches remain, even if the fingers move elsewhere.
    if (!_multiTouch) {
        _multiTouch = true;
        _multiTouchOverUI = PinchStartsOverUI();
        _multiTouchPos0 = p0;
        _multiTouchPos1 = p1;
        return;
    }
    if (_multiTouchOverUI) return;
    const float delta = HomeTouch::PinchDistanceChange(_multiTouchPos0, _multiTouchPos1, p0, p1);
    if (delta != 0.0f) {
        // Once a listener has taken the pinch its later answers are ignored; until then each
        // change is offered down the chain.
        if (_pinchListener) {
            _pinchListener->OnPinch(delta);
        } else {
            for (const auto& listener : _touchListeners) {
                if (listener->OnPinch(delta)) {
                    _pinchListener = listener.get();
                    break;
                }
            }
        }
    }
    // Moving the reference every frame makes delta a per-frame change: gaps of 100, 110 and 125
    // pixels give 10, then 15.
    _multiTouchPos0 = p0;
    _multiTouchPos1 = p1;
}

void HomeInputController::EndMultiTouch() {
    if (_multiTouch && _pinchListener) _pinchListener->OnRelease(_multiTouchPos0, _multiTouchPos1);
    _multiTouch = false;
    _multiTouchOverUI = false;
    _pinchListener = nullptr;
}

}  // namespace Vorn
