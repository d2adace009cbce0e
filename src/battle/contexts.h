#pragma once
/// One battle's three contexts, with the index "Id" that finds a fighter or a bullet by its id.

#include <cstdint>

#include "battle/components.h"
#include "engine/ecs/primary_index.h"

namespace Vorn {

using BattleContext = Engine::Ecs::Context<BattleTraits>;
using BulletContext = Engine::Ecs::Context<BulletTraits>;
using FighterContext = Engine::Ecs::Context<FighterTraits>;

using BattleMatcher = Engine::Ecs::MatcherFor<BattleTraits>;
using BulletMatcher = Engine::Ecs::MatcherFor<BulletTraits>;
using FighterMatcher = Engine::Ecs::MatcherFor<FighterTraits>;

using BattleComponentsLookup = Engine::Ecs::ComponentsLookup<BattleTraits>;
using BulletComponentsLookup = Engine::Ecs::ComponentsLookup<BulletTraits>;
using FighterComponentsLookup = Engine::Ecs::ComponentsLookup<FighterTraits>;

struct Contexts {
    static constexpr std::string_view Id = "Id";

    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    BattleContext battle;
    BulletContext bullet;
    FighterContext fighter;
};

/// Null when no entity has the id; listener-only entities carry none and are never found.
FighterEntity* GetEntityWithId(FighterContext& context, std::int64_t id);
BulletEntity* GetEntityWithId(BulletContext& context, std::int64_t id);

/// The one place where damage lowers health and kills. Health never goes below 0 and is always replaced, so its
/// listeners hear of every hit, also one that changed nothing.
void GetDamaged(FighterEntity& fighter, float damage);

/// The squared distance of two points, single precision.
float PositionDistance2(const PositionComponent& p1, const PositionComponent& p2);

const FighterStat& StatOf(const FighterEntity& fighter);
std::int64_t IdOf(const FighterEntity& fighter);
BattleConstants::Team TeamOf(const FighterEntity& fighter);

}  // namespace Vorn
