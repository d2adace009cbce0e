// The bus's priority layer and the clock's seconds, which every timer of the game hears.

#include <benchmark/benchmark.h>

#include "app/events.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"

namespace {

using namespace Vorn;

// One iteration is a publish and the drain of the main thread's queue after it, with ten receivers
// at ten different priorities.
void PriorityLayerToTenReceivers(benchmark::State& state) {
    Engine::MainThread::BindToThisThread();
    Publisher publisher;
    std::vector<Engine::Disposable> handles;
    int heard = 0;
    for (int priority = 0; priority < 10; ++priority) {
        handles.push_back(publisher.ReceiveOnMainThread<RoomLinkEvent>(priority).Subscribe(
            [&heard](const RoomLinkEvent&) { ++heard; }));
    }
    // Work that subscribing may have queued runs here, outside the timed loop.
    Engine::MainThread::RunPending();
    const RoomLinkEvent event;
    for (auto _ : state) {
        publisher.Publish(event);
        Engine::MainThread::RunPending();
    }
    benchmark::DoNotOptimize(heard);
    // The receivers write to a local declared after the handles, which is therefore destroyed
    // first; disposing here ends the subscriptions while it still exists.
    for (auto& handle : handles) handle.Dispose();
    Engine::MainThread::RunPending();
}
BENCHMARK(PriorityLayerToTenReceivers);

void ASecondToHundredTimers(benchmark::State& state) {
    Engine::VirtualClock clock;
    GameTime time(clock);
    time.Initialize();
    time.Set(1000);
    std::vector<Engine::Disposable> timers;
    std::int64_t sum = 0;
    for (int i = 0; i < 100; ++i) timers.push_back(time.Watch().Subscribe([&sum](std::int64_t s) { sum += s; }));
    for (auto _ : state) {
        // The virtual clock moves a whole second per iteration without any waiting, and the tick
        // that follows lets GameTime take notice of it.
        clock.Advance(1.0);
        time.Tick();
    }
    benchmark::DoNotOptimize(sum);
    // As above, the subscriptions end before the sum they add to goes out of scope.
    for (auto& timer : timers) timer.Dispose();
}
BENCHMARK(ASecondToHundredTimers);

}  // namespace
