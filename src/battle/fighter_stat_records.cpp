// Where a fighter meets the records: the snapshot of a dweller and of the ability rules it carries.

#include "battle/dweller_battle_values.h"
#include "battle/fighter_stat.h"
#include "engine/core/numbers.h"
#include "records/data_helper.h"
#include "records/healing_ability.h"
#include "records/poison_ability.h"
#include "records/restore_health_ability.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"

namespace Vorn {

namespace {

// Flattens the record's optional parts into plain values; a part that is absent leaves its field
// at the default. Revive brings no numbers along: the presence of its part alone sets the flag.
// The pairs are ordered, percentage before range and damage before duration.
AbilityParameter ParameterOf(const EquipmentAbilityParameter& record) {
    AbilityParameter ability;
    ability.type = record.type();
    if (record.restoreHealth()) ability.restoreHealth = record.restoreHealth()->health();
    if (record.healing()) ability.healing = record.healing()->health();
    ability.revive = record.revive() != nullptr;
    if (const auto& splash = record.splashDamage()) ability.splashDamage = {{splash->percentage(), splash->range()}};
    if (const auto& poison = record.poison()) ability.poison = {{poison->damage(), poison->duration()}};
    if (record.stun()) ability.stunDuration = record.stun()->duration();
    return ability;
}

// A type without a record gives nullopt, which SnapshotOf takes as "no rules for this ability" and
// not as an error. Null bonus entries are dropped here, so the caller can walk the list without
// checks.
std::optional<AbilityDefinition> DefinitionOf(std::int64_t type) {
    const auto record = DataHelper::AbilityData().GetAbilityByType(type);
    if (!record) return std::nullopt;
    AbilityDefinition definition;
    definition.type = record->type();
    definition.cooldown = record->cooldown();
    for (const auto& bonus : record->bonus()) {
        if (bonus) definition.bonus.push_back({bonus->statType(), bonus->multiplier()});
    }
    if (record->HasSkillAnimation()) definition.skillAnimation = record->skillAnimation();
    return definition;
}

struct Snapshot {
    FighterSheet sheet;
    std::vector<AbilityDefinition> definitions;
};

Snapshot SnapshotOf(const UnitData& unit) {
    using namespace DwellerValues;
    Snapshot snapshot;
    FighterSheet& sheet = snapshot.sheet;
    sheet.unitId = unit.id();
    sheet.unitType = unit.type();
    sheet.melee = IsMeleeAttack(unit);
    if (unit.HasCurrentHp()) sheet.currentHp = unit.currentHp();
    sheet.maxHp = GetHealth(unit);
    const DamageRange physical = GetPhysicalDamage(unit);
    sheet.physicalMin = physical.min;
    sheet.physicalMax = physical.max;
    sheet.magicDamage = GetMagicDamage(unit);
    sheet.physicalArmor = GetPhysicalArmor(unit);
    sheet.magicArmor = GetMagicArmor(unit);
    sheet.range = GetAttackRange(unit);
    sheet.attackDuration = GetAttackInterval(unit);
    sheet.attackAnim = GetAttackAnimName(unit);
    sheet.critical = GetCritical(unit);
    sheet.evasion = GetDodge(unit);
    sheet.hitrate = GetHitRate(unit);
    if (unit.HasScaleBody()) sheet.scaleBody = unit.scaleBody();
    sheet.bulletType = GetBulletType(unit);
    for (const auto& record : GetAbilityParameters(unit)) {
        if (!record) continue;
        // The parameter enters the sheet before its rules are looked up, so an ability without a
        // definition is still listed in the sheet.
        sheet.abilities.push_back(ParameterOf(*record));
        auto definition = DefinitionOf(record->type());
        if (!definition) continue;
        // Bonus stats are worked out now, while the unit is at hand, and filed under the unwrapped
        // stat type. Two abilities with a bonus on the same stat add two entries. This has to run
        // before the definition is moved away below.
        for (const AbilityDefinition::Bonus& bonus : definition->bonus) {
            sheet.stats.emplace_back(bonus.statType,
                                     GetStatValue(unit, static_cast<UnitStat>(Engine::WrapTo32(bonus.statType)), true));
        }
        snapshot.definitions.push_back(std::move(*definition));
    }
    return snapshot;
}

// The definitions are passed as a view into the snapshot, which lives only until this function
// returns; the fighter keeps its own list in definitions_.
FighterStat Make(Snapshot snapshot, BattleConstants::Team team) {
    return FighterStat(std::move(snapshot.sheet), team, snapshot.definitions);
}

}  // namespace

// Delegates to the move constructor, since the abilities' unique_ptr list rules out a copy.
FighterStat::FighterStat(const UnitData& unitData, BattleConstants::Team team)
    : FighterStat(Make(SnapshotOf(unitData), team)) {}

}  // namespace Vorn
