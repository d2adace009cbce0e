#include <cstdlib>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/platform/platform_error.h"
#include "engine/platform/window.h"

namespace Vorn::Engine {
namespace {

const bool DriverStaysLoaded = [] {
    for (const char* module : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libglapi.so.0"}) {
        dlopen(module, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    return true;
}();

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

// The graphics driver keeps allocations for the life of the process and frees them in no destructor. Under the leak
// checker those would fail every test that opens a window, so the driver's modules stay loaded (naming their frames)
// and their allocations are not reported. Leaks of the game's own code are still found.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLdispatch.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libglapi.so\n";
}
