/*
 * Drives a fighter's action from start to end. ActionBeginSystem chooses the kind of action for a
 * fighter with a target in range and stores begin frame, length, speed and hit frames in an
 * ActionComponent, which ActionSystem then compares with the battle frame. A hit that fires
 * becomes an AttackTriggerComponent on the fighter or, for a cast, an entry in the battle's
 * AbilityExecuteListComponent. Both systems share the ability's current pointer, which is cleared
 * once used or once its trigger check fails. Removing the ActionComponent is what lets the fighter
 * begin another action.
 */
#include <array>

#include "battle/ability_executors.h"
#include "battle/battle_random.h"
#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"
#include "battle/fighter_animation.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

using Team = BattleConstants::Team;

// Used when the table has no hit frame for the event, so the action still fires once, at elapsed
// frame 0. It sits at namespace scope because BeginAction takes a span over it.
constexpr std::array<std::int32_t, 1> Frame0Action{0};

std::int32_t CurrentFrame(BattleContext& battle) { return battle.Unique<BattleFrameComponent>().value; }

/// Starts the next action of every fighter that is ready for one: a plain attack, an attack that carries its ability,
/// or a cast, with its length, speed and hit frames from the animation table.
class ActionBeginSystem final : public BattleReactiveSystem<FighterTraits> {
public:
    explicit ActionBeginSystem(Contexts& contexts)
        : BattleReactiveSystem(contexts.fighter, {Trigger{ReadyToAct()}}),
          contexts_(contexts),
          alive_(AliveFighters(contexts)) {}

private:
    static Matcher ReadyToAct() {
        return Without<MovingComponent, ActionComponent, DeadComponent>(
            FighterContext::MatcherOf<AttackTargetComponent, TargetInRangeComponent>());
    }

    // Tested again because a triggered fighter may have changed before it is processed.
    // BeginAction adds an ActionComponent, so the fighter must not hold one already.
    bool Filter(FighterEntity& fighter) override { return ReadyToAct().Matches(fighter.Mask()); }

    void PreProcessEntities() override {
        // Sorting by id gives the abilities' trigger checks the same team order whatever order the
        // group keeps.
        buffer_.assign(alive_.Entities().begin(), alive_.Entities().end());
        SortById(buffer_);
        team_[0].clear();
        team_[1].clear();
        for (FighterEntity* fighter : buffer_) {
            if (!fighter->Is<DeadComponent>()) team_[TeamOf(*fighter) == Team::_0 ? 0 : 1].push_back(fighter);
        }
    }

    void ProcessEntity(FighterEntity& fighter) override {
        FighterEntity* target = GetEntityWithId(contexts_.fighter, fighter.Get<AttackTargetComponent>().id);
        // A dead target ends the attempt without an action; with both components gone the fighter
        // no longer matches ReadyToAct until it has a target in range again.
        if (target && target->Is<DeadComponent>()) {
            fighter.Remove<AttackTargetComponent>();
            fighter.Set<TargetInRangeComponent>(false);
            return;
        }
        BeginAction(fighter);
    }

    void BeginAction(FighterEntity& fighter) {
        const FighterStat& stat = StatOf(fighter);
        const std::size_t side = stat.team() == Team::_0 ? 0 : 1;
        // Must run before current is read, since a failed trigger check sets it to null. A true
        // result also means current is not null, which the choice of type below relies on.
        const bool doAbility = DoAbility(fighter, team_[side], team_[1 - side]);

        const FighterAbilityExecutor* current =
            fighter.Has<AbilityComponent>() ? fighter.Get<AbilityComponent>().current : nullptr;
        const bool cast = doAbility && current && !current->castOnAttack();
        const std::string& animation = cast ? current->skillAnimation() : stat.attackAnim();
        const std::string_view event = cast ? BattleConstants::EVENT_CAST : BattleConstants::EVENT_ATTACK;

        const FighterAnimEventInfo& info =
            FighterAnimationInfoHolder::Instance().GetFighterAnimEvent(stat.unitType(), animation, event);
        const std::int32_t animTotalFrames = info.totalFrames;
        std::span<const std::int32_t> eventFrames = info.eventFrames;
        if (eventFrames.empty()) eventFrames = Frame0Action;

        const std::int32_t beginFrame = CurrentFrame(contexts_.battle);
        // True for a cast, and for an attack whose held ability uses the attack animation; such an
        // action runs the full animation at speed 1. Otherwise attackDuration sets the length at
        // 50 frames a second, and only a longer animation is sped up: 1.0 gives 50 frames, so 75
        // animation frames play at speed 1.5, while 30 play at speed 1.
        const bool sameAnimation = current && current->skillAnimation() == animation;
        std::int32_t actionTotalFrames = animTotalFrames;
        float speed = 1.0f;
        if (!sameAnimation) {
            actionTotalFrames = Engine::TruncateTo32(stat.attackDuration() * 50.0f);
            if (animTotalFrames > actionTotalFrames) {
                speed = static_cast<float>(animTotalFrames) / static_cast<float>(actionTotalFrames);
            }
        }

        ActionType type = ActionType::Attack;
        if (doAbility) type = current->castOnAttack() ? ActionType::CastOnAttack : ActionType::Cast;

        fighter.Replace<ActionAnimationComponent>(animation, speed);
        fighter.Add<ActionComponent>(type, beginFrame, animTotalFrames, actionTotalFrames, eventFrames, speed);
    }

