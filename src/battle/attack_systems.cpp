/*
 * Carries a fired hit from its trigger to the damage. The melee and ranged systems react to the
 * same AttackTriggerComponent: a melee hit enters the battle's attack queue at once, while a
 * ranged one becomes a bullet that MoveBulletSystem flies to its goal and queues on landing.
 * AttackExecuteSystem works through the queue and empties it, passing a hit that carries an
 * ability on to the ability list with its damage. The rolls draw from the battle's one
 * BattleRandom, so the order of hits and of rolls affects the outcome.
 */
#include <cmath>

#include <fmt/format.h>

#include "battle/ability_executors.h"
#include "battle/battle_debug.h"
#include "battle/battle_random.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "battle/fighter_animation.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

std::vector<AttackExecute>& AttackQueue(BattleContext& battle) {
    return battle.UniqueEntity<AttackExecuteListComponent>()->Edit<AttackExecuteListComponent>().data;
}

Matcher HitFired() {
    return Without<DeadComponent>(FighterContext::MatcherOf<AttackTriggerComponent, AttackTargetComponent>());
}

/// Queues a melee fighter's hit at once; the ranged one below shares its trigger and takes the others.
class MeleeAttackSystem : public BattleReactiveSystem<FighterTraits> {
public:
    explicit MeleeAttackSystem(Contexts& contexts)
        : BattleReactiveSystem(contexts.fighter, {Trigger{HitFired()}}), contexts_(contexts) {}

protected:
    // Compared with the fighter's melee stat in Filter. The ranged system returns false, so a
    // triggered fighter is taken by exactly one of the two.
    virtual bool FilterMeleeAttack() const { return true; }

    bool Filter(FighterEntity& fighter) override {
        return fighter.Has<AttackTriggerComponent>() && StatOf(fighter).melee() == FilterMeleeAttack() &&
               fighter.Has<AttackTargetComponent>() && !fighter.Is<DeadComponent>();
    }

    void ProcessEntity(FighterEntity& fighter) override {
        FighterEntity* target = GetEntityWithId(contexts_.fighter, fighter.Get<AttackTargetComponent>().id);
        // The leading true marks the hit as instant, which makes it void if the attacker is dead
        // when the queue is resolved.
        AttackQueue(contexts_.battle)
            .push_back({true, &fighter, target, fighter.Get<AttackTriggerComponent>().abilityData});
    }

    Contexts& contexts_;
};

/// A ranged hit leaves as a bullet from the weapon's shot point toward the target's torso.
class RangedAttackSystem final : public MeleeAttackSystem {
public:
    using MeleeAttackSystem::MeleeAttackSystem;

private:
    bool FilterMeleeAttack() const override { return false; }

    void ProcessEntity(FighterEntity& fighter) override {
        FighterEntity* target = GetEntityWithId(contexts_.fighter, fighter.Get<AttackTargetComponent>().id);
        const FighterStat& shooter = StatOf(fighter);
        const bool shooterFlip = fighter.Has<FlipComponent>() && fighter.Get<FlipComponent>().value;
        const bool targetFlip = target->Has<FlipComponent>() && target->Get<FlipComponent>().value;
        const AttackTriggerComponent trigger = fighter.Get<AttackTriggerComponent>();

        auto& table = FighterAnimationInfoHolder::Instance();
        // Looked up by the hit's index, so each hit of one attack animation can have its own shot
        // point.
        const FighterAnimMarkPointInfo mark =
            table.GetFighterAnimMarkPoint(shooter.unitType(), shooter.attackAnim(), BattleConstants::EVENT_ATTACK,
                                          trigger.eventIdx, BattleConstants::SHOOT_POINT);
        const float s = fighter.Get<ScaleComponent>().value;
        const Position torso = table.GetSkeletonTorsoPosition(StatOf(*target).unitType());

        BulletEntity& bullet = CreateBullet(contexts_.bullet);
        const float targetScale = target->Get<ScaleComponent>().value;
        // The torso offset is scaled, then mirrored in x for a flipped target: offset 0.2 at scale
        // 1.5 becomes -0.3, so a target at x 5 is aimed at 4.7.
        float tx = torso.x * targetScale;
        const float ty = torso.y * targetScale;
        if (targetFlip) tx = -tx;

        const PositionComponent from = fighter.Get<PositionComponent>();
        const float reachX = s * mark.posX;
        const float x = shooterFlip ? from.x - reachX : from.x + reachX;
        const float y = mark.posY * s + from.y;
        bullet.Add<PositionComponent>(x, y);
        bullet.Add<AttackExecuteComponent>(AttackExecute{false, &fighter, target, trigger.abilityData});
        const PositionComponent& aim = target->Get<PositionComponent>();
        // The aim is taken at launch; MoveBulletSystem flies to this point without looking at
        // where the target has moved since.
        bullet.Add<TargetPosition>(aim.x + tx, aim.y + ty);
        bullet.Add<NewBulletComponent>(shooter.bulletType(), s);
    }

