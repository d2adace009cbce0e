// Building a room through the room rules: a room is added, reported and announced only once it is paid for.

#include <gtest/gtest.h>

#include "app/events.h"
#include "build_fixture.h"

namespace Vorn {
namespace {

TEST(BuildNewRoom, ARoomTheStockCannotPayIsNeitherAddedNorSentNorAnnounced) {
    Testing::BuildCastle castle;
    castle.Start();
    std::vector<std::int64_t> announced;
    Engine::CompositeDisposable subscriptions;
    castle.bus.Receive<RoomBuildEvent>()
        .Subscribe([&](const RoomBuildEvent& event) { announced.push_back(event.roomData->id()); })
        .AddTo(subscriptions);
    castle.FundBuild(RoomType::LivingRoom, 1);
    const auto stockBefore =
        castle.Stock().ResourceAmount(castle.BuildCost(RoomType::LivingRoom).front()->ResourceType());

    EXPECT_EQ(castle.Rooms().CreateNewRoom(RoomType::LivingRoom, {9, 0, 0}), nullptr);
    EXPECT_EQ(castle.Rooms().GetAllRooms().size(), 2u);
    EXPECT_TRUE(castle.server.built.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(castle.Rooms().WorkingBuilders().Value(), 0);
    EXPECT_EQ(castle.Stock().ResourceAmount(castle.BuildCost(RoomType::LivingRoom).front()->ResourceType()),
              stockBefore);

    // Paid, the room takes the next id: the refused build used none.
    castle.FundBuild(RoomType::LivingRoom);
    const auto room = castle.Rooms().CreateNewRoom(RoomType::LivingRoom, {9, 0, 0});
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->id(), 10);
    EXPECT_EQ(room->Level(), 0);
    EXPECT_TRUE(room->IsUpgrading());
    EXPECT_EQ(castle.server.built, std::vector<std::int64_t>{10});
    EXPECT_EQ(announced, std::vector<std::int64_t>{10});
    EXPECT_EQ(castle.Rooms().WorkingBuilders().Value(), 1);
    for (const auto& cost : castle.BuildCost(RoomType::LivingRoom)) {
        EXPECT_EQ(castle.Stock().ResourceAmount(cost->ResourceType()), 0) << ToString(cost->ResourceType());
    }
}

}  // namespace
}  // namespace Vorn
