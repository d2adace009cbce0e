/*
 * Tests how events travel from a publisher to its receivers: at once to plain ones, or through the
 * main-thread queue to those with a priority. It also covers an event that holds back its calls
 * while locked and one that carries an answer back through a channel. Main-thread deliveries wait
 * for RunPending, so the tests run the queue by hand.
 */
#include "app/publisher.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/events.h"
#include "engine/core/main_thread.h"

namespace Vorn {
namespace {

class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        // The queue outlives each test, so it is emptied before and after: a delivery left in it
        // could write to an order list that is gone.
        Engine::MainThread::Clear();
    }
    void TearDown() override { Engine::MainThread::Clear(); }

    Engine::Disposable Listen(Publisher& publisher, int priority) {
        return publisher.ReceiveOnMainThread<RoomLinkEvent>(priority).Subscribe(
            [this, priority](const RoomLinkEvent&) { order.push_back(priority); });
    }

    std::vector<int> order;
};

TEST_F(PublisherTest, ServesReceiversOfOneTypeInAscendingPriority) {
    Publisher publisher;
    // The receivers subscribe as 3, 1, 2, so the expected order cannot come from the order of
    // subscribing.
    auto three = Listen(publisher, 3);
    auto one = Listen(publisher, 1);
    auto two = Listen(publisher, 2);
    Engine::MainThread::RunPending();

    // Both events are waiting when the queue runs. Serving each receiver in full first would give
    // 1, 1, 2, 2, 3, 3.
    publisher.Publish(RoomLinkEvent{});
    publisher.Publish(RoomLinkEvent{});
    Engine::MainThread::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3})) << "each event reaches all before the next";

    order.clear();
    two.Dispose();
    Engine::MainThread::RunPending();
    publisher.Publish(RoomLinkEvent{});
    Engine::MainThread::RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    one.Dispose();
    three.Dispose();
}

TEST_F(PublisherTest, PlainReceiversHearAtOnceAndNothingIsReplayed) {
    Publisher publisher;
    publisher.Publish(MissionCompleteEvent{4});
    std::vector<std::int32_t> levels;
    auto handle = publisher.Receive<MissionCompleteEvent>().Subscribe(
        [&levels](const MissionCompleteEvent& event) { levels.push_back(event.missionLevel); });
    publisher.Publish(MissionCompleteEvent{5});
    publisher.Publish(TutorialCompleteEvent{1});
    EXPECT_EQ(levels, std::vector<std::int32_t>{5});
    handle.Dispose();
}

TEST_F(PublisherTest, ASecondAppStartsWithNothingOfTheFirst) {
    {
        Publisher first;
        auto handle = Listen(first, 1);
        Engine::MainThread::RunPending();
        first.Publish(RoomLinkEvent{});
        // The app ends with its delivery still queued.
    }
    Publisher second;
    auto handle = Listen(second, 7);
    Engine::MainThread::RunPending();
    second.Publish(RoomLinkEvent{});
    Engine::MainThread::RunPending();
    // The 1 of the first publisher's receiver must be missing, though its delivery was queued
    // before the second publisher existed.
    EXPECT_EQ(order, std::vector<int>{7});
    handle.Dispose();
}

TEST(LockableVoidEventTest, CallsWhileLockedBecomeOneCallAtTheLastUnlock) {
    LockableVoidEvent event;
    int calls = 0;
    event.Add([&calls] { ++calls; });
    event.Lock();
    event.Lock();
    event.Call();
    event.Call();
    // The event was locked twice, so one lock remains and nothing runs yet. The next unlock
    // releases it and makes one call for the two that were held back.
    event.Unlock();
    EXPECT_EQ(calls, 0);
    event.Unlock();
    EXPECT_EQ(calls, 1);
    // This unlock has no lock to undo. The pair after it must still balance, so that the last call
    // runs at once.
    event.Unlock();
    event.Lock();
    event.Unlock();
    EXPECT_EQ(calls, 1) << "an unlock without a call runs nothing";
    event.Call();
    EXPECT_EQ(calls, 2);
}

TEST(NewVersionAvailableEventTest, HandsTheAnswerOverOnceAndIgnoresARequiredUpdate) {
    auto channel = std::make_shared<Engine::Subject<bool>>();
    std::vector<bool> answers;
    bool completed = false;
    auto handle = channel->Subscribe([&answers](bool answer) { answers.push_back(answer); }, [](std::exception_ptr) {},
                                     [&completed] { completed = true; });
    NewVersionAvailableEvent{channel, false}.SetUpdate(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(completed);
    // There is no channel here, so SetUpdate must return without using the null pointer.
    NewVersionAvailableEvent{nullptr, true}.SetUpdate(true);
}

}  // namespace
}  // namespace Vorn
