/*
 * Moves abilities and buffs forward by one step each time the systems run. One system chooses each
 * acting fighter's next ability and counts its cooldown, and another empties the shared queue of
 * ability uses, whose executors may leave buffs behind. The countdown then ages the buffs and sets
 * a trigger flag on each state, and the last system reads that flag to apply the ticks. The flag
 * is worked out anew at each countdown, so the tick system belongs after the countdown, once per
 * step.
 */
#include "battle/ability_executors.h"
#include "battle/battle_random.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

using Team = BattleConstants::Team;

/// Picks each acting fighter's next ability at random and counts its cooldown down while the fighter acts.
class AbilityCooldownSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    // The group asks for ActionComponent as well, so a fighter that is not acting neither picks an
    // ability nor cools down.
    explicit AbilityCooldownSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.fighter.GetGroup(LivingWith<AbilityComponent, ActionComponent>())),
          battle_(contexts.battle) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        AbilityComponent& ability = fighter.Edit<AbilityComponent>();
        if (ability.current) {
            // Stops at 0 and stays there; the chosen ability is kept, as this system does not
            // clear it.
            ability.cooldown = std::max(0, Engine::WrapSub(ability.cooldown, 1));
            return;
        }
        // The pass that picks an ability does not count down: a cooldown of 75 is set now, becomes
        // 74 on the next pass and reaches 0 on the 75th. If nothing is picked, the cooldown is 0
        // and the next pass draws again.
        ability.current = battle_.Unique<BattleRandomComponent>().r->Element(ability.all);
        ability.cooldown = ability.current ? ability.current->cooldown() : 0;
    }

    BattleContext& battle_;
};

/// Applies the queued ability uses, each with the sides as they were spawned, the dead included.
class AbilityExecuteSystem final : public Engine::Ecs::System {
public:
    // withStat_ does not exclude the dead, which is why executors test for them; alive_ serves
    // only to tell whether a fight is still going on.
    explicit AbilityExecuteSystem(Contexts& contexts)
        : contexts_(contexts),
          withStat_(contexts.fighter.GetGroup(FighterContext::MatcherOf<StatComponent>())),
          alive_(AliveFighters(contexts)) {}

    void Execute() override {
        if (contexts_.battle.HasUnique<CompleteComponent>()) return;
        std::vector<AbilityExecute>& queue = Queue();
        if (queue.empty() || alive_.Count() <= 1) return;
        // The lists are members that keep their storage between runs, so they have to be emptied
        // before they are filled again.
        team_[0].clear();
        team_[1].clear();
        for (FighterEntity* fighter : withStat_.Entities()) {
            team_[TeamOf(*fighter) == Team::_0 ? 0 : 1].push_back(fighter);
        }
        // The queue is fetched and its size read on each turn, so a use that is added while
        // another runs is handled in the same pass, and growth of the vector leaves no stale
        // reference.
        for (std::size_t i = 0; i < Queue().size(); ++i) {
            // Leaving the loop still reaches the clear below, so uses that were not run are
            // dropped.
            if (alive_.Count() < 2) break;
            ProcessAbility(Queue()[i]);
        }
        Queue().clear();
    }

private:
    std::vector<AbilityExecute>& Queue() {
        return contexts_.battle.UniqueEntity<AbilityExecuteListComponent>()->Edit<AbilityExecuteListComponent>().data;
    }

    // Takes the use by value, so it stays intact if the queue grows meanwhile. The attacker must
    // not be null, whereas the defender is tested by the executors that need one.
    void ProcessAbility(AbilityExecute use) {
        const std::size_t side = TeamOf(*use.attacker) == Team::_0 ? 0 : 1;
        // The sides are relative to the attacker: for one of the second team, team_[1] holds the
        // teammates and team_[0] the enemies.
        use.abilityData->Execute(contexts_, use.attacker, use.defender, team_[side], team_[1 - side], use.damage);
    }

    Contexts& contexts_;
    Engine::Ecs::Group<FighterTraits>& withStat_;
    Engine::Ecs::Group<FighterTraits>& alive_;
    std::vector<FighterEntity*> team_[2];
};

/// Lowers every buff's timer by one step, ends the buffs that ran out and marks the states whose tick is due.
class BuffCountDownSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    explicit BuffCountDownSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.fighter.GetGroup(LivingWith<BuffCollectionComponent>())) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        if (fighter.Is<DeadComponent>()) return;
        for (auto& [type, state] : fighter.Edit<BuffCollectionComponent>().buffs) ProcessBuffState(fighter, state);
    }

    static void ProcessBuffState(FighterEntity& fighter, BuffState& state) {
        if (state.buffs.empty()) {
            state.trigger = false;
            return;
        }
        state.DecreaseTimer(BattleConstants::SPF);
        // True for one pass only, since the timer is reset at once and the flag is worked out
        // again on the next pass.
        state.trigger = state.timer <= 0.0f;
        if (state.trigger) state.ResetTimer();
        // The index moves on only past a buff that stays; after an erase the next buff has slid
        // into the same place.
        for (std::size_t i = 0; i < state.buffs.size();) {
            Buff& buff = state.buffs[i];
            buff.timer = buff.timer - BattleConstants::SPF;
            if (buff.timer > 0.0f) {
                ++i;
                continue;
            }
            // Copied out before the erase, which invalidates the reference to the buff.
            BuffAbilityExecutor* executor = buff.buffExecutor;
            state.buffs.erase(state.buffs.begin() + static_cast<std::ptrdiff_t>(i));
            // Reported once per stack: with two poisons, the end of the first stays silent and the
            // end of the second raises the event.
            if (state.buffs.empty()) executor->OnLastBuffRemoved(fighter);
        }
    }
};

/// Applies the due ticks, states in ascending ability type, each buff of a state with its own values.
class BuffSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    explicit BuffSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.fighter.GetGroup(LivingWith<BuffCollectionComponent>())),
          battle_(contexts.battle),
          alive_(AliveFighters(contexts)) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        if (battle_.HasUnique<CompleteComponent>()) return;
        // The map is ordered by type, so it is walked in ascending type.
        for (auto& [type, state] : fighter.Edit<BuffCollectionComponent>().buffs) {
            // The countdown can set the trigger and then remove the last buff in the same pass, so
            // a state may be due and yet empty. A buff that ends in that pass gets no tick.
            if (state.buffs.empty() || !state.trigger) continue;
            for (std::size_t i = 0; i < state.buffs.size(); ++i) {
                // Tested before each buff because the tick before it may have killed a fighter;
                // with fewer than two alive the remaining ticks are dropped.
                if (alive_.Count() < 2) return;
                // A copy, so the values stay valid whatever the executor does to the fighter's
                // buffs.
                const Buff buff = state.buffs[i];
                buff.buffExecutor->ProcessBuff(fighter, buff);
            }
        }
    }

    BattleContext& battle_;
    Engine::Ecs::Group<FighterTraits>& alive_;
};

}  // namespace

// The system classes are local to this file, so other code adds them through these functions. The
// caller decides the order in which they run.
void AddAbilityCooldownSystem(Feature& list, Contexts& contexts) { list.Add<AbilityCooldownSystem>(contexts); }
void AddAbilityExecuteSystem(Feature& list, Contexts& contexts) { list.Add<AbilityExecuteSystem>(contexts); }
void AddBuffCountDownSystem(Feature& list, Contexts& contexts) { list.Add<BuffCountDownSystem>(contexts); }
void AddBuffSystem(Feature& list, Contexts& contexts) { list.Add<BuffSystem>(contexts); }

}  // namespace Vorn
