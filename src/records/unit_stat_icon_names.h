#pragma once
/// The names by which stat icons are found among the sprites of the stat-icon component.

#include <string>
#include <string_view>

#include "records/enums.h"

namespace Vorn::UnitStatIconNames {

/// The stat's name in lower case: Strength gives "strength".
std::string GetStatIconName(UnitStat stat);

/// The part of a sprite name after its last "_", or the whole name when it has none.
std::string_view ExtractUnitStatIcon(std::string_view name);

}  // namespace Vorn::UnitStatIconNames