    bool DoAbility(FighterEntity& fighter, FighterList teammates, FighterList enemies) {
        if (!fighter.Has<AbilityComponent>()) return false;
        const AbilityComponent& ability = fighter.Get<AbilityComponent>();
        if (ability.cooldown >= 1 || !ability.current) return false;
        // Drawn only after the checks above, so a fighter without a ready ability uses up no
        // number; moving the draw would shift the later draws of the battle.
        const float r = contexts_.battle.Unique<BattleRandomComponent>().r->Float();
        if (ability.current->CheckTriggerable(r, fighter, teammates, enemies)) return true;
        // The ability is given up, not kept for the next action, and this action becomes a plain
        // attack.
        fighter.Edit<AbilityComponent>().current = nullptr;
        return false;
    }

    Contexts& contexts_;
    Engine::Ecs::Group<FighterTraits>& alive_;
    std::vector<FighterEntity*> buffer_;
    std::vector<FighterEntity*> team_[2];
};

/// Runs each action frame by frame: fires its hits, turns the view idle when the animation has played out and ends
/// the action when its time is up.
class ActionSystem final : public BattleExecuteSystem<FighterTraits> {
public:
    explicit ActionSystem(Contexts& contexts)
        : BattleExecuteSystem(
              contexts.fighter.GetGroup(LivingWith<ActionComponent, TargetInRangeComponent, AttackTargetComponent>())),
          contexts_(contexts) {}

private:
    void ProcessEntity(FighterEntity& fighter) override {
        const ActionComponent action = fighter.Get<ActionComponent>();
        // Wrapping subtraction keeps the difference right even if the frame counter passes the
        // 32-bit limit.
        const std::int32_t elapsed = Engine::WrapSub(CurrentFrame(contexts_.battle), action.beginFrame);
        for (std::size_t i = 0; i < action.animEventFrames.size(); ++i) {
            // Hit frames count in animation frames, hence the division: frame 30 at speed 1.5
            // fires at elapsed 20. At most one hit fires per run.
            const float frame = static_cast<float>(action.animEventFrames[i]) / action.speed;
            if (Engine::TruncateTo32(frame) == elapsed) {
                TriggerEvent(fighter, action.type, static_cast<std::int32_t>(i));
                break;
            }
        }
        const float animFrames = static_cast<float>(action.animTotalFrames) / action.speed;
        const std::int32_t idleAt = std::min(action.actionTotalFrames, Engine::TruncateTo32(animFrames));
        // True in a single frame: a 30-frame animation in a 50-frame action turns idle at 30, and
        // the action ends at 50.
        fighter.Set<IdleComponent>(elapsed == idleAt);
        // Not an equality test: a fighter without a target is not run while elapsed keeps
        // counting, so the exact frame can be passed over.
        if (elapsed >= action.actionTotalFrames) fighter.RemoveIfPresent<ActionComponent>();
    }

    void TriggerEvent(FighterEntity& fighter, ActionType type, std::int32_t eventIdx) {
        FighterAbilityExecutor* current =
            fighter.Has<AbilityComponent>() ? fighter.Get<AbilityComponent>().current : nullptr;
        switch (type) {
            case ActionType::Attack: fighter.Add<AttackTriggerComponent>(nullptr, eventIdx); break;
            case ActionType::CastOnAttack:
                // Only the first hit of the action carries the ability; the later ones are plain.
                fighter.Add<AttackTriggerComponent>(eventIdx == 0 ? current : nullptr, eventIdx);
                if (eventIdx == 0) ClearCurrent(fighter);
                break;
            case ActionType::Cast:
                // A cast acts on its first event only and adds no attack trigger, so its entry
                // carries damage 0.
                if (eventIdx != 0) break;
                contexts_.battle.UniqueEntity<AbilityExecuteListComponent>()
                    ->Edit<AbilityExecuteListComponent>()
                    .data.push_back({&fighter,
                                     GetEntityWithId(contexts_.fighter, fighter.Get<AttackTargetComponent>().id),
                                     current, 0.0f});
                ClearCurrent(fighter);
                break;
        }
    }

    static void ClearCurrent(FighterEntity& fighter) {
        if (fighter.Has<AbilityComponent>()) fighter.Edit<AbilityComponent>().current = nullptr;
    }

    Contexts& contexts_;
};

}  // namespace

void AddActionBeginSystem(Feature& list, Contexts& contexts) { list.Add<ActionBeginSystem>(contexts); }
void AddActionSystem(Feature& list, Contexts& contexts) { list.Add<ActionSystem>(contexts); }

}  // namespace Vorn
