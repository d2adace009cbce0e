/*
 * Checks the dweller rules as functions over records, with no scene or server running. Dwellers
 * are read from short JSON texts, while prices and limits come from the castle and dweller
 * content, which a test may change before it asks. The rules that depend on time take the current
 * second as an argument, so each case states its own moment. Most tests alter one record step by
 * step, which makes the order of their lines matter.
 */
#include "dwellers/rules/dweller_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle/rules/resource_stock.h"
#include "dweller_fixture.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;

// A new fixture is built for every test, so changes to the rules, the castle or the stock do not
// carry over to the next one.
class DwellerRulesTest : public ::testing::Test {
protected:
    // Fields left out of the JSON keep the record's defaults, which several cases rely on.
    std::shared_ptr<UnitData> Dweller(const std::string& json) {
        auto unit = std::make_shared<UnitData>();
        Wire::ReadJson(*unit, json);
        return unit;
    }

    Testing::CastleContent castle;
    std::shared_ptr<ServerUnitConfig> rules = Testing::DwellerContent();
    ResourceStock stock;
};

TEST_F(DwellerRulesTest, StarsCostTheirListedPriceAndStopAtTheTop) {
    stock.AddResource(ResourceType::Diamond, 1000);
    const auto rulesOfTheCastle = castle.Rules();
    auto unit = Dweller(R"({"id": 1, "type": 1})");
    // Without the field a dweller has one star, so its first purchase makes two.
    EXPECT_EQ(DwellerRules::StarUpgradePrice(rulesOfTheCastle, *rules, *unit), 20);
    ASSERT_TRUE(DwellerRules::UpgradeStar(rulesOfTheCastle, *rules, stock, *unit));
    EXPECT_EQ(unit->stars(), 2);
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 980);

    // Five stars is the top: there is no price, and the purchase is refused although 980 diamonds
    // are in stock.
    unit->set_stars(5);
    EXPECT_EQ(DwellerRules::StarUpgradePrice(rulesOfTheCastle, *rules, *unit), std::nullopt);
    EXPECT_FALSE(DwellerRules::UpgradeStar(rulesOfTheCastle, *rules, stock, *unit));
    unit->set_stars(4);
    // Leaves 1000 - 20 - 700 = 280 diamonds, too few for the step from four stars. A refused
    // purchase must leave the stars as they were.
    stock.ConsumeResource(ResourceType::Diamond, 700);
    EXPECT_FALSE(DwellerRules::UpgradeStar(rulesOfTheCastle, *rules, stock, *unit));
    EXPECT_EQ(unit->stars(), 4);
}

TEST_F(DwellerRulesTest, AStarWithoutAPriceIsNotForSale) {
    // One star reads the entry 20, and two stars would need a third entry. A missing entry means
    // no price at all, which is different from a price of zero.
    castle.common->set_unitStarUpgradeCost({0, 20});
    const auto rulesOfTheCastle = castle.Rules();
    auto unit = Dweller(R"({"id": 1, "type": 1, "stars": 2})");
    EXPECT_EQ(DwellerRules::StarUpgradePrice(rulesOfTheCastle, *rules, *unit), std::nullopt);
    EXPECT_FALSE(DwellerRules::UpgradeStar(rulesOfTheCastle, *rules, stock, *unit));
    EXPECT_EQ(stock.ResourceAmount(ResourceType::Diamond), 0);
    EXPECT_EQ(unit->stars(), 2);
}

