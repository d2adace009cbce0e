/*
 * Checks how a text table of animation timings becomes frame counts, event frames and mark
 * positions. Most tests parse a small table from a string, hand the shared dictionary to a
 * BattleFighterAnimInfoProvider and query it by kind, animation and event; the last one does the
 * same with the shipped table. The expected numbers follow from 50 frames to a second with
 * fractions cut off. Malformed text and queries for missing keys must both throw
 * AnimationTableError, whose exact text is compared.
 */
#include "battle/fighter_animation.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace Vorn {
namespace {

std::shared_ptr<UnitAnimInfoDict> Table(std::string_view text) {
    return UnitAnimInfoSettings::Read(text).unitAnimInfos;
}

// The two attack events stand out of time order and differ in letter case, so a query has to sort
// them and ignore case to find both.
constexpr char Example[] = R"(
kind male
head 0 1.5
torso 0.1 0.9
anim attack_t0 1
event attack 0.62
mark shootpoint sword 0.5 1.2
event Attack 0.3
mark shootpoint sword 0.4 1.1
anim short 0.999
anim tiny 0.01
anim die 0.8
)";

TEST(FighterAnimation, FollowsTheWorkedExample) {
    BattleFighterAnimInfoProvider provider(Table(Example));
    const FighterAnimEventInfo& attack = provider.GetFighterAnimEvent("male", "attack_t0", "attack");
    EXPECT_EQ(attack.totalFrames, 50);
    // The frames come out sorted: 0.3 * 50 = 15 from the second entry, then 0.62 * 50 = 31 from
    // the first.
    EXPECT_EQ(attack.eventFrames, (std::vector<std::int32_t>{15, 31}));
    // An event that the animation lacks is no error: the answer is a single frame 0, so the list
    // is not empty here.
    EXPECT_EQ(provider.GetFighterAnimEvent("male", "attack_t0", "cast").eventFrames, std::vector<std::int32_t>{0});
    EXPECT_EQ(provider.GetFighterAnimEvent("male", "attack_t0", "ATTACK").eventFrames.size(), 2u);
}

TEST(FighterAnimation, TruncatesSecondsToFrames) {
    BattleFighterAnimInfoProvider provider(Table(Example));
    // 0.999 * 50 = 49.95 gives 49, where rounding to nearest would give 50; 0.01 * 50 = 0.5 gives
    // 0.
    EXPECT_EQ(provider.GetFighterAnimEvent("male", "short", "").totalFrames, 49);
    EXPECT_EQ(provider.GetFighterAnimEvent("male", "tiny", "").totalFrames, 0);
}

TEST(FighterAnimation, KeepsItsAnswersAndTheirNumbersInPlace) {
    auto table = Table(Example);
    BattleFighterAnimInfoProvider provider(table);
    // The reference is held across the next query, so the provider has to keep its answers at a
    // fixed address.
    const FighterAnimEventInfo& first = provider.GetFighterAnimEvent("male", "die", "");
    (*table)["male"].animInfoDict["die"].animLength = 3;
    // The table now says 3 seconds, which would be 150 frames. Still getting 0.8 * 50 = 40 shows
    // that the first answer was kept and not worked out again.
    const FighterAnimEventInfo& second = provider.GetFighterAnimEvent("male", "die", "");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.totalFrames, 40);
}

TEST(FighterAnimation, FindsMarksByTheEventsInTimeOrder) {
    BattleFighterAnimInfoProvider provider(Table(Example));
    // Index 0 means the earliest event, the one at 0.3, although the table lists it second; its
    // mark is at 0.4, 1.1.
    const FighterAnimMarkPointInfo early =
        provider.GetFighterAnimMarkPoint("male", "attack_t0", "attack", 0, "shootpoint");
    EXPECT_EQ(early.posX, 0.4f);
    EXPECT_EQ(early.posY, 1.1f);
    EXPECT_EQ(provider.GetSkeletonTorsoPosition("male").x, 0.1f);
    EXPECT_EQ(provider.GetSkeletonHeadPosition("male").y, 1.5f);

    // Events at one time keep the order in which the table lists them.
    BattleFighterAnimInfoProvider equal(Table(R"(
kind wolf
anim attack_t0 1
event attack 0.5
mark shootpoint jaw 2 0
event attack 0.2
mark shootpoint jaw 3 0
event attack 0.5
mark shootpoint jaw 1 0
)"));
    // The event at 0.2 comes first with 3, then the two at 0.5 as listed, with 2 and 1. An
    // unstable sort could swap those two.
    const float order[] = {3, 2, 1};
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(equal.GetFighterAnimMarkPoint("wolf", "attack_t0", "attack", i, "shootpoint").posX, order[i]) << i;
    }
}

