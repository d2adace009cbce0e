/*
 * Checks the push streams by recording what subscribers hear and comparing the whole record, so
 * that order counts as well as content. A Subject hands on values as they come, ReplayLastSubject
 * first gives a newcomer the last one, and ReactiveProperty also drops a value equal to its
 * current one. Subscribing yields a Disposable that ends the subscription, and CompositeDisposable
 * ends a group of them together. Several tests subscribe, dispose or send from inside a handler,
 * where delivery is already under way.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Vorn::Engine {
namespace {

using Heard = std::vector<std::string>;

// Streams of a type that is only declared, as the header of a service holds them.
struct LaterResponse;
struct DeclaringService {
    Observable<LaterResponse> Call();
    // Compiling is the whole check: a member held by value makes the compiler lay out Subject
    // while its type argument is still incomplete.
    Subject<LaterResponse> pushes;
};

TEST(Subject, DeliversInSubscriptionOrderAndSurvivesChangesDuringDelivery) {
    Subject<int> subject;
    Heard heard;
    // Declared ahead of the subscriptions because the handlers capture them by reference and
    // dispose them from inside.
    Disposable first, third;
    first = subject.Subscribe([&](int v) {
        heard.push_back("a" + std::to_string(v));
        if (v == 1) first.Dispose();  // ends itself
    });
    subject.Subscribe([&](int v) {
        heard.push_back("b" + std::to_string(v));
        if (v == 0) subject.OnNext(10);  // a nested value reaches everyone at once
        if (v == 2) third.Dispose();     // a later subscriber ends before it hears this value
        if (v == 3) subject.Subscribe([&](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    third = subject.Subscribe([&](int v) { heard.push_back("c" + std::to_string(v)); });

    for (int v = 0; v < 5; ++v) subject.OnNext(v);
    // For 0, the nested 10 runs through a, b and c before c hears 0 itself. After 1, a is gone; at
    // 2, b ends c before its turn; the subscriber added during 3 hears only 4.
    EXPECT_EQ(heard, (Heard{"a0", "b0", "a10", "b10", "c10", "c0", "a1", "b1", "c1", "b2", "b3", "b4", "late4"}));
}

TEST(Subject, EndsOnceAndTellsLateSubscribersHowItEnded) {
    Subject<int> completed;
    int completions = 0;
    completed.Subscribe([](int) {}, [](std::exception_ptr) {}, [&] { ++completions; });
    completed.OnCompleted();
    completed.OnCompleted();
    completed.OnNext(1);
    completed.Subscribe([](int) { FAIL(); }, [](std::exception_ptr) {}, [&] { ++completions; });
    // One completion comes from the first subscriber, despite two calls, and one from the late
    // subscriber as it subscribes.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(completed.HasObservers());

    Subject<int> failed;
    std::string message;
    failed.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    failed.Subscribe([](int) {}, [&](std::exception_ptr e) { message = ErrorMessage(e); });
    EXPECT_EQ(message, "lost");
}

TEST(Subject, AnErrorThatNobodyHandlesIsLogged) {
    std::vector<LogEntry> entries;
    Log::SetEcho(false);
    const int listener = Log::AddListener([&](const LogEntry& entry) { entries.push_back(entry); });
    Subject<int> subject;
    subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("socket closed")));
    // The listener writes to a local vector, and a failing ASSERT returns at once, so the listener
    // and the echo are put back before anything is checked.
    Log::RemoveListener(listener);
    Log::SetEcho(true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Exception);
    EXPECT_NE(entries[0].message.find("socket closed"), std::string::npos);
}

TEST(Subject, ASubscriptionOutlivingItsSubjectEndsQuietly) {
    Disposable handle;
    {
        Subject<int> subject;
        handle = subject.Subscribe([](int) {});
    }
    handle.Dispose();
    handle.Dispose();
}

TEST(ReplayLastSubject, HandsTheLastValueToEachNewSubscriberFirst) {
    ReplayLastSubject<long> seconds(0);
    std::vector<long> heard;
    seconds.Subscribe([&](long s) { heard.push_back(s); });
    seconds.OnNext(1001);
    seconds.OnNext(1002);
    seconds.Subscribe([&](long s) { heard.push_back(-s); });
    seconds.OnNext(1003);
    // The second subscriber negates what it hears: -1002 is the replay it gets on subscribing,
    // while 1001 came too early for it.
    EXPECT_EQ(heard, (std::vector<long>{0, 1001, 1002, -1002, 1003, -1003}));

    ReplayLastSubject<int> empty;
    int calls = 0;
    empty.Subscribe([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(empty.Last());
}

TEST(ReactiveProperty, ReplaysTheCurrentValueAndDropsEqualOnes) {
    ReactiveProperty<bool> ready(false);
    std::vector<bool> heard;
    CompositeDisposable subscriptions;
    ready.Subscribe([&](bool v) { heard.push_back(v); }).AddTo(subscriptions);
    ready.SetValue(false);
    ready.SetValue(true);
    ready.SetValue(true);
    // The first false is the replay on subscribing; setting false again and the second true add
    // nothing.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // A late subscriber that filters for true starts its work at once.
    const ReadOnlyReactiveProperty<bool> view = ready.ReadOnly();
    int started = 0;
    view.Where([](bool v) { return v; }).Subscribe([&] { ++started; }).AddTo(subscriptions);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(view.Value());

    // Forcing passes an equal value on, and through the filter of the view as well.
    ready.SetValueAndForceNotify(true);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(started, 2);
}

TEST(ReactiveProperty, ASubscriberThatSetsTheValueLeavesEveryoneWithTheLatest) {
    ReactiveProperty<int> level(1);
    std::vector<int> heard;
    level.Subscribe([&](int v) {
        if (v == 2) level.SetValue(3);
    });
    level.Subscribe([&](int v) { heard.push_back(v); });
    level.SetValue(2);
    EXPECT_EQ(level.Value(), 3);
    // Setting 3 from inside the delivery of 2 gives the second subscriber 3, and the outdated 2 is
    // then withheld from it. A plain Subject would still deliver the outer value afterwards.
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(CompositeDisposable, EndsItsSubscriptionsWhenDisposedOrDestroyed) {
    Subject<int> subject;
    int heard = 0;
    {
        CompositeDisposable scope;
        subject.Subscribe([&](int) { ++heard; }).AddTo(scope);
        subject.OnNext(1);
    }
    subject.OnNext(2);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(subject.HasObservers());

    CompositeDisposable composite;
    auto kept = subject.Subscribe([&](int) { ++heard; });
    composite.Add(kept);
    composite.Dispose();
    subject.OnNext(3);
    EXPECT_EQ(heard, 1);

    bool endedAtOnce = false;
    // A composite once disposed stays so: what is added later ends immediately instead of being
    // held.
    composite.Add(Disposable::Create([&] { endedAtOnce = true; }));
    EXPECT_TRUE(endedAtOnce);

    CompositeDisposable open;
    int ended = 0;
    auto item = Disposable::Create([&] { ++ended; });
    open.Add(item);
    EXPECT_TRUE(open.Remove(item));
    EXPECT_FALSE(open.Remove(item));
    open.Add(Disposable::Create([&] { ++ended; }));
    open.Clear();
    // Remove ends the item it takes out and Clear ends the other, which makes two; unlike Dispose,
    // Clear leaves the composite open.
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(open.IsDisposed());
}

TEST(CompositeDisposable, AnEndingHandleMayUseTheComposite) {
    CompositeDisposable composite;
    int ended = 0;
    composite.Add(Disposable::Create([&] {
        ++ended;
        // Added while the composite is being disposed, this handle must be ended too, not left
        // behind in it.
        composite.Add(Disposable::Create([&] { ++ended; }));
    }));
    composite.Dispose();
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace Vorn::Engine
