/*
 * Drives a training room by hand and checks the dweller's record, the lines a recording display
 * wrote down and the messages heard on the castle's bus. The time is an argument of the room's
 * calls, so a test jumps to the second it needs without waiting. The usual path is OnCreate, which
 * starts the trainings, arrival at the slot, Train to notice the end, and CompleteTraining to
 * claim the point and start the next one. The other tests leave that path through speed-ups,
 * upgrades, star limits, departures and merges.
 */
#include "dwellers/rules/training_room.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/dweller_battle_values.h"
#include "castle/rules/resource_stock.h"
#include "dweller_fixture.h"
#include "dwellers/rules/dweller_rules.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes down what the room shows, one line per change.
class ShownTraining final : public ITrainingRoomDisplay {
public:
    void ShowCountdown(const UnitData& unit, std::int64_t left) override { Note("countdown", unit, left); }
    void HideCountdown(const UnitData& unit) override { Note("no-countdown", unit); }
    void ShowReadyMarker(const std::shared_ptr<UnitData>& unit) override { Note("ready", *unit); }
    void HideReadyMarker(const UnitData& unit) override { Note("no-ready", unit); }
    void PlayLevelUp(const UnitData& unit) override { Note("level-up", unit); }
    void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) override { Note("on-work", *unit); }
    void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) override { Note("off-work", *unit); }

    // Hands over the lines and leaves the list empty, so a check names just the changes since the
    // previous call. Calling it without a check drops what came before.
    std::vector<std::string> Seen() { return std::exchange(lines, {}); }

private:
    // The value is tested for presence, not for being nonzero, so a countdown with nothing left
    // would still read "countdown 20 0", while a change without a value reads "ready 20".
    void Note(const std::string& what, const UnitData& unit, std::optional<std::int64_t> value = {}) {
        lines.push_back(what + " " + std::to_string(unit.id()) + (value ? " " + std::to_string(*value) : ""));
    }
    std::vector<std::string> lines;
};

// The moment the tests count from. A listed time of 60 on a training begun at T gives the end T +
// 60.
constexpr std::int64_t T = 100000;

/// Two level lists: a level-1 room trains up to 10, a level-2 room up to 15.
std::string Levels(int stat) {
    // A value takes the first entry whose level lies above it: 3 takes 60, 5 has already reached
    // the first mark and takes 300, and 12 finds its 900 only in the second list.
    return R"({"trainingType": )" + std::to_string(stat) + R"(, "trainingLevels": [
        {"levelInfos": [{"level": 5, "time": 60}, {"level": 10, "time": 300}]},
        {"levelInfos": [{"level": 15, "time": 900}]}]})";
}

class TrainingRoomRules : public ::testing::Test {
protected:
    TrainingRoomRules() {
        // The room member is built before this body runs, so the lists are read into the very
        // record it was handed.
        Wire::ReadJson(*training, Levels(1));
        castle.stock.RefreshAllResourceCapacity(rules, castle.units.GetAllRooms());
        castle.bootstrap.Ready.SetValue(true);
        // Reading the messages empties them, so this drops whatever the set-up caused and a test
        // starts from nothing.
        castle.Heard();
    }

    std::int32_t Strength(std::int64_t id) {
        return DwellerValues::GetBaseStatValue(*castle.Unit(id), UnitStat::Strength);
    }

    Testing::DwellerCastle castle;
    const RecordCastleRules rules = castle.castle.Rules();
    std::shared_ptr<ServerRoomConfig::TrainingRoom> training = std::make_shared<ServerRoomConfig::TrainingRoom>();
    ShownTraining shown;
    // Stands after the members it is handed, because members are built in the order of their
    // declaration.
    TrainingRoom room{
        {*castle.rules, rules, castle.stock, castle.units, castle.server, castle.bus}, castle.Room(3), training, shown};
};

