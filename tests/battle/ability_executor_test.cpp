// The ability effects on a few fighters placed by hand, without a battle around them.

#include "battle_fixture.h"

namespace Vorn::Testing {
namespace {

using Team = BattleConstants::Team;

// Holds just the components the effects work on. No system runs here, so nothing marks a fighter
// dead, moves it or ends a buff unless the test or the executor does it.
class AbilityEffects : public testing::Test {
protected:
    // Health and maximum are given apart, so a fighter can start hurt. A health of 0 does not make
    // it dead by itself: tests that need that set DeadComponent as well.
    FighterEntity& Place(std::int64_t unitId, Team team, float health, float maxHp, float x, float y = 0) {
        // The entity keeps a raw pointer to its stat. Holding the stats by unique_ptr leaves their
        // addresses unchanged when the vector grows.
        stats.push_back(std::make_unique<FighterStat>(Melee(unitId, static_cast<std::int32_t>(maxHp), 1), team,
                                                      std::vector<AbilityDefinition>{}));
        FighterEntity& fighter = contexts.fighter.CreateEntity();
        fighter.Add<IdComponent>(stats.back()->battleId());
        fighter.Add<StatComponent>(stats.back().get());
        fighter.Add<PositionComponent>(x, y);
        fighter.Add<HealthComponent>(health);
        fighter.Add<BuffCollectionComponent>();
        fighters.push_back(&fighter);
        return fighter;
    }

    // Builds the one rule the ability needs from its own type, without stat bonuses and with a
    // default sheet, so the effect's numbers are exactly the ones the test put into the ability.
    static std::unique_ptr<FighterAbilityExecutor> Executor(AbilityParameter ability) {
        const std::vector<AbilityDefinition> rules{{ability.type, 1.0, {}, {}}};
        return FighterAbilityExecutorFactory::Create(ability, rules, FighterSheet{});
    }

    static float Health(const FighterEntity& fighter) { return fighter.Get<HealthComponent>().value; }

