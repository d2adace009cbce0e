#include "battle/battle_system_parts.h"

namespace Vorn {

namespace {

using Engine::Ecs::AnyEventSystem;
using Engine::Ecs::SelfEventSystem;

struct FighterEventSystems final : Feature {
    explicit FighterEventSystems(Contexts& c) : Feature("FighterEventSystems") {
        Add<AnyEventSystem<FighterTraits, NewFighterComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, ActionAnimationComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, BeAttackedComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, EvasionComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, FlipComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, HealingComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, HealthComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, IdleComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, MovingComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, PoisonDamageComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, PoisonOnComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, PositionComponent>>(c.fighter);
        Add<SelfEventSystem<BulletTraits, PositionComponent>>(c.bullet);
        Add<SelfEventSystem<FighterTraits, SplashDamageComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, StunOnComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, PoisonOffComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, StunOffComponent>>(c.fighter);
        Add<SelfEventSystem<FighterTraits, DeadComponent>>(c.fighter);
    }
};

// The position systems run again here, with their own gathering, so a new bullet's listeners, which register when
// it is announced, hear of its first position.
struct BulletEventSystems final : Feature {
    explicit BulletEventSystems(Contexts& c) : Feature("BulletEventSystems") {
        Add<AnyEventSystem<BulletTraits, NewBulletComponent>>(c.bullet);
        Add<SelfEventSystem<FighterTraits, PositionComponent>>(c.fighter);
        Add<SelfEventSystem<BulletTraits, PositionComponent>>(c.bullet);
        Add<SelfEventSystem<BulletTraits, DestroyedComponent>>(c.bullet);
    }
};

struct BattleEventSystems final : Feature {
    explicit BattleEventSystems(Contexts& c) : Feature("BattleEventSystems") {
        Add<AnyEventSystem<BattleTraits, CompleteComponent>>(c.battle);
    }
};

}  // namespace

void AddEventSystems(Feature& list, Contexts& contexts) {
    list.Add<FighterEventSystems>(contexts);
    list.Add<BulletEventSystems>(contexts);
    list.Add<BattleEventSystems>(contexts);
}

}  // namespace Vorn