TEST_F(DwellerRulesTest, TrainingLimitsFollowTheStars) {
    rules->set_maxLevelByStar({10, 20, 30});
    // Star counts outside the list use its nearest end: 0 takes the first limit, 10, and 5 takes
    // the last, 30. The length of the list is also the highest number of stars.
    EXPECT_EQ(rules->MaxTrainingLevelByStar(0), 10);
    EXPECT_EQ(rules->MaxTrainingLevelByStar(2), 20);
    EXPECT_EQ(rules->MaxTrainingLevelByStar(5), 30);
    EXPECT_EQ(rules->MaxStars(), 3);
    const auto unit =
        Dweller(R"({"id": 1, "type": 1, "baseStat": [{"type": 1, "value": 6}, {"type": 5, "value": 4}]})");
    // The levels of all trainable stats are added up, 6 + 4 = 10, and that sum is held against the
    // limit. With one star by default the limit is 10 and is reached; two stars raise it to 20.
    EXPECT_EQ(DwellerRules::GetTotalUnitStatLevels(*rules, *unit), 10);
    EXPECT_TRUE(DwellerRules::IsTrainingMaxValue(*rules, *unit));
    unit->set_stars(2);
    EXPECT_FALSE(DwellerRules::IsTrainingMaxValue(*rules, *unit));
    // With only stat 1 trainable, the 4 levels of stat 5 no longer count.
    rules->set_trainableStats({1});
    EXPECT_EQ(DwellerRules::GetTotalUnitStatLevels(*rules, *unit), 6);
}

TEST_F(DwellerRulesTest, ATrainingResumesOnlyInItsOwnRoomAndStat) {
    ServerRoomConfig::TrainingRoom training;
    Wire::ReadJson(training, R"({"trainingType": 1, "trainingLevels": [{"levelInfos": [{"level": 5, "time": 60}]}]})");
    const auto room = Testing::MakeRoom(3, RoomType::StrengthTraining, 1, {0, 0, 0});
    const auto unit = Dweller(R"({"id": 1, "type": 1, "workRoomId": 3, "baseStat": [{"type": 1, "value": 2}],
        "trainingStat": 1, "trainingStartTime": 50, "trainingEndTime": 110})");
    // Room 3 and stat 1 both match the dweller's record, so the plan keeps the recorded 50 to 110
    // and does not begin again at the current second, 70.
    const auto resumed = DwellerRules::PlanTraining(*rules, training, *room, *unit, 70);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->start, 50);
    EXPECT_EQ(resumed->end, 110);
    unit->set_workRoomId(4);
    // In another room the old times are dropped and the training starts now.
    EXPECT_EQ(DwellerRules::PlanTraining(*rules, training, *room, *unit, 70)->start, 70);
    unit->set_workRoomId(3);
    unit->set_trainingStat(2);
    // The recorded stat is no longer the one this room trains, so the plan is new: 70 + 60 = 130.
    EXPECT_EQ(DwellerRules::PlanTraining(*rules, training, *room, *unit, 70)->end, 130);
    DwellerRules::SetBaseStatValue(*unit, UnitStat::Strength, 5);
    // Strength has reached 5, the highest level this room lists, so there is nothing left to plan.
    EXPECT_FALSE(DwellerRules::PlanTraining(*rules, training, *room, *unit, 70));
}

TEST_F(DwellerRulesTest, TimersShowWhatIsLeft) {
    const auto child = Dweller(R"({"id": 1, "type": 0, "isChild": true, "birthTime": 1000})");
    rules->set_grownUpDuration(86400);
    // A quarter of the day has passed, 21600 of 86400, and the fill shows the share that is left.
    EXPECT_FLOAT_EQ(DwellerRules::GrowUpFill(*rules, *child, 1000 + 21600), 0.75f);
    // 90000 seconds is 3600 past the end; the time left stops at 0 and does not turn negative.
    EXPECT_EQ(DwellerRules::GrowUpTimeLeft(*rules, *child, 1000 + 90000), 0);
    rules->set_grownUpDuration(0);
    // A duration of zero gives an empty fill, so callers never see the result of dividing by it.
    EXPECT_EQ(DwellerRules::GrowUpFill(*rules, *child, 1000), 0.0f);

    const auto trainee =
        Dweller(R"({"id": 2, "type": 1, "trainingStat": 1, "trainingStartTime": 0, "trainingEndTime": 600})");
    // Here too the value is the share still to go: (600 - 510) / 600 = 0.15.
    EXPECT_FLOAT_EQ(DwellerRules::TrainingProgress(*trainee, 510), 0.15f);
    const auto info = DwellerRules::GetUnitTrainingInfo(*trainee, 610);
    EXPECT_TRUE(info.isTraining);
    EXPECT_TRUE(info.isReady);
    // Unlike the child's time, this one does go below zero once the training is over, 600 - 610 =
    // -10. A finished training still counts as training, and is marked ready as well.
    EXPECT_EQ(info.leftTime, -10);
    EXPECT_EQ(info.trainingStat, UnitStat::Strength);
    EXPECT_FALSE(DwellerRules::GetUnitTrainingInfo(*Dweller(R"({"id": 3})"), 0).isTraining);
}

