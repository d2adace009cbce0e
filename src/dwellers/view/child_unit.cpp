/*
 * Supplies the grow-up marker's readiness test from the child's record.
 */
#include "dwellers/view/child_unit.h"

#include "records/unit_data.h"

namespace Vorn {

bool ChildUnit::ReadyNow(const UnitData& unit) const { return unit.ReadyToGrowUp; }

}  // namespace Vorn
