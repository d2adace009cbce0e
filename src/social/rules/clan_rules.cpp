/*
 * Pure functions behind the clan screens: they take plain values or records, keep no state and
 * answer with a value or a text key. Input out of range gets a defined answer, such as an empty
 * key, zero or none, so callers need no checks of their own first.
 */
#include "social/rules/clan_rules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/numbers.h"
#include "records/clan_request_donated_info.h"
#include "records/clan_resource_request.h"
#include "records/game_resource.h"

namespace Vorn::ClanRules {

namespace {

// Counts UTF-8 characters, not bytes: "é" is C3 A9, where A9 masked with C0 gives 80 and is
// skipped, so the result is 1.
std::size_t Characters(std::string_view text) {
    // A character is every byte that does not continue the one before.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr std::array<std::string_view, 3> TypeKeys{"option_open", "option_private", "option_closed"};

}  // namespace

std::optional<std::string_view> NameRefusal(std::string_view name) {
    if (name.empty()) return "required_clanname";
    if (Characters(name) < MinNameLength) return "clanname_contains_least_char";
    return std::nullopt;
}

std::int64_t TrophiesOf(std::string_view text) {
    std::int64_t value = 0;
    // On unreadable or overflowing text from_chars leaves value at 0. It stops at the first
    // character that is no digit, so "250x" reads as 250.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string RaiseTrophies(std::string_view text) {
    // Steps are added to the typed number without rounding: "250" becomes "350".
    return std::to_string(text.empty() ? TrophyStep : TrophiesOf(text) + TrophyStep);
}

std::string LowerTrophies(std::string_view text) {
    const std::int64_t value = TrophiesOf(text);
    if (text.empty() || value <= 0) return std::string(text);
    // A value smaller than one step lands on 0: "50" gives max(0, -50). Unreadable text reads as 0
    // and was returned unchanged above.
    return std::to_string(std::max<std::int64_t>(0, value - TrophyStep));
}

MemberActions ActionsFor(ClanRole viewer) {
    switch (viewer) {
        case ClanRole::Leader: return {true, true, true};
        case ClanRole::DeputyLeader: return {true, true, false};
        default: return {};
    }
}

// Two missing or two empty ids do not match, so players without a clan never count as clanmates.
bool SameClan(const Wire::Bytes* a, const Wire::Bytes* b) { return a && b && !a->empty() && *a == *b; }

std::string_view TypeKey(std::int64_t type) {
    if (type < 0 || type >= static_cast<std::int64_t>(TypeKeys.size())) return {};
    return TypeKeys[static_cast<std::size_t>(type)];
}

// Any value other than Closed is joinable, even one for which TypeKey has no name.
bool Joinable(std::int64_t type) { return type != static_cast<std::int64_t>(ClanType::Closed); }

std::optional<std::int64_t> NextPageOffset(const Page& page, std::size_t heldBefore) {
    // The offset must equal the records held before this page, or the list would gain gaps or
    // duplicates. With 20 held, a page at offset 20 with 10 records of 45 asks next at 30; of 30,
    // it ends the list.
    if (page.status != 0 || page.offset != static_cast<std::int64_t>(heldBefore) || page.records == 0) {
        return std::nullopt;
    }
    const auto held = static_cast<std::int64_t>(heldBefore + page.records);
    if (held >= page.count) return std::nullopt;
    return held;
}

std::int32_t RaidCost(std::int64_t perUnit, std::size_t units) {
    // The product is formed in 64 bits and narrowed only afterwards.
    return Engine::WrapTo32(perUnit * static_cast<std::int64_t>(units));
}

RaidPrice PriceOf(const GameResource* perUnit, std::size_t units) {
    if (!perUnit) return {};
    return {static_cast<ResourceType>(perUnit->type()), RaidCost(perUnit->amount(), units)};
}

float RequestProgress(std::int64_t donated, std::int64_t requested) {
    // This also keeps the division below away from zero.
    if (requested <= 0) return 1.0f;
    return std::clamp(static_cast<float>(donated) / static_cast<float>(requested), 0.0f, 1.0f);
}

bool MayDonate(const ClanResourceRequest& request, std::string_view me) {
    if (request.userId() == me) return false;
    // One earlier donation by the player is enough to refuse; null entries are skipped.
    return std::none_of(request.donateList().begin(), request.donateList().end(),
                        [&](const auto& donation) { return donation && donation->donateUserId() == me; });
}

MinutesSeconds CountdownOf(std::int64_t left) {
    const std::int64_t t = std::max<std::int64_t>(0, left);
    // 3725 seconds left give 62 minutes and 5 seconds.
    return {t / 60, t % 60};
}

}  // namespace Vorn::ClanRules
