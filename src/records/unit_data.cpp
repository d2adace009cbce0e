#include "records/unit_data.h"

#include <algorithm>

namespace Vorn {

bool UnitData::IsBaseStat(UnitStat stat) const {
    return std::find(BaseStatParameters.begin(), BaseStatParameters.end(), stat) != BaseStatParameters.end();
}

}  // namespace Vorn
