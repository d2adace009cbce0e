/*
 * Checks the equipment rules by calling them directly on small records built in each test, with no
 * server or account behind them. Moments and durations are passed in as plain numbers, so cases
 * one second apart need no clock. Many cases come in pairs on either side of a limit, and a change
 * from < to <= in a rule should show up here. Several rules take pointers, and the null cases fix
 * what an absent cost, table, room, list or config leads to.
 */
#include "equipment/rules/equipment_rules.h"

#include <gtest/gtest.h>

#include "records/equipment_card_config.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/game_resource.h"
#include "records/room_data.h"
#include "records/stored_item_data.h"

namespace Vorn::EquipmentRules {
namespace {

TEST(EquipmentRules, PremiumShortensCraftsInSinglePrecision) {
    struct Case {
        std::int64_t duration;
        bool premium;
        float multiplier;
        std::int64_t stored;
    };
    // 101 at 0.8 is 80.8 and is stored as 81, so the fraction isn't cut off. 100 times 0.8f is
    // about 80.0000012 in double precision but exactly 80 as a float, so rounding up in double
    // would store 81. Without premium the multiplier is ignored, and a multiplier of 0 leaves the
    // full duration instead of making the craft instant.
    for (const auto& c : {Case{101, true, 0.8f, 81}, Case{100, true, 0.8f, 80}, Case{100, false, 0.8f, 100},
                          Case{0, true, 0.8f, 0}, Case{100, true, 0.0f, 100}}) {
        EXPECT_EQ(CraftDuration(c.duration, c.premium, c.multiplier), c.stored) << c.duration << " at " << c.multiplier;
    }
}

TEST(EquipmentRules, TheRefundRoundsEachSharedCostAndSkipsTheRest) {
    const Costs cost{MakeResource(ResourceType::Iron, 3), MakeResource(ResourceType::Gold, 1),
                     MakeResource(ResourceType::Food, 9)};
    // Half of 3 is 1.5 and gives 2, half of 1 is 0.5 and gives 1; rounding halves to even would
    // lose the Gold. Food has a share of 0 and is left out of the list, not returned as an amount
    // of 0.
    const auto refund =
        DisenchantRefund(&cost, [](ResourceType type) { return type == ResourceType::Food ? 0.0f : 0.5f; });
    ASSERT_EQ(refund.size(), 2u);
    EXPECT_EQ(refund[0]->ResourceType(), ResourceType::Iron);
    EXPECT_EQ(refund[0]->amount(), 2);
    EXPECT_EQ(refund[1]->ResourceType(), ResourceType::Gold);
    EXPECT_EQ(refund[1]->amount(), 1);
    EXPECT_TRUE(DisenchantRefund(nullptr, [](ResourceType) { return 1.0f; }).empty());
}

TEST(EquipmentRules, TheWorkshopCapsCardLevels) {
    const std::vector<std::int64_t> table{2, 4, 6};
    const auto workshop = [](std::int64_t level) {
        auto room = std::make_shared<RoomData>();
        room->set_type(static_cast<std::int64_t>(RoomType::EquipmentWorkshop));
        room->set_level(level);
        return room;
    };
    // Level n reads entry n - 1 of the table, and a level past its end keeps the last entry, so
    // level 7 still gives 6. Level 0 has no entry and falls back to 1, as a missing table or room
    // does.
    EXPECT_EQ(WorkshopCardCap(&table, workshop(1).get()), 2);
    EXPECT_EQ(WorkshopCardCap(&table, workshop(3).get()), 6);
    EXPECT_EQ(WorkshopCardCap(&table, workshop(7).get()), 6);
    EXPECT_EQ(WorkshopCardCap(nullptr, workshop(3).get()), 1);
    EXPECT_EQ(WorkshopCardCap(&table, nullptr), 1) << "no workshop built";
    EXPECT_EQ(WorkshopCardCap(&table, workshop(0).get()), 1) << "the first level still under construction";
}

TEST(EquipmentRules, NewItemsTakeTheLargestHeldIdPlusOne) {
    const auto items = [](std::vector<std::int64_t> ids) {
        StoredItems held;
        for (const auto id : ids) {
            held.push_back(std::make_shared<StoredItemData>());
            held.back()->set_id(id);
        }
        return held;
    };
    // No list and an empty list both start the ids at 1. With 3 and 7 held the answer is 8, so
    // gaps aren't filled; with -2 and 0 the largest is 0, which gives 1.
    EXPECT_EQ(NextItemId(nullptr), 1);
    const auto empty = items({});
    EXPECT_EQ(NextItemId(&empty), 1);
    const auto some = items({3, 7});
    EXPECT_EQ(NextItemId(&some), 8);
    const auto unnumbered = items({-2, 0});
    EXPECT_EQ(NextItemId(&unnumbered), 1);
}

TEST(EquipmentRules, CardUpgradesNeedANextLevelCopiesAndRoomUnderTheCap) {
    EquipmentCardConfig config;
    // Copies needed to reach levels 1 to 5; a card at level 1 is measured against the second
    // number, 2.
    for (const std::int64_t required : {0, 2, 4, 8, 12}) {
        auto entry = std::make_shared<EquipmentCardConfigEntry>();
        entry->set_requiredAmount(required);
        config.mutable_levelData().push_back(entry);
    }
    const auto card = [](std::int64_t level, std::int64_t amount) {
        auto data = std::make_shared<EquipmentCardData>();
        data->set_level(level);
        data->set_amount(amount);
        return data;
    };
    EXPECT_EQ(CheckCardUpgrade(*card(1, 2), &config, 2), UpgradeRefusal::None);
    EXPECT_EQ(CheckCardUpgrade(*card(1, 1), &config, 2), UpgradeRefusal::NotEnoughCards);
    // Level 3 asks for 4 copies and 9 are there, so the cap of 2 is what refuses. In the next case
    // the cap of 10 leaves room, but the config ends at level 5.
    EXPECT_EQ(CheckCardUpgrade(*card(2, 9), &config, 2), UpgradeRefusal::WorkshopCap);
    EXPECT_EQ(CheckCardUpgrade(*card(5, 99), &config, 10), UpgradeRefusal::MaxLevel);
    EXPECT_EQ(CheckCardUpgrade(*card(1, 99), nullptr, 10), UpgradeRefusal::MaxLevel);
    // Levels count from 1, so with five entries both 0 and 6 lie outside.
    EXPECT_EQ(CardLevel(config, 0), nullptr);
    EXPECT_EQ(CardLevel(config, 6), nullptr);
}

TEST(EquipmentRules, TheCountdownRunsToItsEndSecondAndNoFurther) {
    // The pair holds the seconds left and the share of the duration they make up: at 105, 5 of 10
    // seconds, so 0.5. The end second, 110, still gives a value, which lets a display reach zero
    // before the countdown goes away at 111.
    EXPECT_EQ(CraftCountdown(100, 10, 100), (std::pair<std::int64_t, float>{10, 1.0f}));
    EXPECT_EQ(CraftCountdown(100, 10, 105), (std::pair<std::int64_t, float>{5, 0.5f}));
    EXPECT_EQ(CraftCountdown(100, 10, 110), (std::pair<std::int64_t, float>{0, 0.0f}));
    EXPECT_FALSE(CraftCountdown(100, 10, 111));
    EXPECT_FALSE(CraftCountdown(100, 10, 99)) << "a replayed second from before the start";
    EXPECT_FALSE(CraftCountdown(100, 0, 100)) << "a craft of no duration shows nothing";
}

TEST(EquipmentRules, OnlyARunningCraftWithTimeLeftAtLoadGetsATimer) {
    const auto craft = [](bool crafting, std::int64_t start, std::int64_t total) {
        auto data = std::make_shared<EquipmentCraftProgressData>();
        data->set_crafting(crafting);
        data->set_craftStartTime(start);
        data->set_craftTotalTime(total);
        return data;
    };
    // The craft ends at 100 + 60 = 160. One second before that a timer is needed, at 160 itself it
    // isn't, although CraftCountdown still answers for its end second.
    EXPECT_TRUE(NeedsTimer(*craft(true, 100, 60), 159));
    EXPECT_FALSE(NeedsTimer(*craft(true, 100, 60), 160)) << "ran out while the game was closed";
    EXPECT_FALSE(NeedsTimer(*craft(false, 100, 60), 120)) << "bought at once";
    // At 99 the end, 100 + 0, is still a second away, so the total of 0 must be refused for itself
    // and not by the time left.
    EXPECT_FALSE(NeedsTimer(*craft(true, 100, 0), 99));
}

}  // namespace
}  // namespace Vorn::EquipmentRules
