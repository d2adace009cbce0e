/*
 * Exercises the configuration lookups behind DataHelper, whose settings are shared by the whole
 * process. Each test builds small records with the factory functions below, hands them to
 * LoadSettings and then asks the equipment, ability or stat helper about them. Together the tests
 * fix two rules: the first match in list order wins, and a missing key gives null or zero instead
 * of failing. Since a load replaces what the previous one brought, a test has to put everything it
 * needs into a single call.
 */
#include "records/data_helper.h"

#include <memory>

#include <gtest/gtest.h>

#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/healing_ability.h"
#include "records/item_entry.h"
#include "records/server_unit_config.h"
#include "records/unit_base_stat_effect.h"
#include "records/unit_stat_type_value.h"
#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

// Lets a braced list of shared pointers become the vector the setters and LoadSettings take. T is
// deduced from the elements, which plain empty braces cannot offer, so calls pass {} directly for
// an empty list. The pointers are copied, so the vector shares the records with the caller.
template <typename T>
auto ListOf(std::initializer_list<std::shared_ptr<T>> elements) {
    return std::vector<std::shared_ptr<T>>(elements);
}

std::shared_ptr<ServerEquipmentConfig::Equipment> Equipment(std::int64_t id, const char* nameKey) {
    auto equipment = std::make_shared<ServerEquipmentConfig::Equipment>();
    equipment->set_equipmentId(id);
    equipment->set_nameKey(nameKey);
    return equipment;
}

// The record keeps its type as a plain number, hence the cast; lookups can then be made with the
// number alone, as with 6 for Stun.
std::shared_ptr<ServerAbilityConfig::Ability> Ability(AbilityType type, double cooldown) {
    auto ability = std::make_shared<ServerAbilityConfig::Ability>();
    ability->set_type(static_cast<std::int64_t>(type));
    ability->set_cooldown(cooldown);
    return ability;
}

std::shared_ptr<UnitStatTypeValue> StatTypeValue(UnitStat stat, std::int64_t value) {
    auto record = std::make_shared<UnitStatTypeValue>();
    record->set_statType(static_cast<std::int64_t>(stat));
    record->set_value(value);
    return record;
}

// Either part may be null, which is how a test describes an effect that drives only a resource or
// only a battle stat. baseStat is the stat that drives; the stat that is driven sits inside the
// battle part.
std::shared_ptr<UnitBaseStatEffect> Effect(UnitStat baseStat, std::shared_ptr<GameResource> production,
                                           std::shared_ptr<UnitStatTypeValue> battle) {
    auto effect = std::make_shared<UnitBaseStatEffect>();
    effect->set_baseStatType(static_cast<std::int64_t>(baseStat));
    effect->set_productionEffect(std::move(production));
    effect->set_battleEffect(std::move(battle));
    return effect;
}

std::shared_ptr<UnitStatValue> StatValue(UnitStat stat, std::int64_t value) {
    auto record = std::make_shared<UnitStatValue>();
    record->set_type(static_cast<std::int64_t>(stat));
    record->set_value(value);
    return record;
}

// The healing part is filled in whatever the type, even for Poison, so a callback that reads
// healing()->health() never meets a null pointer in these tests.
std::shared_ptr<EquipmentAbilityParameter> Parameter(AbilityType type, std::int64_t health) {
    auto parameter = std::make_shared<EquipmentAbilityParameter>();
    parameter->set_type(static_cast<std::int64_t>(type));
    auto healing = std::make_shared<HealingAbility>();
    healing->set_health(health);
    parameter->set_healing(healing);
    return parameter;
}

// The helpers are process-wide: every test starts from the state before the first configuration and leaves it so.
class DataHelperTest : public testing::Test {
protected:
    void SetUp() override { DataHelper::LoadSettings({}, {}, nullptr); }
    // TearDown runs after a failed ASSERT as well, so a test that stops halfway does not leave its
    // settings to the next one.
    void TearDown() override { DataHelper::LoadSettings({}, {}, nullptr); }

    // Loads unit rules alone: the equipment and ability lists are passed empty, so a test that
    // needs those as well must call LoadSettings itself.
    static void LoadUnitConfig(std::initializer_list<std::shared_ptr<UnitBaseStatEffect>> effects,
                               std::initializer_list<std::shared_ptr<UnitStatTypeValue>> bases = {}) {
        auto unitConfig = std::make_shared<ServerUnitConfig>();
        unitConfig->set_baseStatEffect(ListOf(effects));
        unitConfig->set_battleStatBase(ListOf(bases));
        DataHelper::LoadSettings({}, {}, unitConfig);
    }
};

