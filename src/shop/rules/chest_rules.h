#pragma once
/// The arithmetic of showing a chest: the order of its table's rows, the text of an amount range, the name of a card
/// rarity, and where the opening puts its rows of won cards and resources so that they stand centred.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/enums.h"

namespace Vorn {

class ChestReward;
class RewardData;

namespace ChestRules {

/// The most cards and resources the opening lays out centred; a longer row keeps the template's place.
inline constexpr int MaxCenteredCards = 6;
inline constexpr int MaxCenteredResources = 3;
/// A slot's distance from the next in the rows, and the x of the first slot from the row's own x.
inline constexpr float CardSpacing = 200.0f;
inline constexpr float CardFirstSlot = 90.0f;
inline constexpr float ResourceSpacing = 120.0f;
inline constexpr float CardRowY = 222.0f;
inline constexpr float ResourceRowY = -18.0f;

/// The x of the card row for `cards` cards, or none when the row keeps its place.
std::optional<float> CardRowX(int cards);
/// The x of the resource row for `resources` resources, or none when the row keeps its place.
std::optional<float> ResourceRowX(int resources);

/// "5", or "5-10" for a range, with `prefix` in front when there is one.
std::string FormatRange(std::int64_t min, std::int64_t max, std::string_view prefix = {});

/// The text key of a card rarity; empty for a rarity the game does not know.
std::string_view RarityKey(std::int64_t rarity);

/// Sorts a chest's table as the preview lists it: equipment, cards, runes, then resources, each kind's cards
/// from the rarest. Rows of the same rank keep their order, so the list reads the same every time.
void SortPreview(std::vector<std::shared_ptr<ChestReward>>& rewards);

/// How many rewards of the kind a list holds.
int CountOf(const std::vector<std::shared_ptr<RewardData>>& rewards, RewardType type);

}  // namespace ChestRules
}  // namespace Vorn
