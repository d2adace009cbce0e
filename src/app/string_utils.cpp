/*
 * Formats integers in groups of three digits and measures edit distance, with no state kept
 * between calls.
 */
#include "app/string_utils.h"

#include <algorithm>
#include <vector>

namespace Vorn::StringUtils {

std::string FormatInt(std::int64_t n) {
    // The magnitude as unsigned, so that the lowest value has one too.
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string reversed;
    int digits = 0;
    // Digits come out lowest first, so the text is built backwards and turned round at the end:
    // 1234 builds "432 1" and returns "1 234". Testing after the body gives 0 its one digit.
    do {
        if (digits > 0 && digits % 3 == 0) reversed.push_back(' ');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (n < 0) reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

std::int32_t LevenshteinDistance(std::string_view s, std::string_view t) {
    if (s.empty()) return static_cast<std::int32_t>(t.size());
    if (t.empty()) return static_cast<std::int32_t>(s.size());
    // Two rows stand in for the whole table: previous[j] is the distance from the first i - 1
    // bytes of s to the first j bytes of t.
    std::vector<std::int32_t> previous(t.size() + 1);
    std::vector<std::int32_t> current(t.size() + 1);
    for (std::size_t j = 0; j <= t.size(); ++j) previous[j] = static_cast<std::int32_t>(j);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        current[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= t.size(); ++j) {
            const std::int32_t substitution = previous[j - 1] + (s[i - 1] == t[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap moved the finished row into previous.
    return previous[t.size()];
}

}  // namespace Vorn::StringUtils