TEST_F(DataHelperTest, BeforeTheFirstConfigurationEveryLookupIsEmpty) {
    DataHelperStat& stats = DataHelper::StatData();
    // Lookups that answer a number give 0 when nothing is loaded, and those that answer a record
    // give null.
    EXPECT_EQ(stats.GetBattleStatBase(UnitStat::Health), 0);
    EXPECT_EQ(stats.GetBattleBaseStatAndModifier(UnitStat::PhysicalDamage), nullptr);
    EXPECT_EQ(stats.GetProductionBaseStatAndMultiplier(ResourceType::Gold), nullptr);
    EXPECT_EQ(DataHelper::EquipmentData().GetEquipment(1), nullptr);
    EXPECT_EQ(DataHelper::AbilityData().GetAbilityByType(1), nullptr);
}

TEST_F(DataHelperTest, TheFirstOfEqualKeysWins) {
    // Kept in a variable so that the lookup can be compared by pointer: it must answer the loaded
    // record itself, neither a copy nor the later one with the same id.
    auto first = Equipment(7, "sword");
    DataHelper::LoadSettings(ListOf({Equipment(3, "axe"), first, Equipment(7, "other sword")}),
                             ListOf({Ability(AbilityType::Stun, 1.5), Ability(AbilityType::Stun, 3.0)}), nullptr);
    EXPECT_EQ(DataHelper::EquipmentData().GetEquipment(7), first);
    EXPECT_EQ(DataHelper::EquipmentData().GetEquipment(8), nullptr);
    // 6 is the number of Stun. Of the two definitions, with cooldowns 1.5 and 3.0, the earlier one
    // answers.
    EXPECT_DOUBLE_EQ(DataHelper::AbilityData().GetAbilityByType(6)->cooldown(), 1.5);
    EXPECT_EQ(DataHelper::AbilityData().GetAbilityByType(2), nullptr);
    // Only Stun has a definition here, so an entry of type Healing finds none.
    EXPECT_EQ(DataHelper::AbilityData().GetAbilityByEntry(*Parameter(AbilityType::Healing, 1)), nullptr);
}

TEST_F(DataHelperTest, FindAbilityPassesOverKindsWithoutADefinition) {
    DataHelper::LoadSettings({}, ListOf({Ability(AbilityType::Revive, 2), Ability(AbilityType::Healing, 2)}), nullptr);
    auto parameters = ListOf(
        {Parameter(AbilityType::Poison, 1), Parameter(AbilityType::Healing, 20), Parameter(AbilityType::Revive, 30)});
    auto health = [](const EquipmentAbilityParameter& parameter) { return parameter.healing()->health(); };
    auto isHealing = [](AbilityType type) { return type == AbilityType::Healing || type == AbilityType::Poison; };
    // Poison comes first and passes the filter, but has no loaded definition, so it is passed
    // over. Healing passes and is defined, which gives 20. Revive is defined too, yet the filter
    // refuses it.
    EXPECT_EQ(DataHelper::AbilityData().FindAbility<std::int64_t>(parameters, isHealing, health), 20);
    auto isStun = [](AbilityType type) { return type == AbilityType::Stun; };
    // When no parameter fits, the answer is the zero of the requested type, which a caller cannot
    // tell from a real 0.
    EXPECT_EQ(DataHelper::AbilityData().FindAbility<std::int64_t>(parameters, isStun, health), 0);
}

TEST_F(DataHelperTest, BaseStatEffectsAnswerTheStatThatDrivesAnother) {
    LoadUnitConfig(
        {Effect(UnitStat::Strength, MakeResource(ResourceType::Gold, 3), StatTypeValue(UnitStat::PhysicalDamage, 2)),
         Effect(UnitStat::Vitality, MakeResource(ResourceType::Food, 4), StatTypeValue(UnitStat::Health, 10))},
        {StatTypeValue(UnitStat::Health, 150), StatTypeValue(UnitStat::Health, 1)});
    DataHelperStat& stats = DataHelper::StatData();

    auto damage = stats.GetBattleBaseStatAndModifier(UnitStat::PhysicalDamage);
    ASSERT_NE(damage, nullptr);
    // The search goes by the driven stat and answers the driving one: asked about PhysicalDamage
    // it gives 1, which is Strength, along with the 2 from the battle part.
    EXPECT_EQ(damage->statType(), 1);
    EXPECT_EQ(damage->value(), 2);
    EXPECT_EQ(stats.GetBattleBaseStatAndModifier(UnitStat::MagicArmor), nullptr);

    auto food = stats.GetProductionBaseStatAndMultiplier(ResourceType::Food);
    ASSERT_NE(food, nullptr);
    // For a resource the same list is searched by production part: Food leads to 5, which is
    // Vitality, and its amount 4 serves as the multiplier.
    EXPECT_EQ(food->statType(), 5);
    EXPECT_EQ(food->value(), 4);
    EXPECT_EQ(stats.GetProductionBaseStatAndMultiplier(ResourceType::Iron), nullptr);

    // Two bases are listed for Health, 150 and 1; the first counts and they are not added up.
    EXPECT_EQ(stats.GetBattleStatBase(UnitStat::Health), 150);
    EXPECT_EQ(stats.GetBattleStatBase(UnitStat::Dodge), 0);
}

