/*
 * Answers availability, permission and token requests locally, by queueing each callback through
 * Later rather than calling it inside the request. The message listener is stored but nothing here
 * calls it.
 */
#include "engine/platform/push_messaging.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace Vorn::Engine {

void DesktopPushMessaging::Later(std::function<void()> answer) {
    // The task holds a weak reference, so an answer still queued when the object dies is dropped
    // before its captured this is used.
    MainThread::Post([alive = std::weak_ptr<int>(_alive), answer = std::move(answer)] {
        if (alive.lock()) answer();
    });
}

std::string DesktopPushMessaging::Token() const { return "desktop-" + _deviceId; }

void DesktopPushMessaging::CheckAvailability(std::function<void(PushAvailability)> done) {
    Later([done = std::move(done)] { done(PushAvailability::Available); });
}

void DesktopPushMessaging::Listen(TokenListener onToken, MessageListener onMessage) {
    _onToken = std::move(onToken);
    _onMessage = std::move(onMessage);
    // _onToken is read when the task runs, so StopListening before then cancels the token.
    Later([this] {
        if (_onToken) _onToken(Token());
    });
}

void DesktopPushMessaging::StopListening() {
    _onToken = nullptr;
    _onMessage = nullptr;
}

void DesktopPushMessaging::RequestPermission(std::function<void(bool granted)> done) {
    Log::Info("[push] notifications are permitted on the desktop");
    Later([done = std::move(done)] { done(true); });
}

}  // namespace Vorn::Engine
