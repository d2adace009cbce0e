#pragma once
/// The arithmetic and text helpers that game rules share: 32-bit sums that wrap instead of overflowing, floats printed
/// the same on every device, stable sorts by key and text lengths in characters.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace Vorn::Engine {

/// Two's-complement arithmetic on 32 bits: the result wraps as the server's does, never as undefined behaviour.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapNegate(std::int32_t a) { return WrapSub(0, a); }
/// Keeps the low 32 bits of a wider value, as a 32-bit field on the wire does.
constexpr std::int32_t WrapTo32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

/// A real number as a 32-bit whole number, cut toward zero: beyond the range it saturates, and NaN gives 0, so a
/// wild value never reaches undefined behaviour and every device agrees.
template <typename Real>
constexpr std::int32_t TruncateTo32(Real value) {
    if (value != value) return 0;
    if (value >= static_cast<Real>(2147483648.0)) return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<Real>(-2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

/// At most seven significant digits, '.' as the decimal point whatever the locale, no trailing zeros:
/// 0.8f gives "0.8", 20.0f "20", 1e7f "1E+07".
std::string FormatFloat(float value);

/// Sorts by the key that `key` reads from each element; equal keys keep their order.
template <typename Range, typename Key>
void StableSortBy(Range& range, Key key) {
    std::stable_sort(std::begin(range), std::end(range),
                     [&key](const auto& a, const auto& b) { return std::invoke(key, a) < std::invoke(key, b); });
}

/// The number of characters of UTF-8 text. A byte that does not belong to a valid sequence counts as one character.
std::size_t Utf8Length(std::string_view text);

/// The first `count` characters of UTF-8 text (all of it when it is shorter).
std::string Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace Vorn::Engine