TEST(FighterAnimation, FailsClearlyForWhatTheTableLacks) {
    BattleFighterAnimInfoProvider provider(Table(Example));
    struct Case {
        std::function<void()> query;
        const char* message;
    };
    // Kind names are matched with their case, so "Male" fails, unlike event names. Index 2 is one
    // past the two attack events.
    const Case cases[] = {
        {[&] { provider.GetFighterAnimEvent("wolf", "die", ""); }, "_unitAnimInfos no key. wolf"},
        {[&] { provider.GetFighterAnimEvent("male", "cast", "cast"); }, "animDict no key. male->cast"},
        {[&] { provider.GetFighterAnimMarkPoint("male", "attack_t0", "attack", 2, "shootpoint"); },
         "animInfo.eventInfos no key. male->attack_t0->attack->shootpoint->2"},
        {[&] { provider.GetFighterAnimMarkPoint("male", "die", "attack", 0, "shootpoint"); },
         "animInfo.eventInfos no key. male->die->attack->shootpoint->0"},
        {[&] { provider.GetFighterAnimMarkPoint("male", "attack_t0", "attack", 0, "None"); },
         "eventInfo.markInfos no key. male->attack_t0->attack->None"},
        {[&] { provider.GetSkeletonTorsoPosition("Male"); }, "_unitAnimInfos no key. Male"},
    };
    for (const Case& c : cases) {
        try {
            c.query();
            // This records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const AnimationTableError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(FighterAnimation, RefusesAMalformedTableWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"kind male\nanim die one\n", "animation table, line 2: \"one\" is not a number"},
        {"anim die 1\n", "animation table, line 1: the entry belongs to a kind"},
        {"kind male\nevent attack 1\n", "animation table, line 2: an event belongs to an animation"},
        {"kind male\nkind male\n", "animation table, line 2: a kind needs a new name"},
        {"kind male\nhead 0 1 2\n", "animation table, line 2: too many values"},
        {"kind male\nwalk 1\n", "animation table, line 2: unknown entry \"walk\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            UnitAnimInfoSettings::Read(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const AnimationTableError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(FighterAnimation, TheShippedTableCoversEveryFighterKind) {
    auto table = UnitAnimInfoSettings::Load(Testing::ShippedTablePath()).unitAnimInfos;
    BattleFighterAnimInfoProvider provider(table);
    const char* kinds[] = {"male",  "female",   "monster_zombie", "imp",   "wolf",
                           "manis", "skeleton", "mummy",          "stone", "centaur"};
    const char* attacks[] = {"attack_t0", "attack_t", "attack_r", "attack_m", "attack_t_boss"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_GT(provider.GetFighterAnimEvent(kind, "die", "").totalFrames, 0);
        // A missing cast event would answer with frame 0, so a first frame above 0 proves that the
        // table has one.
        EXPECT_GT(provider.GetFighterAnimEvent(kind, "cast", "cast").eventFrames.front(), 0);
        EXPECT_GT(provider.GetSkeletonTorsoPosition(kind).y, 0.0f);
        for (const char* attack : attacks) {
            const FighterAnimEventInfo& info = provider.GetFighterAnimEvent(kind, attack, "attack");
            for (std::size_t i = 0; i < info.eventFrames.size(); ++i) {
                EXPECT_GT(info.eventFrames[i], 0) << attack;
                EXPECT_LT(info.eventFrames[i], info.totalFrames) << attack;
                // The result is not needed: a missing shootpoint throws, and that fails the test.
                provider.GetFighterAnimMarkPoint(kind, attack, "attack", static_cast<std::int32_t>(i), "shootpoint");
            }
        }
    }
}

}  // namespace
}  // namespace Vorn
