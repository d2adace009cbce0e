#pragma once
/// Everything a battle knows lives in components of three contexts: Battle (what exists once per battle), Fighter
/// (one entity per fighter, never destroyed while the battle lasts) and Bullet (one entity per flying bullet). The
/// kinds are listed in each context's index order. The kinds of one common shape come from one template each: a flag
/// (no fields), a single `value` or a single `data`; the others are their own structs.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_constants.h"
#include "battle/fighter_sheet.h"
#include "engine/ecs/listeners.h"

namespace Vorn {

class BattleRandom;
class FighterAbilityExecutor;
class BuffAbilityExecutor;
class FighterStat;

/// Hands out bullet ids: 0, 1, 2, ... in call order.
class IncrementalId {
public:
    std::int64_t Get() { return id_++; }

private:
    std::int64_t id_ = 0;
};

struct BattleTraits;
struct BulletTraits;
struct FighterTraits;

using BattleEntity = Engine::Ecs::Entity<BattleTraits>;
using BulletEntity = Engine::Ecs::Entity<BulletTraits>;
using FighterEntity = Engine::Ecs::Entity<FighterTraits>;

template <typename C>
using BattleListener = Engine::Ecs::Listener<BattleTraits, C>;
template <typename C>
using BulletListener = Engine::Ecs::Listener<BulletTraits, C>;
template <typename C>
using FighterListener = Engine::Ecs::Listener<FighterTraits, C>;

enum class ActionType : std::int32_t { Attack = 1, Cast = 2, CastOnAttack = 3 };

/// One hit on its way to resolution; a copy is independent, the fighters and the ability are shared.
struct AttackExecute {
    bool instant = false;  // a melee hit; a bullet's hit is not
    FighterEntity* attacker = nullptr;
    FighterEntity* defender = nullptr;
    FighterAbilityExecutor* attackerAbility = nullptr;
};

/// One use of an ability waiting for the ability step.
struct AbilityExecute {
    FighterEntity* attacker = nullptr;
    FighterEntity* defender = nullptr;
    FighterAbilityExecutor* abilityData = nullptr;
    float damage = 0;  // of the hit it rides on; 0 for a cast
};

/// A timed effect on the fighter it hit. Poison ticks once a second with its damage; a stun only lasts.
struct Buff {
    float timer = 0;  // seconds left
    float interval = 0;
    std::int32_t damage = 0;
    BuffAbilityExecutor* buffExecutor = nullptr;
};

/// The buffs of one ability type on one fighter, with the timer of their common tick.
struct BuffState {
    bool trigger = false;
    std::vector<Buff> buffs;
    float timer = 0;

    void ResetTimer() { timer = buffs.empty() ? 0.0f : buffs.front().interval; }
    void DecreaseTimer(float t) { timer = timer - t; }
};

/// A kind's name as a template argument, so that kinds of one shape share one template and still differ by name.
template <std::size_t N>
struct KindName {
    constexpr KindName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N];
};

/// A kind whose presence is all it says.
template <KindName N>
struct FlagComponent {
    static constexpr std::string_view Name = N.View();
};

/// A kind of one field, `value`.
template <KindName N, typename T>
struct ValueComponent {
    static constexpr std::string_view Name = N.View();
    T value;
};

/// A kind of one field, `data`: a record or a list of them.
template <KindName N, typename T>
struct DataComponent {
    static constexpr std::string_view Name = N.View();
    T data;
};

// Shared by fighters and bullets.

using IdComponent = ValueComponent<"Id", std::int64_t>;
struct PositionComponent {
    static constexpr std::string_view Name = "Position";
    float x;
    float y;
};

// Battle context.

using AbilityExecuteListComponent = DataComponent<"AbilityExecuteList", std::vector<AbilityExecute>>;
using AttackExecuteListComponent = DataComponent<"AttackExecuteList", std::vector<AttackExecute>>;
using BattleFrameComponent = ValueComponent<"BattleFrame", std::int32_t>;
struct BattleRandomComponent {
    static constexpr std::string_view Name = "BattleRandom";
    BattleRandom* r;
};
struct CompleteComponent {
    static constexpr std::string_view Name = "Complete";
    BattleConstants::Team winner;
};

struct BattleTraits {
    static constexpr std::string_view Name = "Battle";
    using Kinds = Engine::Ecs::KindList<AbilityExecuteListComponent, AttackExecuteListComponent, BattleFrameComponent,
                                        BattleRandomComponent, CompleteComponent,
                                        Engine::Ecs::ListenersOf<BattleTraits, CompleteComponent>>;
};

// Bullet context.

using AttackExecuteComponent = DataComponent<"AttackExecute", AttackExecute>;
using DestroyedComponent = FlagComponent<"Destroyed">;
using IncrementalIdComponent = ValueComponent<"IncrementalId", IncrementalId*>;
struct NewBulletComponent {
    static constexpr std::string_view Name = "NewBullet";
    std::int32_t type;  // the shooter's bullet type, for the picture
    float fighterScale;
};
struct TargetPosition {
    static constexpr std::string_view Name = "TargetPosition";
    float x;
    float y;
};

