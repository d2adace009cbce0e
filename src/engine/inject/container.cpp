/*
 * Holds bindings and the objects made from them, and answers a request for a type with the object
 * of the binding that exposes it, making one when there is none to reuse. A type that nothing here
 * exposes is looked for in the parent. Making an object runs a factory that may ask the same
 * container again, hence the recursive mutex. Starting makes objects before it initialises them;
 * from then on new ones are initialised as they are made. Ticks run over a copied list, which is
 * rebuilt when `shape` has moved.
 */
#include "engine/inject/container.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Vorn::Engine {

// Kept behind a unique_ptr, so the pointers to it in Made and Ticking hold while the list of
// bindings grows.
struct Container::Binding {
    struct Exposure {
        TypeId type;
        Detail::Caster caster;  // from the made object to the exposed type
    };

    std::string name;
    std::vector<Exposure> exposures;  // the bound type first
    Detail::Factory factory;
    Detail::LifecycleCasters lifecycle;
    Lifetime lifetime = Lifetime::FirstUse;
    std::shared_ptr<void> instance;
    Made* single = nullptr;
    bool making = false;

    bool Exposes(TypeId type) const {
        return std::any_of(exposures.begin(), exposures.end(), [type](const auto& e) { return e.type == type; });
    }
    bool IsSingle() const { return instance || lifetime != Lifetime::PerRequest; }
    // A given instance is entered at start even if nobody asks for it, since only objects in
    // `made` get lifecycle calls.
    bool StartsWithContainer() const { return instance || lifetime == Lifetime::AtStart; }
};

struct Container::Made {
    Binding* binding;
    std::shared_ptr<void> object;
    bool initialized = false;
};

namespace {

thread_local Container* current = nullptr;

// A null caster marks a service that does not implement the interface and is passed over. An
// exception is logged and goes no further, so one failing service does not keep the others from
// their call.
template <typename Interface>
void CallLogged(void* object, Detail::Caster caster, const std::string& name, const char* what,
                void (Interface::*call)()) {
    if (!caster) return;
    try {
        (static_cast<Interface*>(caster(object))->*call)();
    } catch (const std::exception& error) {
        Log::Exception("{} failed to {}: {}", name, what, error.what());
    } catch (...) {
        Log::Exception("{} failed to {}", name, what);
    }
}

}  // namespace

namespace Detail {

Container* CurrentContainer() { return current; }

void* Resolve(Container* container, TypeId type, std::string_view name) {
    if (!container) {
        throw std::logic_error(fmt::format("{} was asked for by an object made outside any container", name));
    }
    return container->Find(type, name, true);
}

void* TryResolve(Container* container, TypeId type) { return container ? container->Find(type, {}, false) : nullptr; }

std::vector<void*> ResolveAll(Container* container, TypeId type) {
    std::vector<void*> found;
    if (container) container->FindAll(type, found);
    return found;
}

}  // namespace Detail

// Scopes nest: when a scene's service has a project service made in its constructor, the project
// container is current for that while, and the destructor puts the scene's back.
InjectionScope::InjectionScope(Container& container) : previous(current) { current = &container; }

InjectionScope::~InjectionScope() { current = previous; }

Container::Container() = default;

Container::Container(Container& parent) : parent(&parent) {
    std::lock_guard lock(parent.mutex);
    parent.CheckOpen();
    parent.children.push_back(this);
}

Container::~Container() { Dispose(); }

std::size_t Container::AddBinding(TypeId contract, std::string_view name, Detail::Caster toContract,
                                  Detail::Factory factory, Detail::LifecycleCasters lifecycle) {
    std::lock_guard lock(mutex);
    CheckOpen();
    auto binding = std::make_unique<Binding>();
    binding->name = std::string(name);
    binding->exposures.push_back({contract, toContract});
    binding->factory = std::move(factory);
    binding->lifecycle = lifecycle;
    bindings.push_back(std::move(binding));
    ++shape;
    return bindings.size() - 1;
}

void Container::AddExposure(std::size_t index, TypeId type, Detail::Caster caster) {
    std::lock_guard lock(mutex);
    auto& binding = *bindings[index];
    if (!binding.Exposes(type)) binding.exposures.push_back({type, caster});
}

