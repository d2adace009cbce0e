// The rooms' decorations as they run in the home scene: the mine's machine, the gold cart, the storage heaps, the
// wheels and the torches' light.

#include "castle/view/room_decorations.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/view/room_box.h"
#include "engine/animation/animator.h"
#include "home_scene_game.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

using Testing::HomeSceneGame;

// Returns the index of the first active object, or -1 when none is active. It stops at the first
// hit, so a second object shown at the same time goes unnoticed.
int ShownIndex(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->ActiveSelf()) return int(i);
    }
    return -1;
}

TEST(MoneyHeap, TheHeapGrowsWithHowFullTheStoreIs) {
    // A heap of 0 means none is shown. With room for 3, a stock of 1 gives heap 2 and a stock of 2
    // already gives heap 3, while 1 of 10 gives heap 1. A stock above the capacity stays at 3, and
    // a capacity of 0 counts as full whatever the stock, even when that is 0.
    const struct {
        std::int32_t stock, capacity;
        int heap;
    } cases[] = {{0, 3, 0}, {1, 10, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 3}, {9, 3, 3}, {0, 0, 3}, {5, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShowMoneyHeap::HeapFor(c.stock, c.capacity), c.heap) << c.stock << " of " << c.capacity;
    }
}

TEST_F(HomeSceneGame, AStorageRoomsHeapFollowsTheStock) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& store = MakeRoomView(RoomType::GoldStorage, 1, {12, 2, 0});
    app.RunFrames(2);
    auto& heap = *store.GetComponent<ShowMoneyHeap>();
    ResourceStock& stock = game->Project().Resolve<ResourceManager>().Stock();
    const std::int32_t capacity = stock.ResourceCapacity(ResourceType::Gold);
    ASSERT_GT(capacity, 0);
    // Adding 1 turns the -1 for no heap into 0 and the three heaps into 1 to 3, the numbers
    // HeapFor returns. No frame is run between a change of the stock and this reading, so the heap
    // has to follow at once.
    const auto shown = [&] { return ShownIndex({heap.little, heap.big, heap.bigger}) + 1; };
    stock.AddResource(ResourceType::Gold, -stock.ResourceAmount(ResourceType::Gold));
    EXPECT_EQ(shown(), 0);
    stock.AddResource(ResourceType::Gold, capacity / 2);
    EXPECT_EQ(shown(), ShowMoneyHeap::HeapFor(capacity / 2, capacity));
    // This comes on top of the half already there, so the store is at least full and the biggest
    // heap is due.
    stock.AddResource(ResourceType::Gold, capacity);
    EXPECT_EQ(shown(), 3);
}

TEST_F(HomeSceneGame, TheMinesChiselUncoversOneOreAfterAnotherStrikingBeforeEach) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = MakeRoomView(RoomType::IronProduction, 1, {12, 2, 0});
    auto& machine = *mine.GetComponent<MineRoomController>();
    // A fixed seed, set before the first frame, makes the run repeatable.
    machine.Seed(7);
    app.RunFrames(1);
    // The chisel's strokes are measured from where it stands after the first frame.
    const float rest = machine.chisel->Transform().LocalPosition().z;
    std::vector<int> ores{ShownIndex(machine.ores)};
    std::vector<float> reach;
    // 250 steps of 100 ms make 25 seconds, with the ore and the chisel read together after each
    // step.
    for (int step = 0; step < 250; ++step) {
        app.RunFor(std::chrono::milliseconds(100));
        const int ore = ShownIndex(machine.ores);
        // Only changes are noted, so the list holds the order of the ores and not how long each
        // one showed. A moment without any ore would enter it as -1 and spoil the expected order.
        if (ore != ores.back()) {
            ores.push_back(ore);
            reach.push_back(machine.chisel->Transform().LocalPosition().z - rest);
        }
    }
    // Six entries mean five changes in the 25 seconds, with the last ore followed by the first
    // again.
    EXPECT_EQ(ores, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    for (const float forward : reach) EXPECT_NEAR(forward, 0.5f, 1e-4f) << "an ore changed without the chisel struck";
    // The run may end anywhere in a stroke, so the tolerance covers the full reach of 0.5 and a
    // little more.
    EXPECT_NEAR(machine.chisel->Transform().LocalPosition().z - rest, 0.0f, 0.51f);
    // The gears turned, the little one twice as fast; the chains ran on.
    EXPECT_GT(machine.chainSpeed, 1.0f);
    EXPECT_NE(machine.littleGear->Transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    // Of each screen, the dark or the light one or both show; never neither.
    for (std::size_t i = 0; i < machine.darkScreens.size(); ++i) {
        EXPECT_TRUE(machine.darkScreens[i]->ActiveSelf() || machine.lightScreens[i]->ActiveSelf());
    }
}

TEST_F(HomeSceneGame, TheGoldCartIsEmptiedAndComesBackFullAFewSecondsLater) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& mine = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0});
    auto& cart = *mine.GetComponent<GoldProductionLevel1Controller>();
    app.RunFrames(1);
    // The load and the lights are checked with no frame in between, so Unload has to switch them
    // itself.
    cart.Unload();
    EXPECT_FALSE(cart.goldPile->ActiveSelf());
    EXPECT_FALSE(cart.goldPiece->ActiveSelf());
    EXPECT_TRUE(cart.redLight->ActiveSelf());
    EXPECT_FALSE(cart.greenLight->ActiveSelf());
    cart.CollectGold();
    // The wait is counted from CollectGold: after 4.9 seconds the cart is still empty, and after
    // 4.9 + 2.2 = 7.1 seconds it is full.
    app.RunFor(std::chrono::milliseconds(4900));
    EXPECT_FALSE(cart.goldPile->ActiveSelf()) << "back before five seconds";
    app.RunFor(std::chrono::milliseconds(2200));
    EXPECT_TRUE(cart.goldPile->ActiveSelf());
    EXPECT_TRUE(cart.goldPiece->ActiveSelf());
    EXPECT_TRUE(cart.greenLight->ActiveSelf());
    EXPECT_FALSE(cart.redLight->ActiveSelf());
}

