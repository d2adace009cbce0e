#pragma once
/// What a dweller (or monster) is worth in battle and at work, derived from its record and the game's rules: stats with
/// and without equipment, the battle values a fighter is made from, and fighting power. Nothing is cached: a changed
/// item, stat or rule shows at the next call. Whole numbers are the record's values taken as 32 bits, and their sums
/// and products wrap.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_entry.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"

namespace Vorn::DwellerValues {

struct DamageRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
};

bool IsBaseStat(const UnitData& unit, UnitStat stat);
std::int32_t GetBaseStatValue(const UnitData& unit, UnitStat stat);
/// A base stat with its equipment bonuses; any other stat adds what its driving base stat gives by the rules.
std::int32_t GetStatValue(const UnitData& unit, UnitStat stat, bool includingEquipments);
/// Production per hour of one resource.
std::int32_t GetProductionValue(const UnitData& unit, ResourceType resource);

std::shared_ptr<EquipmentEntry> GetEquipmentEntry(const UnitData& unit, EquipmentType type);
/// The definition of the weapon worn, or null without a weapon or for an unknown one.
std::shared_ptr<ServerEquipmentConfig_Equipment> GetWeaponDefinition(const UnitData& unit);

/// Men and women add the rules' battle base; monsters do not.
std::int32_t GetBattleStat(const UnitData& unit, UnitStat stat, bool includingEquipments);
std::int32_t GetHealth(const UnitData& unit);
std::int32_t GetMagicDamage(const UnitData& unit);
std::int32_t GetPhysicalArmor(const UnitData& unit);
std::int32_t GetMagicArmor(const UnitData& unit);
std::int32_t GetCritical(const UnitData& unit);
std::int32_t GetDodge(const UnitData& unit);
std::int32_t GetHitRate(const UnitData& unit);
DamageRange GetDamageRange(const UnitData& unit, std::int32_t damage);
DamageRange GetPhysicalDamage(const UnitData& unit);
float GetAttackInterval(const UnitData& unit);
bool IsMeleeAttack(const UnitData& unit);
float GetAttackRange(const UnitData& unit);
std::string GetAttackAnimName(const UnitData& unit);
/// The weapon item's own abilities when it has them, else its definition's; empty without a weapon.
std::vector<std::shared_ptr<EquipmentAbilityParameter>> GetAbilityParameters(const UnitData& unit);
std::int32_t GetBulletType(const UnitData& unit);
/// At least 1.
std::int32_t CalcFightingPower(const UnitData& unit);

}  // namespace Vorn::DwellerValues
