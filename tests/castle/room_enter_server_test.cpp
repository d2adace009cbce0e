// The room views tell the local server of every dweller they take in or let go; what it keeps survives a restart.

#include <gtest/gtest.h>

#include "played_sandbox.h"
#include "protocol/messages/unit_enter_room.h"
#include "protocol/messages/unit_leave_room.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

constexpr auto OK = static_cast<std::int64_t>(RpcResponse::OK);
constexpr std::int64_t Aldric = 1, GoldMine = 3, TrainingRoom = 4, LivingRoom = 5, Newcomer = 101;

class RoomEnterServer : public PlayedSandbox {
protected:
    std::int64_t Leave(std::int64_t unitId, std::int64_t roomId) {
        UnitLeaveRoom::request request;
        request.set_gameTime(now);
        request.set_unitId(unitId);
        request.set_roomId(roomId);
        return player->Call<UnitLeaveRoom>(request)->result();
    }
    // The living room's second level brings a newcomer to the gate.
    void BringNewcomer() { ASSERT_TRUE(UpgradeRoom(LivingRoom, 2, 30)); }
};

TEST_F(RoomEnterServer, ADwellerMovedBetweenRoomsIsKeptWhereItWasPut) {
    ASSERT_EQ(Enter(Aldric, GoldMine), OK);
    ASSERT_EQ(Enter(Aldric, TrainingRoom), OK);
    // Leaving a room it is not in changes nothing.
    EXPECT_NE(Leave(Aldric, GoldMine), OK);
    Restart();
    EXPECT_EQ(Unit(Aldric)->workRoomId(), TrainingRoom);
    ASSERT_EQ(Leave(Aldric, TrainingRoom), OK);
    EXPECT_EQ(Unit(Aldric)->workRoomId(), 0);
    // Neither an unknown room nor an unknown dweller is taken.
    EXPECT_NE(Enter(Aldric, 999), OK);
    EXPECT_NE(Enter(999, GoldMine), OK);
}

TEST_F(RoomEnterServer, ANewcomerGivenARoomNoLongerWaitsOutside) {
    BringNewcomer();
    ASSERT_TRUE(Unit(Newcomer));
    ASSERT_TRUE(Unit(Newcomer)->outside());
    ASSERT_EQ(Enter(Newcomer, GoldMine), OK);
    Restart();
    const auto newcomer = Unit(Newcomer);
    EXPECT_FALSE(newcomer->outside());
    EXPECT_EQ(newcomer->workRoomId(), GoldMine);
}

}  // namespace
}  // namespace Vorn
