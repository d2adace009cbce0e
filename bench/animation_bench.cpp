// What animation costs the CPU each frame: crowds of 100 and 200 walking figures of 10 parts posed and turned into
// quads, 5,000 tweens moving values, and a screen of 5,000 sprite-sized quads from ten emitters, none of it drawn.
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/particles.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tween.h"

namespace Vorn::Engine {
namespace {

// A fixed step of a sixtieth of a second goes into every update, so the animated time per
// iteration is the same however fast the machine runs.
constexpr float Frame = 1.0f / 60.0f;

// The path starts from the running executable, not the working directory, so the benchmarks can be
// started from any folder.
std::shared_ptr<SkeletonData> Figure() {
    // The tests' sample figure, through the link that the build puts beside the programs.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return SkeletonData::Load(programs / "test_data/engine/data/skeletons/figure.skeleton");
}

void SkeletonCrowd(benchmark::State& state) {
    const auto data = Figure();
    // Each walker owns its pose and its tracks, while all of them share the one loaded
    // SkeletonData.
    struct Walker {
        Walker(const std::shared_ptr<SkeletonData>& data, glm::mat4 at) : skeleton(data), tracks(data), place(at) {}
        Skeleton skeleton;
        SkeletonTracks tracks;
        glm::mat4 place;
    };
    std::vector<std::unique_ptr<Walker>> crowd;
    for (int i = 0; i < state.range(0); ++i) {
        // Walkers stand in rows of twenty: number 45 is placed at x 5, y 2.
        auto walker =
            std::make_unique<Walker>(data, glm::translate(glm::mat4(1.0f), {float(i % 20), float(i / 20), 0}));
        // Staggered start times keep the crowd out of step: walker 10 begins 0.37 s into the walk.
        walker->tracks.SetAnimation(0, "walk", true)->time = float(i) * 0.037f;
        // Every fourth walker plays a second track over the first, 25 of a crowd of 100.
        if (i % 4 == 0) walker->tracks.SetAnimation(1, "wave", true);
        crowd.push_back(std::move(walker));
    }
    std::vector<Quad> quads;
    for (auto _ : state) {
        quads.clear();
        for (auto& walker : crowd) {
            walker->tracks.Update(Frame);
            // The order matters: the bones go back to the setup pose before the tracks pose them,
            // so nothing of the last frame carries over, and the world transforms must follow the
            // new pose before quads are made from it.
            walker->skeleton.SetBonesToSetupPose();
            walker->tracks.Apply(walker->skeleton);
            walker->skeleton.UpdateWorldTransform();
            AppendSkeletonQuads(walker->skeleton, walker->place, {}, quads);
        }
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = double(quads.size());
}
BENCHMARK(SkeletonCrowd)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

struct Target : Referent {
    glm::vec3 position{0.0f};
};

void FiveThousandTweens(benchmark::State& state) {
    std::vector<std::unique_ptr<Target>> targets(5000);
    Tweener tweener;
    for (auto _ : state) {
        state.PauseTiming();
        // The old tweens go before their targets do, since their lambdas hold raw pointers to the
        // objects that the loop below replaces.
        tweener.Clear();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            targets[i] = std::make_unique<Target>();
            Target* target = targets[i].get();
            // A ten-second tween that loops without end cannot finish within the eleven frames of
            // an iteration, so all 5,000 stay at work.
            tweener
                .Add(Tweens::To<glm::vec3>(
                    target, [target] { return target->position; },
                    [target](const glm::vec3& value) { target->position = value; }, {1, 2, 3}, 10.0f))
                .SetLoops(-1, LoopType::Yoyo);
        }
        tweener.Update(Frame, Frame);  // every tween reads its start
        state.ResumeTiming();
        // One iteration is ten frames, so the reported time must be divided by ten for the cost of
        // a frame.
        for (int frame = 0; frame < 10; ++frame) tweener.Update(Frame, Frame);
    }
    state.SetLabel("10 frames of 5,000 tweens");
}
BENCHMARK(FiveThousandTweens)->Unit(benchmark::kMicrosecond);

void FiveThousandParticles(benchmark::State& state) {
    ParticleSettings settings;
    settings.rate = 250;
    // With equal bounds every particle lives 2 s, and 250 a second for 2 s makes 500 alive per
    // emitter, just the maximum set below; ten emitters give the 5,000.
    settings.lifetimeMin = settings.lifetimeMax = 2;
    settings.spread = 40;
    settings.gravity = {0, -2, 0};
    settings.maxParticles = 500;
    std::vector<ParticleEmitter> emitters(10, ParticleEmitter(settings));
    for (ParticleEmitter& emitter : emitters) {
        emitter.Play();
        // 150 frames are 2.5 s, longer than a particle's life, so the count has levelled off
        // before timing starts.
        for (int frame = 0; frame < 150; ++frame) emitter.Update(Frame, glm::mat4(1.0f));
    }
    std::vector<Quad> quads;
    for (auto _ : state) {
        quads.clear();
        for (ParticleEmitter& emitter : emitters) {
            emitter.Update(Frame, glm::mat4(1.0f));
            emitter.AppendQuads(glm::mat4(1.0f), quads);
        }
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = double(quads.size());
}
BENCHMARK(FiveThousandParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vorn::Engine