    Contexts contexts;
    std::vector<std::unique_ptr<FighterStat>> stats;
    std::vector<FighterEntity*> fighters;
};

// The dead teammate has the lowest health and must be passed over. Of the two at 30 the earlier in
// the list is taken: 30 + 40 = 70, and the other stays. The maximum is 100 for all of them, so
// lowest health and lowest share of health mean the same here.
TEST_F(AbilityEffects, HealingPicksTheMostHurtLivingTeammateAndReportsTheWholeHeal) {
    AbilityParameter ability;
    ability.type = static_cast<std::int64_t>(AbilityType::Healing);
    ability.healing = 40;
    auto healing = Executor(ability);
    FighterEntity& healer = Place(1, Team::_0, 50, 100, 4);
    FighterEntity& first = Place(2, Team::_0, 30, 100, 4);
    FighterEntity& second = Place(3, Team::_0, 30, 100, 4);
    FighterEntity& dead = Place(4, Team::_0, 0, 100, 4);
    dead.Set<DeadComponent>(true);
    const std::vector<FighterEntity*> team{&healer, &first, &second, &dead};

    EXPECT_TRUE(healing->CheckTriggerable(0, healer, team, {}));
    healing->Execute(contexts, &healer, nullptr, team, {}, 0);
    EXPECT_EQ(Health(first), 70.0f);
    EXPECT_EQ(Health(second), 30.0f);
    EXPECT_EQ(Health(dead), 0.0f);

    // Now the 40 points meet a gap of 10: health stops at 100, while HealingComponent still
    // reports 40.
    first.Replace<HealthComponent>(90.0f);
    second.Replace<HealthComponent>(100.0f);
    healer.Replace<HealthComponent>(100.0f);
    healing->Execute(contexts, &healer, nullptr, team, {}, 0);
    EXPECT_EQ(Health(first), 100.0f);
    EXPECT_EQ(first.Get<HealingComponent>().value, 40.0f) << "the whole amount, also what the cap took";
    EXPECT_FALSE(healing->CheckTriggerable(0, healer, team, {})) << "nobody is hurt";
}

// Range 2 around the defender at (10, 0): near is about 1.41 away, edge exactly 2, far 2.5. The
// splash is half of the 20 dealt, so 10.
TEST_F(AbilityEffects, SplashHitsTheOtherLivingEnemiesNearTheDefender) {
    AbilityParameter ability;
    ability.type = static_cast<std::int64_t>(AbilityType::SplashDamage);
    ability.splashDamage = {{0.5, 2.0}};
    auto splash = Executor(ability);
    FighterEntity& attacker = Place(1, Team::_0, 100, 100, 4);
    FighterEntity& defender = Place(2, Team::_1, 100, 100, 10);
    FighterEntity& near = Place(3, Team::_1, 100, 100, 11, 1);
    FighterEntity& edge = Place(4, Team::_1, 100, 100, 12);
    FighterEntity& far = Place(5, Team::_1, 100, 100, 12.5f);
    const std::vector<FighterEntity*> enemies{&defender, &near, &edge, &far};

    const std::vector<FighterEntity*> team{&attacker};
    splash->Execute(contexts, &attacker, &defender, team, enemies, 20);
    // The direct hit is not the executor's work, so the defender's health is left alone here.
    EXPECT_EQ(Health(defender), 100.0f);
    EXPECT_EQ(Health(near), 90.0f);
    EXPECT_EQ(Health(edge), 90.0f) << "at exactly the range";
    EXPECT_EQ(Health(far), 100.0f);
    EXPECT_EQ(near.Get<SplashDamageComponent>().value, 10.0f);
}

TEST_F(AbilityEffects, SplashStopsWhenOneFighterIsLeftAlive) {
    AbilityParameter ability;
    ability.type = static_cast<std::int64_t>(AbilityType::SplashDamage);
    // The full 50 within a range of 5 would kill both bystanders, who have 10 health each, if the
    // executor did not stop in between.
    ability.splashDamage = {{1.0, 5.0}};
    auto splash = Executor(ability);
    // The shooter fell while its bullet flew.
    FighterEntity& attacker = Place(1, Team::_0, 0, 100, 4);
    attacker.Set<DeadComponent>(true);
    FighterEntity& defender = Place(2, Team::_1, 0, 100, 10);
    defender.Set<DeadComponent>(true);
    FighterEntity& a = Place(3, Team::_1, 10, 100, 10);
    FighterEntity& b = Place(4, Team::_1, 10, 100, 10);
    const std::vector<FighterEntity*> enemies{&defender, &a, &b};

    const std::vector<FighterEntity*> team{&attacker};
    splash->Execute(contexts, &attacker, &defender, team, enemies, 50);
    // The first in the list dies. With shooter and defender already dead, b is then the only one
    // alive, and the loop must end before reaching it.
    EXPECT_TRUE(a.Is<DeadComponent>());
    EXPECT_EQ(Health(b), 10.0f) << "it was the last fighter alive";
}

TEST_F(AbilityEffects, StunStopsTheFighterUntilItsLastStunEnds) {
    AbilityParameter ability;
    ability.type = static_cast<std::int64_t>(AbilityType::Stun);
    ability.stunDuration = 1.0;
    auto stun = Executor(ability);
    FighterEntity& attacker = Place(1, Team::_0, 100, 100, 4);
    FighterEntity& target = Place(2, Team::_1, 100, 100, 10);
    // The target starts out fighting: 4 is the attacker's battle id, from unit 1 times 4 plus 0
    // for its side.
    target.Add<AttackTargetComponent>(4);
    target.Set<TargetInRangeComponent>(true);

    // The empty team lists show that the stun needs nobody but the defender.
    stun->Execute(contexts, &attacker, &target, {}, {}, 0);
    stun->Execute(contexts, &attacker, &target, {}, {}, 0);
    EXPECT_TRUE(target.Is<StunOnComponent>());
    // Target and reach are dropped along with the stun, so the fighter can't go on with the attack
    // it had lined up.
    EXPECT_FALSE(target.Has<AttackTargetComponent>());
    EXPECT_FALSE(target.Is<TargetInRangeComponent>());
    // The second stun joins the first under the same key instead of replacing it. If no stun had
    // been stored, at() would throw and fail the test.
    const BuffState& state = target.Get<BuffCollectionComponent>().buffs.at(AbilityType::Stun);
    EXPECT_EQ(state.buffs.size(), 2u) << "stuns stack";
}

}  // namespace
}  // namespace Vorn::Testing
