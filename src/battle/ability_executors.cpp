/*
 * Implements what each ability does to fighters and builds the executor for an item's ability. The
 * factory checks the type, its definition and its values, then works out the stat bonus once and
 * stores it in the executor, which hands it to the effect on each use. Healing and damage take
 * effect at once, while poison and stun go through AddBuff, which stacks a buff on the victim and
 * records the executor in it. The buff systems later call back through that pointer to apply ticks
 * and to report the end of a stack.
 */
#include "battle/ability_executors.h"

#include <algorithm>

#include "battle/battle_debug.h"
#include "battle/fighter_stat.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

// The first entry of a type counts, and a stat the sheet lacks gives 0, so it adds nothing to a
// bonus.
std::int32_t StatValue(const FighterSheet& sheet, std::int64_t stat) {
    for (const auto& [type, value] : sheet.stats) {
        if (type == stat) return value;
    }
    return 0;
}

float BonusOf(const AbilityDefinition& definition, const FighterSheet& sheet) {
    float bonus = 0.0f;
    for (const AbilityDefinition::Bonus& entry : definition.bonus) {
        const float product =
            static_cast<float>(StatValue(sheet, entry.statType)) * static_cast<float>(entry.multiplier);
        bonus = bonus + product;
    }
    return bonus;
}

float MaxHpOf(const FighterEntity& fighter) { return static_cast<float>(StatOf(fighter).maxHp()); }
float HealthOf(const FighterEntity& fighter) { return fighter.Get<HealthComponent>().value; }

// Heals the fighter that uses it; teammates and enemies are ignored.
class RestoreHealthExecutor final : public FighterAbilityExecutor {
public:
    using FighterAbilityExecutor::FighterAbilityExecutor;

    bool IsTriggerable(float, FighterEntity& fighter, FighterList, FighterList) override {
        return HealthOf(fighter) < MaxHpOf(fighter);
    }

    void DoExecute(Contexts&, FighterEntity* fighter, FighterEntity*, FighterList, FighterList, float,
                   float bonusValue) override {
        // The use waits in a queue after it is triggered, so the fighter may have died in the
        // meantime; a dead one must not get health back.
        if (!fighter || fighter->Is<DeadComponent>()) return;
        // The optional is read without a test because the factory refuses an ability that lacks
        // this value.
        const float amount = static_cast<float>(Engine::WrapTo32(*Parameter().restoreHealth)) + bonusValue;
        fighter->Replace<HealthComponent>(std::min(MaxHpOf(*fighter), HealthOf(*fighter) + amount));
        // Health is capped but the reported healing is not: at 90 of 100 with an amount of 25,
        // health becomes 100 and this component holds 25.
        fighter->Replace<HealingComponent>(amount);
    }
};

// Heals one teammate, the one with the lowest share of its maximum health. The list comes from the
// attacker's own side, so the healer can pick itself.
class HealingExecutor final : public FighterAbilityExecutor {
public:
    using FighterAbilityExecutor::FighterAbilityExecutor;

    bool IsTriggerable(float, FighterEntity&, FighterList teammates, FighterList) override {
        return std::any_of(teammates.begin(), teammates.end(), [](FighterEntity* mate) {
            const float health = HealthOf(*mate);
            // The lower bound keeps a teammate at zero health from triggering a heal, and the
            // upper bound one that is already full.
            return health > 0.0f && health < MaxHpOf(*mate);
        });
    }

