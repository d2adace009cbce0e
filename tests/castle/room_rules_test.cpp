/*
 * Checks the castle's room rules without a scene: building, upgrading, merging, capacities, prices
 * and timers. A test adjusts the content's configuration first, takes the rules from it and then
 * passes them to the static functions of RoomRules together with a list of rooms and, where
 * something is paid, a stock. Those functions change the list, the stock and the room records they
 * are given, so the tests look at these as well as at the returned value. Refusals convert to true
 * and carry a text key, which shows which of several obstacles is reported first.
 */
#include "castle/rules/room_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle/rules/resource_stock.h"
#include "castle/rules/room_catalogue.h"
#include "castle_content.h"
#include "records/premium_config.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

// Each test gets a fixture of its own, so the room list starts empty and changes to the content do
// not reach the next test.
class CastleRoomRules : public ::testing::Test {
protected:
    Testing::CastleContent content;
    RoomCatalogue catalogue;
    Rooms rooms;
};

TEST_F(CastleRoomRules, BuildRefusalsFollowTheCountsByThroneLevel) {
    // The entries belong to throne levels 1, 2, 3 and 4, and a higher level uses the last one.
    content.Room(RoomType::GoldProduction).set_maxCount({1, 2, 2, 3});
    const auto rules = content.Rules();
    const auto refusal = [&](std::int32_t throneLevel) {
        return RoomRules::CanBuildRoom(rules, rooms, RoomType::GoldProduction, throneLevel, 1);
    };
    EXPECT_FALSE(refusal(1));
    rooms.push_back(MakeRoom(1, RoomType::GoldProduction, 1, {0, 0, 0}));
    // One mine stands and level 1 allows one. Level 2 is the first to allow two, so that is the
    // level named, also when asked from level 0.
    EXPECT_EQ(refusal(1).key, "throne_room_level_required");
    EXPECT_EQ(refusal(1).requiredThroneLevel, 2);
    EXPECT_EQ(refusal(0).requiredThroneLevel, 2);
    EXPECT_FALSE(refusal(2));
    // A merged room counts once for each room it stands for.
    rooms.front()->set_link(1);
    EXPECT_EQ(RoomRules::GetRoomCount(rooms, RoomType::GoldProduction), 2);
    // The merged mine counts as two, which is all that level 3 allows, and level 4 is the first to
    // allow a third.
    EXPECT_EQ(refusal(3).requiredThroneLevel, 4);
    EXPECT_FALSE(refusal(9));
    rooms.push_back(MakeRoom(2, RoomType::GoldProduction, 1, {6, 0, 0}));
    // Three mines now count, as many as the last entry allows. No throne level would help, so the
    // refusal has another key and names the limit instead.
    EXPECT_EQ(refusal(9).key, "reach_room_count_limit");
    // The count limit is still reached here, yet the missing builder is what gets reported, so
    // builders are checked before counts.
    EXPECT_EQ(RoomRules::CanBuildRoom(rules, rooms, RoomType::GoldProduction, 9, 0).key, "not_enough_builders");
}

TEST_F(CastleRoomRules, UpgradeRefusalsComeInOrder) {
    const auto rules = content.Rules();
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(rules, rooms);
    const auto workshop = MakeRoom(1, RoomType::EquipmentWorkshop, 1, {0, 0, 0});
    // Three things stand in the way at first: a running craft, no builder and no resources. Each
    // call takes one away, which brings out the order in which they are reported.
    EXPECT_EQ(RoomRules::CanUpgradeRoom(rules, stock, *workshop, 0, true).key,
              "equipmentworkshop_upgrade_warning_crafting");
    EXPECT_EQ(RoomRules::CanUpgradeRoom(rules, stock, *workshop, 0, false).key, "not_enough_builders");
    EXPECT_EQ(RoomRules::CanUpgradeRoom(rules, stock, *workshop, 1, false).key, "not_enough_resource");
    stock.AddResource(ResourceType::Gold, 3000);
    stock.AddResource(ResourceType::Iron, 3000);
    EXPECT_FALSE(RoomRules::CanUpgradeRoom(rules, stock, *workshop, 1, false));
}

