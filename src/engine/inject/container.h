#pragma once
/// The services of an app and of each scene, made once and handed to whoever asks by type.
///
/// The app has one project container; each scene has a container that adds to it and ends with the scene. A request
/// is answered by the nearest container that binds the type; a list request gathers every binding of the type, the
/// project's first, each container's in binding order. Services find each other through `Inject<T>` members, which
/// resolve on first use, so services may refer to each other in circles as long as no constructor needs the other.
/// Nothing is static: a second app in the same process starts from nothing.
///
///     container.Bind<RoomManager>().As<IGameReset>().AtStart();
///     container.Bind<ILocalization>().To<LocalizationImpl>().AtStart();
///     container.Bind<SceneLoader>().FromInstance(sceneLoader);
///     container.Start();
///
/// Binding code needs the complete types; code that only asks needs a declaration. Use a container on the main
/// thread; a first request from another thread is safe, but Start, Tick and Dispose belong to the frame loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/inject/lifecycle.h"
#include "engine/reactive/type_id.h"

namespace Vorn::Engine {

enum class Lifetime {
    AtStart,     ///< one instance, made when the container starts
    FirstUse,    ///< one instance, made when first asked for
    PerRequest,  ///< a new instance for every request, owned by the container
};

class Container;

namespace Detail {

using Caster = void* (*)(void*);

template <typename From, typename To>
void* CastTo(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <typename Impl, typename Interface>
Caster CasterIfDerived() {
    if constexpr (std::is_base_of_v<Interface, Impl>) {
        return &CastTo<Impl, Interface>;
    } else {
        return nullptr;
    }
}

struct LifecycleCasters {
    Caster initializable = nullptr;
    Caster tickable = nullptr;
    Caster disposable = nullptr;
};

template <typename Impl>
LifecycleCasters LifecycleOf() {
    return {CasterIfDerived<Impl, IInitializable>(), CasterIfDerived<Impl, ITickable>(),
            CasterIfDerived<Impl, IDisposable>()};
}

using Factory = std::function<std::shared_ptr<void>(Container&)>;

template <typename Impl>
Factory DefaultFactory() {
    return [](Container&) -> std::shared_ptr<void> {
        if constexpr (std::is_default_constructible_v<Impl> && !std::is_abstract_v<Impl>) {
            return std::make_shared<Impl>();
        } else {
            throw std::logic_error("a binding of a type that cannot be made needs To, FromInstance or FromFactory");
        }
    };
}

/// What `Inject<T>` calls; they live in the container's source so that T may stay incomplete.
void* Resolve(Container* container, TypeId type, std::string_view name);
void* TryResolve(Container* container, TypeId type);
std::vector<void*> ResolveAll(Container* container, TypeId type);
Container* CurrentContainer();

}  // namespace Detail

template <typename Contract, typename Impl = Contract>
class BindingBuilder;

class Container {
public:
    /// A project container.
    Container();
    /// A scene container that adds to `parent`. The parent must outlive it; ending the parent ends it first.
    explicit Container(Container& parent);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    /// Binds the type to itself, made by its default constructor when first asked for. The builder changes that.
    template <typename Contract>
    BindingBuilder<Contract> Bind();
    template <typename Contract>
    void BindInstance(Contract& instance);

    /// Makes every service that starts with the container, in binding order, then initialises every service made so
    /// far, in binding order. Later services are initialised as soon as they are made.
    void Start();
    /// The two halves of Start, for a scene whose components must exist before its services initialise.
    void CreateStartingServices();
    void InitializeServices();
    void Tick();
    /// Ends the scene containers that add to this one, then disposes every service made here in binding order, then
    /// lets them go in the reverse order of their making. Nothing can be asked of the container afterwards.
    void Dispose();

    template <typename T>
    T& Resolve() {
        return *static_cast<T*>(Detail::Resolve(this, TypeIdOf<T>(), TypeNameOf<T>()));
    }
    /// Null when nothing binds the type.
    template <typename T>
    T* TryResolve() {
        return static_cast<T*>(Detail::TryResolve(this, TypeIdOf<T>()));
    }
    template <typename T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> typed;
        for (void* object : Detail::ResolveAll(this, TypeIdOf<T>())) typed.push_back(static_cast<T*>(object));
        return typed;
    }
    template <typename T>
    bool IsBound() const {
        return IsBound(TypeIdOf<T>());
    }

    /// Makes an object that is not bound, such as a component of a template, whose `Inject<T>` members ask this
    /// container.
    template <typename T, typename... Args>
    std::shared_ptr<T> Instantiate(Args&&... args);

    Container* Parent() const { return parent; }

private:
    template <typename Contract, typename Impl>
    friend class BindingBuilder;
    friend void* Detail::Resolve(Container*, TypeId, std::string_view);
    friend void* Detail::TryResolve(Container*, TypeId);
    friend std::vector<void*> Detail::ResolveAll(Container*, TypeId);

    struct Binding;
    struct Made;

