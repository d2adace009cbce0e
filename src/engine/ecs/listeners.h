#pragma once
/// Views learn of changes through listeners: a listener component holds the listeners of one component kind, and an
/// event system tells them, once per execute pass, of every add or replace of that kind since its last pass. A self
/// event tells the listeners kept on the entity that changed; an any event tells the listeners kept on every entity
/// of the context. Listeners are told in registration order and must not change the lists they are told from.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ecs/systems.h"

namespace Vorn::Engine::Ecs {

template <typename Traits, typename C>
class Listener {
public:
    virtual ~Listener() = default;
    virtual void On(Entity<Traits>& entity, const C& component) = 0;
};

template <typename Traits, typename C>
struct ListenersOf {
    static inline const std::string Name = std::string(C::Name) + "Listener";
    std::vector<Listener<Traits, C>*> value;
};

/// The same listener may be added twice; it is then told twice.
template <typename C, typename Traits>
void AddListener(Entity<Traits>& entity, Listener<Traits, C>& listener) {
    using Kind = ListenersOf<Traits, C>;
    std::vector<Listener<Traits, C>*> list;
    if (const Kind* present = entity.template Find<Kind>()) list = present->value;
    list.push_back(&listener);
    entity.template Replace<Kind>(std::move(list));
}

/// Takes out the first occurrence. The entity must hold the listener kind.
template <typename C, typename Traits>
void RemoveListener(Entity<Traits>& entity, Listener<Traits, C>& listener, bool removeComponentWhenEmpty = true) {
    using Kind = ListenersOf<Traits, C>;
    std::vector<Listener<Traits, C>*> list = entity.template Get<Kind>().value;
    if (auto found = std::find(list.begin(), list.end(), &listener); found != list.end()) list.erase(found);
    if (removeComponentWhenEmpty && list.empty()) {
        entity.template Remove<Kind>();
    } else {
        entity.template Replace<Kind>(std::move(list));
    }
}

template <typename Traits, typename C>
void Tell(Entity<Traits>& holder, Entity<Traits>& changed, const C& component) {
    using Kind = ListenersOf<Traits, C>;
    for (std::size_t i = 0;; ++i) {
        const Kind* listeners = holder.template Find<Kind>();
        if (!listeners || i >= listeners->value.size()) return;
        listeners->value[i]->On(changed, component);
    }
}

template <typename Traits, typename C>
class SelfEventSystem : public ReactiveSystem<Traits> {
public:
    explicit SelfEventSystem(Context<Traits>& context)
        : ReactiveSystem<Traits>(context, {Trigger{Context<Traits>::template MatcherOf<C>()}}) {}

private:
    bool Filter(Entity<Traits>& entity) override {
        return entity.template Has<C>() && entity.template Has<ListenersOf<Traits, C>>();
    }

    void React(std::span<Entity<Traits>* const> entities) override {
        for (Entity<Traits>* entity : entities) {
            if (const C* component = entity->template Find<C>()) Tell(*entity, *entity, *component);
        }
    }
};

template <typename Traits, typename C>
class AnyEventSystem : public ReactiveSystem<Traits> {
public:
    explicit AnyEventSystem(Context<Traits>& context)
        : ReactiveSystem<Traits>(context, {Trigger{Context<Traits>::template MatcherOf<C>()}}),
          listeners_(context.GetGroup(Context<Traits>::template MatcherOf<ListenersOf<Traits, C>>())) {}

private:
    bool Filter(Entity<Traits>& entity) override { return entity.template Has<C>(); }

    void React(std::span<Entity<Traits>* const> entities) override {
        for (Entity<Traits>* entity : entities) {
            const C* component = entity->template Find<C>();
            if (!component) continue;
            for (std::size_t i = 0; i < listeners_.Count(); ++i) Tell(*listeners_.Entities()[i], *entity, *component);
        }
    }

    Group<Traits>& listeners_;
};

}  // namespace Vorn::Engine::Ecs
