// What the program's window shows while the scenes have no views of their own.

#include "client/game_screen.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

// The first screen shows the version as it stands and the bar as far as the start-up has come.
TEST(GameScreen, TheLoadingScreenShowsTheVersionAndTheBar) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Window window({.width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false});
    Engine::World world;
    Engine::VirtualClock clock;
    Engine::FrameLoop loop(world, clock);
    Engine::Input input;
    GameScreen screen(window, world, loop, input, Testing::ContentPath());
    screen.ShowLoading("0.7.10423291");
    loop.RunFrame();
    const Engine::Image empty = screen.Picture();
    screen.SetLoadingProgress(0.6f);
    loop.RunFrame();
    const Engine::Image filled = screen.Picture();
    Engine::SaveScreenshot("loading_screen", filled);

    // The bar sits low in the middle; its left part fills, its right end does not.
    int changedLeft = 0, changedRight = 0;
    for (int x = 500; x < 780; x += 10) {
        if (x > 620 && x < 700) continue;
        const glm::u8vec4 before = empty.At(x, 64), after = filled.At(x, 64);
        (x <= 620 ? changedLeft : changedRight) += before != after;
    }
    EXPECT_GE(changedLeft, 10);
    EXPECT_EQ(changedRight, 0);
}

// Each size keeps the sky's proportions by the height, so the whole window is covered, the top of it with sky.
TEST(GameScreen, TheHomeSkyCoversWindowsOfEveryShape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(1600, 720)}) {
        Engine::Window window({.width = size.x, .height = size.y, .resizable = false, .hidden = true, .vsync = false});
        Engine::World world;
        Engine::VirtualClock clock;
        Engine::FrameLoop loop(world, clock);
        Engine::Input input;
        GameScreen screen(window, world, loop, input, Testing::ContentPath());
        screen.ShowSky();
        loop.RunFrame();

        const Engine::Image picture = screen.Picture();
        ASSERT_EQ(picture.size, size);
        Engine::SaveScreenshot(fmt::format("home_sky_{}x{}", size.x, size.y), picture);
        for (const glm::ivec2 at : {glm::ivec2(1, 1), glm::ivec2(size.x - 2, 1), glm::ivec2(size.x / 2, size.y / 2),
                                    glm::ivec2(1, size.y - 2), glm::ivec2(size.x - 2, size.y - 2)}) {
            const glm::u8vec4 pixel = picture.At(at.x, at.y);
            EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 60)
                << "nothing drawn at " << at.x << " " << at.y << " of " << size.x << "x" << size.y;
        }
        const glm::u8vec4 sky = picture.At(size.x / 2, size.y - 3);
        EXPECT_GT(sky.b, sky.r) << "the top of " << size.x << "x" << size.y << " is not sky";
    }
}

}  // namespace
}  // namespace Vorn
