#pragma once
/// What a battle view implements to hear the battle. Each event has one listener interface (`IHealthListener` with
/// `OnHealth`), which hands over the component's values as arguments; the list the listeners are kept in
/// (`HealthListenerComponent`); the event system that tells them (`HealthEventSystem`); and the pair that registers
/// and unregisters a listener on an entity (`AddHealthListener`, `RemoveHealthListener`).
///
/// A self event is told to the listeners on the entity that changed; an any event (NewFighter, NewBullet, Complete)
/// to the listeners on every entity of the context, so a view keeps them on an entity of its own without an id. Both
/// position events name their operation `OnPosition`. Listeners only read what they are handed.

#include <cstdint>
#include <string>

#include "battle/components.h"

namespace Vorn {

// One row per event: name, context, component, kind, operation, its parameters after the entity, and the component's
// values handed to them.
#define VORN_BATTLE_EVENTS(X)                                                                                     \
    X(NewFighter, FighterTraits, NewFighterComponent, Any, OnNewFighter, (std::int64_t fighterId), (c.fighterId)) \
    X(ActionAnimation, FighterTraits, ActionAnimationComponent, Self, OnActionAnimation,                          \
      (const std::string& animationName, float speed), (c.animationName, c.speed))                                \
    X(BeAttacked, FighterTraits, BeAttackedComponent, Self, OnBeAttacked, (float damage, bool critical),          \
      (c.damage, c.critical))                                                                                     \
    X(Evasion, FighterTraits, EvasionComponent, Self, OnEvasion, (), ())                                          \
    X(Flip, FighterTraits, FlipComponent, Self, OnFlip, (bool value), (c.value))                                  \
    X(Healing, FighterTraits, HealingComponent, Self, OnHealing, (float value), (c.value))                        \
    X(Health, FighterTraits, HealthComponent, Self, OnHealth, (float value), (c.value))                           \
    X(Idle, FighterTraits, IdleComponent, Self, OnIdle, (), ())                                                   \
    X(Moving, FighterTraits, MovingComponent, Self, OnMoving, (), ())                                             \
    X(PoisonDamage, FighterTraits, PoisonDamageComponent, Self, OnPoisonDamage, (float value), (c.value))         \
    X(PoisonOn, FighterTraits, PoisonOnComponent, Self, OnPoisonOn, (), ())                                       \
    X(FighterPosition, FighterTraits, PositionComponent, Self, OnPosition, (float x, float y), (c.x, c.y))        \
    X(BulletPosition, BulletTraits, PositionComponent, Self, OnPosition, (float x, float y), (c.x, c.y))          \
    X(SplashDamage, FighterTraits, SplashDamageComponent, Self, OnSplashDamage, (float value), (c.value))         \
    X(StunOn, FighterTraits, StunOnComponent, Self, OnStunOn, (), ())                                             \
    X(PoisonOff, FighterTraits, PoisonOffComponent, Self, OnPoisonOff, (), ())                                    \
    X(StunOff, FighterTraits, StunOffComponent, Self, OnStunOff, (), ())                                          \
    X(Dead, FighterTraits, DeadComponent, Self, OnDead, (), ())                                                   \
    X(NewBullet, BulletTraits, NewBulletComponent, Any, OnNewBullet, (std::int32_t type, float fighterScale),     \
      (c.type, c.fighterScale))                                                                                   \
    X(Destroyed, BulletTraits, DestroyedComponent, Self, OnDestroyed, (), ())                                     \
    X(Complete, BattleTraits, CompleteComponent, Any, OnComplete, (BattleConstants::Team winner), (c.winner))

#define VORN_EVENT_UNPACK(...) __VA_OPT__(, ) __VA_ARGS__
#define VORN_EVENT_PARAMS(list) VORN_EVENT_UNPACK list

// The interface turns the entity layer's call with the whole component into the named operation with its values.
#define VORN_BATTLE_EVENT(Event, Traits, Component, Kind, Operation, Params, Args)                         \
    class I##Event##Listener : public Engine::Ecs::Listener<Traits, Component> {                           \
    public:                                                                                                \
        virtual void Operation(Engine::Ecs::Entity<Traits>& entity VORN_EVENT_PARAMS(Params)) = 0;         \
                                                                                                           \
    private:                                                                                               \
        void On(Engine::Ecs::Entity<Traits>& entity, [[maybe_unused]] const Component& c) final {          \
            Operation(entity VORN_EVENT_PARAMS(Args));                                                     \
        }                                                                                                  \
    };                                                                                                     \
    using Event##ListenerComponent = Engine::Ecs::ListenersOf<Traits, Component>;                          \
    using Event##EventSystem = Engine::Ecs::Kind##EventSystem<Traits, Component>;                          \
    /** The same listener added twice is told twice. */                                                    \
    inline void Add##Event##Listener(Engine::Ecs::Entity<Traits>& entity, I##Event##Listener& listener) {  \
        Engine::Ecs::AddListener<Component>(entity, listener);                                             \
    }                                                                                                      \
    /** Takes out the first occurrence; the entity must hold listeners of the event. */                    \
    inline void Remove##Event##Listener(Engine::Ecs::Entity<Traits>& entity, I##Event##Listener& listener, \
                                        bool removeComponentWhenEmpty = true) {                            \
        Engine::Ecs::RemoveListener<Component>(entity, listener, removeComponentWhenEmpty);                \
    }

VORN_BATTLE_EVENTS(VORN_BATTLE_EVENT)

#undef VORN_BATTLE_EVENT
#undef VORN_EVENT_PARAMS
#undef VORN_EVENT_UNPACK
#undef VORN_BATTLE_EVENTS

}  // namespace Vorn