    void DoExecute(Contexts& contexts, FighterEntity* fighter, FighterEntity*, FighterList teammates, FighterList,
                   float, float bonusValue) override {
        if (!fighter || fighter->Is<DeadComponent>() || teammates.empty()) return;
        FighterEntity* target = MostHurt(teammates);
        // Null when no living teammate is below full health, which can happen if another heal was
        // applied between the trigger check and this use.
        if (!target) return;
        const float health = HealthOf(*target);
        const float maxHp = MaxHpOf(*target);
        // Logged before the change below, so the text shows the health the target had when it was
        // picked.
        if (BattleDebug::Enabled()) {
            BattleDebug::Log(contexts, "fighter-" + std::to_string(IdOf(*fighter)) + " is healing fighter-" +
                                           std::to_string(IdOf(*target)) + ", health (" + FloatText(health) + "/" +
                                           FloatText(maxHp) + ")");
        }
        const float amount = static_cast<float>(Engine::WrapTo32(*Parameter().healing)) + bonusValue;
        target->Replace<HealthComponent>(std::min(maxHp, amount + health));
        // Set on the teammate that is healed, not on the healer, and again with the uncapped
        // amount.
        target->Replace<HealingComponent>(amount);
    }

private:
    // Compares shares, not points: 30 of 100 (0.3) is chosen over 20 of 50 (0.4). On a tie the
    // earlier teammate in the list stays chosen.
    static FighterEntity* MostHurt(FighterList teammates) {
        FighterEntity* target = nullptr;
        // Starting at 1 with a strict comparison leaves out teammates at full health.
        float lowest = 1.0f;
        for (FighterEntity* mate : teammates) {
            // The execute step passes whole sides with their dead, whose share would otherwise be
            // the lowest.
            if (mate->Is<DeadComponent>()) continue;
            const float ratio = HealthOf(*mate) / MaxHpOf(*mate);
            if (ratio < lowest) {
                lowest = ratio;
                target = mate;
            }
        }
        return target;
    }
};

// The teammates it is asked about are the living ones, so it never fires; it still takes its draws.
class ReviveExecutor final : public FighterAbilityExecutor {
public:
    using FighterAbilityExecutor::FighterAbilityExecutor;

    bool IsTriggerable(float, FighterEntity&, FighterList teammates, FighterList) override {
        return std::any_of(teammates.begin(), teammates.end(),
                           [](FighterEntity* mate) { return mate->Is<DeadComponent>(); });
    }

    void DoExecute(Contexts&, FighterEntity*, FighterEntity*, FighterList, FighterList, float, float) override {}
};

// Counts the fighters that have an id and are not marked dead, over both sides.
std::int32_t AliveCount(FighterContext& fighters) {
    return static_cast<std::int32_t>(fighters
                                         .GetGroup([] {
                                             auto matcher = FighterContext::MatcherOf<IdComponent>();
                                             matcher.none.set(FighterEntity::Index<DeadComponent>());
                                             return matcher;
                                         }())
                                         .Count());
}

// Hits the enemies around the attack's target with a part of the attack's damage. The target
// itself is left out. It may already be dead, since its position still serves as the centre.
class SplashDamageExecutor final : public FighterAbilityExecutor {
public:
    using FighterAbilityExecutor::FighterAbilityExecutor;

    bool IsTriggerable(float, FighterEntity&, FighterList, FighterList) override { return true; }

    void DoExecute(Contexts& contexts, FighterEntity*, FighterEntity* target, FighterList, FighterList enemies,
                   float attackDamage, float bonusValue) override {
        if (!target || enemies.empty()) return;
        const AbilityParameter::Splash& splash = *Parameter().splashDamage;
        // The percentage is used as a fraction, and the bonus is added to it before multiplying:
        // (0.5 + 0.1) * 40 gives 24.
        const float damage = (static_cast<float>(splash.percentage) + bonusValue) * attackDamage;
        const float range = static_cast<float>(splash.range);
        // Squared to be compared with a squared distance, which spares a root for each enemy: a
        // range of 3 becomes 9. An enemy exactly at the range is still hit.
        const float reach2 = range * range;
        const PositionComponent& center = target->Get<PositionComponent>();
        for (FighterEntity* enemy : enemies) {
            if (enemy == target || enemy->Is<DeadComponent>()) continue;
            // Counted again for each enemy because the damage dealt in this loop can end the
            // battle; once fewer than two fighters live, the remaining enemies are spared.
            if (AliveCount(contexts.fighter) < 2) return;
            if (PositionDistance2(center, enemy->Get<PositionComponent>()) > reach2) continue;
            GetDamaged(*enemy, damage);
            enemy->Replace<SplashDamageComponent>(damage);
        }
    }
};

