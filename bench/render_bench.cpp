// A screen of sprites: 5,000 quads from one atlas across four sorting layers, a quarter of them opaque, seen by the
// perspective home camera. Each run builds the draw list anew, as the scene does every frame, and submits it.
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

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
    for (auto _ : state) {
        BuildDrawList(sprites, pictures, quads);
        renderer.ResetStats();
        renderer.Render(camera, quads, window.DrawableSize());
        state.PauseTiming();
        // The picture itself is the graphics card's work; presenting keeps the driver's queue from piling up.
        window.Present();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["quads"] = renderer.Stats().quads;
}

// CPU time is the calling thread's: the software rasteriser of a test machine draws on threads of its own.
BENCHMARK(SubmitSprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn::Engine
