#pragma once
/// The decisions of the home screen, its counters, its dialogs and the flying icons, as plain functions of what they
/// show, so that each is tested without a screen.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "records/enums.h"

namespace Vorn {

class GameData;
class UnitData;

namespace HomeScreenRules {

/// The longest name a player may take, in UTF-16 units, as the servers count it.
constexpr int MaxNameLength = 10;

/// A typed name, trimmed of white space at both ends, or the text key of the toast that refuses it.
struct NameCheck {
    std::string name;
    std::string refusal;
    bool Accepted() const { return refusal.empty(); }
};
NameCheck CheckPlayerName(std::string_view typed);
/// Length of a UTF-8 text in UTF-16 units: characters beyond the basic plane count twice.
int Utf16Length(std::string_view utf8);

/// How many icons fly for a gain of `amount`: 3 up to 199, one more per 50, at most 15.
int FlyingIconCount(std::int32_t amount);

/// How much smaller a row of `width` must be drawn to fit in `room`: 1 when it fits, never below a half.
float FitScale(float width, float room);

/// The share of a store that is filled; a store without capacity shows full.
float StockFill(std::int64_t amount, std::int64_t capacity);
/// "free/total" builders, or nothing for values that are not yet known.
std::optional<std::string> BuilderText(std::int64_t total, std::int64_t working);
/// Trophies as shown: never below 0.
std::string TrophyText(std::int64_t trophies);
/// The part of a user id that players see: what follows its first underscore.
std::string ShownUserId(std::string_view userId);

/// The press that leads into the layout editor must lie in the screen's middle band, clear of the top bar and the
/// side panels.
bool AcceptsEditPress(glm::vec2 position, glm::vec2 screen);
/// Where the press marker stands for a press at `position`: above the finger, or below it near the top.
glm::vec2 EditMarkerPosition(glm::vec2 position, glm::vec2 markerSize);
/// Frames the edit marker's fill drains over; at 60 frames a second it is most of a second.
constexpr int EditDrainFrames = 50;

/// The sideways shift of the panels on wide screens, 0 on others.
float WideScreenShift(float aspectRatio);

/// The 1-based place of the player among the rows' ids, "> 100" when absent; nothing for an empty board.
std::optional<std::string> RankText(const std::vector<std::string>& rankedIds, std::string_view userId);
/// The dwellers who live in the castle, in roster order: those still waiting outside its door are not the player's
/// yet, and neither the rankings nor the profile's means count them.
std::vector<std::shared_ptr<UnitData>> InCastle(const std::vector<std::shared_ptr<UnitData>>& roster);
/// The mean of each base stat (Strength to Vitality) over the roster, truncated; all 0 for an empty roster.
std::array<std::int32_t, 5> BaseStatMeans(const std::vector<std::shared_ptr<UnitData>>& roster);
/// The highest mission level completed; 0 for a state that names none.
std::int64_t HighestMissionCompleted(const GameData& gameData);

/// The value a dweller is ranked by on a tab of the dwellers' ranking.
std::int64_t UnitRankValue(const UnitData& unit, UnitRankTab tab);
/// The roster, best first by the tab's value; equal values keep the roster's order.
void SortByRank(std::vector<std::shared_ptr<UnitData>>& roster, UnitRankTab tab);
/// The weapon kind of a squad member, as its icon's name: "magic", "longRange" or "shortRange".
std::string_view WeaponKind(const UnitData& unit);

/// A store's title of a premium offer as shown: the part before its first "(", trimmed; the whole title without one.
std::string PremiumOfferTitle(std::string_view storeTitle);
/// The five premium bonuses as their texts' keys and arguments, in the order the dialog lists them.
struct PremiumBonus {
    std::string_view key;
    std::string argument;
};
std::array<PremiumBonus, 5> PremiumBonuses(float pvpProtectionResources, float roomUpgradeTimeMultiplier,
                                           float craftTimeMultiplier, float pveResourceAddition,
                                           std::int32_t pvpProtectionHours);

/// The device preference that retires a one-time tip for a user: the user id directly followed by the kind's name.
std::string TipPreferenceKey(std::string_view userId, SystemTipsType type);

/// The text key of a resource's name on its tip; empty for diamonds and anything else without a tip.
std::string_view ResourceNameKey(ResourceType type);
/// Where a resource's tip stands, from the tapped counter's offset `x` and height `y`: a little to the left, and
/// further in on a wide screen, clear of its rounded corners.
glm::vec2 ResourceBriefPosition(float x, float y, float aspectRatio);

/// The collect sound of a resource, empty for none.
std::string_view CollectSound(ResourceType type);

}  // namespace HomeScreenRules
}  // namespace Vorn
