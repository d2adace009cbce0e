/*
 * Builds a fighter's stats from its sheet, filling in maximum health and scale 1 where the sheet
 * gives none, and creates the executors for its abilities.
 */
#include "battle/fighter_stat.h"

#include "engine/core/numbers.h"

namespace Vorn {

FighterStat::FighterStat(FighterSheet sheet, BattleConstants::Team team, std::span<const AbilityDefinition> definitions)
    : sheet_(std::move(sheet)),
      definitions_(definitions.begin(), definitions.end()),
      team_(team),
      currentHp_(sheet_.currentHp ? Engine::WrapTo32(*sheet_.currentHp) : sheet_.maxHp),
      scaleBody_(sheet_.scaleBody ? static_cast<float>(*sheet_.scaleBody) : 1.0f),
      unitType_(ToString(static_cast<UnitType>(Engine::WrapTo32(sheet_.unitType)))) {
    for (const AbilityParameter& ability : sheet_.abilities) {
        // Abilities for which the factory returns nothing are skipped. abilities_ keeps the
        // executors alive; abilityList_ holds plain pointers to them in the same order.
        if (auto executor = FighterAbilityExecutorFactory::Create(ability, definitions, sheet_)) {
            abilityList_.push_back(executor.get());
            abilities_.push_back(std::move(executor));
        }
    }
}

std::int32_t FighterStat::physicalMin() const { return Engine::WrapTo32(sheet_.physicalMin); }
std::int32_t FighterStat::physicalMax() const { return Engine::WrapTo32(sheet_.physicalMax); }

std::int64_t FighterStat::battleId() const {
    const auto low = static_cast<std::uint32_t>(sheet_.unitId);
    // The team takes the two lowest bits: unit 5 with team value 1 gives 20 | 1 = 21.
    const std::uint32_t id = (low << 2) | static_cast<std::uint32_t>(static_cast<std::int32_t>(team_));
    return static_cast<std::int32_t>(id);
}

}  // namespace Vorn
