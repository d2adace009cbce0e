// The build menu's decisions: the locks of its entries, the tabs' badges and where it scrolls to an entry.

#include "castle/rules/build_menu_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle_content.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

// Checks the build menu's decisions as plain functions of rules, rooms and a throne level, with no
// scene or dialog. The lock and badge tests load their own copy of the content, overwrite the
// lists of the types they ask about and only then call Rules(), so the expected answers come from
// numbers written in the test. The scroll test needs only an entry's place and a width.
Rooms GoldRooms(int count) {
    Rooms rooms{MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0})};
    for (int i = 0; i < count; ++i) rooms.push_back(MakeRoom(10 + i, RoomType::GoldProduction, 1, {6 + 3 * i, 0, 0}));
    return rooms;
}

TEST(BuildMenuRules, AnEntryIsLockedAtTheTypesLastCountOrUntilTheThroneAllowsOneMore) {
    Testing::CastleContent content;
    // The list has one count for each throne level, level 1 first. With one mine built, levels 1
    // and 2 allow no second and level 3 does, so the lock names 3; with two built, the next rise
    // is at level 5. At three the last count is reached, and that lock wins even at throne level
    // 1, where no higher level would help.
    content.Room(RoomType::GoldProduction).set_maxCount({1, 1, 2, 2, 3});
    const auto rules = content.Rules();
    struct Case {
        int built;
        std::int32_t throneLevel;
        std::string key;
        std::int32_t requiredLevel;
    };
    for (const auto& c : std::vector<Case>{{0, 1, "", 0},
                                           {1, 1, "throne_room_level_required", 3},
                                           {1, 3, "", 0},
                                           {2, 4, "throne_room_level_required", 5},
                                           {3, 5, "reach_room_count_limit", 0},
                                           {3, 1, "reach_room_count_limit", 0}}) {
        const auto lock = BuildMenu::EntryLock(rules, GoldRooms(c.built), RoomType::GoldProduction, c.throneLevel);
        EXPECT_EQ(lock.key, c.key) << c.built << " built at throne level " << c.throneLevel;
        EXPECT_EQ(lock.requiredThroneLevel, c.requiredLevel) << c.built << " built at " << c.throneLevel;
    }
    // A merged room counts once for each room it stands for.
    const Rooms merged{MakeRoom(1, RoomType::ThroneRoom, 5, {0, 0, 0}),
                       MakeRoom(2, RoomType::GoldProduction, 1, {6, 0, 0}, 2)};
    // Link 2 makes this one record stand for three mines, which is the list's last count. Counted
    // as one or two, the entry would be open at throne level 5 and its key empty.
    EXPECT_EQ(BuildMenu::EntryLock(rules, merged, RoomType::GoldProduction, 5).key, "reach_room_count_limit");
}

TEST(BuildMenuRules, ABadgeCountsTheTabsRaisedTypesOfWhichMoreMayStillBeBuilt) {
    Testing::CastleContent content;
    // With the restrictions of all types cleared, what the content itself raises at level 2 cannot
    // add to a badge.
    for (auto& room : content.rooms->mutable_rooms()) room->clear_throneRoomRestriction();
    for (const RoomType raised : {RoomType::StrengthTraining, RoomType::AgilityTraining, RoomType::GoldStorage}) {
        content.Room(raised).set_throneRoomRestriction({1, 2});
        content.Room(raised).set_maxCount({1, 2});
    }
    const auto rules = content.Rules();
    // Strength already has its two rooms; agility has one of two, gold storage none.
    const Rooms rooms{
        MakeRoom(1, RoomType::ThroneRoom, 2, {0, 0, 0}), MakeRoom(2, RoomType::StrengthTraining, 1, {6, 0, 0}),
        MakeRoom(3, RoomType::StrengthTraining, 1, {9, 0, 0}), MakeRoom(4, RoomType::AgilityTraining, 1, {12, 0, 0})};

    EXPECT_EQ(BuildMenu::NewRoomsInTab(rules, rooms, BuildRoomTabs::Training, 2), 1);
    EXPECT_EQ(BuildMenu::NewRoomsInTab(rules, rooms, BuildRoomTabs::Production, 2), 1);
    EXPECT_EQ(BuildMenu::NewRoomsInTab(rules, rooms, BuildRoomTabs::Support, 2), 0);
    // At level 3 nothing rose any more.
    EXPECT_EQ(BuildMenu::NewRoomsInTab(rules, rooms, BuildRoomTabs::Training, 3), 0);
    // A value that names no tab gives nullopt, which a caller can tell from the 0 of a tab with
    // nothing new.
    EXPECT_EQ(BuildMenu::NewRoomsInTab(rules, rooms, static_cast<BuildRoomTabs>(3), 2), std::nullopt);
    EXPECT_TRUE(BuildMenu::TabRoomTypes(static_cast<BuildRoomTabs>(-1)).empty());
}

TEST(BuildMenuRules, TheMenuScrollsALittleBeforeAnEntryInTheFirstHalfAndPastItInTheSecond) {
    struct Case {
        float x, width, position;
    };
    // The positions are x / width moved by a tenth: 300 of 1000 gives 0.3 - 0.1 = 0.2, and 700
    // gives 0.7 + 0.1 = 0.8. Exactly half already belongs to the second half. Near the ends the
    // result is held between 0 and 1, and a width of 0 gives 0.
    for (const auto& c : std::vector<Case>{{300, 1000, 0.2f},
                                           {700, 1000, 0.8f},
                                           {500, 1000, 0.6f},
                                           {40, 1000, 0.0f},
                                           {980, 1000, 1.0f},
                                           {300, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(BuildMenu::ScrollPositionFor(c.x, c.width), c.position) << c.x << " of " << c.width;
    }
}

}  // namespace
}  // namespace Vorn
