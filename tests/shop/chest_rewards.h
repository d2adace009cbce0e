/*
 * Builds the records that chest tests compare with or feed in: rewards already won, the lines of a
 * chest's table, and a stored item that holds a chest. ChestLine uses Range for its bounds, and
 * HeldChest takes finished lines and wraps them in the nested records of an inventory item. In
 * rewards, lines and items alike, a type number goes with the payload field that belongs to it,
 * and the two must agree. Nothing is shared between calls except the records that the caller
 * passes in.
 */
#pragma once
// Reward lists as a chest's answer carries them: won cards, then resources.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "records/chest_entry.h"
#include "records/chest_reward.h"
#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/equipment_card_reward.h"
#include "records/game_resource.h"
#include "records/int_range.h"
#include "records/item_entry.h"
#include "records/resource_reward.h"
#include "records/reward_data.h"
#include "records/stored_item_data.h"

namespace Vorn::Testing {

// Each pair is an equipment id and an amount. One pair {1005, 2} and one resource give two
// rewards, the card first. The given order is kept and equal ids are not merged, so a test can
// compare by position.
inline std::vector<std::shared_ptr<RewardData>> ChestRewards(
    const std::vector<std::pair<std::int64_t, std::int64_t>>& cards,
    const std::vector<std::shared_ptr<GameResource>>& resources) {
    std::vector<std::shared_ptr<RewardData>> rewards;
    for (const auto& [equipmentId, amount] : cards) {
        auto card = std::make_shared<EquipmentCardData>();
        card->set_equipmentId(equipmentId);
        card->set_amount(amount);
        auto reward = std::make_shared<RewardData>();
        reward->set_rewardType(static_cast<std::int64_t>(RewardType::Card));
        reward->set_cardReward(card);
        rewards.push_back(reward);
    }
    for (const auto& resource : resources) {
        auto reward = std::make_shared<RewardData>();
        reward->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
        // The reward points to the caller's own resource record, so a later change to that record
        // shows in the reward too.
        reward->set_resourceReward(resource);
        rewards.push_back(reward);
    }
    return rewards;
}

// The bounds are taken as given, without a check that min is not above max. Equal bounds describe
// a fixed amount.
inline std::shared_ptr<IntRange> Range(std::int64_t min, std::int64_t max) {
    auto range = std::make_shared<IntRange>();
    range->set_min(min);
    range->set_max(max);
    return range;
}

/// A line of a chest's table: resources of a type, or cards of a rarity, within a range.
inline std::shared_ptr<ChestReward> ChestLine(RewardType type, std::int64_t what, std::int64_t min, std::int64_t max) {
    auto line = std::make_shared<ChestReward>();
    line->set_rewardType(static_cast<std::int64_t>(type));
    // The type decides how what is read: as a rarity for cards, otherwise as a resource type.
    // Every type but Card takes the resource branch, so callers pass Card or Resource.
    if (type == RewardType::Card) {
        auto cards = std::make_shared<EquipmentCardReward>();
        cards->set_rarity(what);
        cards->set_range(Range(min, max));
        line->set_equipmentCardReward(cards);
    } else {
        // The full name picks the record in Vorn, even where Testing has a name like it.
        auto resource = std::make_shared<::Vorn::ResourceReward>();
        resource->set_resourceType(what);
        resource->set_range(Range(min, max));
        line->set_resourceReward(resource);
    }
    return line;
}

/// A held chest of a kind with its sure and possible lines.
inline std::shared_ptr<StoredItemData> HeldChest(ChestType type, std::int64_t id,
                                                 std::vector<std::shared_ptr<ChestReward>> sure,
                                                 std::vector<std::shared_ptr<ChestReward>> possible) {
    auto chest = std::make_shared<ChestEntry>();
    chest->set_chestType(static_cast<std::int64_t>(type));
    chest->set_definitelyRewards(std::move(sure));
    chest->set_probablyRewards(std::move(possible));
    auto entry = std::make_shared<ItemEntry>();
    entry->set_type(static_cast<std::int64_t>(ItemType::ChestItem));
    entry->set_chestItem(chest);
    auto item = std::make_shared<StoredItemData>();
    item->set_id(id);
    item->set_count(1);
    item->set_item(entry);
    return item;
}

}  // namespace Vorn::Testing
