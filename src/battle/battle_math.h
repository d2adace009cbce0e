#pragma once
/// The battle's whole-number arithmetic. Sums of 32-bit values wrap, as replays recorded on every device do; a float
/// turned into a whole number truncates toward zero, saturates outside the 32-bit range and gives 0 for NaN.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Vorn::BattleMath {

/// The low 32 bits of a 64-bit value, as a signed number.
constexpr std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

template <typename Real>
constexpr std::int32_t Truncate(Real value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Real>(2147483648.0)) return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<Real>(-2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace Vorn::BattleMath
