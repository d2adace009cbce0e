/*
 * Takes a fighter from having no target to standing within reach of one. The search stores the
 * target's id and marks the fighter as moving; that pair of components is what puts it into the
 * group that the walking system steps through. On arrival the walk clears the moving mark and sets
 * the in-range one, which ends its part. Losing the target component or coming out of a stun
 * triggers the search again, so the two systems work only through components and never call each
 * other.
 */
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "battle/battle_debug.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "battle/my_vector2.h"

namespace Vorn {

namespace {

using Team = BattleConstants::Team;

/// Gives each fighter that needs one the nearest living enemy, a melee one anywhere before a ranged one.
class FindTargetSystem final : public BattleReactiveSystem<FighterTraits> {
public:
    explicit FindTargetSystem(Contexts& contexts)
        : BattleReactiveSystem(contexts.fighter,
                               {Trigger{FighterContext::MatcherOf<ReadyComponent>(), GroupEvent::Entered},
                                Trigger{FighterContext::MatcherOf<AttackTargetComponent>(), GroupEvent::Left},
                                Trigger{FighterContext::MatcherOf<StunOnComponent>(), GroupEvent::Left}}),
          contexts_(contexts),
          alive_(AliveFighters(contexts)) {}

private:
    // The trigger only nominates a fighter; its state is checked again here. One that comes out of
    // a stun with its target still held passes only while it is marked ready, and a dead or
    // stunned one never does.
    bool Filter(FighterEntity& fighter) override {
        return !fighter.Is<DeadComponent>() &&
               (fighter.Is<ReadyComponent>() || !fighter.Has<AttackTargetComponent>()) &&
               !fighter.Is<StunOnComponent>();
    }

    // Sorts a copy of the living fighters by id, so the candidate lists have a fixed order and
    // ties in distance fall the same way in each run. The lists are emptied first because they are
    // members that outlast the pass.
    void PreProcessEntities() override {
        buffer_.assign(alive_.Entities().begin(), alive_.Entities().end());
        SortById(buffer_);
        for (auto* list : {&melee_[0], &melee_[1], &ranged_[0], &ranged_[1]}) list->clear();
        for (FighterEntity* fighter : buffer_) {
            if (fighter->Is<DeadComponent>()) continue;
            const std::size_t side = TeamOf(*fighter) == Team::_0 ? 0 : 1;
            (StatOf(*fighter).melee() ? melee_ : ranged_)[side].push_back(fighter);
        }
    }

    void ProcessEntity(FighterEntity& fighter) override {
        const std::size_t enemySide = TeamOf(fighter) == Team::_0 ? 1 : 0;
        // Distance does not weigh between the two lists: a melee enemy 9 units away is taken
        // before a ranged one 1 unit away.
        FighterEntity* target = FindTarget(melee_[enemySide], fighter);
        if (!target) target = FindTarget(ranged_[enemySide], fighter);
        if (!target) {
            fighter.Set<IdleComponent>(true);
            return;
        }
        if (BattleDebug::Enabled()) {
            BattleDebug::Log(contexts_, fmt::format("fighter-{} found target-{}.", IdOf(fighter), IdOf(*target)));
        }
        fighter.Add<AttackTargetComponent>(IdOf(*target));
        fighter.Set<MovingComponent>(true);
        // A fighter at x 5 with a target at x 3 is flipped; with equal x it is not.
        const bool toTheLeft = target->Get<PositionComponent>().x < fighter.Get<PositionComponent>().x;
        fighter.Replace<FlipComponent>(toTheLeft);
    }

    // The comparison is strict, so of two equally near enemies the earlier in id order wins. A
    // distance that is not a number fails it too and is never chosen. Null means that no living
    // enemy is in this list.
    static FighterEntity* FindTarget(const std::vector<FighterEntity*>& enemies, FighterEntity& fighter) {
        float best = std::numeric_limits<float>::max();
        FighterEntity* choice = nullptr;
        const PositionComponent& from = fighter.Get<PositionComponent>();
        for (FighterEntity* candidate : enemies) {
            if (candidate == &fighter || candidate->Is<DeadComponent>()) continue;
            const float d = PositionDistance2(candidate->Get<PositionComponent>(), from);
            if (d < best) {
                best = d;
                choice = candidate;
            }
        }
        return choice;
    }

    Contexts& contexts_;
    Engine::Ecs::Group<FighterTraits>& alive_;
    std::vector<FighterEntity*> buffer_;
    std::vector<FighterEntity*> melee_[2];
    std::vector<FighterEntity*> ranged_[2];
};

/// Walks fighters along x until their target is within reach; y drifts toward the target's meanwhile.
class MoveFighterSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    explicit MoveFighterSystem(Contexts& contexts)
        : BattleExecuteSystem(contexts.fighter.GetGroup(LivingWith<AttackTargetComponent, MovingComponent>())),
          contexts_(contexts) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        // The target is held by id and looked up in each pass. If it is gone, the fighter stays
        // where it is and keeps its components.
        FighterEntity* target = GetEntityWithId(contexts_.fighter, fighter.Get<AttackTargetComponent>().id);
        if (!target || !MoveToTarget(fighter, *target)) return;
        if (BattleDebug::Enabled()) {
            BattleDebug::Log(
                contexts_,
                fmt::format(
                    "fighter-{} stopped at {}", IdOf(fighter),
                    MyVector2{fighter.Get<PositionComponent>().x, fighter.Get<PositionComponent>().y}.ToString()));
        }
        fighter.Set<MovingComponent>(false);
        fighter.Set<TargetInRangeComponent>(true);
    }

    // Takes one step and tells whether the fighter now stands within reach. Only x decides that.
    // From x 4 toward a goal at x 10 with range 2 the destination is 8; a range of 0.5 counts as
    // 1, which gives 9.
    static bool MoveToTarget(FighterEntity& fighter, const FighterEntity& target) {
        const float reach = std::max(StatOf(fighter).range(), 1.0f);
        const PositionComponent at = fighter.Get<PositionComponent>();
        const PositionComponent& goal = target.Get<PositionComponent>();
        if (std::abs(at.x - goal.x) <= reach) return true;

        const float destination = goal.x > at.x ? goal.x - reach : goal.x + reach;
        const bool below = at.x < destination;
        float x = below ? at.x + BattleConstants::WALK_STEP : at.x - BattleConstants::WALK_STEP;
        // Arrived means that the step crossed the destination, and x is then set back onto it.
        // Walking right, landing exactly on it counts at once; walking left, it does not, and the
        // reach check above ends the walk in the next pass.
        const bool arrived = below != (x < destination);
        if (arrived) x = destination;

        float y = at.y;
        if (at.y < goal.y) y = at.y + 0.002f;
        if (at.y > goal.y) y = at.y - 0.002f;
        fighter.Replace<PositionComponent>(x, y);
        return arrived;
    }

    Contexts& contexts_;
};

}  // namespace

void AddFindTargetSystem(Feature& list, Contexts& contexts) { list.Add<FindTargetSystem>(contexts); }
void AddMoveFighterSystem(Feature& list, Contexts& contexts) { list.Add<MoveFighterSystem>(contexts); }

}  // namespace Vorn
