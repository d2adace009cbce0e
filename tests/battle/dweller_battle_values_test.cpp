/*
 * Checks how a dweller's battle numbers come out of three inputs: its base stats, the equipment in
 * its slots and the rules held by DataHelper. The fixture loads one small rule set before a test
 * and clears it afterwards, because those settings outlive a single test. Tests build a unit with
 * Dweller, arm it with Wear, then ask the DwellerValues functions or a FighterStat for the
 * results.
 */
#include "battle/dweller_battle_values.h"

#include <gtest/gtest.h>

#include "battle/fighter_stat.h"
#include "records/data_helper.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/poison_ability.h"
#include "records/server_unit_config.h"
#include "records/unit_base_stat_effect.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_type_value.h"
#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

using namespace DwellerValues;

// Joins the two halves of the fixture: SetUp gives this id to the configured sword, and the tests
// hand it to Wear for the item a unit carries.
constexpr std::int64_t Sword = 900;

// One entry type serves two purposes in the rules: the gain per base point inside an effect, and
// the flat battle base.
std::shared_ptr<UnitStatTypeValue> StatTypeValue(UnitStat stat, std::int64_t value) {
    auto entry = std::make_shared<UnitStatTypeValue>();
    entry->set_statType(static_cast<std::int64_t>(stat));
    entry->set_value(value);
    return entry;
}

/// Rules: Vitality gives 10 Health a point, Strength 2 PhysicalDamage; men and women start from 100 Health. The sword
/// has a damage range of 0.25 and poisons.
class DwellerBattleValues : public testing::Test {
protected:
    void SetUp() override {
        auto rules = std::make_shared<ServerUnitConfig>();
        std::vector<std::shared_ptr<UnitBaseStatEffect>> effects;
        // The tuples read as base stat, battle stat, gain per point: 12 Vitality gives 12 * 10 =
        // 120 Health.
        for (auto [base, battle, k] : {std::tuple{UnitStat::Vitality, UnitStat::Health, 10},
                                       std::tuple{UnitStat::Strength, UnitStat::PhysicalDamage, 2}}) {
            auto effect = std::make_shared<UnitBaseStatEffect>();
            effect->set_baseStatType(static_cast<std::int64_t>(base));
            effect->set_battleEffect(StatTypeValue(battle, k));
            effects.push_back(effect);
        }
        rules->set_baseStatEffect(effects);
        rules->set_battleStatBase({StatTypeValue(UnitStat::Health, 100)});

        // Kept as a member as well as loaded, so that a test can alter the sword after loading and
        // get answers from the changed object.
        sword = std::make_shared<ServerEquipmentConfig_Equipment>();
        sword->set_equipmentId(Sword);
        sword->set_damageRange(0.25);
        sword->set_attackInterval(0.8);
        sword->set_weaponAnimation(static_cast<std::int64_t>(UnitAnimationNames::attack_t));
        // The poison is described in two places that carry the same type value: damage and
        // duration belong to the sword, the cooldown to the ability rule below.
        auto poison = std::make_shared<EquipmentAbilityParameter>();
        poison->set_type(static_cast<std::int64_t>(AbilityType::Poison));
        auto values = std::make_shared<PoisonAbility>();
        values->set_damage(7);
        values->set_duration(2.0);
        poison->set_poison(values);
        sword->set_abilityParameters({poison});

        auto rule = std::make_shared<ServerAbilityConfig_Ability>();
        rule->set_type(static_cast<std::int64_t>(AbilityType::Poison));
        rule->set_cooldown(2.5);
        DataHelper::LoadSettings({sword}, {rule}, rules);
    }
    void TearDown() override { DataHelper::LoadSettings({}, {}, nullptr); }

    // Builds a unit without slots and without a current health, so a test that needs either must
    // add it. Both stats get an entry even when the value is 0.
    static std::shared_ptr<UnitData> Dweller(UnitType type, std::int64_t vitality, std::int64_t strength) {
        auto dweller = std::make_shared<UnitData>();
        UnitData& unit = *dweller;
        unit.set_id(5);
        unit.set_type(static_cast<std::int64_t>(type));
        std::vector<std::shared_ptr<UnitStatValue>> stats;
        for (auto [stat, value] : {std::pair{UnitStat::Vitality, vitality}, std::pair{UnitStat::Strength, strength}}) {
            auto entry = std::make_shared<UnitStatValue>();
            entry->set_type(static_cast<std::int64_t>(stat));
            entry->set_value(value);
            stats.push_back(entry);
        }
        unit.set_baseStat(stats);
        return dweller;
    }

