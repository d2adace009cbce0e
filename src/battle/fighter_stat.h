#pragma once
/// One fighter's combat values for one battle, fixed before it starts. Health, targets and cooldowns live in
/// components; nothing changes a FighterStat once it is made.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/ability_executors.h"
#include "battle/battle_constants.h"
#include "battle/fighter_sheet.h"

namespace Vorn {

class UnitData;

class FighterStat {
public:
    /// Takes a snapshot of the dweller's battle values and of the game's rules for its abilities.
    FighterStat(const UnitData& unitData, BattleConstants::Team team);

    /// Abilities whose type has no executor, no definition among `definitions` or no values of its own are left out.
    FighterStat(FighterSheet sheet, BattleConstants::Team team, std::span<const AbilityDefinition> definitions);

    /// Copies, with the rules it was made with, so that a list of fighters can be fought again.
    FighterStat Clone() const { return FighterStat(sheet_, team_, definitions_); }

    const FighterSheet& sheet() const { return sheet_; }
    BattleConstants::Team team() const { return team_; }
    bool melee() const { return sheet_.melee; }
    std::int32_t currentHp() const { return currentHp_; }
    std::int32_t maxHp() const { return sheet_.maxHp; }
    std::int32_t physicalMin() const;
    std::int32_t physicalMax() const;
    std::int32_t magicDamage() const { return sheet_.magicDamage; }
    std::int32_t physicalArmor() const { return sheet_.physicalArmor; }
    std::int32_t magicArmor() const { return sheet_.magicArmor; }
    float range() const { return sheet_.range; }
    float attackDuration() const { return sheet_.attackDuration; }
    const std::string& unitType() const { return unitType_; }
    const std::string& attackAnim() const { return sheet_.attackAnim; }
    std::int32_t critical() const { return sheet_.critical; }
    std::int32_t evasion() const { return sheet_.evasion; }
    std::int32_t hitrate() const { return sheet_.hitrate; }
    float scaleBody() const { return scaleBody_; }
    /// Empty when the fighter has no ability; never empty otherwise.
    std::span<FighterAbilityExecutor* const> abilities() const { return abilityList_; }
    std::int32_t bulletType() const { return sheet_.bulletType; }

    std::int64_t unitId() const { return sheet_.unitId; }
    /// The low 32 bits of the unit id, shifted left by two, or the side: equal unit ids of two players stay apart.
    std::int64_t battleId() const;

private:
    FighterSheet sheet_;
    std::vector<AbilityDefinition> definitions_;
    BattleConstants::Team team_;
    std::int32_t currentHp_;
    float scaleBody_;
    std::string unitType_;
    std::vector<std::unique_ptr<FighterAbilityExecutor>> abilities_;
    std::vector<FighterAbilityExecutor*> abilityList_;
};

}  // namespace Vorn
