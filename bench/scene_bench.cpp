#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

/// The cheapest useful update: a dweller drifting along its walkway.
class Drifter : public Component {
protected:
    void OnUpdate() override {
        Transform().SetLocalPosition(Transform().LocalPosition() + glm::vec3(Time().delta, 0.0f, 0.0f));
    }
};

// One frame of a castle of 5,000 objects with one component each.
void FrameOfFiveThousandObjects(benchmark::State& state) {
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    GameObject& castle = world.ActiveScene().CreateObject("Castle");
    for (int index = 0; index < 5000; ++index) castle.CreateChild("Dweller").AddComponent<Drifter>();
    loop.RunFrame();
    for (auto _ : state) loop.RunFrame();
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(FrameOfFiveThousandObjects)->Unit(benchmark::kMicrosecond);

// Sixty frames of an empty world on the real clock: the pacing should make them one second.
void SixtyFramesOnTheRealClock(benchmark::State& state) {
    World world;
    RealClock clock;
    FrameLoop loop(world, clock);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) loop.RunFrame();
    }
}
BENCHMARK(SixtyFramesOnTheRealClock)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn::Engine