struct BulletTraits {
    static constexpr std::string_view Name = "Bullet";
    using Kinds =
        Engine::Ecs::KindList<AttackExecuteComponent, Engine::Ecs::ListenersOf<BulletTraits, PositionComponent>,
                              DestroyedComponent, Engine::Ecs::ListenersOf<BulletTraits, DestroyedComponent>,
                              IdComponent, IncrementalIdComponent, NewBulletComponent,
                              Engine::Ecs::ListenersOf<BulletTraits, NewBulletComponent>, PositionComponent,
                              TargetPosition>;
};

// Fighter context.

struct AbilityComponent {
    static constexpr std::string_view Name = "Ability";
    std::int32_t cooldown;  // frames until `current` may be used
    FighterAbilityExecutor* current;
    std::span<FighterAbilityExecutor* const> all;
};
struct ActionAnimationComponent {
    static constexpr std::string_view Name = "ActionAnimation";
    std::string animationName;
    float speed;
};
struct ActionComponent {
    static constexpr std::string_view Name = "Action";
    ActionType type;
    std::int32_t beginFrame;
    std::int32_t animTotalFrames;
    std::int32_t actionTotalFrames;
    std::span<const std::int32_t> animEventFrames;  // never empty; the animation table keeps the numbers
    float speed;
};
struct AttackTargetComponent {
    static constexpr std::string_view Name = "AttackTarget";
    std::int64_t id;
};
struct AttackTriggerComponent {
    static constexpr std::string_view Name = "AttackTrigger";
    FighterAbilityExecutor* abilityData;
    std::int32_t eventIdx;
};
struct BeAttackedComponent {
    static constexpr std::string_view Name = "BeAttacked";
    float damage;
    bool critical;
};
struct BuffCollectionComponent {
    static constexpr std::string_view Name = "BuffCollection";
    std::map<AbilityType, BuffState> buffs;  // walked in ascending type
};
using DeadComponent = FlagComponent<"Dead">;
using DeadTimerComponent = ValueComponent<"DeadTimer", std::int32_t>;
using EvasionComponent = FlagComponent<"Evasion">;
using FlipComponent = ValueComponent<"Flip", bool>;  // facing toward lower x
using HealingComponent = ValueComponent<"Healing", float>;
using HealthComponent = ValueComponent<"Health", float>;
using IdleComponent = FlagComponent<"Idle">;
using MovingComponent = FlagComponent<"Moving">;
struct NewFighterComponent {
    static constexpr std::string_view Name = "NewFighter";
    std::int64_t fighterId;  // the unit id, by which a view finds the dweller to draw
};
using PoisonDamageComponent = ValueComponent<"PoisonDamage", float>;
using PoisonOffComponent = FlagComponent<"PoisonOff">;
using PoisonOnComponent = FlagComponent<"PoisonOn">;
using ReadyComponent = FlagComponent<"Ready">;
using ScaleComponent = ValueComponent<"Scale", float>;
using SplashDamageComponent = ValueComponent<"SplashDamage", float>;
using StatComponent = ValueComponent<"Stat", const FighterStat*>;
using StunOffComponent = FlagComponent<"StunOff">;
using StunOnComponent = FlagComponent<"StunOn">;
using TargetInRangeComponent = FlagComponent<"TargetInRange">;

template <typename C>
using FighterListeners = Engine::Ecs::ListenersOf<FighterTraits, C>;

struct FighterTraits {
    static constexpr std::string_view Name = "Fighter";
    using Kinds = Engine::Ecs::KindList<
        AbilityComponent, ActionAnimationComponent, FighterListeners<ActionAnimationComponent>, ActionComponent,
        AttackTargetComponent, AttackTriggerComponent, BeAttackedComponent, FighterListeners<BeAttackedComponent>,
        BuffCollectionComponent, DeadComponent, FighterListeners<DeadComponent>, DeadTimerComponent, EvasionComponent,
        FighterListeners<EvasionComponent>, FighterListeners<PositionComponent>, FlipComponent,
        FighterListeners<FlipComponent>, HealingComponent, FighterListeners<HealingComponent>, HealthComponent,
        FighterListeners<HealthComponent>, IdComponent, IdleComponent, FighterListeners<IdleComponent>, MovingComponent,
        FighterListeners<MovingComponent>, NewFighterComponent, FighterListeners<NewFighterComponent>,
        PoisonDamageComponent, FighterListeners<PoisonDamageComponent>, PoisonOffComponent,
        FighterListeners<PoisonOffComponent>, PoisonOnComponent, FighterListeners<PoisonOnComponent>, PositionComponent,
        ReadyComponent, ScaleComponent, SplashDamageComponent, FighterListeners<SplashDamageComponent>, StatComponent,
        StunOffComponent, FighterListeners<StunOffComponent>, StunOnComponent, FighterListeners<StunOnComponent>,
        TargetInRangeComponent>;
};

}  // namespace Vorn
