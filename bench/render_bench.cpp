// A screen of sprites: 5,000 quads from one atlas across four sorting layers, a quarter of them opaque, seen by the
// perspective home camera. Each run builds the draw list anew, as the scene does every frame, and submits it. Then the
// same sprites as objects of a scene beside 100 walking skeletons: one frame's updates, draw list and batches.
#include <cstdlib>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sys/resource.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_library.h"
#include "engine/core/clock.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

constexpr int SpriteCount = 5000;
constexpr int PictureCount = 24;

struct Sprite {
    glm::vec3 position;
    float angle;
    int picture;
    int sortingLayer;
    bool opaque;
};

Image Picture(int seed) {
    Image image{{32, 32}, std::vector<std::uint8_t>(32 * 32 * 4)};
    for (std::size_t pixel = 0; pixel < image.rgba.size(); pixel += 4) {
        image.rgba[pixel] = std::uint8_t(seed * 10);
        image.rgba[pixel + 1] = std::uint8_t(pixel / 32);
        image.rgba[pixel + 2] = std::uint8_t(255 - seed * 10);
        image.rgba[pixel + 3] = 255;
    }
    return image;
}

std::vector<Sprite> Scatter() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-20.0f, 20.0f), high(-8.0f, 12.0f), deep(0.0f, 6.0f),
        turn(0.0f, 6.28f);
    std::vector<Sprite> sprites;
    for (int index = 0; index < SpriteCount; ++index) {
        sprites.push_back({{across(random), high(random), deep(random)},
                           turn(random),
                           index % PictureCount,
                           index % 4,
                           index % 4 == 0});
    }
    return sprites;
}

void BuildDrawList(const std::vector<Sprite>& sprites, const std::vector<TextureRegion>& pictures,
                   std::vector<Quad>& quads) {
    quads.clear();
    for (const Sprite& sprite : sprites) {
        Quad quad;
        quad.world = glm::rotate(glm::translate(glm::mat4(1.0f), sprite.position), sprite.angle, {0, 0, 1});
        quad.size = {0.8f, 0.8f};
        quad.region = pictures[std::size_t(sprite.picture)];
        quad.sortingLayer = sprite.sortingLayer;
        quad.opaque = sprite.opaque;
        quads.push_back(quad);
    }
}

Camera HomeCamera() {
    Camera camera;
    camera.position = {0, 2, -24};
    return camera;
}

/// Our share of the work alone: the draw list, the sort and the vertices, with nothing handed to the driver.
void PlanSprites(benchmark::State& state) {
    const std::vector<Sprite> sprites = Scatter();
    // With no graphics context there is no atlas page; plain white batches the same as one page would.
    const std::vector<TextureRegion> pictures(PictureCount, TextureRegion{});
    std::vector<Quad> quads;
    BatchPlan plan;
    for (auto _ : state) {
        BuildDrawList(sprites, pictures, quads);
        plan.Build(HomeCamera(), quads);
        benchmark::DoNotOptimize(plan.Vertices().data());
    }
    state.counters["draw_calls"] = double(plan.Batches().size());
}

BENCHMARK(PlanSprites)->Unit(benchmark::kMillisecond);

/// The same, submitted to the graphics driver as a frame does.
void SubmitSprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false});
    Renderer renderer;
    TextureAtlas atlas({1024, 1024});
    std::vector<TextureRegion> pictures;
    for (int picture = 0; picture < PictureCount; ++picture) pictures.push_back(atlas.Add(Picture(picture)));

    const std::vector<Sprite> sprites = Scatter();
    const Camera camera = HomeCamera();
    std::vector<Quad> quads;
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        BuildDrawList(sprites, pictures, quads);
        renderer.ResetStats();
        renderer.Render(camera, quads, window.DrawableSize());
        state.PauseTiming();
        // Presenting is the window system's share; the renderer itself keeps one frame at most in the driver.
        window.Present();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["quads"] = renderer.Stats().quads;
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    // Memory the driver takes afresh each frame costs a page fault a page; a steady frame takes none.
    state.counters["page_faults"] = double(after.ru_minflt - before.ru_minflt) / double(state.iterations());
}

// CPU time is the calling thread's: the software rasteriser of a test machine draws on threads of its own.
BENCHMARK(SubmitSprites)->Unit(benchmark::kMillisecond);

