/*
 * Applies rewards to the player's local state and loads the daily login and chest data.
 * RewardHander walks a reward list and lets Apply book each entry in the stock, the cards or the
 * trophies; kinds that Apply does not handle itself lead to one inventory refresh event at the
 * end. For rewards that belong to a server call, MarkNow is meant to be taken first and passed in,
 * so that resources count from that moment.
 */
#include "shop/rules/reward_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/daily_login_reward.h"
#include "records/equipment_card_data.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "shop/rules/premium_account_manager.h"
#include "shop/rules/shop_hooks.h"

namespace Vorn {

std::vector<DailyChestInfo> ReadDailyChests(const std::vector<std::int64_t>& chestTypes,
                                            const std::vector<std::int64_t>& expiredTimes,
                                            const std::vector<std::int64_t>& periods) {
    // The three lists run in parallel, one index per chest. The shortest decides the count: 3
    // types, 2 times and 3 periods give two chests, and no list is read past its end.
    const std::size_t count = std::min({chestTypes.size(), expiredTimes.size(), periods.size()});
    std::vector<DailyChestInfo> chests;
    chests.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        chests.push_back({static_cast<ChestType>(chestTypes[i]), expiredTimes[i], periods[i]});
    }
    return chests;
}

void RewardManager::KeepDailyChestTime(ChestType chestType, std::int64_t expiredTime) {
    // Before the chests are loaded there is nothing to update. Later, a type that is not in the
    // list changes nothing, as no chest is added here.
    if (!dailyChestInfos) return;
    for (DailyChestInfo& chest : *dailyChestInfos) {
        if (chest.chestType == chestType) chest.expiredTime = expiredTime;
    }
}

std::shared_ptr<ResourceStock::Mark> RewardManager::MarkNow() { return _resourceManager->Stock().MarkNow(); }

// A null mark books resources as of now, and a given one books them at its moment. The mark is
// only used here, not closed, so that remains with the caller.
void RewardManager::RewardHander(const std::vector<std::shared_ptr<RewardData>>* rewards, ResourceStock::Mark* sent) {
    if (!rewards || rewards->empty()) return;
    bool refreshInventory = false;
    for (const auto& reward : *rewards) {
        if (!reward) continue;
        // Rewards reserved for premium players are passed over unless the player is premium at the
        // moment of this call.
        if (reward->HasForPremium() && reward->forPremium() && !_premium->IsPremium()) continue;
        // Apply stands on the left of the ||, so it runs for each reward; the other way round, the
        // first true would skip all later rewards.
        refreshInventory = Apply(*reward, sent) || refreshInventory;
    }
    if (refreshInventory) _publisher->Publish(InventoryRefreshDataEvent{});
}

// Returns whether the inventory must be refreshed. Resources, cards and trophies are booked here
// and need no refresh; any other type returns true.
bool RewardManager::Apply(const RewardData& reward, ResourceStock::Mark* sent) {
    // A reward without the record of its type brings nothing: the server's account of it arrives with the next load.
    switch (static_cast<RewardType>(reward.rewardType())) {
        case RewardType::Resource:
            if (const auto& resource = reward.resourceReward()) {
                auto& stock = _resourceManager->Stock();
                if (sent) {
                    stock.AddResourceAt(*sent, resource->ResourceType(), resource->Amount());
                } else {
                    stock.AddResource(resource->ResourceType(), resource->Amount());
                }
            }
            return false;
        case RewardType::Card:
            if (const auto& card = reward.cardReward(); card && _cards) {
                _cards->AddCardData(card->equipmentId(), card->amount());
            }
            return false;
        case RewardType::Trophy: {
            // The game data holds them too, so the count survives the reload of the own castle after a visit.
            auto& trophies = _gameInfo->Trophies;
            trophies.SetValue(trophies.Value() + reward.trophies());
            if (const auto& data = _gameDataLoader->Data()) data->set_trophies(data->trophies() + reward.trophies());
            return false;
        }
        default: return true;
    }
}

// Sends both requests at once and completes when both replies are in, whichever comes first. An
// unusable reply still counts as arrived, so the start-up goes on without its data.
Engine::Observable<bool> RewardManager::Load() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        struct Progress {
            bool login = false;
            bool chests = false;
        };
        auto progress = std::make_shared<Progress>();
        const auto finishWhenBoth = [observer, progress] {
            if (!progress->login || !progress->chests) return;
            Engine::Log::Info("RewardManager: OnNext(true), OnCompleted");
            observer.OnNext(true);
            observer.OnCompleted();
        };
        auto replies = std::make_shared<Engine::CompositeDisposable>();
        replies->Add(_gameService->GetDailyLoginRewardData().Subscribe(
            [this, progress, finishWhenBoth](const std::shared_ptr<GetDailyLoginRewardData::response>& reply) {
                // Both fields must be present; otherwise the login rewards from an earlier load
                // stay as they are.
                if (reply && reply->HasConsecutiveDays() && reply->HasRewards()) {
                    dailyLoginRewards = std::make_shared<DailyLoginData>(
                        DailyLoginData{reply->rewards(), static_cast<std::int32_t>(reply->consecutiveDays())});
                }
                progress->login = true;
                finishWhenBoth();
            }));
        replies->Add(_gameService->GetDailyChestsInfo().Subscribe(
            [this, progress, finishWhenBoth](const std::shared_ptr<GetDailyChestsInfo::response>& reply) {
                // A null reply stores an empty list, which replaces the earlier chests and differs
                // from the unset state before the first load.
                dailyChestInfos = reply ? ReadDailyChests(reply->chestType(), reply->expiredTime(), reply->period())
                                        : std::vector<DailyChestInfo>{};
                progress->chests = true;
                finishWhenBoth();
            }));
        // Both subscriptions hang on the returned handle, so disposing it drops the replies still
        // on their way.
        return Engine::Disposable::Create([replies] { replies->Dispose(); });
    });
}

}  // namespace Vorn