TEST_F(TrainingRoomRules, DurationsComeFromTheListsTheRoomsLevelOffers) {
    UnitData unit;
    RoomData level;
    // Writes the value and the room level into the same two records before each question, so no
    // case depends on the one before.
    const auto duration = [&](std::int32_t value, std::int32_t roomLevel) {
        DwellerRules::SetBaseStatValue(unit, UnitStat::Strength, value);
        level.set_level(roomLevel);
        return DwellerRules::TrainingDuration(*training, level, unit);
    };
    EXPECT_EQ(duration(3, 1), 60);
    EXPECT_EQ(duration(5, 1), 300);
    // 12 is past the 10 where the first list ends, so a level-1 room has nothing to offer.
    EXPECT_EQ(duration(12, 1), std::nullopt);
    EXPECT_EQ(duration(12, 2), 900);
    // Level 5 is past the last list and still offers everything up to it, unlike the maximum asked
    // for below.
    EXPECT_EQ(duration(12, 5), 900);
    EXPECT_EQ(duration(15, 5), std::nullopt);
    // A room of level 0 offers no list, so even a value of 0 has no duration.
    EXPECT_EQ(duration(0, 0), std::nullopt);
    // What the room's dialog names as its maximum: nothing for a level past the lists.
    level.set_level(0);
    // Here level 0 does get an answer, the end of the first list, although it had no duration
    // above.
    EXPECT_EQ(DwellerRules::RoomTrainingMaximum(*training, level), 10);
    level.set_level(2);
    EXPECT_EQ(DwellerRules::RoomTrainingMaximum(*training, level), 15);
    level.set_level(3);
    EXPECT_EQ(DwellerRules::RoomTrainingMaximum(*training, level), std::nullopt);
    // A stat missing from the record trains from 0, and setting it adds the entry.
    UnitData fresh;
    EXPECT_EQ(DwellerRules::TrainingDuration(*training, *castle.Room(3), fresh), 60);
    DwellerRules::SetBaseStatValue(fresh, UnitStat::Strength, 7);
    // Physical damage is no base stat, so setting it must not add an entry: the size stays 1.
    DwellerRules::SetBaseStatValue(fresh, UnitStat::PhysicalDamage, 7);
    ASSERT_EQ(fresh.baseStat().size(), 1u);
    EXPECT_EQ(DwellerValues::GetBaseStatValue(fresh, UnitStat::Strength), 7);
}

TEST_F(TrainingRoomRules, ATrainingCountsDownAndIsClaimedForOnePoint) {
    const auto hal = castle.Unit(20);
    room.OnCreate(T);
    // Hal's strength is 3, below 5, so his training takes 60. Edda's 12 is past this room's 10 and
    // she gets none.
    EXPECT_EQ(hal->trainingEndTime(), T + 60);
    EXPECT_FALSE(room.IsUnitWorking(*castle.Unit(21)));
    // The countdown appears on arrival and not at OnCreate, and carries what is left: T + 60 less
    // T + 1 is 59.
    room.UnitArrivedAtWorkingSlot(hal, T + 1);
    EXPECT_THAT(shown.Seen(), ElementsAre("countdown 20 59"));

    std::vector<std::int32_t> valuesAtEvent;
    // Reads the strength while the event is being delivered, so the 4 expected below proves that
    // the point is added before the event goes out.
    castle.bus.Receive<UnitTrainingCompleteEvent>().Subscribe(
        [&](const auto& e) { valuesAtEvent.push_back(Strength(e.unit->id())); });
    // One second too early, so nothing may change; the next check finds the countdown line alone.
    room.CompleteTraining(hal, T + 59);
    room.Train(T + 30);
    EXPECT_THAT(shown.Seen(), ElementsAre("countdown 20 30"));
    // The end itself counts as finished. The second call must not mark him again, which is why one
    // pair of lines is expected.
    room.Train(T + 60);
    room.Train(T + 61);
    EXPECT_TRUE(hal->TrainingReady);
    EXPECT_THAT(shown.Seen(), ElementsAre("no-countdown 20", "ready 20"));

    room.CompleteTraining(hal, T + 70);
    EXPECT_EQ(Strength(20), 4);
    EXPECT_THAT(valuesAtEvent, ElementsAre(4));
    // The message holds the dweller, the stat, its new value and a last number that is 0 for a
    // claimed training and 1 for a bought one.
    EXPECT_THAT(castle.Heard(), ElementsAre("training-complete 20 1 4 0"));
    // The next point starts at once.
    EXPECT_EQ(hal->trainingStartTime(), T + 70);
    EXPECT_EQ(hal->trainingEndTime(), T + 70 + 60);
    EXPECT_THAT(shown.Seen(), ElementsAre("level-up 20", "no-ready 20", "countdown 20 60"));
}

TEST_F(TrainingRoomRules, ADwellerArrivingAfterTheEndIsMarkedAndAnnouncedOnce) {
    const auto hal = castle.Unit(20);
    std::vector<std::int64_t> ready;
    castle.bus.Receive<UnitTrainingReadyEvent>().Subscribe([&](const auto& e) { ready.push_back(e.unit->id()); });
    room.OnCreate(T);
    // Nobody called Train between T and T + 90, so the arrival itself finds the end at T + 60
    // passed and shows the marker instead of a countdown.
    room.UnitArrivedAtWorkingSlot(hal, T + 90);
    EXPECT_THAT(shown.Seen(), ElementsAre("ready 20"));
    // Train still has to set the flag and send the event, but the marker is already up and is not
    // shown again.
    room.Train(T + 91);
    room.Train(T + 92);
    EXPECT_TRUE(hal->TrainingReady);
    EXPECT_THAT(ready, ElementsAre(20));
    EXPECT_THAT(shown.Seen(), IsEmpty());
}

