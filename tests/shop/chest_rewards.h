#pragma once
// Reward lists as a chest's answer carries them: won cards, then resources.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"

namespace Vorn::Testing {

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
        reward->set_resourceReward(resource);
        rewards.push_back(reward);
    }
    return rewards;
}

}  // namespace Vorn::Testing
