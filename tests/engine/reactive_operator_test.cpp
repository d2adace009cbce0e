/*
 * Tests the reactive streams: operators on subjects, delivery through the main-thread queue, the
 * message broker and the observable collection. Most tests subscribe a recorder that turns values,
 * errors and completion into text, push values into a source by hand and compare the whole list,
 * so order and a missing or doubled ending show up too. Several also ask the source whether it
 * still has observers, since a finished stream must not stay attached to it.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/main_thread.h"
#include "engine/reactive/message_broker.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Vorn::Engine {
namespace {

/// Everything a subscriber heard, as text: values, then "done" or "error:message".
struct Recorder {
    std::vector<std::string> heard;

    template <typename T>
    Disposable Watch(const Observable<T>& stream) {
        // The callbacks hold this recorder's address, so it must live as long as anything can
        // still be delivered. Dropping the returned handle does not end the subscription; only
        // Dispose does that from the subscriber's side.
        return stream.Subscribe([this](const T& v) { heard.push_back(std::to_string(v)); },
                                [this](std::exception_ptr e) { heard.push_back("error:" + ErrorMessage(e)); },
                                [this] { heard.push_back("done"); });
    }
};

using Texts = std::vector<std::string>;

TEST(Operators, ShapeWhatASubjectSays) {
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> shape;
        Texts expected;
    };
    // Each case sees 1, 2, 2, 3, 4 and then completion. Distinct drops only the repeated 2. Take
    // and First end the stream early, and the subject's later completion must not add a second
    // "done".
    const std::vector<Case> cases = {
        {"where", [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); }, {"2", "2", "4", "done"}},
        {"select",
         [](auto s) { return s.Select([](int v) { return v * 10; }); },
         {"10", "20", "20", "30", "40", "done"}},
        {"take", [](auto s) { return s.Take(2); }, {"1", "2", "done"}},
        {"take none", [](auto s) { return s.Take(0); }, {"done"}},
        {"first", [](auto s) { return s.First(); }, {"1", "done"}},
        {"skip", [](auto s) { return s.Skip(3); }, {"3", "4", "done"}},
        {"distinct", [](auto s) { return s.DistinctUntilChanged(); }, {"1", "2", "3", "4", "done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        Recorder recorder;
        // The shape is applied to a fresh subject in every round, so no case inherits subscribers
        // from another.
        recorder.Watch(c.shape(subject));
        for (int v : {1, 2, 2, 3, 4}) subject.OnNext(v);
        subject.OnCompleted();
        EXPECT_EQ(recorder.heard, c.expected);
    }
}

TEST(Operators, TakeAndFirstLetTheSourceGoEvenWhenTheHandleIsDropped) {
    Subject<int> answers;
    int heard = 0;
    answers.First().Subscribe([&](int) { ++heard; });  // handle dropped on purpose, as callers of a request do
    EXPECT_TRUE(answers.HasObservers());
    answers.OnNext(7);
    // The first value already ended the subscription, so 8 reaches nobody and the count stays at
    // one.
    answers.OnNext(8);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(answers.HasObservers());

    // A replaying source answers during the subscription itself.
    ReplayLastSubject<int> seconds(1000);
    Recorder recorder;
    // Here Take reaches its limit while Subscribe is still running, before there is a handle to
    // dispose. It has to remember that it is finished and let go of the source afterwards.
    recorder.Watch(seconds.Take(1));
    EXPECT_EQ(recorder.heard, (Texts{"1000", "done"}));
    EXPECT_FALSE(seconds.HasObservers());
}

TEST(Operators, FirstOfAnEmptyStreamFails) {
    Recorder recorder;
    // First promises a value, so a stream that completes without one ends in an error and not in a
    // plain "done".
    recorder.Watch(Observable<int>::Empty().First());
    EXPECT_EQ(recorder.heard, (Texts{"error:the stream completed without a value"}));
}

TEST(Operators, ErrorsPassThroughAndEndTheStream) {
    Subject<int> subject;
    Recorder recorder;
    // Take could still pass four more values, but an error is not held back by that. It travels
    // through all three operators unchanged, and no "done" follows it.
    recorder.Watch(subject.Where([](int) { return true; }).Select([](int v) { return v + 1; }).Take(5));
    subject.OnNext(1);
    subject.OnError(std::make_exception_ptr(std::runtime_error("refused")));
    EXPECT_EQ(recorder.heard, (Texts{"2", "error:refused"}));
}

TEST(Operators, EndingASubscriptionReachesTheSource) {
    Subject<int> subject;
    Recorder recorder;
    // Skip swallows the 1 and lets the 2 through. Dispose must then travel back through Take,
    // Where and Skip to the subject, which is why the subject is asked for observers at the end.
    auto handle = recorder.Watch(subject.Skip(1).Where([](int) { return true; }).Take(3));
    subject.OnNext(1);
    subject.OnNext(2);
    handle.Dispose();
    subject.OnNext(3);
    EXPECT_EQ(recorder.heard, (Texts{"2"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, MergeCompletesWhenEverySourceHas) {
    Subject<int> a, b;
    Recorder recorder;
    recorder.Watch(a.Merge(b));
    a.OnNext(1);
    b.OnNext(2);
    // One finished source does not finish the merge: the 3 from b still arrives, and "done" comes
    // once, after b has completed too.
    a.OnCompleted();
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(recorder.heard, (Texts{"1", "2", "3", "done"}));

    Recorder none;
    // With no sources there is nothing to wait for, so the merge completes during the
    // subscription.
    none.Watch(Observable<int>::Merge(std::vector<Observable<int>>{}));
    EXPECT_EQ(none.heard, (Texts{"done"}));
}

TEST(Operators, CombineLatestWaitsForBothThenFollowsEither) {
    // The property offers its 0 on subscribing, but nothing comes out until working has spoken.
    // Then each change on either side uses the latest of the other: 0 - 1 is -1, 3 - 1 is 2, 3 - 2
    // is 1.
    ReactiveProperty<int> total(0);
    Subject<int> working;
    Recorder recorder;
    recorder.Watch(total.CombineLatest(working.AsObservable(), [](int t, int w) { return t - w; }));
    EXPECT_TRUE(recorder.heard.empty());
    working.OnNext(1);
    total.SetValue(3);
    working.OnNext(2);
    EXPECT_EQ(recorder.heard, (Texts{"-1", "2", "1"}));
}

TEST(Operators, ColdStreamsStartForEachSubscriber) {
    int requests = 0;
    // The body runs anew for every subscriber and not once for the stream. The second subscription
    // therefore sees request 2, which Select turns into -2.
    auto call = Observable<int>::Create([&](const Observer<int>& observer) {
        observer.OnNext(++requests);
        observer.OnCompleted();
        return Disposable();
    });
    Recorder first, second;
    first.Watch(call);
    second.Watch(call.Select([](int v) { return -v; }));
    EXPECT_EQ(first.heard, (Texts{"1", "done"}));
    EXPECT_EQ(second.heard, (Texts{"-2", "done"}));

    int signals = 0;
    // The value 5 is reduced to a bare signal, so the callback takes no argument. Completion is
    // not counted as a signal.
    Observable<int>::Return(5).AsUnitObservable().Subscribe([&] { ++signals; });
    EXPECT_EQ(signals, 1);
}

// Makes the test's thread the main thread and empties the queue before and after, because the
// queue belongs to the process and would carry posts over into the next test.
class MainThreadDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToThisThread();
        MainThread::Clear();
    }
    void TearDown() override { MainThread::Clear(); }
};

TEST_F(MainThreadDelivery, ObserveOnMainThreadPostsInOrderAndDropsWhatArrivesAfterTheEnd) {
    Subject<int> subject;
    Recorder recorder;
    auto handle = recorder.Watch(subject.ObserveOnMainThread());
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_TRUE(recorder.heard.empty());
    MainThread::RunPending();
    EXPECT_EQ(recorder.heard, (Texts{"1", "2"}));

    // The 3 is already in the queue when the subscription ends. The check has to happen when the
    // post runs, not when it is made, or the value would still be delivered.
    subject.OnNext(3);
    handle.Dispose();
    MainThread::RunPending();
    EXPECT_EQ(recorder.heard, (Texts{"1", "2"}));
}

TEST_F(MainThreadDelivery, SubscribeOnMainThreadSubscribesAtTheNextFrame) {
    ReplayLastSubject<long> seconds(5);
    Recorder recorder;
    recorder.Watch(seconds.SubscribeOnMainThread());
    // The subscription itself is still waiting in the queue. When it is made, the subject replays
    // its latest value, so the 6 is heard and the 5 never is.
    seconds.OnNext(6);
    EXPECT_TRUE(recorder.heard.empty());
    MainThread::RunPending();
    seconds.OnNext(7);
    EXPECT_EQ(recorder.heard, (Texts{"6", "7"}));

    Recorder cancelled;
    // Disposed before the queue has run: the waiting subscription must be cancelled and not made
    // after all, so neither the replay nor the 8 is heard.
    cancelled.Watch(seconds.SubscribeOnMainThread()).Dispose();
    MainThread::RunPending();
    seconds.OnNext(8);
    EXPECT_TRUE(cancelled.heard.empty());
}

TEST_F(MainThreadDelivery, WorkStartedOnAWorkerReportsOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    // Written on the worker and read here, hence atomic. The list below needs no lock, as it is
    // touched only by callbacks on the main thread.
    std::atomic<bool> startedElsewhere = false;
    auto load = Observable<bool>::Create([&](const Observer<bool>& observer) {
        startedElsewhere = std::this_thread::get_id() != mainThread;
        observer.OnNext(true);
        observer.OnCompleted();
        return Disposable();
    });
    std::vector<std::string> heard;
    {
        WorkerPool workers(1);
        // SubscribeOn moves the body of Create to the worker; ObserveOnMainThread brings its
        // values and its completion back through the queue.
        auto handle = load.SubscribeOn(workers).ObserveOnMainThread().Subscribe(
            [&](bool v) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                heard.push_back(v ? "true" : "false");
            },
            [](std::exception_ptr) {}, [&] { heard.push_back("done"); });
        // Plays the frames of a main loop, for about a second at most, and stops early once both
        // the value and the completion are in.
        for (int frame = 0; frame < 500 && heard.size() < 2; ++frame) {
            MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_TRUE(startedElsewhere);
    EXPECT_EQ(heard, (Texts{"true", "done"}));
}

// Two messages of the same shape, so nothing but the type can tell them apart.
struct RoomBuilt {
    int roomId;
};
struct RoomCancelled {
    int roomId;
};

TEST(MessageBroker, DeliversByTypeToThoseWhoReceivedBeforeThePublish) {
    MessageBroker broker;
    broker.Publish(RoomBuilt{1});  // nobody listens yet: nothing is kept

    std::vector<std::string> heard;
    // Holds all three subscriptions, so one Dispose ends them together and room 4 is heard by
    // nobody.
    CompositeDisposable subscriptions;
    broker.Receive<RoomBuilt>()
        .Subscribe([&](const RoomBuilt& e) { heard.push_back("first " + std::to_string(e.roomId)); })
        .AddTo(subscriptions);
    broker.Receive<RoomCancelled>()
        .Subscribe([&](const RoomCancelled& e) { heard.push_back("cancel " + std::to_string(e.roomId)); })
        .AddTo(subscriptions);
    broker.Receive<RoomBuilt>()
        .Subscribe([&](const RoomBuilt& e) { heard.push_back("second " + std::to_string(e.roomId)); })
        .AddTo(subscriptions);

    // Both receivers of this type hear it in the order they subscribed; the one for cancellations,
    // added between them, does not.
    broker.Publish(RoomBuilt{2});
    broker.Publish(RoomCancelled{3});
    subscriptions.Dispose();
    broker.Publish(RoomBuilt{4});
    EXPECT_EQ(heard, (Texts{"first 2", "second 2", "cancel 3"}));
}

TEST(ReactiveCollection, TellsEachChange) {
    ReactiveCollection<std::string> mails;
    Texts heard;
    CompositeDisposable subscriptions;
    mails.ObserveAdd()
        .Subscribe([&](const auto& e) { heard.push_back("add " + std::to_string(e.index) + " " + e.value); })
        .AddTo(subscriptions);
    mails.ObserveRemove()
        .Subscribe([&](const auto& e) { heard.push_back("remove " + std::to_string(e.index) + " " + e.value); })
        .AddTo(subscriptions);
    mails.ObserveReplace()
        .Subscribe([&](const auto& e) { heard.push_back("replace " + e.oldValue + ">" + e.newValue); })
        .AddTo(subscriptions);
    mails.ObserveReset().Subscribe([&] { heard.push_back("reset"); }).AddTo(subscriptions);
    mails.ObserveCountChanged()
        .Subscribe([&](int n) { heard.push_back("count " + std::to_string(n)); })
        .AddTo(subscriptions);

    // The list goes from a to b, a, then b, c, then c alone, then empty. A count follows each
    // change of size, so Replace gives none. Removing a value that is not there tells nothing, and
    // Clear tells one reset and no removal for the c that was left.
    mails.Add("a");
    mails.Insert(0, "b");
    mails.Replace(1, "c");
    EXPECT_TRUE(mails.Remove("b"));
    EXPECT_FALSE(mails.Remove("zzz"));
    mails.Clear();
    EXPECT_EQ(heard, (Texts{"add 0 a", "count 1", "add 0 b", "count 2", "replace a>c", "remove 0 b", "count 1", "reset",
                            "count 0"}));
    EXPECT_EQ(mails.Count(), 0);
}

}  // namespace
}  // namespace Vorn::Engine
