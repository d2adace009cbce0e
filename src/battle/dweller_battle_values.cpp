/*
 * Works out a dweller's battle and production numbers from its own stats, its equipment and the
 * game's data tables. Stats build up in layers: a base stat comes from the unit, equipment adds to
 * it, a derived stat adds a multiple of a base stat, and the battle stat puts a table value under
 * that for adults. Weapon traits come from the weapon's definition, with a default when there is
 * no weapon or the definition leaves the trait out. Nothing is cached, so each call reads the
 * current unit and tables. Integer sums go through wrapping helpers, so an overflow wraps around
 * instead of being undefined.
 */
#include "battle/dweller_battle_values.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "records/data_helper.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/game_resource.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_type_value.h"
#include "records/unit_stat_value.h"

namespace Vorn::DwellerValues {

namespace {

using Engine::WrapAdd;
using Engine::WrapMul;
using Engine::WrapTo32;

// Adds up each matching parameter over all slots, so two items giving 3 and 4 make 7. Empty slots
// and parameters without a value are passed over.
std::int32_t EquipmentBonus(const UnitData& unit, UnitStat stat) {
    std::int32_t bonus = 0;
    for (const auto& slot : unit.slots()) {
        if (!slot || !slot->equipment()) continue;
        for (const auto& parameter : slot->equipment()->statParameters()) {
            if (!parameter || parameter->statType() != static_cast<std::int64_t>(stat) || !parameter->statValue()) {
                continue;
            }
            bonus = WrapAdd(bonus, WrapTo32(parameter->statValue()->absoluteValue()));
        }
    }
    return bonus;
}

}  // namespace

bool IsBaseStat(const UnitData& unit, UnitStat stat) {
    return std::find(unit.BaseStatParameters.begin(), unit.BaseStatParameters.end(), stat) !=
           unit.BaseStatParameters.end();
}

// The first entry of the type counts. A stat that is not a base stat gives 0 even if the unit has
// an entry for it, which GetStatValue relies on when it starts a derived stat from 0.
std::int32_t GetBaseStatValue(const UnitData& unit, UnitStat stat) {
    if (!IsBaseStat(unit, stat)) return 0;
    for (const auto& entry : unit.baseStat()) {
        if (entry && entry->type() == static_cast<std::int64_t>(stat)) return WrapTo32(entry->value());
    }
    return 0;
}

// A derived stat is its own equipment bonus plus base stat times effect value: with a bonus of 5,
// a base stat of 7 and an effect value of 10 it is 5 + 7 * 10 = 75. The flag is handed down, so
// the 7 includes equipment exactly when the 5 does.
std::int32_t GetStatValue(const UnitData& unit, UnitStat stat, bool includingEquipments) {
    std::int32_t value = GetBaseStatValue(unit, stat);
    if (includingEquipments) value = WrapAdd(value, EquipmentBonus(unit, stat));
    if (IsBaseStat(unit, stat)) return value;
    const auto effect = DataHelper::StatData().GetBattleBaseStatAndModifier(stat);
    // Without an effect a derived stat is just its equipment bonus, or 0.
    if (!effect) return value;
    const auto base = static_cast<UnitStat>(WrapTo32(effect->statType()));
    // A base stat always answers above, so this goes one level deep.
    return WrapAdd(value, WrapMul(GetStatValue(unit, base, includingEquipments), WrapTo32(effect->value())));
}

// Stat part plus item part: a base stat of 6 with multiplier 3 and one item producing 4 give 22.
// Without a table entry for the resource only the items count.
std::int32_t GetProductionValue(const UnitData& unit, ResourceType resource) {
    std::int32_t value = 0;
    if (const auto effect = DataHelper::StatData().GetProductionBaseStatAndMultiplier(resource)) {
        const auto base = static_cast<UnitStat>(WrapTo32(effect->statType()));
        value = WrapMul(GetStatValue(unit, base, true), WrapTo32(effect->value()));
    }
    for (const auto& slot : unit.slots()) {
        if (!slot || !slot->equipment()) continue;
        const auto& production = slot->equipment()->productionParameter();
        if (production && production->type() == static_cast<std::int64_t>(resource)) {
            value = WrapAdd(value, WrapTo32(production->amount()));
        }
    }
    return value;
}

// The first slot of the type decides. If it is empty the result is null, and later slots of that
// type are not looked at.
std::shared_ptr<EquipmentEntry> GetEquipmentEntry(const UnitData& unit, EquipmentType type) {
    for (const auto& slot : unit.slots()) {
        if (slot && slot->type() == static_cast<std::int64_t>(type)) return slot->equipment();
    }
    return nullptr;
}

// Null when no weapon is worn; callers must test for it, and also for each optional field of the
// definition.
std::shared_ptr<ServerEquipmentConfig_Equipment> GetWeaponDefinition(const UnitData& unit) {
    const auto weapon = GetEquipmentEntry(unit, EquipmentType::WeaponEquipment);
    return weapon ? DataHelper::EquipmentData().GetEquipment(weapon->equipmentId()) : nullptr;
}

// The table's base value goes only to units that are male or female; others start from 0.
std::int32_t GetBattleStat(const UnitData& unit, UnitStat stat, bool includingEquipments) {
    const bool adult = unit.IsMale() || unit.IsFemale();
    const std::int32_t base = adult ? WrapTo32(DataHelper::StatData().GetBattleStatBase(stat)) : 0;
    return WrapAdd(base, GetStatValue(unit, stat, includingEquipments));
}

std::int32_t GetHealth(const UnitData& unit) { return GetBattleStat(unit, UnitStat::Health, true); }
std::int32_t GetMagicDamage(const UnitData& unit) { return GetBattleStat(unit, UnitStat::MagicDamage, true); }
std::int32_t GetPhysicalArmor(const UnitData& unit) { return GetBattleStat(unit, UnitStat::PhysicalArmor, true); }
std::int32_t GetMagicArmor(const UnitData& unit) { return GetBattleStat(unit, UnitStat::MagicArmor, true); }
std::int32_t GetCritical(const UnitData& unit) { return GetBattleStat(unit, UnitStat::CriticalChance, true); }
std::int32_t GetDodge(const UnitData& unit) { return GetBattleStat(unit, UnitStat::Dodge, true); }
std::int32_t GetHitRate(const UnitData& unit) { return GetBattleStat(unit, UnitStat::HitRate, true); }

DamageRange GetDamageRange(const UnitData& unit, std::int32_t damage) {
    const auto weapon = GetWeaponDefinition(unit);
    if (!weapon || !weapon->HasDamageRange()) return {damage, damage};
    const double spread = weapon->damageRange();
    // A spread below 1 is a share of the damage, from 1 on it is a fixed width. Damage 20 with
    // spread 0.5 gives a width of 10 and the range 15 to 25.
    const std::int32_t r =
        spread < 1 ? Engine::TruncateTo32(static_cast<double>(damage) * spread) : Engine::TruncateTo32(spread);
    // The half is rounded down, so an odd width leans upward: damage 20 with width 5 gives 18 to
    // 23.
    const std::int32_t min = Engine::WrapSub(damage, r / 2);
    return {min, WrapAdd(min, r)};
}

DamageRange GetPhysicalDamage(const UnitData& unit) {
    return GetDamageRange(unit, GetBattleStat(unit, UnitStat::PhysicalDamage, true));
}

float GetAttackInterval(const UnitData& unit) {
    const auto weapon = GetWeaponDefinition(unit);
    return weapon && weapon->HasAttackInterval() ? static_cast<float>(weapon->attackInterval()) : 1.0f;
}

// Bare hands count as melee, matching the short default in GetAttackRange.
bool IsMeleeAttack(const UnitData& unit) {
    const auto weapon = GetWeaponDefinition(unit);
    return weapon && weapon->HasMelee() ? weapon->melee() : true;
}

float GetAttackRange(const UnitData& unit) {
    const auto weapon = GetWeaponDefinition(unit);
    return weapon && weapon->HasAttackRange() ? static_cast<float>(weapon->attackRange()) : 1.8f;
}

std::string GetAttackAnimName(const UnitData& unit) {
    const auto weapon = GetWeaponDefinition(unit);
    if (!weapon || !weapon->HasWeaponAnimation()) return ToString(UnitAnimationNames::attack_t0);
    return ToString(static_cast<UnitAnimationNames>(WrapTo32(weapon->weaponAnimation())));
}

// Parameters on the worn weapon itself replace those of its definition; the two lists are never
// merged. No weapon, or none in either place, gives an empty list.
std::vector<std::shared_ptr<EquipmentAbilityParameter>> GetAbilityParameters(const UnitData& unit) {
    const auto weapon = GetEquipmentEntry(unit, EquipmentType::WeaponEquipment);
    if (!weapon) return {};
    if (weapon->HasAbilityParameters()) return weapon->abilityParameters();
    const auto definition = DataHelper::EquipmentData().GetEquipment(weapon->equipmentId());
    return definition && definition->HasAbilityParameters() ? definition->abilityParameters()
                                                            : std::vector<std::shared_ptr<EquipmentAbilityParameter>>{};
}

// 0 stands for no bullet.
std::int32_t GetBulletType(const UnitData& unit) {
    const auto weapon = GetWeaponDefinition(unit);
    return weapon && weapon->HasBullet() ? WrapTo32(weapon->bullet()) : 0;
}

// Health times attack per interval times an armour factor, divided by 10. With damage 15 to 25,
// magic damage 10, interval 1.5, both armours 100 and health 100: attack is (10 + 20) / 1.5 = 20,
// defence is 200 / 400 + 1 = 1.5, and the power is 100 * 20 * 1.5 / 10 = 300.
std::int32_t CalcFightingPower(const UnitData& unit) {
    const DamageRange physical = GetPhysicalDamage(unit);
    // Integer division drops the half: 18 and 23 average to 20.
    const std::int32_t average = WrapAdd(physical.min, physical.max) / 2;
    const float attack = static_cast<float>(WrapAdd(GetMagicDamage(unit), average)) / GetAttackInterval(unit);
    const float armour = static_cast<float>(WrapAdd(GetPhysicalArmor(unit), GetMagicArmor(unit)));
    const float defence = armour / 400.0f + 1.0f;
    const float power = static_cast<float>(GetHealth(unit)) * attack * defence / 10.0f;
    // The fraction is cut off, and whatever is not above 1 counts as 1, so no unit has a power of
    // 0 or less.
    return power > 1.0f ? Engine::TruncateTo32(power) : 1;
}

}  // namespace Vorn::DwellerValues
