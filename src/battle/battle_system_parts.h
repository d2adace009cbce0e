/*
 * Lets the step list be put together without seeing the system classes: each function appends its
 * own systems to the list it is given, and the classes can stay private to their source files. The
 * functions share nothing but the contexts, through which the systems pass their work on to one
 * another. The order of the calls, not of these declarations, decides the order in which the
 * systems run.
 */
#pragma once
/// The members of the step list, each added by its own function in the order BattleSystems calls them.

#include <vector>

#include "battle/contexts.h"
#include "battle/fighter_stat.h"
#include "engine/ecs/systems.h"

namespace Vorn {

using Engine::Ecs::Feature;

// The one function that takes the squads, and not as const, since initialising sorts them in
// place.
void AddBattleInitSystem(Feature& list, Contexts& contexts, std::vector<FighterStat>& team0,
                         std::vector<FighterStat>& team1);
void AddUpdateSystem(Feature& list, Contexts& contexts);
void AddBattleStartSystem(Feature& list, Contexts& contexts);
void AddFindTargetSystem(Feature& list, Contexts& contexts);
void AddMoveFighterSystem(Feature& list, Contexts& contexts);
void AddAbilityCooldownSystem(Feature& list, Contexts& contexts);
void AddBuffCountDownSystem(Feature& list, Contexts& contexts);
void AddBuffSystem(Feature& list, Contexts& contexts);
void AddActionBeginSystem(Feature& list, Contexts& contexts);
void AddActionSystem(Feature& list, Contexts& contexts);
void AddMeleeAttackSystem(Feature& list, Contexts& contexts);
void AddRangedAttackSystem(Feature& list, Contexts& contexts);
void AddMoveBulletSystem(Feature& list, Contexts& contexts);
void AddAttackExecuteSystem(Feature& list, Contexts& contexts);
void AddAbilityExecuteSystem(Feature& list, Contexts& contexts);
void AddDeadTimerSystem(Feature& list, Contexts& contexts);
void AddDeadSystem(Feature& list, Contexts& contexts);
void AddBattleResultSystem(Feature& list, Contexts& contexts);
void AddEventSystems(Feature& list, Contexts& contexts);
void AddCleanupSystems(Feature& list, Contexts& contexts);

/// The fighters that have an id and are alive.
Engine::Ecs::Group<FighterTraits>& AliveFighters(Contexts& contexts);

}  // namespace Vorn
