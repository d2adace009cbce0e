#include "engine/core/numbers.h"

#include <cmath>

#include <utf8.h>

namespace Vorn::Engine {

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";  // also for -0, which would otherwise print its sign
    // fmt never consults the locale; 'G' keeps exponents upper-case and drops trailing zeros.
    std::string text = fmt::format("{:.7G}", value);
    // Exponents come with at least two digits, as "1E+07"; nothing else to adjust.
    return text;
}

namespace {

// Steps over one character starting at `at`, answering where the next one starts. An invalid byte is one character.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    auto begin = text.begin() + static_cast<std::ptrdiff_t>(at);
    auto it = begin;
    if (utf8::internal::validate_next(it, text.end()) != utf8::internal::UTF8_OK) return at + 1;
    return at + static_cast<std::size_t>(it - begin);
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) ++count;
    return count;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count) at = NextCharacter(text, at);
    return std::string(text.substr(0, at));
}

}  // namespace Vorn::Engine
