/*
 * Looks up the training limit for a star count.
 */
#include "records/server_unit_config.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/numbers.h"

namespace Vorn {

std::int32_t ServerUnitConfig::MaxTrainingLevelByStar(std::int64_t stars) const {
    const auto& levels = maxLevelByStar();
    // Needed before the clamp, whose upper bound MaxStars() would be 0, below its lower bound 1.
    if (levels.empty()) return 0;
    const auto s = std::clamp<std::int64_t>(stars, 1, MaxStars());
    return Engine::WrapTo32(levels[static_cast<std::size_t>(s - 1)]);
}

}  // namespace Vorn
