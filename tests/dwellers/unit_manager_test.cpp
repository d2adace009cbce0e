/*
 * Runs the castle's unit manager against a scripted server and checks what it answers, announces
 * and asks. Each test gets a fresh castle, sets its Ready flag where the start-up questions
 * matter, then calls the manager or pushes server messages. Effects are read back from the
 * dwellers' records, from subscriptions and from Heard(), which returns the requests logged since
 * its last call.
 */
#include "dwellers/rules/unit_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dweller_fixture.h"
#include "records/data_helper.h"
#include "records/game_resource.h"
#include "records/unit_bubble.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;

class DwellerRoster : public ::testing::Test {
protected:
    // Keeps the list's order, so ElementsAre on the result checks the order of the dwellers as
    // well as who is there.
    std::vector<std::int64_t> Ids(const Units& units) {
        std::vector<std::int64_t> ids;
        for (const auto& unit : units) ids.push_back(unit->id());
        return ids;
    }

    Testing::DwellerCastle castle;
};

TEST_F(DwellerRoster, StartUpAsksOncePerUnknownChildAndNumbersTheSlots) {
    // Subscribing before Ready yields the current 0 at once; start-up then announces the total of
    // 11 in one step, not one count per dweller.
    std::vector<std::int32_t> populations;
    castle.units.GetUnitCountChangedObservable().Subscribe([&](std::int32_t n) { populations.push_back(n); });
    castle.bootstrap.Ready.SetValue(true);

    // The monster's pregnancy counts for nothing, and only a child that is marked one is asked about.
    EXPECT_THAT(castle.Heard(), ElementsAre("ask-birth 30", "ask-grow-up 32"));
    EXPECT_THAT(populations, ElementsAre(0, 11));
    std::vector<std::int32_t> slots;
    const auto living = castle.units.GetUnitDataInRoom(2);
    for (const auto& unit : *living) slots.push_back(unit->workRoomSlot);
    EXPECT_THAT(slots, ElementsAre(0, 1, 2, 3, 4));
    // The barracks are numbered too: 33 comes third there, after 30 and 31, hence slot 2.
    EXPECT_EQ(castle.Unit(33)->workRoomSlot, 2);

    // A late subscriber hears the population at once.
    std::int32_t late = -1;
    castle.units.GetUnitCountChangedObservable().Subscribe([&](std::int32_t n) { late = n; });
    EXPECT_EQ(late, 11);
}

TEST_F(DwellerRoster, RoomQueriesKeepTheirEdges) {
    // Room 0 hands back the caller's own list untouched, or null when none is passed, though its
    // dwellers can still be counted. An unknown room such as 99 also gives null.
    auto given = std::make_shared<Units>(Units{castle.Unit(9)});
    EXPECT_EQ(castle.units.GetUnitDataInRoom(0, given), given);
    EXPECT_EQ(given->size(), 1u);
    EXPECT_EQ(castle.units.GetUnitDataInRoom(0), nullptr);
    EXPECT_EQ(castle.units.GetUnitDataInRoom(99), nullptr);
    EXPECT_THAT(Ids(*castle.units.GetUnitDataInRoom(3, given)), ElementsAre(20, 21));
    EXPECT_EQ(castle.units.GetUnitCountInRoom(0), 3);

    // The list is refilled, not extended: 9 goes in and is gone afterwards.
    Units barracks{castle.Unit(9)};
    castle.units.GetBarracksUnits(barracks);
    EXPECT_THAT(Ids(barracks), ElementsAre(30, 31, 33));
}

TEST_F(DwellerRoster, ARoomYieldsWhatItsDwellersProduce) {
    // The rules sit in DataHelper's static settings, so they are taken out again at the end.
    // EXPECT does not stop a test, so that last line is reached even after a failed check. Gold
    // comes to (3 + 12) * 10 = 150, food to 8 * 10 = 80.
    DataHelper::LoadSettings({}, {}, castle.rules);
    // Hal's Strength 3 and Edda's 12 make gold, ten an hour a point; Edda's Agility 8 makes food.
    EXPECT_EQ(castle.units.GetProductionPerHour(*castle.Room(3), ResourceType::Gold), 150);
    EXPECT_EQ(castle.units.GetProductionPerHour(*castle.Room(3), ResourceType::Food), 80);
    EXPECT_EQ(castle.units.GetProductionPerHour(*castle.Room(1), ResourceType::Gold), 0);
    DataHelper::LoadSettings({}, {}, nullptr);
}