TEST_F(DwellerRulesTest, MovesAreRefusedByTheFirstFailingRule) {
    const auto room = [](std::int64_t id, RoomType type) { return Testing::MakeRoom(id, type, 1, {0, 0, 0}); };
    const auto living = room(2, RoomType::LivingRoom);
    const auto barracks = room(4, RoomType::Barracks);
    const auto stair = room(6, RoomType::Stair);
    const auto man = Dweller(R"({"id": 1, "type": 1, "workRoomId": 2})");
    const auto child = Dweller(R"({"id": 2, "type": 0, "isChild": true})");
    const auto pregnant = Dweller(R"({"id": 3, "type": 2, "pregnant": 1})");
    const auto newcomer = Dweller(R"({"id": 4, "type": 1, "outside": true})");
    // An empty toast stands for an allowed move and also for a refusal without a message, so both
    // fields have to be compared.
    struct Case {
        const UnitData* unit;
        const RoomData* room;
        std::int32_t population;
        bool allowed;
        std::string toast;
    };
    // The population is held against a limit of 10: a newcomer fits at 9 but not at 10. The man is
    // refused silently because room 2 is already his. The pregnant dweller is kept out of the
    // barracks only, and the child is turned away even from the living room.
    const Case cases[] = {
        {nullptr, living.get(), 0, false, ""},
        {man.get(), nullptr, 0, false, "unit_move_failed_room_not_selected"},
        {newcomer.get(), living.get(), 10, false, "no_living_space"},
        {newcomer.get(), living.get(), 9, true, ""},
        {man.get(), living.get(), 10, false, ""},
        {child.get(), living.get(), 0, false, "unit_move_failed_children"},
        {man.get(), stair.get(), 0, false, "unit_move_failed_stair"},
        {pregnant.get(), barracks.get(), 0, false, "unit_move_failed_pregnant_in_barracks"},
        {pregnant.get(), living.get(), 0, true, ""},
        {man.get(), barracks.get(), 0, true, ""},
    };
    for (const auto& c : cases) {
        const auto check = DwellerRules::CanMove(c.unit, c.room, c.population, 10);
        EXPECT_EQ(check.allowed, c.allowed) << c.toast;
        EXPECT_EQ(check.toast, c.toast);
    }
    // A dweller pushed out by an exchange wanders if there is no room to go to or if it may not
    // enter the one offered.
    EXPECT_TRUE(DwellerRules::ExchangedUnitWanders(*man, nullptr));
    EXPECT_TRUE(DwellerRules::ExchangedUnitWanders(*pregnant, barracks.get()));
    EXPECT_FALSE(DwellerRules::ExchangedUnitWanders(*pregnant, living.get()));
    EXPECT_FALSE(DwellerRules::ExchangedUnitWanders(*man, barracks.get()));

    using Move = UnitMoveStrategyType;
    // Being outside wins even with both flags set, and a child is UNEMPLOYED although its first
    // flag is set. For the man, the first flag decides whether he counts as employed, and the
    // second then separates WORK from INACTIVE.
    EXPECT_EQ(DwellerRules::FindStrategyType(*newcomer, true, true), Move::OUTSIDE);
    EXPECT_EQ(DwellerRules::FindStrategyType(*man, false, true), Move::UNEMPLOYED);
    EXPECT_EQ(DwellerRules::FindStrategyType(*child, true, false), Move::UNEMPLOYED);
    EXPECT_EQ(DwellerRules::FindStrategyType(*man, true, true), Move::WORK);
    EXPECT_EQ(DwellerRules::FindStrategyType(*man, true, false), Move::INACTIVE);
}

