/*
 * Checks the player's stock of resources: its limits, the sums that must not overflow, gains
 * booked at an earlier moment, and prices turned into diamonds. Capacities come from the rules and
 * the rooms through RefreshAllResourceCapacity, which the gold tests call before they load
 * amounts. MarkNow remembers a moment, and AddResourceAt later adds a gain as if it had come then,
 * with the changes since applied on top.
 */
#include "castle/rules/resource_stock.h"

#include <functional>

#include <gtest/gtest.h>

#include "castle_content.h"
#include "records/game_resource.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

TEST(ResourceStock, StartsEmptyWithUnlimitedDiamonds) {
    const ResourceStock stock;
    // Diamonds have their capacity without any refresh, while gold has none until the rooms are
    // counted.
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Diamond), ResourceStock::DiamondCapacity);
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Gold), 0);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::None), 0);
}

TEST(ResourceStock, AddingStopsAtTheCapacityAndSpendingAtZero) {
    Testing::CastleContent content;
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(content.Rules(), {});
    const std::int32_t capacity = stock.ResourceCapacity(ResourceType::Gold);
    stock.InitByGameData({MakeResource(ResourceType::Gold, capacity + 500)});
    // A load is taken as it is, even above the capacity, and the free space then turns negative.
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity + 500);
    EXPECT_EQ(stock.ResourceFreeSpace(ResourceType::Gold), -500);
    stock.AddResource(ResourceType::Gold, 10);
    // Adding to an overfull stock brings it down to the capacity: the 500 above it are lost along
    // with the 10.
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity);
    stock.ConsumeResource(ResourceType::Gold, capacity + 1);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), 0);
    EXPECT_TRUE(stock.HasEnoughResources({}));
}

