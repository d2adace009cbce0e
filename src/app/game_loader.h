#pragma once
/// What the start-up chain asks of a service: to forget the current login, and for a loader, to load its part.

#include <functional>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace Vorn {

/// A service that keeps state of the current login and drops it before a reload.
class IGameReset {
public:
    virtual ~IGameReset() = default;
    virtual void Reset() = 0;
};

/// One step of the start-up chain. The work starts when the stream is subscribed, on whatever thread that is, and
/// answers true once when done; false or an error fails the chain.
class IGameLoader : public IGameReset {
public:
    virtual Engine::Observable<bool> Load() = 0;
};

/// Runs `action` each time `ready` says true, until the handle is disposed; a property says its value at once.
Engine::Disposable WhenTrue(const Engine::Observable<bool>& ready, std::function<void()> action);

}  // namespace Vorn