TEST_F(DwellerRulesTest, NamesAreTrimmedAndNeedTwoCharacters) {
    struct Case {
        std::string typed;
        std::string name;
        bool refused;
        bool changed;
    };
    // The length is judged after trimming, so " A " is too short. A refused name never counts as
    // changed, and neither does one equal to the current name, "Pip", although that one is
    // accepted.
    const Case cases[] = {
        {"  Hild \t", "Hild", false, true}, {" A ", "A", true, false}, {"Pip", "Pip", false, false},
        {"Đa", "Đa", false, true},          {"   ", "", true, false},
    };
    for (const auto& c : cases) {
        const auto check = DwellerRules::CheckUnitName(c.typed, "Pip");
        EXPECT_EQ(check.name, c.name);
        EXPECT_EQ(!check.refusal.empty(), c.refused) << c.typed;
        EXPECT_EQ(check.changed, c.changed) << c.typed;
    }
    EXPECT_EQ(DwellerRules::CheckUnitName("x", "Pip").refusal, "unitname_characters_limit");
}

TEST_F(DwellerRulesTest, ANewcomerTiedToARoomWaitsForItsExactLevel) {
    CommonConfig common;
    // Unit 9 has an entry without a trigger, and unit 7 has two entries that differ only in the
    // level they ask for.
    Wire::ReadJson(common, R"({"outsideTriggerConfig": [
        {"unitId": 9},
        {"unitId": 7, "trigger": {"roomType": 11, "roomLevel": 4}},
        {"unitId": 7, "trigger": {"roomType": 11, "roomLevel": 5}}]})");
    std::vector<std::shared_ptr<RoomData>> rooms;
    EXPECT_FALSE(DwellerRules::IsOutsideUnitCanTrigger(common, rooms, 7));
    rooms.push_back(Testing::MakeRoom(1, RoomType::ThroneRoom, 3, {0, 0, 0}));
    rooms.push_back(Testing::MakeRoom(2, RoomType::ThroneRoom, 4, {0, 1, 0}));
    // The second throne room is at level 4, but that is not enough while the first is at 3.
    EXPECT_FALSE(DwellerRules::IsOutsideUnitCanTrigger(common, rooms, 7));
    rooms[0]->set_level(4);
    EXPECT_TRUE(DwellerRules::IsOutsideUnitCanTrigger(common, rooms, 7));
    rooms[0]->set_level(5);
    // The level must match exactly, so 5 shuts out what 4 let in. The later entry for level 5 does
    // not help.
    EXPECT_FALSE(DwellerRules::IsOutsideUnitCanTrigger(common, rooms, 7));
    EXPECT_TRUE(DwellerRules::IsOutsideUnitCanTrigger(common, rooms, 9));
    // A unit that the config does not mention is not held back.
    EXPECT_TRUE(DwellerRules::IsOutsideUnitCanTrigger(CommonConfig(), rooms, 7));
}

TEST_F(DwellerRulesTest, TheQueueOutsidePutsArrivalTimesFirst) {
    const std::vector<std::shared_ptr<UnitData>> waiting{
        Dweller(R"({"id": 1, "outsideStartTime": 0})"), Dweller(R"({"id": 2, "outsideStartTime": 200})"),
        Dweller(R"({"id": 3, "outsideStartTime": 100})"), Dweller(R"({"id": 4})"),
        Dweller(R"({"id": 5, "outsideStartTime": 100})")};
    // The result gives each dweller's place, in the order of the input. Ids 3 and 5 share time 100
    // and keep their input order, taking places 0 and 1; id 2 with 200 takes 2. A time of 0 counts
    // as no arrival time, so ids 1 and 4 come last, at 3 and 4.
    EXPECT_THAT(DwellerRules::OutsideQueuePlaces(waiting), ElementsAre(3, 2, 0, 4, 1));
    EXPECT_TRUE(DwellerRules::OutsideQueuePlaces({}).empty());
}

}  // namespace
}  // namespace Vorn