TEST_F(DataHelperTest, AnEffectWithoutABattleOrProductionPartIsPassedOver) {
    // The effect with neither part stands first, so every search below meets a null part before it
    // can find a match. The Elixir search also passes Strength, which has no production part.
    LoadUnitConfig({Effect(UnitStat::Agility, nullptr, nullptr),
                    Effect(UnitStat::Strength, nullptr, StatTypeValue(UnitStat::PhysicalDamage, 2)),
                    Effect(UnitStat::Spirit, MakeResource(ResourceType::Elixir, 5), nullptr)});
    DataHelperStat& stats = DataHelper::StatData();
    ASSERT_NE(stats.GetBattleBaseStatAndModifier(UnitStat::PhysicalDamage), nullptr);
    EXPECT_EQ(stats.GetBattleBaseStatAndModifier(UnitStat::PhysicalDamage)->statType(), 1);
    ASSERT_NE(stats.GetProductionBaseStatAndMultiplier(ResourceType::Elixir), nullptr);
    EXPECT_EQ(stats.GetProductionBaseStatAndMultiplier(ResourceType::Elixir)->statType(), 4);
    // This search finds nothing and so runs through the whole list, including Spirit, whose battle
    // part is null.
    EXPECT_EQ(stats.GetBattleBaseStatAndModifier(UnitStat::Health), nullptr);
}

TEST_F(DataHelperTest, CorrectedHealthAddsWhatVitalityGives) {
    LoadUnitConfig({Effect(UnitStat::Vitality, nullptr, StatTypeValue(UnitStat::Health, 10))});
    DataHelperStat& stats = DataHelper::StatData();
    // Each point of Vitality gives 10 Health, so the result is 100 + 3 x 10 = 130. The second
    // Vitality entry, 50, is left out, since the first of equal stats counts here too.
    auto health = stats.GetCorrectedHealth(
        {StatValue(UnitStat::Vitality, 3), StatValue(UnitStat::Health, 100), StatValue(UnitStat::Vitality, 50)});
    EXPECT_EQ(health->type(), 34);
    EXPECT_EQ(health->value(), 130);
    // What the list or the rules lack counts nothing, rather than being read through.
    EXPECT_EQ(stats.GetCorrectedHealth({StatValue(UnitStat::Health, 100)})->value(), 100);
    // The reference in stats was taken before this load and is used after it, so a load must leave
    // the helper object in place. With no effects, the 3 points of Vitality add nothing and Health
    // stays 9.
    LoadUnitConfig({});
    EXPECT_EQ(stats.GetCorrectedHealth({StatValue(UnitStat::Vitality, 3), StatValue(UnitStat::Health, 9)})->value(), 9);
}

TEST_F(DataHelperTest, DamageTypeDescriptions) {
    EXPECT_EQ(DataHelper::GetDamageTypeDescription(DamageType::Magical).NamePerSecond(), "MageicDamagePerSecond");
    EXPECT_EQ(DataHelper::GetDamageTypeDescription(DamageType::Physical).Name(), "Damage");
    // A type without a description still gets an object back: it keeps the type that was asked for
    // and has an empty name, so callers need no null check. The list of damage types holds just
    // the two described ones.
    DamageTypeDescription unknown = DataHelper::GetDamageTypeDescription(DamageType::UnknownDamage);
    EXPECT_EQ(unknown.DamageType(), DamageType::UnknownDamage);
    EXPECT_TRUE(unknown.Name().empty());
    EXPECT_EQ(DataHelper::Settings::DamageTypeList().size(), 2u);
}

TEST_F(DataHelperTest, AnEquipmentBecomesAnInventoryItemOfItsKind) {
    auto equipment = std::make_shared<EquipmentEntry>();
    equipment->set_equipmentId(12);
    auto item = DataHelper::CreateItemEntryFromEquipment(equipment);
    EXPECT_TRUE(item->HasType());
    // 2 is the number for the equipment kind. It has to agree with the part that is filled,
    // because a reader may go by either.
    EXPECT_EQ(item->type(), 2);
    EXPECT_TRUE(item->HasEquipmentItem());
    // The item holds the same record rather than a copy, so a later change to the equipment shows
    // through the item.
    EXPECT_EQ(item->equipmentItem(), equipment);
    EXPECT_FALSE(item->HasRuneItem());
}

}  // namespace
}  // namespace Vorn