TEST_F(DwellerRoster, AMergeGathersTheDwellersByAscendingId) {
    // List order and slots follow different rules. The merged list takes room 70's dwellers as
    // they were added, 7 then 3, and then 5 from room 71; slots go by ascending id, so 3, 5 and 7
    // get 0, 1 and 2.
    auto first = std::make_shared<RoomData>();
    first->set_id(70);
    auto second = std::make_shared<RoomData>();
    second->set_id(71);
    for (const auto& [id, room] : {std::pair{7, 70}, std::pair{3, 70}, std::pair{5, 71}}) {
        auto unit = std::make_shared<UnitData>();
        unit->set_id(id);
        unit->set_workRoomId(room);
        castle.units.AddUnitData(unit);
    }
    auto merged = std::make_shared<RoomData>();
    merged->set_id(72);
    IRoomLinkListener& rooms = castle.units;
    rooms.OnRoomLink(merged, {first, second});
    const auto inMerged = *castle.units.GetUnitDataInRoom(72);
    EXPECT_THAT(Ids(inMerged), ElementsAre(7, 3, 5));
    EXPECT_EQ(castle.Unit(3)->workRoomSlot, 0);
    EXPECT_EQ(castle.Unit(5)->workRoomSlot, 1);
    EXPECT_EQ(castle.Unit(7)->workRoomSlot, 2);
}

TEST_F(DwellerRoster, PregnancyBirthAndGrowingUpFollowTheServersAnswers) {
    castle.bootstrap.Ready.SetValue(true);
    // Empties the log of the start-up questions, so the later checks see just what follows.
    castle.Heard();
    std::vector<std::int64_t> readyMothers;
    std::vector<std::int64_t> readyChildren;
    castle.bus.Receive<UnitReadyToGiveBirthEvent>().Subscribe([&](const auto& e) { readyMothers.push_back(e.unitId); });
    castle.bus.Receive<UnitReadyToGrowUpEvent>().Subscribe([&](const auto& e) { readyChildren.push_back(e.unitId); });

    // An answer without a child, or about nobody, changes nothing.
    auto& birthAnswers = castle.server.birthAnswers[30];
    // One answer object is altered and sent three times: mother 30 without a child, unknown 999
    // with one, then 30 with one. Only the last raises the event.
    auto answer = std::make_shared<QueryUnitReadyToGiveBirth::response>();
    answer->set_motherId(30);
    birthAnswers.OnNext(answer);
    answer->set_motherId(999);
    auto child = std::make_shared<UnitData>();
    child->set_id(50);
    child->set_type(0);
    child->set_isChild(true);
    answer->set_child(child);
    birthAnswers.OnNext(answer);
    EXPECT_TRUE(readyMothers.empty());
    answer->set_motherId(30);
    birthAnswers.OnNext(answer);
    EXPECT_THAT(readyMothers, ElementsAre(30));

    const auto mother = castle.Unit(30);
    ASSERT_EQ(mother->PregnantBaby, child);
    std::int32_t population = 0;
    castle.units.GetUnitCountChangedObservable().Subscribe([&](std::int32_t n) { population = n; });
    // A birth without a child is refused whole: she stays pregnant, the count stays 11 and no
    // request stamped 100400 reaches the log.
    castle.units.UnitGiveBirth(*mother, nullptr, 100400);
    EXPECT_TRUE(mother->IsPregnant());
    EXPECT_EQ(population, 11);
    // The newborn is marked a child, so joining the roster at once prompts the question about
    // growing up.
    castle.units.UnitGiveBirth(*mother, mother->PregnantBaby, 100500);
    EXPECT_EQ(population, 12);
    EXPECT_FALSE(mother->IsPregnant());
    EXPECT_EQ(mother->PregnantBaby, nullptr);
    EXPECT_EQ(mother->loverUnitId(), 0);
    EXPECT_EQ(mother->tiredOfLoveEndTime(), 100500 + castle.rules->tiredOfLoveDuration());
    EXPECT_THAT(castle.Heard(), ElementsAre("give-birth 30 100500", "ask-grow-up 50"));

    // A "not ready" answer must leave the subscription open, or the later "ready" one would go
    // unheard.
    auto grow = std::make_shared<QueryUnitReadyToGrowUp::response>();
    grow->set_unitId(50);
    grow->set_ready(false);
    castle.server.growUpAnswers[50].OnNext(grow);
    EXPECT_TRUE(readyChildren.empty());
    grow->set_ready(true);
    castle.server.growUpAnswers[50].OnNext(grow);
    EXPECT_THAT(readyChildren, ElementsAre(50));
    castle.units.UnitGrowUp(*child);
    EXPECT_FALSE(child->ReadyToGrowUp);
    EXPECT_THAT(castle.Heard(), ElementsAre("grown-up 50 100000"));
}

