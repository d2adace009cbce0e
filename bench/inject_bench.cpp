/*
 * Times two ways to reach a bound object: through an Inject member, and by type from a container
 * built on a parent that holds the binding.
 */
#include <benchmark/benchmark.h>

#include "engine/inject/inject.h"

namespace Vorn::Engine {
namespace {

struct ResourceManager {
    int gold = 3;
};

struct RoomManager {
    Inject<ResourceManager> resources;
};

void InjectAfterFirstUse(benchmark::State& state) {
    Container container;
    container.Bind<ResourceManager>();
    container.Bind<RoomManager>();
    auto& rooms = container.Resolve<RoomManager>();
    // Dereferenced once before the loop, so the cost of a first use stays out of the timing.
    benchmark::DoNotOptimize(rooms.resources->gold);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rooms.resources->gold);
        // Makes the compiler treat memory as changed, so gold is read again on the next pass.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(InjectAfterFirstUse);

void ResolveByType(benchmark::State& state) {
    Container project;
    for (int i = 0; i < 30; ++i) project.Bind<RoomManager>().FirstUse();
    project.Bind<ResourceManager>();
    Container scene(project);
    for (auto _ : state) benchmark::DoNotOptimize(&scene.Resolve<ResourceManager>());
}
BENCHMARK(ResolveByType);

}  // namespace
}  // namespace Vorn::Engine
