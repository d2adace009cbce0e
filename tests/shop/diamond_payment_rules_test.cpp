// Paying diamonds for what the stock lacks and for builders.

#include "shop/rules/diamond_payment_rules.h"

#include <gtest/gtest.h>

#include "../castle/castle_content.h"
#include "castle/rules/resource_stock.h"
#include "records/game_resource.h"

namespace Vorn {
namespace {

// Builds a stock that holds the given amounts, with one capacity written over each entry of the
// content's initial capacities. A type left out of the amounts is simply not loaded, so the tests
// can ask about a resource the stock has never held.
ResourceStock StockOf(std::initializer_list<std::pair<ResourceType, std::int64_t>> amounts, std::int64_t capacity) {
    ResourceStock stock;
    Costs loaded;
    for (const auto& [type, amount] : amounts) loaded.push_back(MakeResource(type, amount));
    stock.InitByGameData(loaded);
    Testing::CastleContent content;
    // The capacities are changed before Rules() is called, so the rules handed to the refresh are
    // made from the changed content.
    for (auto& resource : content.common->mutable_initResourceCapacity()) resource->set_amount(capacity);
    stock.RefreshAllResourceCapacity(content.Rules(), {});
    return stock;
}

TEST(DiamondPaymentRules, OnlyWhatTheStockLacksIsMissing) {
    const auto stock = StockOf({{ResourceType::Gold, 300}, {ResourceType::Food, 250}}, 10000);
    // Gold lacks 500 - 300 = 200; food is left out because 250 covers 200; iron, never loaded,
    // counts as 0 and lacks all 40.
    const auto missing = DiamondPaymentRules::GetMissingResources(
        stock, {MakeResource(ResourceType::Gold, 500), MakeResource(ResourceType::Food, 200),
                MakeResource(ResourceType::Iron, 40)});
    // An assertion rather than an expectation, since the lines below index both entries. They come
    // in the order of the cost.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]->ResourceType(), ResourceType::Gold);
    EXPECT_EQ(missing[0]->amount(), 200);
    EXPECT_EQ(missing[1]->ResourceType(), ResourceType::Iron);
    EXPECT_EQ(missing[1]->amount(), 40);
}

TEST(DiamondPaymentRules, ACostLargerThanItsStorageIsNamed) {
    const auto stock = StockOf({}, 1000);
    // The cost is measured against the capacity, not the amount held: the stock is empty, 1000
    // still fits exactly, and 1001 is one too many.
    EXPECT_EQ(DiamondPaymentRules::FirstTooLargeForStorage(
                  stock, {MakeResource(ResourceType::Gold, 1000), MakeResource(ResourceType::Food, 1001)}),
              ResourceType::Food);
    EXPECT_EQ(DiamondPaymentRules::FirstTooLargeForStorage(stock, {MakeResource(ResourceType::Gold, 1000)}),
              std::nullopt);
}

TEST(DiamondPaymentRules, BuyingTakesTheDiamondsAndFillsUpToTheCapacity) {
    auto stock = StockOf({{ResourceType::Diamond, 30}, {ResourceType::Gold, 900}}, 1000);
    // The caller names the price, and it is taken in full: 30 - 12 = 18 diamonds. Gold would reach
    // 900 + 200 = 1100 but stops at 1000, so 100 of what was paid for is lost.
    DiamondPaymentRules::BuyResources(stock, 12, {MakeResource(ResourceType::Gold, 200)});
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 18);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), 1000);
}

TEST(DiamondPaymentRules, TheNextBuilderHasAPriceUntilTheMost) {
    Testing::CastleContent content;
    content.common->set_builderPrice({0, 250, 500, 1000, 2000});
    const auto rules = content.Rules();
    const std::int32_t most = rules.GetMaxBuilders();
    ASSERT_EQ(most, 5);
    // The number of builders already owned is the index into the prices: 2 owned gives the third
    // entry, 500, and 4 gives the last, 2000. With 5 owned there is no next builder, hence no
    // price.
    EXPECT_EQ(DiamondPaymentRules::NextBuilderPrice(rules, 2), 500);
    EXPECT_EQ(DiamondPaymentRules::NextBuilderPrice(rules, 4), 2000);
    EXPECT_EQ(DiamondPaymentRules::NextBuilderPrice(rules, 5), std::nullopt);
}

}  // namespace
}  // namespace Vorn
