/*
 * Groups the battle's event systems into three features, for fighters, bullets and the battle
 * itself, and appends them to a caller's feature list through one function. Each group hands its
 * systems the context they work on, taken from the shared Contexts. The order of the Add calls is
 * part of the design: the bullet group repeats the two position systems after the new-bullet
 * system, so it has to stay behind it.
 */
#include "battle/battle_events.h"
#include "battle/battle_system_parts.h"

namespace Vorn {

namespace {

struct FighterEventSystems final : Feature {
    explicit FighterEventSystems(Contexts& c) : Feature("FighterEventSystems") {
        Add<NewFighterEventSystem>(c.fighter);
        Add<ActionAnimationEventSystem>(c.fighter);
        Add<BeAttackedEventSystem>(c.fighter);
        Add<EvasionEventSystem>(c.fighter);
        Add<FlipEventSystem>(c.fighter);
        Add<HealingEventSystem>(c.fighter);
        Add<HealthEventSystem>(c.fighter);
        Add<IdleEventSystem>(c.fighter);
        Add<MovingEventSystem>(c.fighter);
        Add<PoisonDamageEventSystem>(c.fighter);
        Add<PoisonOnEventSystem>(c.fighter);
        Add<FighterPositionEventSystem>(c.fighter);
        // The one system in this group that works on the bullet context; the others take the
        // fighter context.
        Add<BulletPositionEventSystem>(c.bullet);
        Add<SplashDamageEventSystem>(c.fighter);
        Add<StunOnEventSystem>(c.fighter);
        Add<PoisonOffEventSystem>(c.fighter);
        Add<StunOffEventSystem>(c.fighter);
        Add<DeadEventSystem>(c.fighter);
    }
};

// The position systems run again here, with their own gathering, so a new bullet's listeners, which register when
// it is announced, hear of its first position.
struct BulletEventSystems final : Feature {
    explicit BulletEventSystems(Contexts& c) : Feature("BulletEventSystems") {
        Add<NewBulletEventSystem>(c.bullet);
        Add<FighterPositionEventSystem>(c.fighter);
        Add<BulletPositionEventSystem>(c.bullet);
        Add<DestroyedEventSystem>(c.bullet);
    }
};

struct BattleEventSystems final : Feature {
    explicit BattleEventSystems(Contexts& c) : Feature("BattleEventSystems") { Add<CompleteEventSystem>(c.battle); }
};

}  // namespace

// The groups keep a set order: fighters, then bullets, then the battle's completion last.
void AddEventSystems(Feature& list, Contexts& contexts) {
    list.Add<FighterEventSystems>(contexts);
    list.Add<BulletEventSystems>(contexts);
    list.Add<BattleEventSystems>(contexts);
}

}  // namespace Vorn
