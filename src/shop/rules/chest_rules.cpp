/*
 * Works out where a chest's rows stand, what their labels say and in which order its table is
 * listed. The functions keep no state between calls; SortPreview alone changes its argument,
 * ordering the caller's list by Rank and then by CardRarity.
 */
#include "shop/rules/chest_rules.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "records/chest_reward.h"
#include "records/equipment_card_reward.h"
#include "records/reward_data.h"

namespace Vorn::ChestRules {

namespace {

// The position here is the rank, so reordering the entries reorders the preview.
constexpr std::array PreviewKinds = {RewardType::Equipment, RewardType::Card, RewardType::Rune, RewardType::Resource};

// A kind the list does not name comes first, as the preview has always shown it.
int Rank(const ChestReward& reward) {
    const auto kind = static_cast<RewardType>(reward.rewardType());
    const auto found = std::find(PreviewKinds.begin(), PreviewKinds.end(), kind);
    return found == PreviewKinds.end() ? -1 : static_cast<int>(found - PreviewKinds.begin());
}

std::int64_t CardRarity(const ChestReward& reward) {
    // Other kinds count as 0, so they tie within their rank and the stable sort keeps their order.
    if (static_cast<RewardType>(reward.rewardType()) != RewardType::Card) return 0;
    const auto& card = reward.equipmentCardReward();
    return card ? card->rarity() : 0;
}

}  // namespace

std::optional<float> CardRowX(int cards) {
    if (cards < 1 || cards > MaxCenteredCards) return std::nullopt;
    // Half the row's width to the left, less the first slot's offset: 3 cards give -90 - 100 * 2 =
    // -290, which puts the slots at -200, 0 and 200.
    return -CardFirstSlot - CardSpacing / 2.0f * static_cast<float>(cards - 1);
}

std::optional<float> ResourceRowX(int resources) {
    if (resources < 1 || resources > MaxCenteredResources) return std::nullopt;
    // No first-slot offset is taken off here: 2 resources give -60, 3 give -120.
    return -ResourceSpacing / 2.0f * static_cast<float>(resources - 1);
}

std::string FormatRange(std::int64_t min, std::int64_t max, std::string_view prefix) {
    const std::string amount = min == max ? std::to_string(min) : fmt::format("{}-{}", min, max);
    return std::string(prefix) + amount;
}

std::string_view RarityKey(std::int64_t rarity) {
    static constexpr std::array<std::string_view, 5> Keys = {"common_card", "uncommon_card", "rare_card", "epic_card",
                                                             "legendary_card"};
    // The range is tested before the cast, so 0 or a negative rarity never becomes an index; 1
    // maps to the first key.
    return rarity >= 1 && rarity <= 5 ? Keys[static_cast<std::size_t>(rarity - 1)] : std::string_view{};
}

// A missing row sorts last; rank and rarity form one key, so the comparison is a strict weak order.
void SortPreview(std::vector<std::shared_ptr<ChestReward>>& rewards) {
    std::stable_sort(rewards.begin(), rewards.end(), [](const auto& a, const auto& b) {
        // Two missing rows compare as equal; answering true for both orders would break the sort's
        // contract.
        if (!a || !b) return a && !b;
        const int rankA = Rank(*a);
        const int rankB = Rank(*b);
        if (rankA != rankB) return rankA < rankB;
        return CardRarity(*a) > CardRarity(*b);
    });
}

int CountOf(const std::vector<std::shared_ptr<RewardData>>& rewards, RewardType type) {
    return static_cast<int>(std::count_if(rewards.begin(), rewards.end(), [type](const auto& reward) {
        // Missing entries are not counted.
        return reward && static_cast<RewardType>(reward->rewardType()) == type;
    }));
}

}  // namespace Vorn::ChestRules
