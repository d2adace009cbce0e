// The layout editor's working copy of the castle: taking rooms off, putting them down, the rooms cut off, and when a
// layout may be saved.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "castle/rules/layout_draft.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

enum : std::int64_t { Throne = 1, Gold = 2, Stair = 3, UpperStair = 4, Living = 5 };

// Floor 0: the throne room, a gold mine and a stair; floor 1: a living room reached by the stair above.
class LayoutDraftTest : public ::testing::Test {
protected:
    LayoutDraftTest() {
        live.SetCastleGridSize(12, 4);
        Put(RoomSize::Size6, Throne, {0, 0, 0});
        Put(RoomSize::Size3, Gold, {6, 0, 0});
        Put(RoomSize::Size1, Stair, {9, 0, 0});
        Put(RoomSize::Size1, UpperStair, {9, 1, 0});
        Put(RoomSize::Size3, Living, {6, 1, 0});
        draft.Begin(live);
    }
    void Put(RoomSize size, std::int64_t id, GridIndex cell) {
        ASSERT_TRUE(live.RegisterAtGrid(size, id, cell));
        sizes[id] = {size, cell};
    }
    void TakeOff(std::int64_t id) { draft.TakeOff(id, sizes[id].first, sizes[id].second); }
    std::int64_t RoomAt(GridIndex cell) const { return draft.Grid().GetGridTileRoomGuid(cell); }

    GridManager live;
    std::map<std::int64_t, std::pair<RoomSize, GridIndex>> sizes;
    LayoutDraft draft;
};

TEST_F(LayoutDraftTest, TakingOffTheStairCutsOffTheFloorAboveUntilItIsBack) {
    TakeOff(Stair);
    EXPECT_THAT(draft.Isolated(), ElementsAre(UpperStair, Living));
    EXPECT_THAT(draft.Tray(), ElementsAre(Stair));
    EXPECT_EQ(draft.SaveRefusal(), "not_restore_allroom");
    // The live castle is untouched.
    EXPECT_EQ(live.GetGridTileRoomGuid({9, 0, 0}), Stair);

    ASSERT_TRUE(draft.Place(Stair, RoomSize::Size1, {9, 0, 0}));
    EXPECT_THAT(draft.Isolated(), IsEmpty());
    EXPECT_THAT(draft.Tray(), IsEmpty());
    EXPECT_THAT(draft.Locations(), ElementsAre(Pair(Stair, GridIndex(9, 0, 0))));
    EXPECT_EQ(draft.SaveRefusal(), "");
}

TEST_F(LayoutDraftTest, TwoRoomsSwapThroughTheTray) {
    TakeOff(Gold);
    TakeOff(Living);
    // Without a room between the throne room and the stair, the floor above cannot be reached.
    EXPECT_THAT(draft.FreeCells(RoomSize::Size3), ElementsAre(GridIndex(6, 0, 0)));
    ASSERT_TRUE(draft.Place(Living, RoomSize::Size3, {6, 0, 0}));
    ASSERT_TRUE(draft.Place(Gold, RoomSize::Size3, {6, 1, 0}));
    EXPECT_THAT(draft.Locations(), ElementsAre(Pair(Gold, GridIndex(6, 1, 0)), Pair(Living, GridIndex(6, 0, 0))));
    EXPECT_EQ(RoomAt({8, 1, 0}), Gold);
    EXPECT_EQ(RoomAt({6, 0, 0}), Living);
    EXPECT_EQ(draft.SaveRefusal(), "");
}

TEST_F(LayoutDraftTest, ARoomGoesDownOnlyFromTheTrayAndOnlyWhereItMayStand) {
    TakeOff(Gold);
    EXPECT_FALSE(draft.Place(Living, RoomSize::Size3, {6, 0, 0}));  // not in the tray
    EXPECT_FALSE(draft.Place(Gold, RoomSize::Size3, {0, 0, 0}));    // on the throne room
    EXPECT_FALSE(draft.Place(Gold, RoomSize::Size3, {0, 3, 0}));    // touching nothing
    EXPECT_THAT(draft.Tray(), ElementsAre(Gold));
    EXPECT_EQ(RoomAt({0, 0, 0}), Throne);
}

// Clearing all takes off every room, also those in the tray and those put down where another one stood.
TEST_F(LayoutDraftTest, TakingOffARoomAgainNeverFreesTheRoomPutWhereItStood) {
    TakeOff(Gold);
    TakeOff(Living);
    ASSERT_TRUE(draft.Place(Living, RoomSize::Size3, {6, 0, 0}));
    TakeOff(Gold);
    EXPECT_EQ(RoomAt({6, 0, 0}), Living);
    EXPECT_THAT(draft.Tray(), ElementsAre(Gold));

    for (const std::int64_t id : {Throne, Gold, Stair, UpperStair, Living}) TakeOff(id);
    EXPECT_THAT(draft.Tray(), ElementsAre(Gold, Throne, Stair, UpperStair, Living));
    EXPECT_THAT(draft.FreeCells(RoomSize::Size6), ElementsAre(Constants::EntranceRoomIndex));
    EXPECT_THAT(draft.Isolated(), IsEmpty());
    EXPECT_EQ(draft.SaveRefusal(), "not_restore_allroom");
}

TEST_F(LayoutDraftTest, ALayoutThatCutsRoomsOffIsRefusedAndBeginningAgainForgetsTheEdit) {
    // The stair moves to the throne room's side and the gold mine goes where the stair stood: the floor above
    // has no stair below it any more.
    TakeOff(Gold);
    TakeOff(Stair);
    ASSERT_TRUE(draft.Place(Stair, RoomSize::Size1, {6, 0, 0}));
    ASSERT_TRUE(draft.Place(Gold, RoomSize::Size3, {7, 0, 0}));
    EXPECT_THAT(draft.Tray(), IsEmpty());
    EXPECT_THAT(draft.Isolated(), ElementsAre(UpperStair, Living));
    EXPECT_EQ(draft.SaveRefusal(), "room_disconnected");

    draft.Begin(live);
    EXPECT_THAT(draft.Tray(), IsEmpty());
    EXPECT_THAT(draft.Locations(), IsEmpty());
    EXPECT_EQ(RoomAt({6, 1, 0}), Living);
}

}  // namespace
}  // namespace Vorn