TEST_F(CastleRoomRules, ThreeEqualRoomsMergeInTwoStepsUpToTheLargestLink) {
    const auto rules = content.Rules();
    for (std::int64_t id = 1; id <= 3; ++id) {
        // The rooms start at cells 0, 3 and 6 of floor 1. Each is three cells wide, so they touch
        // without a gap.
        rooms.push_back(MakeRoom(id, RoomType::LivingRoom, 2, {static_cast<std::int32_t>(3 * (id - 1)), 1, 0}));
    }
    // Asked from the left end, the plan takes in only the direct neighbour and not the third room
    // beyond it. Two single rooms give link 1, as a link counts the rooms joined to the first.
    const auto first = RoomRules::PlanLink(catalogue, rooms, *rooms[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->newLink, 1);
    const auto pair = RoomRules::ApplyLink(rooms, *first, 10);
    EXPECT_EQ(rooms.size(), 2u);
    // The merged room stands at the leftmost cell of the two it replaces.
    EXPECT_EQ(GridIndex::FromRoomPos(*pair->gridIndex()), GridIndex(0, 1, 0));
    EXPECT_FALSE(pair->HasProductionHolding());

    const auto second = RoomRules::PlanLink(catalogue, rooms, *pair);
    ASSERT_TRUE(second);
    // The pair with link 1 and the single room stand for three rooms, which makes link 2. The
    // level stays at 2, since merging does not raise it.
    const auto all = RoomRules::ApplyLink(rooms, *second, 11);
    EXPECT_EQ(all->Link(), 2);
    EXPECT_EQ(all->Level(), 2);
    EXPECT_THAT(rooms, ::testing::ElementsAre(all));
    EXPECT_EQ(RoomRules::GetRoomCount(rooms, RoomType::LivingRoom), 3);
}

TEST_F(CastleRoomRules, AMergeBeyondTheLargestLinkIsNotMadeAtAll) {
    // The list of sizes is indexed by link: Size3 for link 0 and Size6 for link 1. There is no
    // third entry, so link 2 is not possible with this catalogue.
    const RoomCatalogue pairsOnly({{RoomType::LivingRoom, {}, {}, {}, {RoomSize::Size3, RoomSize::Size6}}}, {});
    rooms = {MakeRoom(1, RoomType::LivingRoom, 1, {0, 0, 0}), MakeRoom(2, RoomType::LivingRoom, 1, {3, 0, 0}),
             MakeRoom(3, RoomType::LivingRoom, 1, {6, 0, 0})};
    // The middle room finds both neighbours, and three do not fit a link of 1.
    EXPECT_FALSE(RoomRules::PlanLink(pairsOnly, rooms, *rooms[1]));
    // The left room has a single neighbour, so the same three rooms do allow a pair when asked
    // from the end.
    ASSERT_TRUE(RoomRules::PlanLink(pairsOnly, rooms, *rooms[0]));
}

TEST_F(CastleRoomRules, UnequalUpgradingOrStairRoomsStayApart) {
    struct Case {
        const char* name;
        Rooms rooms;
    };
    auto upgrading = MakeRoom(2, RoomType::GoldStorage, 1, {3, 0, 0});
    upgrading->set_upgrading(1);
    // Most pairs would merge but for the one thing in their name. In the gap case the first room
    // covers cells 0 to 2 and the second starts at 4, which leaves cell 3 between them.
    const Case cases[] = {
        {"other level",
         {MakeRoom(1, RoomType::GoldStorage, 1, {0, 0, 0}), MakeRoom(2, RoomType::GoldStorage, 2, {3, 0, 0})}},
        {"other floor",
         {MakeRoom(1, RoomType::GoldStorage, 1, {0, 0, 0}), MakeRoom(2, RoomType::GoldStorage, 1, {3, 1, 0})}},
        {"gap", {MakeRoom(1, RoomType::GoldStorage, 1, {0, 0, 0}), MakeRoom(2, RoomType::GoldStorage, 1, {4, 0, 0})}},
        {"upgrading", {MakeRoom(1, RoomType::GoldStorage, 1, {0, 0, 0}), upgrading}},
        {"stairs", {MakeRoom(1, RoomType::Stair, 1, {0, 0, 0}), MakeRoom(2, RoomType::Stair, 1, {1, 0, 0})}},
    };
    for (const Case& c : cases) {
        // Both rooms are asked, because the obstacle may lie with the one asking or with its
        // neighbour.
        EXPECT_FALSE(RoomRules::PlanLink(catalogue, c.rooms, *c.rooms[0])) << c.name;
        EXPECT_FALSE(RoomRules::PlanLink(catalogue, c.rooms, *c.rooms[1])) << c.name;
    }
}

TEST_F(CastleRoomRules, DwellerCapacityAddsTheThroneAndEveryFinishedLivingRoom) {
    content.Room(RoomType::ThroneRoom).throneRoom()->set_unitCapacity({5, 8, 12});
    content.Room(RoomType::LivingRoom).livingRoom()->set_capacity({4, 6});
    rooms = {MakeRoom(1, RoomType::ThroneRoom, 2, {0, 0, 0}), MakeRoom(2, RoomType::LivingRoom, 1, {6, 0, 0}),
             MakeRoom(3, RoomType::LivingRoom, 3, {9, 0, 0}, 1), MakeRoom(4, RoomType::LivingRoom, 0, {15, 0, 0})};
    // The throne room of level 2 gives 8 and the living room of level 1 gives 4. Level 3 lies
    // beyond the list and uses its last entry, 6, taken twice for link 1. The room of level 0 is
    // not finished and gives nothing, so the sum is 24.
    EXPECT_EQ(RoomRules::GetMaxUnitsNumber(content.Rules(), rooms), 8 + 4 + 6 * 2);
}

TEST_F(CastleRoomRules, APremiumStepIsShortenedButItsInstantPriceIsNot) {
    auto& food = content.Room(RoomType::FoodProduction);
    // Entry 1 is the step that starts from level 1. Its cost is cleared so that the instant price
    // below comes from the time alone.
    food.mutable_upgrade()[1]->set_duration(61);
    food.mutable_upgrade()[1]->clear_cost();
    content.common->premium()->set_roomUpgradeTime(0.5);
    content.common->set_diamondToTime(1);
    const auto rules = content.Rules();
    // Half of 61 seconds is 30.5, which comes out as 31 whole seconds.
    EXPECT_EQ(RoomRules::UpgradeDuration(rules, food, 1, true), 31);
    EXPECT_EQ(RoomRules::UpgradeDuration(rules, food, 1, false), 61);
    const auto room = MakeRoom(1, RoomType::FoodProduction, 1, {0, 0, 0});
    // One diamond buys one second here, and the price is worked out from the full 61 seconds even
    // though premium would shorten the wait.
    EXPECT_EQ(RoomRules::InstantUpgradeDiamonds(rules, 1, *room), 61);
}

TEST_F(CastleRoomRules, AMergedRoomPaysEveryCostOncePerRoom) {
    const auto& gold = content.Room(RoomType::GoldProduction);
    const auto single = *gold.GetUpgradeCost(2, 0);
    // The second argument is the link, so 2 means three rooms and three times each amount.
    const auto merged = *gold.GetUpgradeCost(2, 2);
    ASSERT_EQ(single.size(), merged.size());
    // A single room gets the configuration's own cost entry back, so the entry must not be changed
    // through this result.
    EXPECT_EQ(single.front(), gold.upgrade()[2]->cost().front());
    for (std::size_t i = 0; i < single.size(); ++i) EXPECT_EQ(merged[i]->amount(), 3 * single[i]->amount());
    // The highest level has no next step and therefore no cost to return.
    EXPECT_FALSE(gold.GetUpgradeCost(gold.MaxLevel(), 0));
}

TEST_F(CastleRoomRules, ARoomThatCannotBePaidIsNeitherChargedNorBuilt) {
    const auto rules = content.Rules();
    ResourceStock stock;
    stock.RefreshAllResourceCapacity(rules, rooms);
    const auto cost = rules.GetRoomConfig(RoomType::LivingRoom)->GetBuildCost()->front();
    // One unit short of the price is the closest a stock can come without being able to pay.
    stock.AddResource(cost->ResourceType(), cost->amount() - 1);

    EXPECT_EQ(RoomRules::BuildRoom(rules, stock, rooms, RoomType::LivingRoom, {0, 0, 0}, 5, 1, {}), nullptr);
    EXPECT_TRUE(rooms.empty());
    EXPECT_EQ(stock.ResourceAmount(cost->ResourceType()), cost->amount() - 1);

    stock.AddResources(*rules.GetRoomConfig(RoomType::LivingRoom)->GetBuildCost());
    const auto built = RoomRules::BuildRoom(rules, stock, rooms, RoomType::LivingRoom, {0, 0, 0}, 5, 1, {.now = 1000});
    ASSERT_NE(built, nullptr);
    EXPECT_THAT(rooms, ::testing::ElementsAre(built));
    // A new room enters the list at once, but at level 0 and upgrading. Its construction is the
    // step from level 0, so it takes that step's duration.
    EXPECT_EQ(built->Level(), 0);
    EXPECT_TRUE(built->IsUpgrading());
    EXPECT_EQ(built->upgradeStartTime(), 1000);
    EXPECT_EQ(built->upgradeTotalTime(), rules.GetRoomConfig(RoomType::LivingRoom)->GetUpgradeDuration(0));
}

TEST_F(CastleRoomRules, AnUpgradeAtTheTopOrBeyondTheDiamondsChangesNothing) {
    const auto rules = content.Rules();
    ResourceStock stock;
    stock.AddResource(ResourceType::Diamond, 2);
    auto stair = MakeRoom(1, RoomType::Stair, 1, {0, 0, 0});
    EXPECT_FALSE(RoomRules::StartUpgrade(rules, stock, *stair, 1, {}));
    auto gold = MakeRoom(2, RoomType::GoldProduction, 3, {1, 0, 0});
    // The 2 diamonds do not cover the price, and neither the level nor the stock may change.
    EXPECT_FALSE(RoomRules::StartUpgrade(rules, stock, *gold, 1, {.useDiamonds = true, .direct = true}));
    EXPECT_EQ(gold->Level(), 3);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 2);
    // The exact price is added to the 2 diamonds already there, so 2 must be left after paying. A
    // direct upgrade raises the level at once and never enters the upgrading state.
    stock.AddResource(ResourceType::Diamond, RoomRules::InstantUpgradeDiamonds(rules, 1, *gold));
    EXPECT_TRUE(RoomRules::StartUpgrade(rules, stock, *gold, 1, {.useDiamonds = true, .direct = true}));
    EXPECT_EQ(gold->Level(), 4);
    EXPECT_FALSE(gold->IsUpgrading());
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 2);
}