    static BulletEntity& CreateBullet(BulletContext& bullets) {
        BulletEntity& bullet = bullets.CreateEntity();
        bullet.Add<IdComponent>(bullets.Unique<IncrementalIdComponent>().value->Get());
        return bullet;
    }
};

// Moves each bullet one fixed step along the straight line to its goal. A landed bullet is only
// marked destroyed and still matches this group, so it has to be gone before the next run or its
// hit would be queued again.
class MoveBulletSystem final : public BattleExecuteSystem<BulletTraits> {
public:
    explicit MoveBulletSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.bullet.GetGroup(BulletContext::MatcherOf<AttackExecuteComponent>())),
          contexts_(contexts) {}

private:
    void ProcessEntity(BulletEntity& bullet) override {
        const PositionComponent at = bullet.Get<PositionComponent>();
        const TargetPosition goal = bullet.Get<TargetPosition>();
        const float dx = goal.x - at.x;
        const float dy = goal.y - at.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float step = BattleConstants::BULLET_STEP;
        // Landing exactly on the goal prevents overshooting, and it also catches a distance of 0
        // before the division below.
        if (d <= step) {
            bullet.Replace<PositionComponent>(goal.x, goal.y);
            bullet.Set<DestroyedComponent>(true);
            AttackQueue(contexts_.battle).push_back(bullet.Get<AttackExecuteComponent>().data);
            return;
        }
        // Scales the offset to one step: for an offset of 0.3 and 0.4 the distance is 0.5, k is
        // about 0.4 and the bullet moves about 0.12 and 0.16.
        const float k = step / d;
        bullet.Replace<PositionComponent>(at.x + dx * k, at.y + dy * k);
    }

    Contexts& contexts_;
};

/// Resolves the queued hits in queue order: dodge, damage roll, armour, critical hit.
class AttackExecuteSystem final : public Engine::Ecs::System {
public:
    explicit AttackExecuteSystem(Contexts& contexts) : contexts_(contexts), alive_(AliveFighters(contexts)) {}

    void Execute() override {
        if (contexts_.battle.HasUnique<CompleteComponent>()) return;
        std::vector<AttackExecute>& queue = AttackQueue(contexts_.battle);
        if (queue.empty()) return;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            // With one living fighter left the remaining hits are dropped, not kept, because the
            // clear below still runs.
            if (alive_.Count() == 1) break;
            ProcessExecute(queue[i]);
        }
        AttackQueue(contexts_.battle).clear();
    }

