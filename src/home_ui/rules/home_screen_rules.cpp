/*
 * Turns player records, resource amounts and screen geometry into the texts, numbers, sound keys
 * and positions that the home screen shows. The functions hold no state of their own and can be
 * called in any order; SortByRank alone changes its argument, reordering the caller's vector in
 * place. CheckPlayerName trims before it measures with Utf16Length, and SortByRank takes its keys
 * from UnitRankValue. Missing data becomes an ordinary result, such as zero, an empty view or
 * nullopt, so the caller has to tell "nothing to show" from a real value.
 */
#include "home_ui/rules/home_screen_rules.h"

#include <algorithm>
#include <iterator>

#include <fmt/core.h>

#include "app/screen_shape.h"
#include "battle/dweller_battle_values.h"
#include "engine/core/numbers.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/server_equipment_config.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"

namespace Vorn::HomeScreenRules {

namespace {

// Only these six ASCII characters count, so no byte of a multi-byte UTF-8 character matches and
// trimming cannot cut one in half. A non-breaking or ideographic space therefore stays.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's buffer, so it must be copied before that buffer goes
// away. The emptiness tests come first because front() and back() are undefined on an empty view;
// a text of blanks ends up empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (const char c : utf8) {
        // Plain char may be signed, and a negative value would fail the comparison with 0xF0
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte belongs to the character before it
        // Lead bytes from 0xF0 up start four-byte characters, which UTF-16 writes as a surrogate
        // pair. A text of one ASCII letter, one two-byte letter and one emoji is 7 bytes and
        // counts 1 + 1 + 2 = 4.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

NameCheck CheckPlayerName(std::string_view typed) {
    const std::string_view name = Trim(typed);
    if (name.empty()) return {{}, "name_is_empty"};
    // Outer blanks are already gone here, so ten letters between spaces pass. Five emoji reach the
    // limit of 10 exactly and a sixth is refused.
    if (Utf16Length(name) > MaxNameLength) return {{}, "name_maxlength"};
    return {std::string(name), {}};
}

// Integer division makes the steps: 199 / 50 is 3, 200 gives 4, and from 750 on it stays at 15.
// The outer max also lifts zero and negative amounts to 3.
int FlyingIconCount(std::int32_t amount) { return std::max(3, std::min(amount / 50, 15)); }

float FitScale(float width, float room) {
    if (width <= 0.0f || room >= width) return 1.0f;
    // A row of 300 in a room of 200 is drawn at about 0.67. In a room of 100 it would need 0.33
    // but is held at 0.5, so it still reaches past the room.
    return std::max(0.5f, room / width);
}

float StockFill(std::int64_t amount, std::int64_t capacity) {
    if (capacity <= 0) return 1.0f;
    // Both operands become float first, since integer division would give 0 for any partly filled
    // store. The clamp shows 1200 of 1000 as 1.
    return std::clamp(static_cast<float>(amount) / static_cast<float>(capacity), 0.0f, 1.0f);
}

std::optional<std::string> BuilderText(std::int64_t total, std::int64_t working) {
    if (total <= 0 || working < 0) return std::nullopt;
    // The first number is the idle builders: 5 in total with 2 working reads "3/5".
    return fmt::format("{}/{}", total - working, total);
}

std::string TrophyText(std::int64_t trophies) { return std::to_string(std::max<std::int64_t>(trophies, 0)); }

std::string ShownUserId(std::string_view userId) {
    const auto underscore = userId.find('_');
    // Only the first underscore splits, so "a_b_c" becomes "b_c". An id ending in its only
    // underscore gives an empty text, as substr accepts a start equal to the length.
    return std::string(underscore == std::string_view::npos ? userId : userId.substr(underscore + 1));
}

bool AcceptsEditPress(glm::vec2 position, glm::vec2 screen) {
    // The limits are shares of the screen and include their ends: on a 1000 by 500 screen x runs
    // from about 170 to 840 and y up to about 410. There is no lower limit on y.
    return position.y <= 0.82f * screen.y && position.x >= 0.17f * screen.x && position.x <= 0.84f * screen.x;
}

glm::vec2 EditMarkerPosition(glm::vec2 position, glm::vec2 markerSize) {
    const glm::vec2 centred = position - markerSize * 0.5f;
    const glm::vec2 above{centred.x, centred.y + 90.0f};
    // The height tested is the marker's after centring and raising. With a marker 60 high, a press
    // at y 100 gives 70 and then 160, which stays above; a press at 200 gives 170 and then 260, so
    // the marker goes to 80 instead.
    if (above.y < 230.0f) return above;
    return {centred.x, centred.y - 90.0f};
}

float WideScreenShift(float aspectRatio) {
    return aspectRatio >= ScreenShape::MaxAspectRatio ? ScreenShape::HorizontalScreenSafeField : 0.0f;
}

std::string_view ResourceNameKey(ResourceType type) {
    switch (type) {
        case ResourceType::Gold: return "gold";
        case ResourceType::Food: return "food";
        case ResourceType::Elixir: return "elixir";
        case ResourceType::Lumber: return "lumber";
        case ResourceType::Iron: return "iron";
        default: return {};
    }
}

glm::vec2 ResourceBriefPosition(float x, float y, float aspectRatio) {
    return {x - 25.0f - WideScreenShift(aspectRatio), y};
}

std::optional<std::string> RankText(const std::vector<std::string>& rankedIds, std::string_view userId) {
    if (rankedIds.empty()) return std::nullopt;
    // The first match decides if an id occurs twice; index 0 becomes "1".
    const auto found = std::find(rankedIds.begin(), rankedIds.end(), userId);
    if (found == rankedIds.end()) return std::string("> 100");
    return std::to_string(found - rankedIds.begin() + 1);
}

// Null entries are dropped too, which makes the result fit for BaseStatMeans, where every entry is
// dereferenced unchecked.
std::vector<std::shared_ptr<UnitData>> InCastle(const std::vector<std::shared_ptr<UnitData>>& roster) {
    std::vector<std::shared_ptr<UnitData>> inside;
    std::copy_if(roster.begin(), roster.end(), std::back_inserter(inside),
                 [](const auto& unit) { return unit && !unit->outside(); });
    return inside;
}

std::array<std::int32_t, 5> BaseStatMeans(const std::vector<std::shared_ptr<UnitData>>& roster) {
    std::array<std::int32_t, 5> sums{};
    if (roster.empty()) return sums;
    for (const auto& unit : roster) {
        for (const auto& stat : unit->baseStat()) {
            const auto type = stat->type();
            // The range test must precede the indexing below, because type - 1 is used directly as
            // the slot. That mapping needs Strength to be 1 and Vitality no more than 5 in
            // UnitStat.
            if (type < static_cast<std::int64_t>(UnitStat::Strength) ||
                type > static_cast<std::int64_t>(UnitStat::Vitality)) {
                continue;
            }
            auto& sum = sums[static_cast<std::size_t>(type - 1)];
            // 32-bit sums, as the stats travel.
            sum = Engine::WrapAdd(sum, Engine::WrapTo32(stat->value()));
        }
    }
    // The count is made signed so that a negative sum divides as a signed number. It covers the
    // whole roster, so a dweller without a given stat counts as 0: values 3, 4 and 4 give 11 / 3 =
    // 3.
    const auto count = static_cast<std::int32_t>(roster.size());
    for (auto& sum : sums) sum /= count;
    return sums;
}

std::int64_t HighestMissionCompleted(const GameData& gameData) {
    return gameData.HasCompletedMission() ? gameData.completedMission() : 0;
}

std::int64_t UnitRankValue(const UnitData& unit, UnitRankTab tab) {
    switch (tab) {
        case UnitRankTab::BattleEffective: return DwellerValues::CalcFightingPower(unit);
        case UnitRankTab::UnitStar: return unit.Stars();
        case UnitRankTab::GoldProduction: return DwellerValues::GetProductionValue(unit, ResourceType::Gold);
        case UnitRankTab::FoodProduction: return DwellerValues::GetProductionValue(unit, ResourceType::Food);
        case UnitRankTab::IronProduction: return DwellerValues::GetProductionValue(unit, ResourceType::Iron);
        case UnitRankTab::WoodProduction: return DwellerValues::GetProductionValue(unit, ResourceType::Lumber);
    }
    // Reached only for a tab value outside the cases above; every dweller then ties, and
    // SortByRank leaves the order as it was.
    return 0;
}

void SortByRank(std::vector<std::shared_ptr<UnitData>>& roster, UnitRankTab tab) {
    std::vector<std::pair<std::int64_t, std::shared_ptr<UnitData>>> keyed;
    keyed.reserve(roster.size());
    // Each value is computed once here instead of at every comparison. A null entry gets 0 and
    // stays in the roster, among the dwellers whose value is 0.
    for (auto& unit : roster) keyed.emplace_back(unit ? UnitRankValue(*unit, tab) : 0, unit);
    // The comparison must stay strict: with >= equal keys would each precede the other, which the
    // standard sort does not allow.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < roster.size(); ++i) roster[i] = std::move(keyed[i].second);
}

std::string_view WeaponKind(const UnitData& unit) {
    const auto weapon = unit.GetWeaponEquipmentEntry();
    const auto definition = weapon ? DataHelper::EquipmentData().GetEquipment(weapon->equipmentId()) : nullptr;
    // No weapon, an unknown equipment id and a melee weapon all end here. Melee is tested before
    // magic, so a weapon marked as both is "shortRange".
    if (!definition || definition->melee()) return "shortRange";
    return definition->magic() ? "magic" : "longRange";
}

std::string PremiumOfferTitle(std::string_view storeTitle) {
    const auto bracket = storeTitle.find('(');
    if (bracket == std::string_view::npos) return std::string(storeTitle);
    // The trim removes the space left before the bracket: "Premium (App)" becomes "Premium". A
    // title without a bracket is returned above untrimmed.
    return std::string(Trim(storeTitle.substr(0, bracket)));
}

// Single precision at every step: a multiplier of 0.8 leaves 19.999998, which seven digits show as 20.
std::array<PremiumBonus, 5> PremiumBonuses(float pvpProtectionResources, float roomUpgradeTimeMultiplier,
                                           float craftTimeMultiplier, float pveResourceAddition,
                                           std::int32_t pvpProtectionHours) {
    const float hundred = 100.0f;
    const float one = 1.0f;
    // The two time multipliers are turned into the share saved, so 0.75 gives 25, while the two
    // resource values are already shares and 0.25 gives 25 directly. The first entry is cut to a
    // whole number; the other percentages go through FormatFloat.
    return {{
        {"PremiumInfoDialog_Content_5", std::to_string(static_cast<std::int32_t>(pvpProtectionResources * hundred))},
        {"PremiumInfoDialog_Content_3", Engine::FormatFloat((one - roomUpgradeTimeMultiplier) * hundred)},
        {"PremiumInfoDialog_Content_4", Engine::FormatFloat((one - craftTimeMultiplier) * hundred)},
        {"PremiumInfoDialog_Content_1", Engine::FormatFloat(pveResourceAddition * hundred)},
        {"PremiumInfoDialog_Content_6", std::to_string(pvpProtectionHours)},
    }};
}

std::string TipPreferenceKey(std::string_view userId, SystemTipsType type) {
    // The key has to keep this exact form, since a changed one would no longer match the
    // preferences already stored and retired tips would appear again.
    return std::string(userId) + ToString(type);
}

std::string_view CollectSound(ResourceType type) {
    switch (type) {
        case ResourceType::Gold:
        case ResourceType::Elixir: return "homescene_getresources_gold";
        case ResourceType::Food: return "homescene_getresources_food";
        case ResourceType::Lumber: return "homescene_getresources_wood";
        case ResourceType::Iron: return "homescene_getresources_iron";
        case ResourceType::Diamond: return "homescene_getresources_diamond";
        case ResourceType::None: break;
    }
    // Also covers values outside the enumeration. Without a default label, compilers that check
    // enum switches can point out a resource type added later.
    return {};
}

}  // namespace Vorn::HomeScreenRules
