#pragma once
/// What the goals ask of the reward service: to credit a list of rewards to the player at once, as the server has.

#include <memory>
#include <vector>

#include "castle/rules/resource_stock.h"

namespace Vorn {

class RewardData;

class IRewardHandler {
public:
    virtual ~IRewardHandler() = default;
    virtual void RewardHander(const std::vector<std::shared_ptr<RewardData>>& rewards) = 0;
    /// The moment a call leaves whose answer brings rewards that the server grants as it reads the call; null where
    /// the rewards are counted as they come.
    virtual std::shared_ptr<ResourceStock::Mark> MarkNow() { return nullptr; }
    /// Credits rewards of such a call as the server did, at the moment `sent` that MarkNow gave (see
    /// ResourceStock::Mark); a null mark credits them as they come.
    virtual void RewardHanderAt(const std::vector<std::shared_ptr<RewardData>>& rewards,
                                const std::shared_ptr<ResourceStock::Mark>&) {
        RewardHander(rewards);
    }
};

}  // namespace Vorn
