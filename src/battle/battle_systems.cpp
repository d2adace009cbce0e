/*
 * Fixes the order of a battle step by adding the systems one after another to a single feature.
 * Later systems see in the same step what earlier ones wrote to the contexts, so moving a line
 * changes how a battle plays out.
 */
#include "battle/battle_systems.h"

#include "battle/battle_system_bases.h"
#include "battle/battle_system_parts.h"

namespace Vorn {

BattleSystems::BattleSystems(Contexts& contexts, std::vector<FighterStat>& team0, std::vector<FighterStat>& team1)
    : Feature("BattleSystems") {
    AddBattleInitSystem(*this, contexts, team0, team1);
    AddUpdateSystem(*this, contexts);
    AddBattleStartSystem(*this, contexts);
    AddFindTargetSystem(*this, contexts);
    AddMoveFighterSystem(*this, contexts);
    AddAbilityCooldownSystem(*this, contexts);
    AddBuffCountDownSystem(*this, contexts);
    AddBuffSystem(*this, contexts);
    AddActionBeginSystem(*this, contexts);
    AddActionSystem(*this, contexts);
    AddMeleeAttackSystem(*this, contexts);
    AddRangedAttackSystem(*this, contexts);
    AddMoveBulletSystem(*this, contexts);
    AddAttackExecuteSystem(*this, contexts);
    AddAbilityExecuteSystem(*this, contexts);
    // Runs before DeadSystem, so a death timer set in this step is first counted down in the next.
    AddDeadTimerSystem(*this, contexts);
    AddDeadSystem(*this, contexts);
    AddBattleResultSystem(*this, contexts);
    AddEventSystems(*this, contexts);
    AddCleanupSystems(*this, contexts);
}

// Entities without an id, such as listener-only ones, stay out too.
Engine::Ecs::Group<FighterTraits>& AliveFighters(Contexts& contexts) {
    return contexts.fighter.GetGroup(LivingWith<IdComponent>());
}

}  // namespace Vorn
