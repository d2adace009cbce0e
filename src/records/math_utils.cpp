#include "records/math_utils.h"

#include <cmath>
#include <limits>

namespace Vorn::MathUtils {

std::int32_t SaturateToInt(float value) {
    // A float cast to an integer it does not fit is undefined, and a battle or a price must not depend on that.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t RoundToInt(float value) {
    if (std::fmod(value, 1.0f) == 0.5f) return SaturateToInt(std::trunc(value));
    return SaturateToInt(std::nearbyint(value));
}

}  // namespace Vorn::MathUtils
