/*
 * Handles what follows once a fighter carries the dead flag. One system strips the fighter and
 * starts a timer as long as its death animation, another counts such timers down, and the last
 * looks whether a side has run out of living fighters and records the winner. They meet only
 * through components: the dead flag sets off the stripping and the result, and the winner is
 * stored in the battle context, where BattleState reads it.
 */
#include <fmt/format.h>

#include "battle/ability_executors.h"
#include "battle/battle_debug.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "battle/fighter_animation.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

using Team = BattleConstants::Team;

// Counts in execute passes: a timer of 2 becomes 1 in the first pass, then reaches 0 and is
// removed in the second.
class DeadTimerSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    explicit DeadTimerSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.fighter.GetGroup(FighterContext::MatcherOf<DeadTimerComponent>())) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        std::int32_t& left = fighter.Edit<DeadTimerComponent>().value;
        left = Engine::WrapSub(left, 1);
        // The test also takes in a timer that started at 0, which goes in its first pass.
        if (left <= 0) fighter.Remove<DeadTimerComponent>();
    }
};

/// Strips a fallen fighter of what it was doing, ends its buffs and starts its death animation.
class DeadSystem final : public BattleReactiveSystem<FighterTraits> {
public:
    explicit DeadSystem(Contexts& contexts)
        : BattleReactiveSystem(contexts.fighter, {Trigger{FighterContext::MatcherOf<DeadComponent>()}}) {}

private:
    // The flag is checked again when the system runs, as it may have changed since the trigger
    // gathered the fighter.
    bool Filter(FighterEntity& fighter) override { return fighter.Is<DeadComponent>(); }

    void ProcessEntity(FighterEntity& fighter) override {
        fighter.Set<TargetInRangeComponent>(false);
        // A fighter may fall while idle or between attacks, so each of these may be absent.
        fighter.RemoveIfPresent<AttackTargetComponent>();
        fighter.RemoveIfPresent<AttackTriggerComponent>();
        fighter.RemoveIfPresent<ActionComponent>();
        if (fighter.Has<BuffCollectionComponent>()) {
            for (auto& [type, state] : fighter.Edit<BuffCollectionComponent>().buffs) {
                if (state.buffs.empty()) continue;
                // Called once for each ability type, however many buffs of it are running, and
                // before the clear, because the executor is reached through the first buff.
                state.buffs.front().buffExecutor->OnLastBuffRemoved(fighter);
                state.buffs.clear();
                // With the list now empty this sets the tick timer to 0.
                state.ResetTimer();
            }
        }
        // The same entry that CheckAnimationTable asked for when the battle was made.
        const FighterAnimEventInfo& death =
            FighterAnimationInfoHolder::Instance().GetFighterAnimEvent(StatOf(fighter).unitType(), "die", "");
        fighter.Replace<DeadTimerComponent>(death.totalFrames);
    }
};

/// Decides the winner once a side has no living fighter; both sides falling at once is a win for side _1.
class BattleResultSystem final : public Engine::Ecs::ReactiveSystem<FighterTraits> {
public:
    // A new fighter also sets off the check, so a side that has nobody can lose without a single
    // death.
    explicit BattleResultSystem(Contexts& contexts)
        : ReactiveSystem(contexts.fighter, {Trigger{FighterContext::MatcherOf<DeadComponent>()},
                                            Trigger{FighterContext::MatcherOf<NewFighterComponent>()}}),
          contexts_(contexts),
          allFighters_(contexts.fighter.GetGroup(FighterContext::MatcherOf<IdComponent>())) {}

private:
    // Once a winner is set every entity is turned away, so later deaths do not change the result.
    bool Filter(FighterEntity&) override { return !contexts_.battle.HasUnique<CompleteComponent>(); }

    // The fighters that set it off are ignored; the whole field is surveyed instead. The order of
    // the group does not matter, since only two flags are gathered.
    void React(std::span<FighterEntity* const>) override {
        bool alive0 = false;
        bool alive1 = false;
        for (FighterEntity* fighter : allFighters_.Entities()) {
            // Fallen fighters keep their id and so stay in this group; they have to be skipped by
            // hand.
            if (fighter->Is<DeadComponent>()) continue;
            (TeamOf(*fighter) == Team::_0 ? alive0 : alive1) = true;
            if (alive0 && alive1) return;
        }
        // Reached only when at most one side is alive, so testing side _0 is enough.
        const Team winner = alive0 ? Team::_0 : Team::_1;
        DumpWinInfo(winner);
        contexts_.battle.SetUnique<CompleteComponent>(winner);
    }

    void DumpWinInfo(Team winner) {
        // Leaves before any text is formatted when debugging is off.
        if (!BattleDebug::Enabled()) return;
        BattleDebug::Log(contexts_, fmt::format("Team{} win.", TeamName(winner)));
        for (FighterEntity* fighter : allFighters_.Entities()) {
            BattleDebug::Log(contexts_, fmt::format("fighter-{} hp: {}", IdOf(*fighter),
                                                    FloatText(fighter->Get<HealthComponent>().value)));
        }
    }

    Contexts& contexts_;
    Engine::Ecs::Group<FighterTraits>& allFighters_;
};

}  // namespace

void AddDeadTimerSystem(Feature& list, Contexts& contexts) { list.Add<DeadTimerSystem>(contexts); }
void AddDeadSystem(Feature& list, Contexts& contexts) { list.Add<DeadSystem>(contexts); }
void AddBattleResultSystem(Feature& list, Contexts& contexts) { list.Add<BattleResultSystem>(contexts); }

}  // namespace Vorn
