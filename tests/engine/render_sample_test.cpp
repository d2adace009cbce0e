/*
 * Renders a small scene offscreen and reads the pixels back, to check that the atlas, the fonts,
 * the cameras and the renderer work together. Pictures and glyphs are packed into one atlas, their
 * quads go into one list, and each camera picks its share of that list by layer. A second test
 * gives the atlas files it cannot load and counts the errors logged. The fixture supplies the
 * window, the renderer and a temporary folder for the files a test writes.
 */
#include <cstdlib>
#include <fstream>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"

namespace Vorn::Engine {
namespace {

// Window, interface camera, rendering and read-back share this size, so a position worked out from
// it can be looked up in the picture.
constexpr glm::ivec2 Surface{480, 270};

// The circle reaches 7 plus half the 1.5 stroke, 7.75 from the middle at 8, so it just fits the 16
// by 16 box. The corners stay transparent, which is why its quad is not given as opaque.
constexpr const char* Badge = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<circle cx="8" cy="8" r="7" fill="#f4c430" stroke="#7a4a00" stroke-width="1.5"/></svg>)";

// Every test gets a fresh window, renderer and folder, so no atlas page or draw count carries over
// from one to the next.
class Sample : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = std::make_unique<Window>(WindowOptions{.width = Surface.x, .height = Surface.y, .hidden = true});
        renderer = std::make_unique<Renderer>();
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process reuse the name, after TearDown has emptied it.
        folder = std::filesystem::temp_directory_path() / ("render_sample_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    static Image Checker() {
        Image image{{8, 8}, std::vector<std::uint8_t>(8 * 8 * 4)};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Cells are two pixels wide. Pixel (1, 1) gives 0 + 0 and is dark, (2, 0) gives 1
                // + 0 and is light, (2, 2) gives 1 + 1 and is dark again.
                const bool dark = (x / 2 + y / 2) % 2 == 0;
                std::uint8_t* pixel = &image.rgba[std::size_t(y * 8 + x) * 4];
                pixel[0] = dark ? 120 : 230;
                pixel[1] = dark ? 70 : 200;
                pixel[2] = dark ? 40 : 150;
                pixel[3] = 255;
            }
        }
        return image;
    }

    static Quad Box(glm::vec3 at, glm::vec2 size, glm::vec4 colour, bool opaque, TextureRegion region = {}) {
        Quad quad;
        quad.world = glm::translate(glm::mat4(1.0f), at);
        quad.size = size;
        quad.colour = colour;
        quad.opaque = opaque;
        quad.region = region;
        return quad;
    }

    // Members are destroyed from the last to the first, so the renderer goes while its window
    // still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::filesystem::path folder;
};

