// Whether today's login reward waits, for the home button's dot and pulse: a day count that names no day of the
// series has no today, and nothing waits then.

#include <gtest/gtest.h>

#include "records/daily_login_reward.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "shop/view/daily_login_dialog.h"

namespace Vorn {
namespace {

// Makes one day for each flag, in order, each paying 100 gold.
std::vector<std::shared_ptr<DailyLoginReward>> Series(std::vector<bool> claimed) {
    std::vector<std::shared_ptr<DailyLoginReward>> series;
    for (const bool each : claimed) {
        auto day = std::make_shared<DailyLoginReward>();
        day->set_resource(MakeResource(ResourceType::Gold, 100));
        // An unclaimed day leaves the field unset instead of storing false, so the tests also
        // cover a day that says nothing about being claimed.
        if (each) day->set_claimed(true);
        series.push_back(day);
    }
    return series;
}

TEST(DailyLogin, TodaysRewardWaitsOnlyForADayOfTheSeriesNotClaimed) {
    const auto series = Series({true, false, false});
    // The day count starts at 1: a count of 2 means the second entry, which is unclaimed, so its
    // reward waits. A count of 1 finds a claimed day, while 0, -1 and 4 lie outside the three
    // entries.
    const struct {
        std::int32_t days;
        bool waits;
    } cases[] = {{0, false}, {-1, false}, {1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& item : cases) {
        EXPECT_EQ(TodaysLoginRewardWaits(series, item.days), item.waits) << "day count " << item.days;
    }
    // With no days at all, even day 1 lies outside the series.
    EXPECT_FALSE(TodaysLoginRewardWaits({}, 1));
}

TEST(DailyLogin, ADayPaysItsResourceElseItsCards) {
    DailyLoginReward gold;
    gold.set_resource(MakeResource(ResourceType::Gold, 500));
    const auto paid = DailyLoginRewardData(gold);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->rewardType(), static_cast<std::int64_t>(RewardType::Resource));
    EXPECT_EQ(paid->resourceReward()->amount(), 500);

    // No resource is set on this day, so the reward has to come from its cards, with the id and
    // the amount carried over.
    DailyLoginReward cards;
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(1005);
    card->set_amount(2);
    cards.set_card(card);
    const auto dealt = DailyLoginRewardData(cards);
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(dealt->rewardType(), static_cast<std::int64_t>(RewardType::Card));
    EXPECT_EQ(dealt->cardReward()->equipmentId(), 1005);
    EXPECT_EQ(dealt->cardReward()->amount(), 2);

    // A day with neither gives a null pointer, not an empty reward, so callers must check before
    // they use it.
    EXPECT_EQ(DailyLoginRewardData(DailyLoginReward{}), nullptr) << "an empty day pays nothing";
}

}  // namespace
}  // namespace Vorn
