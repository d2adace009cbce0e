#pragma once
/// The base of the managers: the container initialises it once after injection, and its disposal ends every
/// subscription that it added to its composite.

#include "engine/inject/lifecycle.h"
#include "engine/reactive/disposable.h"

namespace Vorn {

class InitializableDisposableObject : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Initialize() override { Initialize(disposables); }
    void Dispose() override { disposables.Dispose(); }

protected:
    /// Subscribes to what the manager follows, adding every subscription to the composite.
    virtual void Initialize(Engine::CompositeDisposable& disposables) = 0;

    Engine::CompositeDisposable disposables;
};

}  // namespace Vorn
