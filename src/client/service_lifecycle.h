#pragma once
/// Hands the container's initialise and dispose calls (the first only where it has one) to a service that has them
/// without taking the container's interfaces, so that it starts and ends in its place among the others. Bind it right
/// after the service.

#include "engine/inject/lifecycle.h"

namespace Vorn {

template <typename Service>
class ServiceLifecycle final : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit ServiceLifecycle(Service& service) : service(service) {}
    void Initialize() override {
        if constexpr (requires { service.Initialize(); }) service.Initialize();
    }
    void Dispose() override { service.Dispose(); }

private:
    Service& service;
};

}  // namespace Vorn
