#pragma once
/// What the battle takes of a dweller (or monster) and of the game's ability rules: a snapshot made before the fight,
/// so that nothing a fight reads can change while it runs. The numbers are those of the dweller's battle values with
/// equipment; the records layer fills a sheet from a dweller record.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/enums.h"

namespace Vorn {

/// One ability an item carries: its type and the values of that type.
struct AbilityParameter {
    struct Splash {
        double percentage = 0;
        double range = 0;
    };
    struct Poison {
        std::int64_t damage = 0;
        double duration = 0;
    };

    std::int64_t type = 0;
    std::optional<std::int64_t> restoreHealth;  // health restored
    std::optional<std::int64_t> healing;        // health given to a teammate
    bool revive = false;                        // whether the revive record is there; it carries no value
    std::optional<Splash> splashDamage;
    std::optional<Poison> poison;
    std::optional<double> stunDuration;
};

/// The game's rule for one ability type.
struct AbilityDefinition {
    struct Bonus {
        std::int64_t statType = 0;
        double multiplier = 0;
    };

    std::int64_t type = 0;
    double cooldown = 0;  // seconds
    std::vector<Bonus> bonus;
    std::optional<std::int64_t> skillAnimation;  // an animation-name value; absent or 0 plays "cast"
};

struct FighterSheet {
    std::int64_t unitId = 0;
    std::int64_t unitType = 1;  // child 0, male 1, female 2, the monster kinds 3 to 10
    bool melee = true;
    std::optional<std::int64_t> currentHp;
    std::int32_t maxHp = 0;
    std::int64_t physicalMin = 0;
    std::int64_t physicalMax = 0;
    std::int32_t magicDamage = 0;
    std::int32_t physicalArmor = 0;
    std::int32_t magicArmor = 0;
    float range = 1.8f;
    float attackDuration = 1.0f;
    std::string attackAnim = "attack_t0";
    std::int32_t critical = 0;  // per 10,000
    std::int32_t evasion = 0;   // per 10,000
    std::int32_t hitrate = 0;   // per 10,000
    std::optional<double> scaleBody;
    std::vector<AbilityParameter> abilities;
    std::int32_t bulletType = 0;
    /// The stat values, with equipment, that the abilities' bonuses read, by stat value.
    std::vector<std::pair<std::int64_t, std::int32_t>> stats;
};

}  // namespace Vorn