// Leaves a buff that damages its victim at each due tick. Poisons stack, and each one deals its
// own damage.
class PoisonExecutor final : public BuffAbilityExecutor {
public:
    using BuffAbilityExecutor::BuffAbilityExecutor;

    bool IsTriggerable(float, FighterEntity&, FighterList, FighterList) override { return true; }

    void DoExecute(Contexts&, FighterEntity*, FighterEntity* target, FighterList, FighterList, float,
                   float bonusValue) override {
        if (!target || target->Is<DeadComponent>()) return;
        const AbilityParameter::Poison& poison = *Parameter().poison;
        // The bonus loses its fraction before it is added: damage 5 with a bonus of 2.9 gives 7.
        const std::int32_t damage = Engine::WrapAdd(Engine::WrapTo32(poison.damage), Engine::TruncateTo32(bonusValue));
        // The executor is left null here because AddBuff fills it in.
        AddBuff(*target, Buff{static_cast<float>(poison.duration), 1.0f, damage, nullptr});
    }

    void DoProcessBuff(FighterEntity& fighter, const Buff& buff) override {
        const auto damage = static_cast<float>(buff.damage);
        GetDamaged(fighter, damage);
        fighter.Replace<PoisonDamageComponent>(damage);
    }

    // Called for the first buff of a stack only, so a second poison on a fighter that is already
    // poisoned does not raise the flag again.
    void OnFirstBuffAdded(FighterEntity& fighter) override { fighter.Set<PoisonOnComponent>(true); }
    void OnLastBuffRemoved(FighterEntity& fighter) override { fighter.Set<PoisonOffComponent>(true); }
};

// Interrupts its victim and marks it as stunned until the last stun of the stack runs out. The
// stat bonus has no effect on it.
class StunExecutor final : public BuffAbilityExecutor {
public:
    using BuffAbilityExecutor::BuffAbilityExecutor;

    bool IsTriggerable(float, FighterEntity&, FighterList, FighterList) override { return true; }

    void DoExecute(Contexts&, FighterEntity*, FighterEntity* target, FighterList, FighterList, float, float) override {
        if (!target || target->Is<DeadComponent>()) return;
        // Clears the victim's target, movement and pending attack, on each stun and not only on
        // the first. Losing ActionComponent also takes the fighter out of the group that
        // AbilityCooldownSystem works on, so its ability cooldown stands still until it acts
        // again.
        target->RemoveIfPresent<AttackTargetComponent>();
        target->Set<TargetInRangeComponent>(false);
        target->Set<MovingComponent>(false);
        target->RemoveIfPresent<ActionComponent>();
        target->RemoveIfPresent<AttackTriggerComponent>();
        AddBuff(*target, Buff{static_cast<float>(*Parameter().stunDuration), 0.0f, 0, nullptr});
    }

    // A stun has nothing to do at a tick; its effect lies in the components cleared above and in
    // the two flags below.
    void DoProcessBuff(FighterEntity&, const Buff&) override {}
    void OnFirstBuffAdded(FighterEntity& fighter) override { fighter.Set<StunOnComponent>(true); }
    void OnLastBuffRemoved(FighterEntity& fighter) override {
        // The on flag is lowered before the off flag is raised, so the two are not left set
        // together when a stun ends.
        fighter.Set<StunOnComponent>(false);
        fighter.Set<StunOffComponent>(true);
    }
};

// Guards the executors, which read their optional values without a test. Revive has no value
// beyond its own flag, so the flag itself is the answer.
bool HasOwnValues(const AbilityParameter& ability) {
    switch (static_cast<AbilityType>(Engine::WrapTo32(ability.type))) {
        case AbilityType::RestoreHealth: return ability.restoreHealth.has_value();
        case AbilityType::Healing: return ability.healing.has_value();
        case AbilityType::Revive: return ability.revive;
        case AbilityType::SplashDamage: return ability.splashDamage.has_value();
        case AbilityType::Poison: return ability.poison.has_value();
        case AbilityType::Stun: return ability.stunDuration.has_value();
        default: return false;
    }
}

