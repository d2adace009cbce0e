#pragma once
/// What the goals ask of the reward service: to credit a list of rewards to the player at once, as the server has.

#include <memory>
#include <vector>

namespace Vorn {

class RewardData;

class IRewardHandler {
public:
    virtual ~IRewardHandler() = default;
    virtual void RewardHander(const std::vector<std::shared_ptr<RewardData>>& rewards) = 0;
};

}  // namespace Vorn
