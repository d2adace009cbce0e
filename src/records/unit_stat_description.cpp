/*
 * Defines the two shared defaults, whose fields keep their declared initial values.
 */
#include "records/unit_stat_description.h"

namespace Vorn {

const UnitStatDescription UnitStatDescription::DefaultInstance{};
const UnitStatModifier UnitStatModifier::DefaultInstance{};

}  // namespace Vorn
