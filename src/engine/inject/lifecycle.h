#pragma once
/// The calls that a container makes on the services it holds, each in binding order: Initialize once after the
/// service is made (and after every service that starts with the container is made), Tick every frame, and Dispose
/// when the container ends. A service takes part simply by deriving from the interface.

#include "engine/reactive/disposable.h"

namespace Vorn::Engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace Vorn::Engine