void Container::SetLifetime(std::size_t index, Lifetime lifetime) {
    std::lock_guard lock(mutex);
    bindings[index]->lifetime = lifetime;
}

void Container::SetFactory(std::size_t index, std::string_view name, Detail::Caster toContract, Detail::Factory factory,
                           Detail::LifecycleCasters lifecycle) {
    std::lock_guard lock(mutex);
    auto& binding = *bindings[index];
    if (binding.exposures.size() > 1) {
        // The casts to the other types were made for the old implementation.
        throw std::logic_error(fmt::format("the binding of {} names its implementation after its other types", name));
    }
    binding.name = std::string(name);
    binding.exposures[0].caster = toContract;
    binding.factory = std::move(factory);
    binding.lifecycle = lifecycle;
    ++shape;
}

void Container::SetInstance(std::size_t index, std::shared_ptr<void> instance) {
    std::lock_guard lock(mutex);
    bindings[index]->instance = std::move(instance);
}

void Container::CheckOpen() const {
    if (disposed) throw std::logic_error("the container has ended");
}

bool Container::IsBound(TypeId type) const {
    for (const auto& binding : bindings) {
        if (binding->Exposes(type)) return true;
    }
    return parent && parent->IsBound(type);
}

// The nearest container decides: one binding here hides those in the parent, however many they
// are, while two here throw even when `required` is false.
void* Container::Find(TypeId type, std::string_view name, bool required) {
    std::lock_guard lock(mutex);
    CheckOpen();
    Binding* match = nullptr;
    int count = 0;
    for (const auto& binding : bindings) {
        if (binding->Exposes(type)) {
            match = binding.get();
            ++count;
        }
    }
    if (count > 1) {
        throw std::logic_error(fmt::format("{} is bound {} times in one container; ask for the list", name, count));
    }
    if (match) return ObjectOf(*match, type);
    if (parent) return parent->Find(type, name, required);
    if (required) throw std::logic_error(fmt::format("nothing is bound for {}", name));
    return nullptr;
}

void Container::FindAll(TypeId type, std::vector<void*>& found) {
    std::lock_guard lock(mutex);
    CheckOpen();
    if (parent) parent->FindAll(type, found);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i]->Exposes(type)) found.push_back(ObjectOf(*bindings[i], type));
    }
}

void* Container::ObjectOf(Binding& binding, TypeId type) {
    Made& object = binding.IsSingle() && binding.single ? *binding.single : Make(binding);
    // The cast must lead to exactly the type asked for: with several bases the address may differ,
    // and the caller casts the bare pointer straight back to that type.
    for (const auto& exposure : binding.exposures) {
        if (exposure.type == type) return exposure.caster(object.object.get());
    }
    throw std::logic_error(fmt::format("{} is not bound as the type asked for", binding.name));
}

Container::Made& Container::Make(Binding& binding) {
    // If A's constructor asks for B and B's for A, the second Make of A finds the flag set and
    // throws instead of recursing without end.
    if (binding.making) {
        throw std::logic_error(
            fmt::format("{} needs itself while it is being made: resolve the circle on first use", binding.name));
    }
    binding.making = true;
    std::shared_ptr<void> object;
    try {
        InjectionScope scope(*this);
        object = binding.instance ? binding.instance : binding.factory(*this);
    } catch (...) {
        // Cleared on failure too, so that a later request tries again rather than reporting a
        // circle.
        binding.making = false;
        throw;
    }
    binding.making = false;
    // Entered only after the factory returns, so what a constructor asked for stands earlier: if A
    // needs B, `made` holds B, A and Dispose lets A go first.
    made.push_back(std::make_unique<Made>(Made{&binding, std::move(object)}));
    ++shape;
    Made& result = *made.back();
    // Set before initialising, so that an Initialize that leads back to this service finds it
    // instead of making a second.
    if (binding.IsSingle()) binding.single = &result;
    if (initializing) InitializeMade(result);
    return result;
}

void Container::InitializeMade(Made& object) {
    if (object.initialized) return;
    object.initialized = true;
    CallLogged<IInitializable>(object.object.get(), object.binding->lifecycle.initializable, object.binding->name,
                               "initialise", &IInitializable::Initialize);
}

