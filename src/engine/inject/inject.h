#pragma once
/// Members through which an object finds the services it needs. Each resolves once, on first use, from the
/// container that made the object (or that was in scope when it was made), so a header needs only a declaration:
///
///     class RoomManager;
///     class RoomCancelDialog {
///         Inject<RoomManager> _roomManager;
///     };
///
/// After the first use a member costs one pointer read. The container must outlive the object.

#include <string_view>
#include <vector>

#include "engine/inject/container.h"

namespace Vorn::Engine {

template <typename T>
class Inject {
public:
    Inject() : container(Detail::CurrentContainer()) {}
    explicit Inject(Container& container) : container(&container) {}

    T& Get() const {
        if (!resolved) resolved = static_cast<T*>(Detail::Resolve(container, TypeIdOf<T>(), TypeNameOf<T>()));
        return *resolved;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

private:
    Container* container;
    mutable T* resolved = nullptr;
};

/// A service that may not be bound: null then.
template <typename T>
class InjectOptional {
public:
    InjectOptional() : container(Detail::CurrentContainer()) {}
    explicit InjectOptional(Container& container) : container(&container) {}

    T* Get() const {
        if (!looked) {
            resolved = static_cast<T*>(Detail::TryResolve(container, TypeIdOf<T>()));
            looked = true;
        }
        return resolved;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Container* container;
    mutable T* resolved = nullptr;
    mutable bool looked = false;
};

/// Every service bound as T, the project's first, each container's in binding order.
template <typename T>
class InjectList {
public:
    InjectList() : container(Detail::CurrentContainer()) {}
    explicit InjectList(Container& container) : container(&container) {}

    const std::vector<T*>& Get() const {
        if (!looked) {
            for (void* object : Detail::ResolveAll(container, TypeIdOf<T>())) items.push_back(static_cast<T*>(object));
            looked = true;
        }
        return items;
    }
    auto begin() const { return Get().begin(); }
    auto end() const { return Get().end(); }
    std::size_t size() const { return Get().size(); }

private:
    Container* container;
    mutable std::vector<T*> items;
    mutable bool looked = false;
};

}  // namespace Vorn::Engine
