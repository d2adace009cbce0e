/*
 * Runs a LivingRoom's rules on the fixture's castle and checks what they do from three sides: the
 * events the castle records, the state left on the units, and the calls made on the display. The
 * tests pass a time into UpdateUnitStatus by hand, so love, rest and pregnancy advance without a
 * running clock. Both logs are emptied by reading them, so a test reads them once to drop the
 * setup's lines and again for the step it checks. The lists are compared in order, so the sequence
 * in which the rules act is part of what is tested.
 */
#include "dwellers/rules/living_room.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dweller_fixture.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the view. Calls about work and pregnancy go into one ordered list, while the heart
// and tired marks keep just their last state per unit id.
class ShownLove final : public ILivingRoomDisplay {
public:
    void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) override { Note("on-work", *unit); }
    void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) override { Note("off-work", *unit); }
    void AddPregnantScript(const std::shared_ptr<UnitData>& unit) override { Note("pregnant", *unit); }
    void SetInLoveIndicator(const UnitData& woman, bool shown) override { hearts[woman.id()] = shown; }
    void ShowTiredOfLoveIndicator(const UnitData& unit) override { tired[unit.id()] = true; }
    void HideTiredOfLoveIndicator(const UnitData& unit) override { tired[unit.id()] = false; }

    // Hands the lines over and leaves the list empty, so the next call returns just what was shown
    // in between.
    std::vector<std::string> Seen() { return std::exchange(lines, {}); }
    // Reading with [] gives false for a woman never reported, so a false here means hidden or
    // never shown.
    std::map<std::int64_t, bool> hearts;
    std::map<std::int64_t, bool> tired;

private:
    void Note(const std::string& what, const UnitData& unit) {
        lines.push_back(what + " " + std::to_string(unit.id()));
    }
    std::vector<std::string> lines;
};

// The start time of the tests. It shows up literally in the expected events, as in "in-love 4 2
// 100000", so changing it means changing those strings too.
constexpr std::int64_t T = 100000;

class LivingRoomRules : public ::testing::Test {
protected:
    LivingRoomRules() {
        // The body runs after the members are built, so the room already exists when the castle
        // becomes ready. Heard() then drops what was recorded up to here.
        castle.bootstrap.Ready.SetValue(true);
        castle.Heard();
    }

    std::int32_t Slot(std::int64_t id) { return castle.Unit(id)->workRoomSlot; }
    std::int64_t Love() { return castle.rules->inLoveDuration(); }

    Testing::DwellerCastle castle;
    // Must stay declared above the room, as must the castle: members are initialised in
    // declaration order and the room's initialiser uses both.
    ShownLove shown;
    // Five work slots hold two couples.
    LivingRoom room{{*castle.rules, castle.units, castle.server}, castle.Room(2), 5, shown};
};

TEST_F(LivingRoomRules, TheLowestIdsPairFirstAndTakeTheirPairsSlots) {
    // Five slots divided by two give two pairs, with one slot left over.
    ASSERT_EQ(room.PairCount(), 2);
    room.UpdateUnitStatus(T);
    EXPECT_THAT(castle.Heard(), ElementsAre("in-love 4 2 100000", "in-love 9 6 100000"));
    // Men 4 and 9 and women 2, 6 and 8 are free. Taking both sides by rising id gives 4 with 2 and
    // 9 with 6, and woman 8 is left without a man.
    EXPECT_EQ(room.ManOfPair(0)->id(), 4);
    EXPECT_EQ(room.WomanOfPair(0)->id(), 2);
    EXPECT_EQ(room.ManOfPair(1)->id(), 9);
    EXPECT_EQ(room.WomanOfPair(1)->id(), 6);
    // Pair p owns slots 2p for the man and 2p + 1 for the woman, so pair 1 sits in slots 2 and 3.
    EXPECT_EQ(Slot(4), 0);
    EXPECT_EQ(Slot(2), 1);
    EXPECT_EQ(Slot(9), 2);
    EXPECT_EQ(Slot(6), 3);
    // The slots were swapped, not doubled: woman 8 keeps a slot of her own.
    EXPECT_EQ(Slot(8), 4);
    EXPECT_FALSE(castle.Unit(8)->IsInLove());
    EXPECT_FALSE(room.IsUnitWorking(*castle.Unit(8)));
    EXPECT_TRUE(room.IsUnitWorking(*castle.Unit(9)));
    EXPECT_EQ(castle.Unit(4)->inLoveEndTime(), T + Love());
    EXPECT_THAT(shown.Seen(), ElementsAre("on-work 4", "on-work 2", "on-work 9", "on-work 6"));
    EXPECT_TRUE(shown.hearts[2]);
    EXPECT_FALSE(shown.hearts[8]);
}

