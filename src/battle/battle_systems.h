#pragma once
/// The battle's step list: one initialise pass, then per step an execute pass and a clean-up pass, each walking the
/// members in this order. Reactive members gather from the moment the list is made.

#include <vector>

#include "battle/contexts.h"
#include "battle/fighter_stat.h"
#include "engine/ecs/systems.h"

namespace Vorn {

class BattleSystems : public Engine::Ecs::Feature {
public:
    /// The squads are sorted in place when the battle initialises and must outlive the list.
    BattleSystems(Contexts& contexts, std::vector<FighterStat>& team0Fighters, std::vector<FighterStat>& team1Fighters);
};

}  // namespace Vorn
