#pragma once
/// The two bases of the battle's systems. Both hand their entities on in ascending id, whatever order the group or
/// the triggers had: that is what makes a battle repeat. Their lists are kept and reused from step to step.

#include <algorithm>
#include <vector>

#include "battle/contexts.h"
#include "engine/ecs/systems.h"

namespace Vorn {

template <typename Traits>
void SortById(std::vector<Engine::Ecs::Entity<Traits>*>& entities) {
    std::stable_sort(entities.begin(), entities.end(), [](const auto* a, const auto* b) {
        return a->template Get<IdComponent>().value < b->template Get<IdComponent>().value;
    });
}

/// Walks a group once per execute pass.
template <typename Traits>
class BattleExecuteSystem : public Engine::Ecs::System {
public:
    explicit BattleExecuteSystem(Engine::Ecs::Group<Traits>& group) : group_(group) {}

    void Execute() override {
        buffer_.assign(group_.Entities().begin(), group_.Entities().end());
        SortById(buffer_);
        for (auto* entity : buffer_) ProcessEntity(*entity);
    }

protected:
    virtual void ProcessEntity(Engine::Ecs::Entity<Traits>& entity) = 0;

private:
    Engine::Ecs::Group<Traits>& group_;
    std::vector<Engine::Ecs::Entity<Traits>*> buffer_;
};

template <typename Traits>
class BattleReactiveSystem : public Engine::Ecs::ReactiveSystem<Traits> {
public:
    using Engine::Ecs::ReactiveSystem<Traits>::ReactiveSystem;

protected:
    virtual void PreProcessEntities() {}
    virtual void ProcessEntity(Engine::Ecs::Entity<Traits>& entity) = 0;

private:
    void React(std::span<Engine::Ecs::Entity<Traits>* const> entities) final {
        entities_.assign(entities.begin(), entities.end());
        SortById(entities_);
        PreProcessEntities();
        for (auto* entity : entities_) ProcessEntity(*entity);
    }

    std::vector<Engine::Ecs::Entity<Traits>*> entities_;
};

using Engine::Ecs::GroupEvent;
using Engine::Ecs::Matcher;
using Engine::Ecs::Trigger;

/// All of the kinds, none of the dead.
template <typename... C>
Matcher LivingWith() {
    Matcher matcher = FighterContext::MatcherOf<C...>();
    matcher.none.set(FighterEntity::Index<DeadComponent>());
    return matcher;
}

template <typename... C>
Matcher Without(Matcher matcher) {
    (matcher.none.set(FighterEntity::Index<C>()), ...);
    return matcher;
}

}  // namespace Vorn