    std::size_t AddBinding(TypeId contract, std::string_view name, Detail::Caster toContract, Detail::Factory factory,
                           Detail::LifecycleCasters lifecycle);
    void AddExposure(std::size_t binding, TypeId type, Detail::Caster caster);
    void SetLifetime(std::size_t binding, Lifetime lifetime);
    void SetFactory(std::size_t binding, std::string_view name, Detail::Caster toContract, Detail::Factory factory,
                    Detail::LifecycleCasters lifecycle);
    void SetInstance(std::size_t binding, std::shared_ptr<void> instance);
    bool HasExposures(std::size_t binding) const;

    bool IsBound(TypeId type) const;
    void* Find(TypeId type, std::string_view name, bool required);
    void FindAll(TypeId type, std::vector<void*>& found);
    void* ObjectOf(Binding& binding, TypeId type);
    Made& Make(Binding& binding);
    void InitializeMade(Made& made);
    void CheckOpen() const;

    Container* parent = nullptr;
    std::vector<Container*> children;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::vector<std::unique_ptr<Made>> made;  // in the order of making
    /// The made services that tick, in the order they tick, as of `tickingShape`; `shape` counts the changes of
    /// the bindings and of what was made.
    struct Ticking {
        std::shared_ptr<void> object;
        const Binding* binding;
    };
    std::vector<Ticking> ticking;
    std::uint64_t shape = 0;
    std::uint64_t tickingShape = ~std::uint64_t(0);
    std::recursive_mutex mutex;
    bool initializing = false;
    bool disposed = false;
};

/// While it lives, objects made on this thread resolve their `Inject<T>` members from the container.
class InjectionScope {
public:
    explicit InjectionScope(Container& container);
    InjectionScope(const InjectionScope&) = delete;
    InjectionScope& operator=(const InjectionScope&) = delete;
    ~InjectionScope();

private:
    Container* previous;
};

template <typename Contract, typename Impl>
class BindingBuilder {
    static_assert(std::is_base_of_v<Contract, Impl> || std::is_same_v<Contract, Impl>,
                  "a binding's implementation derives from its type");

public:
    BindingBuilder(Container& container, std::size_t index) : container(container), index(index) {}

    /// Makes the implementation instead. Say it before As.
    template <typename Other>
    BindingBuilder<Contract, Other> To() {
        container.SetFactory(index, TypeNameOf<Other>(), &Detail::CastTo<Other, Contract>,
                             Detail::DefaultFactory<Other>(), Detail::LifecycleOf<Other>());
        return BindingBuilder<Contract, Other>(container, index);
    }

    /// Also answers requests and lists for each of these types, which the implementation derives from.
    template <typename... Interfaces>
    BindingBuilder& As() {
        (Expose<Interfaces>(), ...);
        return *this;
    }

    BindingBuilder& AtStart() { return WithLifetime(Lifetime::AtStart); }
    BindingBuilder& FirstUse() { return WithLifetime(Lifetime::FirstUse); }
    BindingBuilder& PerRequest() { return WithLifetime(Lifetime::PerRequest); }

    /// An object that someone else owns and that outlives the container.
    BindingBuilder& FromInstance(Impl& instance) {
        container.SetInstance(index, std::shared_ptr<void>(std::shared_ptr<void>(), &instance));
        return *this;
    }
    /// An object that the container shares.
    BindingBuilder& FromInstance(std::shared_ptr<Impl> instance) {
        container.SetInstance(index, std::shared_ptr<void>(std::move(instance)));
        return *this;
    }
    /// Made by the function, which may ask the container for what it needs.
    BindingBuilder& FromFactory(std::function<std::shared_ptr<Impl>(Container&)> factory) {
        container.SetFactory(
            index, TypeNameOf<Impl>(), &Detail::CastTo<Impl, Contract>,
            [factory = std::move(factory)](Container& from) { return std::shared_ptr<void>(factory(from)); },
            Detail::LifecycleOf<Impl>());
        return *this;
    }

private:
    template <typename Interface>
    void Expose() {
        static_assert(std::is_base_of_v<Interface, Impl>, "a binding is found only as types it derives from");
        container.AddExposure(index, TypeIdOf<Interface>(), &Detail::CastTo<Impl, Interface>);
    }

    BindingBuilder& WithLifetime(Lifetime lifetime) {
        container.SetLifetime(index, lifetime);
        return *this;
    }

    Container& container;
    std::size_t index;

    template <typename C, typename I>
    friend class BindingBuilder;
};

template <typename Contract>
BindingBuilder<Contract> Container::Bind() {
    const auto index = AddBinding(TypeIdOf<Contract>(), TypeNameOf<Contract>(), &Detail::CastTo<Contract, Contract>,
                                  Detail::DefaultFactory<Contract>(), Detail::LifecycleOf<Contract>());
    return BindingBuilder<Contract>(*this, index);
}

template <typename Contract>
void Container::BindInstance(Contract& instance) {
    Bind<Contract>().FromInstance(instance);
}

template <typename T, typename... Args>
std::shared_ptr<T> Container::Instantiate(Args&&... args) {
    InjectionScope scope(*this);
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace Vorn::Engine