TEST_F(CastleRoomRules, ResourceRoomsAreFoundByWhatTheyProduce) {
    const auto rules = content.Rules();
    rooms = {MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0}), MakeRoom(2, RoomType::LumberProduction, 0, {6, 0, 0}),
             MakeRoom(3, RoomType::IronStorage, 1, {9, 0, 0})};
    // The lumber room is still at level 0 and counts all the same. The iron storage does not count
    // for iron, since it stores without producing.
    EXPECT_TRUE(RoomRules::HasResourceProductionRoom(rules, rooms, ResourceType::Lumber));
    EXPECT_FALSE(RoomRules::HasResourceProductionRoom(rules, rooms, ResourceType::Iron));
    EXPECT_EQ(RoomRules::GetResourceProductionRoomType(rules, ResourceType::Iron), RoomType::IronProduction);
    EXPECT_EQ(RoomRules::GetResourceProductionRoomType(rules, ResourceType::Diamond), RoomType::None);
}

TEST_F(CastleRoomRules, EveryRoomTypeHasTheNameKeyOfItsCatalogueEntry) {
    for (const RoomDef& def : catalogue.Entries()) {
        // This ends the test at a type without a key and names it, before the missing key is
        // compared with anything.
        ASSERT_NE(RoomRules::GetRoomLocalizationkeys(def.type), nullptr) << ToString(def.type);
        EXPECT_EQ(def.nameKey, RoomRules::GetRoomLocalizationkeys(def.type));
    }
    EXPECT_EQ(RoomRules::GetRoomLocalizationkeys(RoomType::Common), nullptr);
}

