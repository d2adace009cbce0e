#pragma once
/// Two jobs around the rewards that the server grants. As a start-up step it fetches the daily login series and the
/// daily free chests for the shop's screens. Its RewardHander applies a reward list that the server has already
/// granted to the local model, so counters, cards and trophies show the new state at once; equipment, runes and
/// chests come through the inventory's reload from the server, which the handler asks for once per list. It never
/// talks to the server about rewards and shows nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/game_loader.h"
#include "engine/inject/inject.h"
#include "goals/rules/reward_handler.h"
#include "records/enums.h"

namespace Vorn {

class DailyLoginReward;
class GameDataLoader;
class GameInfo;
class ICardCollection;
class IGameService;
class PremiumAccountManager;
class Publisher;
class ResourceManager;
class RewardData;

/// One daily free chest as the server sent it; the shop's tile gives it meaning.
struct DailyChestInfo {
    ChestType chestType = ChestType::None;
    std::int64_t expiredTime = 0;
    std::int64_t period = 0;

    friend bool operator==(const DailyChestInfo&, const DailyChestInfo&) = default;
};

/// The chests of a reply, index by index over its three lists. A list that is missing counts as empty, and lists of
/// unequal length give as many chests as the shortest.
std::vector<DailyChestInfo> ReadDailyChests(const std::vector<std::int64_t>& chestTypes,
                                            const std::vector<std::int64_t>& expiredTimes,
                                            const std::vector<std::int64_t>& periods);

class RewardManager final : public IGameLoader, public IRewardHandler {
public:
    /// The daily login series. The records are the reply's own: the calendar marks them claimed in place.
    struct DailyLoginData {
        /// Entry i is the reward of login day i + 1.
        std::vector<std::shared_ptr<DailyLoginReward>> rewards;
        std::int32_t consecutiveDays = 0;
    };

    /// Sends both requests on subscription and answers true once, after the second reply, in either order. Ending
    /// the subscription drops the replies still due.
    Engine::Observable<bool> Load() override;
    /// Forgets the login series; the chests stay until the next load replaces them.
    void Reset() override { dailyLoginRewards.reset(); }

    /// Applies a list that the server has granted; a null list does nothing. With a mark, the resources are added
    /// at it.
    void RewardHander(const std::vector<std::shared_ptr<RewardData>>* rewards, ResourceStock::Mark* sent = nullptr);
    void RewardHander(const std::vector<std::shared_ptr<RewardData>>& rewards) override { RewardHander(&rewards); }
    std::shared_ptr<ResourceStock::Mark> MarkNow() override;
    void RewardHanderAt(const std::vector<std::shared_ptr<RewardData>>& rewards,
                        const std::shared_ptr<ResourceStock::Mark>& sent) override {
        RewardHander(&rewards, sent.get());
    }

    /// Null before the first load.
    const std::optional<std::vector<DailyChestInfo>>& DailyChestInfos() const { return dailyChestInfos; }
    /// Remembers when a free chest opened just now may open next, so that a shop made after a scene change does
    /// not offer it again before the next load.
    void KeepDailyChestTime(ChestType chestType, std::int64_t expiredTime);
    /// Null after a reset, and when the reply lacked the series or its day count.
    const std::shared_ptr<DailyLoginData>& DailyLoginRewards() const { return dailyLoginRewards; }

private:
    /// Answers whether the inventory must be reloaded for the reward.
    bool Apply(const RewardData& reward, ResourceStock::Mark* sent);

    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::InjectOptional<ICardCollection> _cards;
    Engine::Inject<PremiumAccountManager> _premium;
    Engine::Inject<Publisher> _publisher;

    std::optional<std::vector<DailyChestInfo>> dailyChestInfos;
    std::shared_ptr<DailyLoginData> dailyLoginRewards;
};

}  // namespace Vorn