    // Appends a weapon slot and replaces nothing, so a second call on the same unit would leave it
    // with two. The bonuses are absolute amounts on this one item; an empty list still arms the
    // unit.
    static void Wear(UnitData& unit, std::int64_t equipmentId, std::vector<std::pair<UnitStat, std::int64_t>> bonuses) {
        auto item = std::make_shared<EquipmentEntry>();
        item->set_equipmentId(equipmentId);
        std::vector<std::shared_ptr<EquipmentStatParameter>> parameters;
        for (auto [stat, value] : bonuses) {
            auto parameter = std::make_shared<EquipmentStatParameter>();
            parameter->set_statType(static_cast<std::int64_t>(stat));
            auto amount = std::make_shared<EquipmentStatValue>();
            amount->set_absoluteValue(value);
            parameter->set_statValue(amount);
            parameters.push_back(parameter);
        }
        item->set_statParameters(parameters);
        auto slot = std::make_shared<UnitEquipmentSlot>();
        slot->set_type(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
        slot->set_equipment(item);
        unit.mutable_slots().push_back(slot);
    }

    std::shared_ptr<ServerEquipmentConfig_Equipment> sword;
};

TEST_F(DwellerBattleValues, BattleStatsAddEquipmentAndTheirBaseStat) {
    auto dweller = Dweller(UnitType::male, 12, 0);
    UnitData& man = *dweller;
    // One bonus names the battle stat itself, the other the base stat behind it, so a single sum
    // covers both ways of raising Health.
    Wear(man, Sword, {{UnitStat::Health, 50}, {UnitStat::Vitality, 3}});
    EXPECT_EQ(GetStatValue(man, UnitStat::Health, true), 50 + (12 + 3) * 10);
    // False leaves the item out altogether, its Vitality as well as its Health: 12 * 10 = 120.
    EXPECT_EQ(GetStatValue(man, UnitStat::Health, false), 120);
    EXPECT_EQ(GetHealth(man), 300) << "a man adds the battle base";
    // Only the type changes here, and the 100 from the battle base is gone: 300 becomes 200.
    man.set_type(static_cast<std::int64_t>(UnitType::wolf));
    EXPECT_EQ(GetHealth(man), 200);
    UnitData bare;
    EXPECT_EQ(GetStatValue(bare, UnitStat::Vitality, true), 0);
}

TEST_F(DwellerBattleValues, TheWeaponSetsTheDamageRangeAndTheAttack) {
    auto dweller = Dweller(UnitType::male, 0, 50);
    UnitData& man = *dweller;
    Wear(man, Sword, {});
    // 50 Strength gives 100 damage. The range 0.25 is a share of that, split evenly: 12.5 to
    // either side, and 87.5 and 112.5 round up to 88 and 113.
    EXPECT_EQ(GetPhysicalDamage(man).min, 88);
    EXPECT_EQ(GetPhysicalDamage(man).max, 113);
    // 30 is read as points and not as a share, which puts 15 on either side of 100.
    sword->set_damageRange(30);
    EXPECT_EQ(GetDamageRange(man, 100).min, 85);
    EXPECT_EQ(GetDamageRange(man, 100).max, 115);
    // 1 is the edge between the two readings and counts as points: 100.5 rounds to 101, where a
    // share would give 150.
    sword->set_damageRange(1);
    EXPECT_EQ(GetDamageRange(man, 100).max, 101);
    EXPECT_EQ(GetAttackInterval(man), 0.8f);
    EXPECT_EQ(GetAttackAnimName(man), "attack_t");
    EXPECT_EQ(GetAbilityParameters(man).size(), 1u);
}

TEST_F(DwellerBattleValues, WithoutAWeaponEveryValueTakesItsDefault) {
    const auto dweller = Dweller(UnitType::male, 1, 1);
    const UnitData& man = *dweller;
    EXPECT_TRUE(IsMeleeAttack(man));
    EXPECT_EQ(GetAttackRange(man), 1.8f);
    EXPECT_EQ(GetAttackInterval(man), 1.0f);
    EXPECT_EQ(GetAttackAnimName(man), "attack_t0");
    EXPECT_EQ(GetBulletType(man), 0);
    EXPECT_TRUE(GetAbilityParameters(man).empty());
    EXPECT_EQ(GetPhysicalDamage(man).min, GetPhysicalDamage(man).max);
    // The wolf has no Health, since the battle base does not reach it, and no damage. The product
    // is 0, so the expected 1 is a floor under the result.
    EXPECT_EQ(CalcFightingPower(*Dweller(UnitType::wolf, 0, 0)), 1);
}

TEST_F(DwellerBattleValues, FightingPowerFollowsItsFormula) {
    auto dweller = Dweller(UnitType::male, 10, 50);  // health 200, damage 100 in 88..113
    UnitData& man = *dweller;
    // The sword brings the 0.8 interval. The middle of 88..113 is 100.5 and would lead to 2512.5,
    // so 2500 also pins that the formula takes the damage before the range is applied.
    Wear(man, Sword, {});
    // attack = (0 + 100) / 0.8 = 125; defence = 1; power = 200 * 125 * 1 / 10.
    EXPECT_EQ(CalcFightingPower(man), 2500);
}

TEST_F(DwellerBattleValues, AFighterTakesASnapshotOfTheDwellerAndTheRules) {
    auto dweller = Dweller(UnitType::female, 10, 50);
    UnitData& man = *dweller;
    Wear(man, Sword, {});
    man.set_currentHp(0);
    const FighterStat fighter(man, BattleConstants::Team::_1);
    EXPECT_EQ(fighter.battleId(), 21);
    EXPECT_EQ(fighter.unitType(), "female");
    EXPECT_EQ(fighter.currentHp(), 0) << "a present 0 is not absent";
    EXPECT_EQ(fighter.maxHp(), 200);
    EXPECT_EQ(fighter.scaleBody(), 1.0f);
    // An assertion, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(fighter.abilities().size(), 1u);
    // The rule's 2.5 arrives as 125, fifty times as large, so the two scales must not be mixed.
    EXPECT_EQ(fighter.abilities()[0]->cooldown(), 125);

    DataHelper::LoadSettings({}, {}, nullptr);
    EXPECT_EQ(fighter.maxHp(), 200) << "later rules do not reach a fighter that is made";
    // The clone is made while no ability rules are loaded, so it must take its abilities from the
    // fighter.
    EXPECT_EQ(fighter.Clone().abilities().size(), 1u);
}

}  // namespace
}  // namespace Vorn
