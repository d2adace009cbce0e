/*
 * Gives fighters and bullets their lookup by id and holds the small helpers the systems share for
 * damage, distance and fighter data. The lookups work through an index over the group of entities
 * that have an id, which the constructor sets up before any entity is made.
 */
#include "battle/contexts.h"

#include <algorithm>
#include <cmath>

#include "battle/fighter_stat.h"

namespace Vorn {

namespace {

template <typename Traits>
using IdIndex = Engine::Ecs::PrimaryIndex<Traits, std::int64_t>;

// One template serves both contexts, as IdComponent is a kind of each. The name given here is the
// one GetEntityWithId asks for.
template <typename Traits>
void AddIdIndex(Engine::Ecs::Context<Traits>& context) {
    auto& group = context.GetGroup(Engine::Ecs::Context<Traits>::template MatcherOf<IdComponent>());
    context.template AddIndex<IdIndex<Traits>>(
        std::string(Contexts::Id), std::string(Contexts::Id), group,
        [](const auto& entity) { return entity.template Get<IdComponent>().value; });
}

}  // namespace

Contexts::Contexts() {
    AddIdIndex(fighter);
    AddIdIndex(bullet);
}

FighterEntity* GetEntityWithId(FighterContext& context, std::int64_t id) {
    return context.GetIndex<IdIndex<FighterTraits>>(Contexts::Id).Find(id);
}

BulletEntity* GetEntityWithId(BulletContext& context, std::int64_t id) {
    return context.GetIndex<IdIndex<BulletTraits>>(Contexts::Id).Find(id);
}

// With health 5, damage 8 leaves 0 and sets the dead flag; damage 3 leaves 2 and does not.
void GetDamaged(FighterEntity& fighter, float damage) {
    const float health = std::max(0.0f, fighter.Get<HealthComponent>().value - damage);
    fighter.Replace<HealthComponent>(health);
    if (health <= 0.0f) fighter.Set<DeadComponent>(true);
}

// Points (0, 0) and (3, 4) give 25, so compare the result with a squared range.
float PositionDistance2(const PositionComponent& p1, const PositionComponent& p2) {
    const float dx = p1.x - p2.x;
    const float dy = p1.y - p2.y;
    const float sum = dx * dx + dy * dy;
    return std::abs(sum);
}

// Needs a fighter whose StatComponent is set; the pointer is followed unchecked.
const FighterStat& StatOf(const FighterEntity& fighter) { return *fighter.Get<StatComponent>().value; }
std::int64_t IdOf(const FighterEntity& fighter) { return fighter.Get<IdComponent>().value; }
BattleConstants::Team TeamOf(const FighterEntity& fighter) { return StatOf(fighter).team(); }

}  // namespace Vorn
