/*
 * Covers the view of the castle on display, the player's own or a visited one. Show takes the
 * castle data, writes work slots into its dwellers and returns a token, which IsShowing later
 * accepts or rejects; VisitedData picks the castle out of a server answer, or gives null.
 */
#include "castle/rules/castle_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle_content.h"

namespace Vorn {
namespace {

using Testing::MakeRoom;

std::shared_ptr<UnitData> Dweller(std::int64_t room, bool outside = false) {
    auto unit = std::make_shared<UnitData>();
    unit->set_workRoomId(room);
    unit->set_outside(outside);
    return unit;
}

TEST(CastleView, ShowingACastleNumbersTheWorkSlotsOfEachRoom) {
    auto data = std::make_shared<GameData>();
    data->set_roomData(
        {MakeRoom(1, RoomType::ThroneRoom, 1, {0, 0, 0}), MakeRoom(2, RoomType::LivingRoom, 1, {6, 0, 0})});
    data->set_unitData({Dweller(2), Dweller(1), Dweller(2), Dweller(0, true), Dweller(2)});
    // The 9 is a marker that the outside dweller must keep. The others are numbered from 0 per
    // room in list order, so room 2 hands out 0, 1, 2 and room 1 starts again at 0.
    for (const auto& unit : data->unitData()) unit->workRoomSlot = 9;
    CastleView view;
    view.Show(data);
    std::vector<std::int32_t> slots;
    for (const auto& unit : data->unitData()) slots.push_back(unit->workRoomSlot);
    EXPECT_THAT(slots, ::testing::ElementsAre(0, 0, 1, 9, 2));
    std::vector<std::shared_ptr<UnitData>> inRoom;
    view.GetVisitUnitDataInRoom(2, inRoom);
    EXPECT_EQ(inRoom.size(), 3u);
    EXPECT_EQ(view.GetUnitCount(), 4);
    EXPECT_EQ(view.GetRoom(2), data->roomData()[1]);
    EXPECT_EQ(view.GetRoom(5), nullptr);
}

TEST(CastleView, TheCapacityOfAVisitedCastleIsItsOwn) {
    Testing::CastleContent content;
    content.Room(RoomType::ThroneRoom).throneRoom()->set_unitCapacity({5, 8, 12});
    content.Room(RoomType::LivingRoom).livingRoom()->set_capacity({4, 6});
    auto visited = std::make_shared<GameData>();
    visited->set_roomData(
        {MakeRoom(1, RoomType::ThroneRoom, 3, {0, 0, 0}), MakeRoom(2, RoomType::LivingRoom, 2, {6, 0, 0})});
    CastleView view;
    view.Show(visited);
    // Levels count from 1 into the capacity lists: level 3 of {5, 8, 12} gives 12, level 2 of {4,
    // 6} gives 6.
    EXPECT_EQ(view.GetUnitMaxCount(content.Rules()), 12 + 6);
}

TEST(CastleView, AnAnswerAskedForAnEarlierCastleNoLongerBelongs) {
    CastleView view;
    // Both castles are empty, so their contents can't tell the two calls apart; the token has to.
    const auto visit = view.Show(std::make_shared<GameData>());
    EXPECT_TRUE(view.IsShowing(visit));
    const auto own = view.Show(std::make_shared<GameData>());
    EXPECT_FALSE(view.IsShowing(visit));
    EXPECT_TRUE(view.IsShowing(own));
}

TEST(CastleView, AVisitNeedsAGoodAnswerThatCarriesTheCastle) {
    GetUserData::response refused;
    refused.set_result(3);
    refused.set_userData(std::make_shared<GameData>());
    GetUserData::response empty;
    empty.set_result(0);
    GetUserData::response good;
    // The result stays unset here, so a fresh response must already count as successful.
    good.set_userData(std::make_shared<GameData>());
    EXPECT_EQ(VisitedData(refused), nullptr);
    EXPECT_EQ(VisitedData(empty), nullptr);
    EXPECT_EQ(VisitedData(good), good.userData());
}

}  // namespace
}  // namespace Vorn
