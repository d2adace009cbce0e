#include "castle/rules/resource_stock.h"

#include <gtest/gtest.h>

#include "castle_content.h"
#include "records/game_resource.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

TEST(ResourceStock, StartsEmptyWithUnlimitedDiamonds) {
    const ResourceStock stock;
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
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity + 500);
    EXPECT_EQ(stock.ResourceFreeSpace(ResourceType::Gold), -500);
    stock.AddResource(ResourceType::Gold, 10);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), capacity);
    stock.ConsumeResource(ResourceType::Gold, capacity + 1);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Gold), 0);
    EXPECT_TRUE(stock.HasEnoughResources({}));
}

TEST(ResourceStock, HugeAmountsNeverWrapAround) {
    ResourceStock stock;
    stock.AddResource(ResourceType::Diamond, 2'000'000'000);
    stock.AddResource(ResourceType::Diamond, 2'000'000'000);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), ResourceStock::DiamondCapacity);
    stock.ConsumeResource(ResourceType::Diamond, -2'000'000'000);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), ResourceStock::DiamondCapacity);
    EXPECT_FALSE(stock.HasEnoughResources({MakeResource(ResourceType::Diamond, 5'000'000'000)}));
}

TEST(ResourceStock, StorageRoomsAddUpAndAnEmptyCastleGetsTheStartingCapacity) {
    Testing::CastleContent content;
    auto& storage = *content.Room(RoomType::GoldStorage).storageRoom();
    storage.mutable_levelConfigs()[0]->set_capacity(3000);
    storage.mutable_levelConfigs()[1]->set_capacity(5000);
    const auto rules = content.Rules();
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(
        rules, {MakeRoom(1, RoomType::GoldStorage, 2, {0, 0, 0}), MakeRoom(2, RoomType::GoldStorage, 1, {3, 0, 0}, 1),
                MakeRoom(3, RoomType::GoldStorage, 0, {9, 0, 0})});
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Gold), 11000);
    EXPECT_EQ(stock.ResourceCapacity(ResourceType::Food), rules.GetInitResourceCapacity(ResourceType::Food));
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
    EXPECT_EQ(CalcDiamondEquivalent(rules, 1, nullptr, 0), 0);
}

}  // namespace
}  // namespace Vorn