// The bonus is computed here from the sheet, once, so a stat that changes during the battle does
// not alter it.
template <typename Executor>
std::unique_ptr<FighterAbilityExecutor> Make(const AbilityParameter& ability, const AbilityDefinition& definition,
                                             bool castOnAttack, const FighterSheet& sheet) {
    return std::make_unique<Executor>(ability, definition, castOnAttack, BonusOf(definition, sheet));
}

}  // namespace

// Members are initialised in the order the class declares them, so ability_ has to stay declared
// before type_, which reads it after the move. The cooldown becomes a whole number of steps, with
// the fraction dropped: 1.5 gives 75 and 0.03 gives 1. A missing or zero animation falls back to
// the cast event.
FighterAbilityExecutor::FighterAbilityExecutor(AbilityParameter ability, AbilityDefinition config, bool castOnAttack,
                                               float bonus)
    : ability_(std::move(ability)),
      type_(static_cast<AbilityType>(Engine::WrapTo32(ability_.type))),
      cooldown_(Engine::TruncateTo32(config.cooldown * 50.0)),
      castOnAttack_(castOnAttack),
      skillAnimation_(config.skillAnimation && *config.skillAnimation != 0
                          ? ToString(static_cast<UnitAnimationNames>(Engine::WrapTo32(*config.skillAnimation)))
                          : std::string(BattleConstants::EVENT_CAST)),
      bonus_(bonus) {}

std::unique_ptr<FighterAbilityExecutor> FighterAbilityExecutorFactory::Create(
    const AbilityParameter& ability, std::span<const AbilityDefinition> definitions, const FighterSheet& sheet) {
    const auto type = static_cast<AbilityType>(Engine::WrapTo32(ability.type));
    // A type outside the known range is left out without a warning, unlike the two cases below.
    if (type < AbilityType::RestoreHealth || type > AbilityType::Stun) return nullptr;
    auto definition = std::find_if(definitions.begin(), definitions.end(),
                                   [&](const AbilityDefinition& d) { return d.type == ability.type; });
    if (definition == definitions.end()) {
        Engine::Log::Warning("Unit {} carries ability {}, which the rules do not define; it is left out", sheet.unitId,
                             ability.type);
        return nullptr;
    }
    // Checked before any executor is built, so the ones made below can count on their values being
    // present.
    if (!HasOwnValues(ability)) {
        Engine::Log::Warning("Unit {} carries ability {} without its values; it is left out", sheet.unitId,
                             ability.type);
        return nullptr;
    }
    // The flag is castOnAttack: true for the three abilities that act on or around an attack's
    // target, false for those that concern the fighter's own side.
    switch (type) {
        case AbilityType::RestoreHealth: return Make<RestoreHealthExecutor>(ability, *definition, false, sheet);
        case AbilityType::Healing: return Make<HealingExecutor>(ability, *definition, false, sheet);
        case AbilityType::Revive: return Make<ReviveExecutor>(ability, *definition, false, sheet);
        case AbilityType::SplashDamage: return Make<SplashDamageExecutor>(ability, *definition, true, sheet);
        case AbilityType::Poison: return Make<PoisonExecutor>(ability, *definition, true, sheet);
        case AbilityType::Stun: return Make<StunExecutor>(ability, *definition, true, sheet);
        default: return nullptr;
    }
}

// A fighter without a buff collection takes no buff, and nothing is reported. The buff keeps a
// plain pointer to this executor, so the executor has to outlive the buffs it has handed out.
void BuffAbilityExecutor::AddBuff(FighterEntity& fighter, Buff buff) {
    if (!fighter.Has<BuffCollectionComponent>()) return;
    buff.buffExecutor = this;
    // The entry for this type is created on first use. It stays when its buffs run out, so a later
    // buff finds the old state again.
    BuffState& state = fighter.Edit<BuffCollectionComponent>().buffs[type()];
    state.buffs.push_back(buff);
    // A size of 1 after the push means the stack was empty. A second buff makes it 2 and raises no
    // event; the matching end event comes from the countdown when the stack is empty again.
    if (state.buffs.size() == 1) OnFirstBuffAdded(fighter);
}

}  // namespace Vorn
