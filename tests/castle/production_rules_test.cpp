/*
 * Checks how production rooms give up what they hold, how pushed holdings replace it, and how rate
 * and capacity follow from level, link and workers. Rooms are built in memory and the rules come
 * from content a test may change first. Collect and ApplyPush change the room they are given, so
 * the checks read its holding afterwards as well as the returned result.
 */
#include "castle/rules/production_rules.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle_content.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

// The id 7 is what the push tests address. The indicator starts on, so that Collect can be seen to
// turn it off.
std::shared_ptr<RoomData> GoldRoomHolding(double amount) {
    auto room = MakeRoom(7, RoomType::GoldProduction, 1, {0, 0, 0});
    auto holding = std::make_shared<RoomProductionHolding>();
    holding->set_resourceType(static_cast<std::int64_t>(ResourceType::Gold));
    holding->set_amount(amount);
    holding->set_showIndicator(true);
    room->set_productionHolding(holding);
    return room;
}

std::shared_ptr<RoomProductionHoldingIndication> Indication(std::int64_t id,
                                                            std::shared_ptr<RoomProductionHolding> holding) {
    auto indication = std::make_shared<RoomProductionHoldingIndication>();
    indication->set_id(id);
    indication->set_productionHolding(std::move(holding));
    return indication;
}

TEST(Collection, TakesTheWholeUnitsThatFit) {
    struct Case {
        double held;
        std::int32_t freeSpace;
        std::int32_t collected;
        double left;
        bool complete;
    };
    // Only whole units leave the room: 120.75 into 500 gives 120, and the 0.75 left behind still
    // counts as complete. Into 50, the other 70 stay and so does the indicator. Negative space
    // takes nothing and must not add to the holding.
    const Case cases[] = {
        {120.75, 500, 120, 0.75, true}, {120, 50, 50, 70, false}, {120, 0, 0, 120, false}, {120, -30, 0, 120, false}};
    for (const Case& c : cases) {
        const auto room = GoldRoomHolding(c.held);
        const auto result = ProductionRules::Collect(*room, c.freeSpace);
        EXPECT_EQ(result.type, ResourceType::Gold);
        EXPECT_EQ(result.collected, c.collected) << c.held << " into " << c.freeSpace;
        EXPECT_DOUBLE_EQ(room->productionHolding()->amount(), c.left);
        EXPECT_EQ(result.complete, c.complete);
        EXPECT_EQ(room->productionHolding()->showIndicator(), !c.complete);
    }
}

TEST(Collection, PushesReplaceHoldingsExceptWhileACollectionWaits) {
    Testing::CastleContent content;
    const auto rules = content.Rules();
    const auto waiting = GoldRoomHolding(10);
    waiting->IsWaitingForResourceCollectedResponse = true;
    const auto quiet = MakeRoom(8, RoomType::FoodProduction, 1, {3, 0, 0});
    const auto shown = MakeRoom(9, RoomType::FoodProduction, 1, {6, 0, 0});

    auto pushed = std::make_shared<RoomProductionHolding>();
    pushed->set_amount(40);
    auto marked = std::make_shared<RoomProductionHolding>();
    marked->set_amount(40);
    marked->set_showIndicator(true);
    // No room has the id 99, so that entry adds nothing to the result. Room 8 takes its push but
    // is not returned, because the holding has no indicator set.
    const auto result = ProductionRules::ApplyPush(
        rules, {Indication(7, pushed), Indication(8, pushed), Indication(9, marked), Indication(99, marked)},
        {waiting, quiet, shown});

    EXPECT_THAT(result, ::testing::ElementsAre(shown));
    EXPECT_DOUBLE_EQ(waiting->productionHolding()->amount(), 10);
    // This compares pointers: the room keeps the pushed object itself, not a copy.
    EXPECT_EQ(quiet->productionHolding(), pushed);
}

TEST(Collection, APushWithoutAHoldingLeavesAnEmptyOneThatGivesNothing) {
    Testing::CastleContent content;
    const auto room = GoldRoomHolding(50);
    EXPECT_THAT(ProductionRules::ApplyPush(content.Rules(), {Indication(7, nullptr)}, {room}), ::testing::IsEmpty());
    ASSERT_NE(room->productionHolding(), nullptr);
    // The emptied holding must still name gold, though the push carried no type.
    const auto result = ProductionRules::Collect(*room, 1000);
    EXPECT_EQ(result.type, ResourceType::Gold);
    EXPECT_EQ(result.collected, 0);
    EXPECT_TRUE(result.complete);
    // A room that never had a holding is not complete, unlike one whose holding is empty.
    EXPECT_FALSE(ProductionRules::Collect(*MakeRoom(1, RoomType::GoldProduction, 1, {0, 0, 0}), 1000).complete);
}

TEST(Collection, AMergedRoomWithWorkersProducesInSinglePrecision) {
    Testing::CastleContent content;
    auto& levels = content.Room(RoomType::GoldProduction).resourceRoom()->mutable_levelConfigs();
    levels[1]->set_productionPerHour(360);
    levels[1]->set_capacity(500);
    const auto rules = content.Rules();
    const auto room = MakeRoom(1, RoomType::GoldProduction, 2, {0, 0, 0}, 1);
    // Level 2 reads levels[1], and link 1 doubles it: capacity 2 * 500 = 1000, base rate 2 * 360 =
    // 720 an hour. The workers bring it to 792, or 0.22 a second, which binary fractions cannot
    // hold exactly, so PerHour must still come back to the whole number.
    const auto rate = ProductionRules::CalcProductionPerSecondAndCapacity(rules, *room, 30 + 42);
    EXPECT_EQ(rate.capacity, 1000);
    EXPECT_EQ(ProductionRules::PerHour(rate.perSecond), 792);
    EXPECT_EQ(ProductionRules::GetRoomProductionCapacity(rules, room.get()), 1000);
    EXPECT_EQ(ProductionRules::GetRoomProductionCapacity(rules, MakeRoom(2, RoomType::Stair, 1, {}).get()), 0);
}

}  // namespace
}  // namespace Vorn