void Container::Start() {
    CreateStartingServices();
    InitializeServices();
}

void Container::CreateStartingServices() {
    std::lock_guard lock(mutex);
    CheckOpen();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        auto& binding = *bindings[i];
        if (binding.StartsWithContainer() && !binding.single) Make(binding);
    }
}

void Container::InitializeServices() {
    std::lock_guard lock(mutex);
    CheckOpen();
    // Set before the loop, so that whatever an Initialize has made is initialised at once in Make;
    // the loop then finds it marked.
    initializing = true;
    // Indexes, not iterators: an initialising service may make others on first use.
    for (std::size_t b = 0; b < bindings.size(); ++b) {
        for (std::size_t m = 0; m < made.size(); ++m) {
            // Binding order rules over making order: with A bound before B, A is initialised first
            // even if its constructor had B made before it.
            if (made[m]->binding == bindings[b].get()) InitializeMade(*made[m]);
        }
    }
}

void Container::Tick() {
    // The ticks run outside the lock. A tick publishes events whose handlers resolve from the scene containers below,
    // and those ask this one in turn: holding this lock meanwhile would take the two in both orders. A service made
    // during the pass ticks from the next frame on.
    // The pass's list takes the room of the last one, so that a frame's ticks allocate nothing; a pass within a tick
    // (of another container) finds no room kept and makes its own.
    static thread_local std::vector<Ticking> kept;
    std::vector<Ticking> due = std::move(kept);
    due.clear();
    // Runs on every way out, the early returns included. Clearing drops the shared ownership, so
    // this list keeps no service alive between frames; the larger of the two buffers is kept.
    struct Keep {
        std::vector<Ticking>& due;
        ~Keep() {
            due.clear();
            if (kept.capacity() < due.capacity()) kept = std::move(due);
        }
    } keep{due};
    {
        std::lock_guard lock(mutex);
        if (disposed) return;
        // `tickingShape` starts at the largest value and `shape` at 0, so the first pass builds
        // the list.
        if (tickingShape != shape) {
            // In the order of the bindings, and of making within one: the services made since the last pass, or a
            // binding changed, call for the list again.
            ticking.clear();
            for (std::size_t b = 0; b < bindings.size(); ++b) {
                for (std::size_t m = 0; m < made.size(); ++m) {
                    const auto& object = *made[m];
                    if (object.binding == bindings[b].get() && object.binding->lifecycle.tickable) {
                        ticking.push_back({object.object, object.binding});
                    }
                }
            }
            tickingShape = shape;
        }
        due.assign(ticking.begin(), ticking.end());
    }
    for (const Ticking& each : due) {
        {
            // Asked again before each call, since the previous tick may have disposed the
            // container; the shared pointers in `due` keep the objects that the container owns
            // until the pass returns.
            std::lock_guard lock(mutex);
            if (disposed) return;  // a tick ended the app
        }
        CallLogged<ITickable>(each.object.get(), each.binding->lifecycle.tickable, each.binding->name, "tick",
                              &ITickable::Tick);
    }
}

void Container::Dispose() {
    std::lock_guard lock(mutex);
    if (disposed) return;
    while (!children.empty()) children.back()->Dispose();
    // `disposed` is still false here, so services can ask for one another while they are being
    // disposed.
    for (std::size_t b = 0; b < bindings.size(); ++b) {
        for (std::size_t m = 0; m < made.size(); ++m) {
            auto& object = *made[m];
            if (object.binding != bindings[b].get()) continue;
            CallLogged<IDisposable>(object.object.get(), object.binding->lifecycle.disposable, object.binding->name,
                                    "dispose", &IDisposable::Dispose);
        }
    }
    disposed = true;
    // This list shares the objects; left filled, it would hold the ticking ones past their turn
    // below.
    ticking.clear();
    while (!made.empty()) made.pop_back();
    for (auto& binding : bindings) binding->instance.reset();
    if (parent) {
        std::lock_guard parentLock(parent->mutex);
        // Leaving the parent's list is also what moves the parent's own Dispose loop on to the
        // next child.
        std::erase(parent->children, this);
    }
}

}  // namespace Vorn::Engine
