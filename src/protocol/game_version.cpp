/*
 * Reads the first two parts of a dotted version and offers those of this client as numbers or as
 * text. Major, Minor and VersionMain parse VersionFull again on each call, so they keep nothing
 * that could go stale.
 */
#include "protocol/game_version.h"

#include <charconv>

#include <fmt/core.h>

namespace Vorn {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A whole part must be a signed decimal 32-bit number; blanks around it and a leading plus are allowed.
bool ParsePart(std::string_view part, int& value) {
    part = Trimmed(part);
    if (part.starts_with('+')) part.remove_prefix(1);
    if (part.empty()) return false;
    int parsed = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parsed);
    // Rejects trailing characters as well as overflow, so "12a" fails. The output is written only
    // on success.
    if (error != std::errc{} || end != part.data() + part.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

bool GameVersion::ParseVersionMain(std::string_view version, int& major, int& minor) {
    major = 0;
    minor = 0;
    if (version.empty()) return false;

    const auto firstDot = version.find('.');
    if (!ParsePart(version.substr(0, firstDot), major)) return false;
    // A version without a dot is valid and leaves minor at 0: "3" gives 3 and 0. "1.4.2" gives 1
    // and 4, and its third part is never looked at.
    if (firstDot == std::string_view::npos) return true;

    const auto rest = version.substr(firstDot + 1);
    return ParsePart(rest.substr(0, rest.find('.')), minor);
}

int GameVersion::Major() {
    int major = 0, minor = 0;
    ParseVersionMain(VersionFull, major, minor);
    return major;
}

int GameVersion::Minor() {
    int major = 0, minor = 0;
    ParseVersionMain(VersionFull, major, minor);
    return minor;
}

std::string GameVersion::VersionMain() { return fmt::format("{}.{}", Major(), Minor()); }

}  // namespace Vorn