TEST_F(TrainingRoomRules, TheLastPointSendsTheDwellerOffWork) {
    const auto edda = castle.Unit(21);
    // 9 is the last value below this room's 10, so a single training of 300 brings her to the
    // maximum.
    DwellerRules::SetBaseStatValue(*edda, UnitStat::Strength, 9);
    room.OnCreate(T);
    EXPECT_EQ(edda->trainingEndTime(), T + 300);
    room.Train(T + 300);
    room.CompleteTraining(edda, T + 300);
    EXPECT_EQ(Strength(21), 10);
    EXPECT_FALSE(room.IsUnitWorking(*edda));
    EXPECT_TRUE(room.IsTrainingRoomMaxValue(*edda));
    EXPECT_EQ(DwellerRules::GetUnitTrainState(*castle.rules, *training, *castle.Room(3), *edda, T + 300),
              UnitTrainState::traincomcomplate);
    // Hal's marker is in the list because his end at T + 60 has passed as well. For Edda no
    // countdown follows the level-up, since no further training starts.
    EXPECT_THAT(shown.Seen(), ElementsAre("ready 20", "ready 21", "level-up 21", "no-ready 21", "off-work 21"));
}

TEST_F(TrainingRoomRules, SpeedUpsChargeOnlyForARunningTraining) {
    const auto hal = castle.Unit(20);
    castle.stock.AddResource(ResourceType::Diamond, 100);
    room.OnCreate(T);
    const std::int32_t price = DwellerRules::TrainingSpeedUpDiamonds(rules, 3, *hal, T + 20);
    // The price covers the time left and not the whole training: T + 60 less T + 20 is 40.
    EXPECT_EQ(price, CalcDiamondEquivalent(rules, 3, nullptr, 40));
    // A price of 0 would let the check of the remaining diamonds pass without any charge.
    ASSERT_GT(price, 0);
    EXPECT_TRUE(room.SpeedUpTraining(hal, T + 20));
    EXPECT_EQ(castle.stock.ResourceAmount(ResourceType::Diamond), 100 - price);
    EXPECT_THAT(castle.Heard(), ElementsAre("training-complete 20 1 4 1"));

    // No time left: nothing happens.
    EXPECT_FALSE(room.SpeedUpTraining(hal, hal->trainingEndTime()));
    // A cancelled training keeps its old end on the record, and there is nothing to buy.
    room.CancelTraining(hal);
    EXPECT_EQ(DwellerRules::TrainingSpeedUpDiamonds(rules, 3, *hal, T + 21), 0);
    EXPECT_FALSE(room.SpeedUpTraining(hal, T + 21));
    // Short diamonds refuse the purchase.
    room.TrainUnit(hal, T + 30);
    castle.stock.ConsumeResource(ResourceType::Diamond, castle.stock.ResourceAmount(ResourceType::Diamond));
    EXPECT_FALSE(room.SpeedUpTraining(hal, T + 31));
    EXPECT_EQ(Strength(20), 4);
    EXPECT_THAT(castle.Heard(), IsEmpty());
}

TEST_F(TrainingRoomRules, AnUpgradeCancelsEveryTrainingAndItsEndRestartsThem) {
    room.OnCreate(T);
    std::vector<std::int64_t> cancelled;
    castle.bus.Receive<UnitTrainingCancelEvent>().Subscribe([&](const auto& e) { cancelled.push_back(e.unit->id()); });
    // The flag is raised before the room hears of the upgrade, and while it stands a dweller who
    // enters starts no training either.
    castle.Room(3)->set_upgrading(1);
    room.OnRoomUpgrade();
    // Edda is named too, although at 12 she has no training running in a room of level 1.
    EXPECT_THAT(cancelled, ElementsAre(20, 21));
    EXPECT_FALSE(DwellerRules::IsUnitTraining(*castle.Unit(20)));
    EXPECT_EQ(Strength(20), 3);
    // A cancelled training gives no point and leaves no message.
    EXPECT_THAT(castle.Heard(), IsEmpty());
    room.AfterUnitEnterRoom(castle.Unit(20), T + 5);
    EXPECT_FALSE(DwellerRules::IsUnitTraining(*castle.Unit(20)));

    castle.Room(3)->set_upgrading(0);
    castle.Room(3)->set_level(2);
    room.OnRoomUpgradeComplete(T + 500);
    // Hal begins afresh with the full 60 from T + 500; the time he had served before the upgrade
    // does not count.
    EXPECT_EQ(castle.Unit(20)->trainingEndTime(), T + 560);
    // Edda stands at the limit of her single star.
    EXPECT_FALSE(DwellerRules::IsUnitTraining(*castle.Unit(21)));
}

