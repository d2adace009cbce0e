#include "battle/fighter_stat.h"

#include <array>

#include "battle/battle_math.h"

namespace Vorn {

namespace {

struct NamedValue {
    std::int64_t value;
    std::string_view name;
};

constexpr std::array AnimationNames{
    NamedValue{0, "none"},        NamedValue{1, "idle"},           NamedValue{2, "die"},
    NamedValue{3, "run"},         NamedValue{4, "walk"},           NamedValue{5, "idle_for_all"},
    NamedValue{50, "attack_t0"},  NamedValue{51, "attack_t"},      NamedValue{52, "attack_r"},
    NamedValue{53, "attack_m"},   NamedValue{54, "attack_t_boss"}, NamedValue{60, "training_t0"},
    NamedValue{61, "training_t"}, NamedValue{62, "training_r"},    NamedValue{63, "training_m"},
    NamedValue{70, "stun"},       NamedValue{81, "in_camp_t"},     NamedValue{82, "in_camp_r"},
    NamedValue{83, "in_camp_m"},  NamedValue{100, "cast"},         NamedValue{110, "lv_up_completed"},
};

constexpr std::array UnitTypeNames{
    NamedValue{0, "child"}, NamedValue{1, "male"},  NamedValue{2, "female"},   NamedValue{3, "monster_zombie"},
    NamedValue{4, "imp"},   NamedValue{5, "wolf"},  NamedValue{6, "manis"},    NamedValue{7, "skeleton"},
    NamedValue{8, "mummy"}, NamedValue{9, "stone"}, NamedValue{10, "centaur"},
};

template <std::size_t N>
std::string NameIn(const std::array<NamedValue, N>& names, std::int64_t value) {
    for (const NamedValue& named : names) {
        if (named.value == value) return std::string(named.name);
    }
    return std::to_string(value);
}

}  // namespace

std::string AnimationName(std::int64_t value) { return NameIn(AnimationNames, value); }
std::string UnitTypeName(std::int64_t value) { return NameIn(UnitTypeNames, value); }

FighterStat::FighterStat(FighterSheet sheet, BattleConstants::Team team, std::span<const AbilityDefinition> definitions)
    : sheet_(std::move(sheet)),
      team_(team),
      currentHp_(sheet_.currentHp ? BattleMath::Low32(*sheet_.currentHp) : sheet_.maxHp),
      scaleBody_(sheet_.scaleBody ? static_cast<float>(*sheet_.scaleBody) : 1.0f),
      unitType_(UnitTypeName(sheet_.unitType)) {
    for (const AbilityParameter& ability : sheet_.abilities) {
        if (auto executor = CreateAbilityExecutor(ability, definitions, sheet_)) {
            abilityList_.push_back(executor.get());
            abilities_.push_back(std::move(executor));
        }
    }
}

std::int32_t FighterStat::physicalMin() const { return BattleMath::Low32(sheet_.physicalMin); }
std::int32_t FighterStat::physicalMax() const { return BattleMath::Low32(sheet_.physicalMax); }

std::int64_t FighterStat::battleId() const {
    const auto low = static_cast<std::uint32_t>(sheet_.unitId);
    const std::uint32_t id = (low << 2) | static_cast<std::uint32_t>(static_cast<std::int32_t>(team_));
    return static_cast<std::int32_t>(id);
}

}  // namespace Vorn