TEST_F(LivingRoomRules, ALoveThatRanOutWhileClosedDatesThePregnancyFromItsEnd) {
    room.UpdateUnitStatus(T);
    castle.Heard();
    shown.Seen();
    // The love lasts 60 here, so it ends at 100060 and the visit below comes at 105060, the time
    // in the last expected event.
    const std::int64_t end = T + Love();
    // The room is built again after a load, long after the love ended.
    LivingRoom reloaded{{*castle.rules, castle.units, castle.server}, castle.Room(2), 5, shown};
    // OnCreate has to run before the update: it rebuilds the pairs from the lovers noted on the
    // units, which the new room object has not seen itself.
    reloaded.OnCreate();
    reloaded.UpdateUnitStatus(end + 5000);

    const auto lise = castle.Unit(2);
    EXPECT_TRUE(lise->IsPregnant());
    // Counted from the end of the love, not from the visit 5000 later, so time spent closed is not
    // added to the pregnancy.
    EXPECT_EQ(lise->pregnantEndTime(), end + castle.rules->pregnantDuration());
    EXPECT_EQ(lise->husband(), castle.Unit(4));
    // Rebuilt in roster order, Bram and Mira now hold the first pair. The men are free again in the same second
    // and court the one free woman: the lower id wins her.
    EXPECT_THAT(castle.Heard(),
                ElementsAre("pregnant 6", "ask-birth 6", "pregnant 2", "ask-birth 2", "in-love 4 8 105060"));
    EXPECT_THAT(shown.Seen(), ElementsAre("off-work 9", "off-work 4", "pregnant 6", "off-work 6", "pregnant 2",
                                          "off-work 2", "on-work 4", "on-work 8"));
}

TEST_F(LivingRoomRules, PregnantAndRestingWomenAreNeverChosen) {
    // With woman 2 pregnant and woman 6 resting, 8 is the one candidate left. Man 4 gets her as
    // the lower id, and man 9 stays alone.
    castle.Unit(2)->SetIsPregnant(true);
    castle.Unit(6)->set_tiredOfLoveEndTime(T + 10);
    room.UpdateUnitStatus(T);
    EXPECT_THAT(castle.Heard(), ElementsAre("in-love 4 8 100000"));
    EXPECT_TRUE(shown.tired[6]);
    // The end of the rest is inclusive: at exactly T + 10 woman 6 is free again, her mark is
    // hidden and man 9 courts her in the same update.
    room.UpdateUnitStatus(T + 10);
    EXPECT_FALSE(shown.tired[6]);
    EXPECT_THAT(castle.Heard(), ElementsAre("in-love 9 6 100010"));
}

TEST_F(LivingRoomRules, AnUpgradeEndsEveryLoveWithoutAPregnancy) {
    room.UpdateUnitStatus(T);
    castle.Heard();
    // The room is marked as upgrading before the rules are told, and the mark stays for the rest
    // of the test.
    castle.Room(2)->set_upgrading(1);
    room.OnRoomUpgrade();
    for (const auto id : {4, 2, 9, 6}) {
        EXPECT_FALSE(castle.Unit(id)->IsInLove()) << id;
        EXPECT_EQ(castle.Unit(id)->loverUnitId(), 0) << id;
    }
    // This is the moment the love would have run out. Nothing is heard, so no pregnancy follows
    // from the broken love, and no new couple forms while the upgrade mark is set.
    room.UpdateUnitStatus(T + Love());
    EXPECT_THAT(castle.Heard(), IsEmpty());
    EXPECT_FALSE(castle.Unit(2)->IsPregnant());
}

TEST_F(LivingRoomRules, AManLeavingFreesTheWomanForAnotherMan) {
    room.UpdateUnitStatus(T);
    castle.Heard();
    shown.Seen();
    const auto tav = castle.Unit(4);
    // Called while the man still belongs to the room, so his pair can still be found. His work
    // room is cleared afterwards.
    room.BeforeUnitLeaveRoom(tav, T + 1);
    tav->set_workRoomId(0);
    EXPECT_FALSE(castle.Unit(2)->IsInLove());
    EXPECT_EQ(castle.Unit(2)->loverUnitId(), 0);
    // The woman who stays is sent off work. The leaving man gets no such call from the room.
    EXPECT_THAT(shown.Seen(), ElementsAre("off-work 2"));
    EXPECT_FALSE(shown.hearts[2]);
    // No other man is free, so she waits.
    room.UpdateUnitStatus(T + 2);
    EXPECT_THAT(castle.Heard(), IsEmpty());
}

TEST_F(LivingRoomRules, NoCoupleFormsWithoutAFreePairOfSlots) {
    LivingRoom small{{*castle.rules, castle.units, castle.server}, castle.Room(2), 3, shown};
    // Three slots make one pair. Man 9 and women 6 and 8 are free, but there is no second pair for
    // them to take.
    small.UpdateUnitStatus(T);
    EXPECT_THAT(castle.Heard(), ElementsAre("in-love 4 2 100000"));
    EXPECT_FALSE(castle.Unit(9)->IsInLove());
    // A single slot makes no pair at all, so even a direct search for lovers must end without an
    // event.
    LivingRoom none{{*castle.rules, castle.units, castle.server}, castle.Room(2), 1, shown};
    none.FindLovers(T);
    EXPECT_THAT(castle.Heard(), IsEmpty());
}

}  // namespace
}  // namespace Vorn