TEST_F(HomeSceneGame, AWheelTurnsWhileItsRoomsFirstPlaceIsWorked) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& room = MakeRoomView(RoomType::AgilityTraining, 1, {12, 2, 0});
    auto unit = std::make_shared<UnitData>();
    unit->set_id(77);
    unit->workRoomSlot = 0;
    // The dweller is in the room's list before any frame is run, so the wheel must find it there
    // without an event to announce it.
    room.GetUnitsInRoom().push_back(unit);
    auto& wheel = *room.GetComponentInChildren<WheelRotation>();
    const auto turn = [&] {
        const glm::quat before = wheel.Transform().LocalRotation();
        app.RunFrames(3);
        return wheel.Transform().LocalRotation() != before;
    };
    EXPECT_TRUE(turn()) << "the dweller was at the wheel from the start";
    // The dweller stays in the room's list, so it is the event that stops the wheel and not an
    // empty place.
    game->Project().Resolve<Publisher>().Publish(GoToEndPointEvent{false});
    app.RunFrames(1);
    EXPECT_FALSE(turn());
    // Nobody has come back to the wheel, so from here on the flag alone makes it turn.
    wheel.otherRotation = true;
    EXPECT_TRUE(turn()) << "a wheel of its own turns always";
}

TEST_F(HomeSceneGame, ATorchsLightFlickersWithinItsBoundsAtItsPace) {
    ASSERT_TRUE(ReachHomeScene());
    RoomView& room = MakeRoomView(RoomType::GoldProduction, 1, {12, 2, 0});
    auto& flick = *room.GetComponentInChildren<LightFlick>();
    flick.Seed(3);
    app.RunFrames(1);
    float previous = flick.Intensity();
    float low = 1.0f, high = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        app.RunFrames(1);
        // The speed is a change per second and a frame lasts a sixtieth of one, so a single frame
        // may move the light by a sixtieth of the speed, plus a little for rounding.
        EXPECT_LE(std::abs(flick.Intensity() - previous), flick._speed / 60.0f + 1e-4f);
        previous = flick.Intensity();
        // The first two seconds only count for the pace, which gives a light that starts outside
        // its bounds the time to come within them.
        if (frame > 120) {
            low = std::min(low, previous);
            high = std::max(high, previous);
        }
    }
    EXPECT_GE(low, flick._intensityMin - 1e-4f);
    EXPECT_LE(high, flick._intensityMax + 1e-4f);
    EXPECT_GT(high - low, 0.05f) << "the light never changed";
    EXPECT_EQ(flick.GetComponent<RoomProp>()->colour.a, flick.Intensity());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

// The lift's doors take only the trigger that changes them, so no stale one reopens a door just closed.
TEST(RoomElevator, TheDoorsAreAskedOnlyForWhatChangesThem) {
    Testing::AppDriver app;
    auto& lift = app.World().ActiveScene().CreateObject("Lift");
    // The elevator is added before its doors exist, so it cannot rely on finding them at the
    // moment it is added.
    auto& elevator = lift.AddComponent<RoomElevatorAnimation>();
    auto& doors = lift.CreateChild("Doors").AddComponent<Engine::Animator>();
    // Each state is left by one trigger only. A trigger set in the other state would find no
    // transition to use it up and would fire as soon as the state changed.
    doors.SetController(Engine::AnimatorController::Parse(R"(<animator entry="DoorClosedg">
          <state name="DoorClosedg"/>
          <state name="DoorOpened"/>
          <transition from="DoorClosedg" to="DoorOpened" trigger="DoorOpenTrigger"/>
          <transition from="DoorOpened" to="DoorClosedg" trigger="DoorCloseTrigger"/>
        </animator>)",
                                                          "lift"));
    app.RunFrames(2);
    elevator.SetAnimation_CloseDoor();
    app.RunFrames(2);
    EXPECT_EQ(doors.CurrentState(), "DoorClosedg");
    elevator.SetAnimation_OpenDoor();
    app.RunFrames(2);
    ASSERT_EQ(doors.CurrentState(), "DoorOpened") << "a closed door that closes keeps no trigger to close again";
    // Both calls come before the next frame. A trigger kept from the needless opening would reopen
    // the doors after they close, and the three frames leave time for that to show.
    elevator.SetAnimation_OpenDoor();
    elevator.SetAnimation_CloseDoor();
    app.RunFrames(3);
    EXPECT_EQ(doors.CurrentState(), "DoorClosedg") << "an open door asked to open again kept the trigger";
}

}  // namespace
}  // namespace Vorn