// Pointers are compared: a husband known by id gives the roster's own record, not the one the
// mother carries, while the unknown 777 falls back to the carried one.
TEST_F(DwellerRoster, TheFatherIsTheLiveRecordOfTheHusband) {
    const auto mother = castle.Unit(30);
    EXPECT_EQ(castle.units.GetFather(*mother), nullptr);
    auto husband = std::make_shared<UnitData>();
    husband->set_id(20);
    mother->set_husband(husband);
    EXPECT_EQ(castle.units.GetFather(*mother), castle.Unit(20));
    husband->set_id(777);
    EXPECT_EQ(castle.units.GetFather(*mother), husband);
}

TEST_F(DwellerRoster, AResetDropsTheAnswersStillAwaited) {
    castle.bootstrap.Ready.SetValue(true);
    castle.units.Reset();
    // The question about 30 is still open when Reset runs; her record survives it, but the answer
    // no longer reaches her.
    auto answer = std::make_shared<QueryUnitReadyToGiveBirth::response>();
    answer->set_motherId(30);
    answer->set_child(std::make_shared<UnitData>());
    castle.server.birthAnswers[30].OnNext(answer);
    EXPECT_EQ(castle.Unit(30)->PregnantBaby, nullptr);
}

TEST_F(DwellerRoster, BubblePushesNeedBothFieldsAndAKnownDweller) {
    std::vector<std::int64_t> bubbled;
    castle.units.NewUnitBubbleObservable().Subscribe([&](const auto& unit) { bubbled.push_back(unit->id()); });
    auto push = std::make_shared<UnitBubbleUp::request>();
    push->set_unitId(9);
    castle.server.bubblePushes.OnNext(push);
    auto bubble = std::make_shared<UnitBubble>();
    bubble->set_resource(std::make_shared<GameResource>());
    push->set_bubble(bubble);
    push->set_unitId(999);
    castle.server.bubblePushes.OnNext(push);
    EXPECT_TRUE(bubbled.empty());
    EXPECT_EQ(castle.Unit(9)->bubble(), nullptr);
    push->set_unitId(9);
    castle.server.bubblePushes.OnNext(push);
    EXPECT_THAT(bubbled, ElementsAre(9));
    EXPECT_EQ(castle.Unit(9)->bubble(), bubble);
}

// Ready is not set here, so the subscriber first hears 0 although eleven dwellers are held. The
// stranger's removal then publishes 11, the real one 10.
TEST_F(DwellerRoster, RemovingAStrangerStillAnnouncesThePopulation) {
    std::vector<std::int32_t> populations;
    castle.units.GetUnitCountChangedObservable().Subscribe([&](std::int32_t n) { populations.push_back(n); });
    castle.units.RemoveUnitData(std::make_shared<UnitData>());
    castle.units.RemoveUnitData(castle.Unit(9));
    EXPECT_THAT(populations, ElementsAre(0, 11, 10));
    EXPECT_EQ(castle.Unit(9), nullptr);
}

}  // namespace
}  // namespace Vorn
