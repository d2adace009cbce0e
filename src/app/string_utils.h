#pragma once
/// Number and text helpers shared by every screen.

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::StringUtils {

/// The decimal digits with one blank between groups of three from the right, and "-" before a negative value:
/// 86400 gives "86 400". Every 64-bit value is written in full, however long.
std::string FormatInt(std::int64_t n);

/// The edit distance between two texts, one per inserted, deleted or replaced byte.
std::int32_t LevenshteinDistance(std::string_view s, std::string_view t);

}  // namespace Vorn::StringUtils
