/*
 * Times one event fanned out to a hundred lambdas, from a Subject directly and then by message
 * type through a MessageBroker. Both add into a local sum that is read after the loop, so the
 * additions cannot be optimised away.
 */
#include <benchmark/benchmark.h>

#include "engine/reactive/message_broker.h"
#include "engine/reactive/subject.h"

namespace Vorn::Engine {
namespace {

void SubjectToHundredSubscribers(benchmark::State& state) {
    Subject<long> seconds;
    CompositeDisposable subscriptions;
    long sum = 0;
    for (int i = 0; i < 100; ++i) seconds.Subscribe([&sum](long s) { sum += s; }).AddTo(subscriptions);
    long second = 0;
    // The value grows each pass: the first adds 100 to sum, the second 200.
    for (auto _ : state) seconds.OnNext(++second);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(SubjectToHundredSubscribers);

struct RoomUpgraded {
    int roomId;
};

void BrokerToHundredReceivers(benchmark::State& state) {
    MessageBroker broker;
    CompositeDisposable subscriptions;
    long sum = 0;
    for (int i = 0; i < 100; ++i) {
        broker.Receive<RoomUpgraded>()
            .Subscribe([&sum](const RoomUpgraded& e) { sum += e.roomId; })
            .AddTo(subscriptions);
    }
    for (auto _ : state) broker.Publish(RoomUpgraded{7});
    benchmark::DoNotOptimize(sum);
    // Counts deliveries rather than publishes: ten passes report 1,000 items.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BrokerToHundredReceivers);

}  // namespace
}  // namespace Vorn::Engine