private:
    void ProcessExecute(AttackExecute hit) {
        // A dead defender voids every hit, a dead attacker only an instant one: a bullet already
        // in flight still counts after its shooter has died.
        if ((hit.instant && hit.attacker->Is<DeadComponent>()) || hit.defender->Is<DeadComponent>()) return;
        const float damage = DoAttack(*hit.attacker, *hit.defender);
        LogAttackInfo(*hit.attacker, *hit.defender, damage);
        // Also reached after a dodge, in which case the ability is queued with damage 0.
        if (hit.attackerAbility) {
            contexts_.battle.UniqueEntity<AbilityExecuteListComponent>()
                ->Edit<AbilityExecuteListComponent>()
                .data.push_back({hit.attacker, hit.defender, hit.attackerAbility, damage});
        }
    }

    float DoAttack(FighterEntity& attacker, FighterEntity& defender) {
        const FighterStat& a = StatOf(attacker);
        const FighterStat& d = StatOf(defender);
        // The dodge comes first and ends the hit, so a dodged hit uses no number for damage or
        // critical. Adding or reordering rolls changes the draws that follow.
        if (IsEvasion(d.evasion(), a.hitrate())) {
            defender.Set<EvasionComponent>(true);
            return 0.0f;
        }
        const float pm = CalcDamageModifier(d.physicalArmor());
        const std::int32_t roll = Random().Int(a.physicalMin(), a.physicalMax());
        const float physical = pm * static_cast<float>(roll);
        const float mm = CalcDamageModifier(d.magicArmor());
        const float magical = mm * static_cast<float>(a.magicDamage());
        float damage = physical + magical;
        const bool critical = IsCritical(a.critical());
        if (critical) damage = damage + damage;
        // The floor comes after the doubling, so 0.3 with a critical hit gives 1, not 2. Only a
        // dodge deals less than 1.
        damage = std::max(1.0f, damage);
        GetDamaged(defender, damage);
        defender.Replace<BeAttackedComponent>(damage, critical);
        return damage;
    }

    // Armour 100 gives 1 / 1.25 = 0.8 and armour 400 gives 0.5, so a roll of 50 against 100 does
    // 40. Negative armour raises damage: -200 gives 2.
    static float CalcDamageModifier(std::int32_t armor) {
        const float share = static_cast<float>(armor) / BattleConstants::ARMOR_MODIFIER;
        return 1.0f / (share + 1.0f);
    }

    bool IsEvasion(std::int32_t evasion, std::int32_t hitrate) {
        // Evasion 1500 against hit rate 500 leaves 1000, so draws 0 to 999 out of 10000 dodge,
        // about 10 percent. Without a positive difference no number is drawn.
        const std::int32_t chance = std::max(0, Engine::WrapSub(evasion, hitrate));
        if (chance < 1) return false;
        return Random().Int(0, BattleConstants::MAX_PROBABILITY - 1) < chance;
    }

    bool IsCritical(std::int32_t critical) {
        if (critical < 1) return false;
        return Random().Int(0, BattleConstants::MAX_PROBABILITY - 1) < critical;
    }

    void LogAttackInfo(const FighterEntity& attacker, const FighterEntity& target, float damage) {
        if (!BattleDebug::Enabled()) return;
        BattleDebug::Log(
            contexts_, fmt::format("fighter-{} attacked target-{}, damage {}, health {}.", IdOf(attacker), IdOf(target),
                                   FloatText(damage), FloatText(target.Get<HealthComponent>().value)));
    }

    BattleRandom& Random() { return *contexts_.battle.Unique<BattleRandomComponent>().r; }

    Contexts& contexts_;
    Engine::Ecs::Group<FighterTraits>& alive_;
};

}  // namespace

void AddMeleeAttackSystem(Feature& list, Contexts& contexts) { list.Add<MeleeAttackSystem>(contexts); }
void AddRangedAttackSystem(Feature& list, Contexts& contexts) { list.Add<RangedAttackSystem>(contexts); }
void AddMoveBulletSystem(Feature& list, Contexts& contexts) { list.Add<MoveBulletSystem>(contexts); }
void AddAttackExecuteSystem(Feature& list, Contexts& contexts) { list.Add<AttackExecuteSystem>(contexts); }

}  // namespace Vorn
