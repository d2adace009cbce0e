#include "app/publisher.h"

namespace Vorn {

int LockableVoidEvent::Add(EventDelegate handler) {
    evnt.emplace_back(nextHandle, std::move(handler));
    return nextHandle++;
}

void LockableVoidEvent::Remove(int handle) {
    std::erase_if(evnt, [handle](const auto& entry) { return entry.first == handle; });
}

void LockableVoidEvent::Unlock() {
    --lockCount;
    if (!called) return;
    called = false;
    if (lockCount < 1) {
        Invoke();
    } else {
        called = true;
    }
}

void LockableVoidEvent::Call() {
    if (lockCount <= 0) {
        Invoke();
    } else {
        called = true;
    }
}

void LockableVoidEvent::Invoke() {
    // A handler may add or remove handlers; it changes the next call, not this one.
    const auto handlers = evnt;
    for (const auto& [handle, handler] : handlers) handler();
}

}  // namespace Vorn
