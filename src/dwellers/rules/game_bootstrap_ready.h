#pragma once
/// What the dwellers' services need of the start-up chain: whether it has completed, replayed to each subscriber.
/// The chain's owner implements it.

#include "engine/reactive/observable.h"

namespace Vorn {

class IGameBootstrapReady {
public:
    virtual ~IGameBootstrapReady() = default;
    /// True once every start-up step is done; false again while a reload runs.
    virtual Engine::Observable<bool> Ready() const = 0;
};

}  // namespace Vorn