TEST_F(TrainingRoomRules, AStarLimitHoldsTrainingUntilAStarIsBought) {
    const auto edda = castle.Unit(21);
    // 12 + 8 = 20, the limit of one star.
    EXPECT_TRUE(room.IsTrainingMaxValue(*edda));
    // With level 2 the room would take her from 12 to 15, so the star alone holds her back.
    castle.Room(3)->set_level(2);
    room.OnCreate(T);
    EXPECT_FALSE(room.IsUnitWorking(*edda));

    castle.stock.AddResource(ResourceType::Diamond, 100);
    ASSERT_TRUE(DwellerRules::UpgradeStar(rules, *castle.rules, castle.stock, *edda));
    EXPECT_EQ(edda->Stars(), 2);
    room.OnUnitStarUpgrade(21, T + 10);
    EXPECT_EQ(edda->trainingEndTime(), T + 10 + 900);
    // She is sent to work but has not reached her slot, so no countdown is shown yet.
    EXPECT_THAT(shown.Seen(), ElementsAre("on-work 21"));
}

TEST_F(TrainingRoomRules, LeavingDiscardsEvenAFinishedTraining) {
    const auto hal = castle.Unit(20);
    room.OnCreate(T);
    room.UnitArrivedAtWorkingSlot(hal, T);
    room.Train(T + 60);
    // Drops the countdown and the marker so that the last check sees the departure alone.
    shown.Seen();
    room.BeforeUnitLeaveRoom(hal);
    EXPECT_FALSE(DwellerRules::IsUnitTraining(*hal));
    EXPECT_FALSE(hal->TrainingReady);
    EXPECT_EQ(Strength(20), 3);
    EXPECT_THAT(shown.Seen(), ElementsAre("no-ready 20"));
}

TEST_F(TrainingRoomRules, TheFirstSlotLeavingAnAgilityRoomStopsItsWheel) {
    auto agility = std::make_shared<ServerRoomConfig::TrainingRoom>();
    Wire::ReadJson(*agility, Levels(2));
    TrainingRoom wheel{
        {*castle.rules, rules, castle.stock, castle.units, castle.server, castle.bus}, castle.Room(5), agility, shown};
    std::vector<bool> wheelTurns;
    castle.bus.Receive<GoToEndPointEvent>().Subscribe([&](const auto& e) { wheelTurns.push_back(e.isWheelRotation); });
    auto first = std::make_shared<UnitData>();
    first->set_id(60);
    first->set_workRoomId(5);
    // A dweller from slot 1 leaves first and must not touch the wheel; the same call from slot 0
    // sends one event, with the rotation off.
    first->workRoomSlot = 1;
    wheel.BeforeUnitLeaveRoom(first);
    EXPECT_THAT(wheelTurns, IsEmpty());
    first->workRoomSlot = 0;
    wheel.BeforeUnitLeaveRoom(first);
    EXPECT_THAT(wheelTurns, ElementsAre(false));
}

TEST_F(TrainingRoomRules, AReadyTrainingIsShownAgainByTheRoomItMovesTo) {
    const auto hal = castle.Unit(20);
    room.OnCreate(T);
    room.Train(T + 60);
    EXPECT_THAT(shown.Seen(), ElementsAre("ready 20"));

    // The room merges into a new one: the old room goes, its dwellers move over.
    room.Release();
    EXPECT_THAT(shown.Seen(), ElementsAre("no-ready 20"));
    const auto merged = Testing::MakeRoom(80, RoomType::StrengthTraining, 1, {0, 0, 0}, 1);
    castle.units.OnRoomLink(*merged, {castle.Room(3)});
    ShownTraining shownAfter;
    TrainingRoom after{
        {*castle.rules, rules, castle.stock, castle.units, castle.server, castle.bus}, merged, training, shownAfter};
    after.OnCreate(T + 61);
    // The new room must not restart what it finds: a fresh start at T + 61 would end at T + 121.
    EXPECT_EQ(hal->trainingEndTime(), T + 60);
    after.Train(T + 62);
    EXPECT_TRUE(hal->TrainingReady);
    // A display of its own shows that the marker comes from the new room.
    EXPECT_THAT(shownAfter.Seen(), ElementsAre("ready 20"));
    after.CompleteTraining(hal, T + 62);
    EXPECT_EQ(Strength(20), 4);
}

}  // namespace
}  // namespace Vorn