TEST(UpgradeTimer, CountsDownAndShowsNothingBeforeTheStartOrAtTheEnd) {
    using Progress = std::optional<std::pair<std::int64_t, float>>;
    EXPECT_EQ(RoomRules::UpgradeProgress(1000, 4, 1000), Progress({4, 1.0f}));
    // The upgrade ends at 1004, so 1 second of 4 is left at 1003, a share of 0.25. At 1004 nothing
    // is left and nothing is returned, and a duration of 0 gives nothing either.
    EXPECT_EQ(RoomRules::UpgradeProgress(1000, 4, 1003), Progress({1, 0.25f}));
    EXPECT_EQ(RoomRules::UpgradeProgress(1000, 4, 1004), std::nullopt);
    EXPECT_EQ(RoomRules::UpgradeProgress(1000, 0, 1000), std::nullopt);
    // A clock that has not yet heard the server reads second 0.
    EXPECT_EQ(RoomRules::UpgradeProgress(1'700'000'000, 60, 0), std::nullopt);
}

TEST(UpgradeTimer, SpeedingUpWithinTheFreeTimeCostsNothing) {
    Testing::CastleContent content;
    content.common->set_roomUpgradeFreeTime(60);
    content.common->set_diamondToTime(10);
    const auto rules = content.Rules();
    // The upgrade ends at 1100. At 1070 the 30 seconds left are within the free 60. At 1000 there
    // are 100 left, of which 40 must be paid, and at 10 seconds a diamond that makes 4.
    EXPECT_EQ(RoomRules::SpeedUpDiamonds(rules, 1, 1000, 100, 1070), 0);
    EXPECT_EQ(RoomRules::SpeedUpDiamonds(rules, 1, 1000, 100, 1000), 4);
}

}  // namespace
}  // namespace Vorn
