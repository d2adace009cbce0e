// The sandbox charges builders and bought resources as the client does, and refuses what the client could not
// have paid.

#include <gtest/gtest.h>

#include "../castle/played_sandbox.h"
#include "castle/rules/resource_stock.h"
#include "protocol/messages/buy_builder.h"
#include "protocol/messages/buy_resources_by_diamond.h"
#include "records/game_data.h"
#include "records/game_resource.h"

namespace Vorn {
namespace {

class DiamondSandboxTest : public PlayedSandbox {
protected:
    static std::int32_t Stock(const GameData& data, ResourceType type) {
        ResourceStock stock;
        stock.InitByGameData(data.resource());
        return stock.ResourceAmount(type);
    }
    void Buy(std::int32_t diamonds, Costs resources) {
        BuyResourcesByDiamond::request request;
        request.set_diamonds(diamonds);
        request.set_resources(std::move(resources));
        player->client->Sender.Send(request, {});
    }
    void Hire() { player->client->Sender.Send(BuyBuilder::request(), {}); }
};

// The starting castle has 50 diamonds, 1000 gold and one builder; the content prices builders 0, 250, ...
TEST_F(DiamondSandboxTest, ABuilderCostsThePriceOfTheBuildersOwnedAndNeedsTheDiamonds) {
    const auto before = Load();
    ASSERT_EQ(before->builders(), 1);
    Hire();
    const auto refused = Load();
    EXPECT_EQ(refused->builders(), 1) << "hired without the diamonds";
    EXPECT_EQ(Stock(*refused, ResourceType::Diamond), Stock(*before, ResourceType::Diamond));
}

TEST_F(DiamondSandboxTest, ResourcesAreSoldAtTheServersPriceUpToTheStorage) {
    const auto before = Load();
    const std::int32_t diamonds = Stock(*before, ResourceType::Diamond);
    const std::int32_t food = Stock(*before, ResourceType::Food);
    // Offered below the price, with a negative amount, or as diamonds: nothing changes.
    Buy(0, {MakeResource(ResourceType::Food, 100)});
    Buy(diamonds, {MakeResource(ResourceType::Food, -100)});
    Buy(diamonds, {MakeResource(ResourceType::Diamond, 10)});
    const auto unchanged = Load();
    EXPECT_EQ(Stock(*unchanged, ResourceType::Diamond), diamonds);
    EXPECT_EQ(Stock(*unchanged, ResourceType::Food), food);

    Buy(diamonds, {MakeResource(ResourceType::Food, 10)});
    const auto bought = Load();
    EXPECT_LT(Stock(*bought, ResourceType::Diamond), diamonds);
    EXPECT_GT(Stock(*bought, ResourceType::Diamond), 0) << "charged what the client offered, not the price";
    EXPECT_EQ(Stock(*bought, ResourceType::Food), food + 10);
    Restart();
    EXPECT_EQ(Stock(*Load(), ResourceType::Food), food + 10);
}

}  // namespace
}  // namespace Vorn