/// Opening the next page of an atlas of the interface's page size ahead, as the home scene does in an idle frame once
/// the last page is three quarters full: the driver's share, and the page faults of the page's memory.
void OpenAtlasPageAhead(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false});
    const Image block{{500, 250}, std::vector<std::uint8_t>(500 * 250 * 4, 200)};
    long faults = 0;
    int opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto atlas = std::make_unique<TextureAtlas>(glm::ivec2(2048, 2048));
        // Seven shelves of four, with their margins: some seven eighths of the page.
        for (int packed = 0; packed < 25; ++packed) atlas->Add(block);
        state.ResumeTiming();
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        opened += atlas->OpenPageAhead(0.75f) ? 1 : 0;
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        faults += after.ru_minflt - before.ru_minflt;
        state.PauseTiming();
        atlas.reset();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = double(faults) / double(state.iterations());
    state.counters["opened"] = double(opened) / double(state.iterations());
    state.SetLabel("an idle frame's share, beside its 16.7 ms");
}
BENCHMARK(OpenAtlasPageAhead)->Unit(benchmark::kMillisecond)->Iterations(20);

/// A sprite of the scene that turns a little every frame, as the cheapest moving thing does.
class TurningSprite : public WorldDrawable {
public:
    void Set(const Sprite& sprite, const TextureRegion& region) {
        _region = region;
        _sortingLayer = sprite.sortingLayer;
        _opaque = sprite.opaque;
        _degrees = glm::degrees(sprite.angle);
        Transform().SetLocalPosition(sprite.position);
        Transform().SetLocalEulerAngles({0, 0, _degrees});
    }
    void AppendQuads(std::vector<Quad>& quads) const override {
        Quad quad;
        quad.world = Transform().LocalToWorld();
        quad.size = {0.8f, 0.8f};
        quad.region = _region;
        quad.sortingLayer = _sortingLayer;
        quad.opaque = _opaque;
        quads.push_back(quad);
    }

protected:
    void OnUpdate() override {
        _degrees += 30.0f * Time().delta;
        Transform().SetLocalEulerAngles({0, 0, _degrees});
    }

private:
    TextureRegion _region;
    float _degrees = 0;
    int _sortingLayer = 0;
    bool _opaque = false;
};

/// The whole of our side of a frame of 5,000 sprites and 100 animated skeletons: every update, the draw list
/// gathered from the scene and its batches, with the pictures on one atlas page, as the game packs them.
void SpritesAndSkeletonsFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false});
    TextureAtlas atlas({1024, 1024});
    std::vector<TextureRegion> pictures;
    for (int picture = 0; picture < PictureCount; ++picture) pictures.push_back(atlas.Add(Picture(picture)));
    // The tests' sample figure, through the link that the build puts beside the programs.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    SkeletonLibrary skeletons(programs / "test_data/engine/data/skeletons", atlas);
    const auto figure = skeletons.Get("figure");

    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    GameObject& castle = world.ActiveScene().CreateObject("Castle");
    for (const Sprite& sprite : Scatter()) {
        castle.CreateChild("Sprite").AddComponent<TurningSprite>().Set(sprite, pictures[std::size_t(sprite.picture)]);
    }
    for (int walker = 0; walker < 100; ++walker) {
        GameObject& dweller = castle.CreateChild("Dweller");
        dweller.Transform().SetLocalPosition({float(walker % 20) * 2.0f - 20.0f, float(walker / 20) * 3.0f - 6.0f, 3});
        auto& animation = dweller.AddComponent<SkeletonAnimation>();
        animation.Initialise(figure);
        animation.Tracks().SetAnimation(0, "walk", true)->time = float(walker) * 0.037f;
        if (walker % 4 == 0) animation.Tracks().SetAnimation(1, "wave", true);
    }
    const Camera camera = HomeCamera();
    std::vector<Quad> quads;
    BatchPlan plan;
    loop.RunFrame();
    for (auto _ : state) {
        loop.RunFrame();
        quads.clear();
        AppendWorldQuads(world, quads);
        plan.Build(camera, quads);
        benchmark::DoNotOptimize(plan.Vertices().data());
    }
    state.counters["draw_calls"] = double(plan.Batches().size());
    state.counters["quads"] = double(quads.size());
}

BENCHMARK(SpritesAndSkeletonsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn::Engine