TEST_F(Sample, ASmallSceneDrawsWithDepthPicturesAndTextInTwoScripts) {
    TextureAtlas atlas({256, 256});
    ASSERT_TRUE(SavePng(Checker(), folder / "floor.png"));
    const std::optional<TextureRegion> floor = atlas.Load(folder / "floor.png");
    // The drawing is 16 by 16, but an SVG has no fixed pixels, so it is drawn at the 64 by 64
    // asked for.
    const std::optional<TextureRegion> badge = atlas.Load(Write("badge.svg", Badge), {64, 64});
    ASSERT_TRUE(floor && badge);
    EXPECT_EQ(badge->PixelSize(), glm::vec2(64, 64));
    EXPECT_EQ(floor->texture, badge->texture);

    Camera world;
    world.position = {0, 0, -10};
    world.clearColour = glm::vec4(0.55f, 0.78f, 0.95f, 1.0f);
    // Box sets no layer, and its quads are meant for this camera; the interface camera below takes
    // layer 5 alone.
    world.layerMask = 1u << 0;
    Camera interface = Camera::Interface(Surface);
    interface.layerMask = 1u << 5;
    interface.order = 1;

    std::vector<Quad> quads = {
        Box({0, -2.5f, 2}, {14, 3}, {1, 1, 1, 1}, true, *floor),
        // The green wall is given after the red one but lies behind it: depth must keep the red in front.
        Box({-1, 0.5f, 0}, {3, 3}, {0.85f, 0.2f, 0.2f, 1}, true, atlas.White()),
        Box({0.5f, 1, 1}, {3, 3}, {0.2f, 0.7f, 0.3f, 1}, true, atlas.White()),
        Box({3, 1, -1}, {1.5f, 1.5f}, {1, 1, 1, 1}, false, *badge),
        Box({-3.5f, 0, -0.5f}, {2, 4}, {0.2f, 0.3f, 0.9f, 0.5f}, false, atlas.White()),
    };

    // Glyphs share the pictures' page, so labels and sprites of one layer batch together.
    Fonts fonts(Fonts::StandardFiles(), atlas);
    const TextStyle title{.size = 28, .colour = {1, 1, 1, 1}, .outline = 2, .outlineColour = {0.2f, 0.12f, 0.05f, 1}};
    const TextLayout latin = fonts.Layout("Kitchen · Level 2", title);
    const TextLayout chinese = fonts.Layout("厨房 · 等级 2", title);
    const float centre = float(Surface.x) / 2;
    Fonts::AppendQuads(latin, glm::translate(glm::mat4(1.0f), {std::round(centre - latin.size.x / 2), 220, 0}), quads,
                       5);
    Fonts::AppendQuads(chinese, glm::translate(glm::mat4(1.0f), {std::round(centre - chinese.size.x / 2), 10, 0}),
                       quads, 5);

    const TextStyle body{
        .size = 16, .colour = {0.3f, 0.2f, 0.1f, 1}, .alignment = TextAlignment::Centre, .maxWidth = 150};
    const TextLayout paragraph = fonts.Layout("Cooks turn the harvest into food 厨师把收成做成食物", body);
    EXPECT_EQ(paragraph.lineCount, 3);
    // The panel is placed by its middle: at x 390 and 170 wide it runs from 305 to 475. The text
    // box, 150 wide from 315, thus has 10 pixels free on either side, and the added height leaves
    // 5 above and below.
    quads.push_back(
        Box({float(Surface.x) - 90, 105, 1}, {170, paragraph.size.y + 10}, {1, 0.95f, 0.85f, 1}, false, atlas.White()));
    // Without this the panel would keep the layer of the world's quads and be missing from the
    // interface.
    quads.back().layer = 5;
    Fonts::AppendQuads(
        paragraph, glm::translate(glm::mat4(1.0f), {float(Surface.x) - 165, 105 - paragraph.size.y / 2, 0}), quads, 5);

    // The interface is listed first although it must be drawn last: the cameras' order field
    // decides, not their place here.
    const Camera* cameras[] = {&interface, &world};
    renderer->ResetStats();
    renderer->Render(cameras, quads, Surface);
    const Image picture = ReadPixels(nullptr, Surface);
    EXPECT_FALSE(SaveScreenshot("render_sample", picture).empty());

    // Where the walls overlap, the nearer red one shows.
    const glm::vec3 overlap = world.WorldToScreen({0, 1, 0}, Surface);
    const glm::u8vec4 seen = picture.At(int(overlap.x), int(overlap.y));
    // Red paint gives about 217 red and 51 green, while the green wall would give about 51 and
    // 178, so either check fails if the wrong wall is in front.
    EXPECT_GT(seen.r, 180);
    EXPECT_LT(seen.g, 100);
    EXPECT_EQ(latin.glyphs.front().region.texture, floor->texture);
    // One page holds every picture and glyph: the world's opaque and blended quads, and the interface.
    EXPECT_EQ(renderer->Stats().drawCalls, 3);
}

TEST_F(Sample, AMissingOrBrokenPictureIsNamedInOneError) {
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    });
    TextureAtlas atlas({64, 64});
    const std::filesystem::path broken = Write("broken.png", "not a picture at all");
    // The second round fails like the first but must log nothing more: four failed loads, two
    // errors.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(atlas.Load(folder / "missing.png"));
        EXPECT_FALSE(atlas.Load(broken));
    }
    // Removed before the first ASSERT, which can leave the test at once, while the listener still
    // refers to the local vector.
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("missing.png"), std::string::npos);
    EXPECT_NE(errors[1].find("broken.png"), std::string::npos);
}

}  // namespace
}  // namespace Vorn::Engine
