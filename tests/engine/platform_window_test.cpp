#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/platform_error.h"
#include "engine/platform/window.h"

namespace Vorn::Engine {
namespace {

TEST(PlatformWindow, NoDisplayEndsInOneClearLine) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before != nullptr ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    try {
        Window window(WindowOptions{.hidden = true});
        ADD_FAILURE() << "a window opened without a display";
    } catch (const PlatformError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("display"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    if (before != nullptr) {
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST(PlatformWindow, AnOffscreenWindowHasItsSizeAndCanBeOpenedAgain) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (int time = 0; time < 2; ++time) {
        Window window(WindowOptions{.width = 200, .height = 100, .hidden = true});
        EXPECT_EQ(window.DrawableSize(), glm::ivec2(200, 100));
    }
}

}  // namespace
}  // namespace Vorn::Engine