TEST(ResourceStock, HugeAmountsNeverWrapAround) {
    ResourceStock stock;
    stock.AddResource(ResourceType::Diamond, 2'000'000'000);
    // The plain sum, 4,000,000,000, is beyond a signed 32-bit number, whose largest value is
    // 2,147,483,647, so the limit has to be applied before the result is narrowed.
    stock.AddResource(ResourceType::Diamond, 2'000'000'000);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), ResourceStock::DiamondCapacity);
    // Spending a negative amount works as a gain, so it needs the same upper limit.
    stock.ConsumeResource(ResourceType::Diamond, -2'000'000'000);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), ResourceStock::DiamondCapacity);
    // The price itself is wider than 32 bits; cut down to them it would read 705,032,704.
    EXPECT_FALSE(stock.HasEnoughResources({MakeResource(ResourceType::Diamond, 5'000'000'000)}));
}

TEST(ResourceStock, StorageRoomsAddUpAndAnEmptyCastleGetsTheStartingCapacity) {
    Testing::CastleContent content;
    auto& storage = *content.Room(RoomType::GoldStorage).storageRoom();
    storage.mutable_levelConfigs()[0]->set_capacity(3000);
    storage.mutable_levelConfigs()[1]->set_capacity(5000);
    const auto rules = content.Rules();
    ResourceStock stock;
    // Level 2 gives 5000, level 1 with link 1 gives 2 * 3000, and the level 0 room gives nothing:
    // 11000. The starting capacity is not added on top of gold's storage; food, with no storage
    // room, falls back to it.
    stock.RefreshAllResourceCapacity(
        rules, {MakeRoom(1, RoomType::GoldStorage, 2, {0, 0, 0}), MakeRoom(2, RoomType::GoldStorage, 1, {3, 0, 0}, 1),
                MakeRoom(3, RoomType::GoldStorage, 0, {9, 0, 0})});
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Gold), 11000);
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Food), rules.GetInitResourceCapacity(ResourceType::Food));
}

// The server grants a purchase as it reads the call, before what the game spends or earns while the answer is on its
// way; the game adds it when the answer comes. Added at the mark, the gain lands where the server counted it, whatever
// came in between.
TEST(ResourceStock, AGainAddedAtItsMarkLandsWhereTheServerCountedIt) {
    Testing::CastleContent content;
    const auto rules = content.Rules();
    constexpr auto Gold = ResourceType::Gold;
    struct Case {
        const char* between;
        std::function<void(ResourceStock&)> step;
        /// Below the capacity.
        std::int32_t expected;
    };
    // Gold starts 500 below the capacity, so a gain of 5000 at the mark fills it and later steps
    // count from full. With a price of 60 and a collection of 40 that ends 20 below. Added at the
    // end instead, the gain would hide the price and leave the stock full.
    const Case cases[] = {
        {"nothing", [](ResourceStock&) {}, 0},
        {"a price", [](ResourceStock& stock) { stock.ConsumeResources({MakeResource(Gold, 60)}); }, 60},
        {"a price that stops at nought", [](ResourceStock& stock) { stock.ConsumeResource(Gold, 60); }, 60},
        {"a collection", [](ResourceStock& stock) { stock.AddResource(Gold, 100); }, 0},
        {"a price and a collection",
         [](ResourceStock& stock) {
             stock.ConsumeResources({MakeResource(Gold, 60)});
             stock.AddResource(Gold, 40);
         },
         20},
        {"another resource's price", [](ResourceStock& stock) { stock.ConsumeResource(ResourceType::Food, 60); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        ResourceStock stock;
        stock.RefreshAllResourceCapacity(rules, {});
        const std::int32_t capacity = stock.ResourceCapacity(Gold);
        stock.InitByGameData({MakeResource(Gold, capacity - 500), MakeResource(ResourceType::Food, 500)});
        const auto mark = stock.MarkNow();
        c.step(stock);
        stock.AddResourceAt(*mark, Gold, 5000);
        EXPECT_EQ(stock.ResourceAmount(Gold), capacity - c.expected);
        // Once the mark is closed, changes are counted as they come again.
        mark->Close();
        stock.ConsumeResources({MakeResource(Gold, 10)});
        EXPECT_EQ(stock.ResourceAmount(Gold), capacity - c.expected - 10);
    }
}

TEST(ResourceStock, GainsAtTwoMarksKeepTheirPlacesAndAFullLoadOrAResetEndsAMark) {
    Testing::CastleContent content;
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(content.Rules(), {});
    // Amounts below are told from this capacity, C: the load gives C - 500, the two prices make it
    // C - 560 and then C - 590.
    const std::int32_t capacity = stock.ResourceCapacity(ResourceType::Gold);
    stock.InitByGameData({MakeResource(ResourceType::Gold, capacity - 500)});
    const auto first = stock.MarkNow();
    stock.ConsumeResources({MakeResource(ResourceType::Gold, 60)});
    const auto second = stock.MarkNow();
    stock.ConsumeResources({MakeResource(ResourceType::Gold, 30)});
    // The answers come in the order of the calls: the first gain before both prices, the second between them.
    stock.AddResourceAt(*first, ResourceType::Gold, 10);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity - 580);
    // At the second mark the stock now stands at C - 550, the first gain included. The 5000 fill
    // it to C, and only the later price of 30 comes off again.
    stock.AddResourceAt(*second, ResourceType::Gold, 5000);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity - 30);

    // The server answers in the order it reads: an answer after a full load was read after the load was made, so the
    // load does not hold its gain. (A line lost with a purchase on it, and the purchase sent again once reconnected.)
    const auto loaded = stock.MarkNow();
    stock.ConsumeResources({MakeResource(ResourceType::Gold, 60)});
    stock.InitByGameData({MakeResource(ResourceType::Gold, 700)});
    stock.ConsumeResources({MakeResource(ResourceType::Gold, 30)});
    stock.AddResourceAt(*loaded, ResourceType::Gold, 100);
    // The 60 spent before the load play no part, as the load replaced that amount: 700 + 100 - 30
    // = 770.
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), 770);

    const auto ended = stock.MarkNow();
    stock.Reset();
    // A mark taken before the reset can still be used: the gain goes to the emptied stock, and
    // nothing from before comes back.
    stock.AddResourceAt(*ended, ResourceType::Diamond, 50);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 50);
}

TEST(DiamondPrice, RoundsUpAndChargesAtLeastOneForAnything) {
    Testing::CastleContent content;
    content.common->set_diamondToTime(10);
    auto& exchange = *content.common->mutable_diamondToResource()[0];
    exchange.mutable_resource().Set(1, MakeResource(ResourceType::Gold, 100));
    exchange.mutable_resource().Set(4, MakeResource(ResourceType::Lumber, 0));
    const auto rules = content.Rules();
    struct Case {
        std::int64_t seconds;
        std::shared_ptr<GameResource> cost;
        std::int32_t price;
    };
    // Ten seconds cost one diamond, and part of one is charged whole: 5 seconds cost 1, and 25
    // cost 3. Negative seconds are priced by their size. Gold at 100 a diamond makes 150 cost 2,
    // and lumber, whose rate is 0, costs one diamond a unit instead of dividing by zero.
    const Case cases[] = {{5, nullptr, 1},
                          {25, nullptr, 3},
                          {-25, nullptr, 3},
                          {0, nullptr, 0},
                          {0, MakeResource(ResourceType::Gold, 150), 2},
                          {0, MakeResource(ResourceType::Lumber, 150), 150}};
    for (const Case& c : cases) {
        const Costs costs = c.cost ? Costs{c.cost} : Costs{};
        EXPECT_EQ(CalcDiamondEquivalent(rules, 1, &costs, c.seconds), c.price) << c.seconds;
    }
    // A null cost list is allowed and, like the empty one in the table, adds nothing to the price.
    EXPECT_EQ(CalcDiamondEquivalent(rules, 1, nullptr, 0), 0);
}

}  // namespace
}  // namespace Vorn
