#pragma once
/// The game's rounding of floats to integers, shared by the rules and the views so that both count the same.

#include <cstdint>

namespace Vorn::MathUtils {

/// Rounds to the nearest integer, halves to the even neighbour, except that a positive exact half is cut toward zero:
/// 2.5 gives 2, 3.5 gives 3, -2.5 gives -2. A value beyond the 32-bit range gives the nearest end of it, NaN gives 0.
std::int32_t RoundToInt(float value);

/// A float cut to a 32-bit integer with the same care: beyond the range the nearest end, NaN 0.
std::int32_t SaturateToInt(float value);

}  // namespace Vorn::MathUtils
