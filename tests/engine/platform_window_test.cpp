/*
 * Opens SDL windows without a screen and feeds them made-up system events. The tests cover the
 * error when no display can be had, opening a window twice, and the way from an SDL event through
 * PumpEvents into Input. SDL picks its video driver from an environment variable, so that is set
 * before a window is made.
 */
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/platform_error.h"
#include "engine/platform/window.h"

namespace Vorn::Engine {
namespace {

TEST(PlatformWindow, NoDisplayEndsInOneClearLine) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer from getenv. Afterwards
    // before is only compared with null.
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
    // The final 0 means do not overwrite: a driver chosen from outside the test stays in force.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The first window is destroyed before the second opens, so its destructor must leave SDL able
    // to start again.
    for (int time = 0; time < 2; ++time) {
        Window window(WindowOptions{.width = 200, .height = 100, .hidden = true});
        EXPECT_EQ(window.DrawableSize(), glm::ivec2(200, 100));
    }
}

TEST(PlatformWindow, SystemEventsBecomeTouchesFromTheLowerLeft) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window(WindowOptions{.width = 200, .height = 100, .hidden = true});
    Input input;
    // SDL copies the event into its queue, so passing the address of this short-lived parameter is
    // fine.
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event press{};
    press.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 30, .y = 10};
    push(press);
    // Finger ids of the system may be addresses; input numbers them from one.
    SDL_Event finger{};
    finger.tfinger = {.type = SDL_FINGERDOWN, .fingerId = SDL_FingerID(0x7f3a5c001230), .x = 0.5f, .y = 0.25f};
    push(finger);
    SDL_Event escape{};
    escape.key = {
        .type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_ESCAPE, .sym = SDLK_ESCAPE}};
    push(escape);
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "城");
    push(typed);

    EXPECT_TRUE(window.PumpEvents(input));
    input.BeginFrame();
    const Touch* mouse = input.FindTouch(Input::MouseFinger);
    ASSERT_NE(mouse, nullptr);
    // SDL counts y from the top, touches count from the bottom: 10 in a height of 100 becomes 90.
    EXPECT_EQ(mouse->position, glm::vec2(30, 90));
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[1].finger, Input::FirstTouchFinger);
    // Finger positions come as fractions of the window: 0.5 of 200 is 100, and 0.25 of 100 from
    // the top is 75 from the bottom.
    EXPECT_EQ(input.Touches()[1].position, glm::vec2(100, 75));
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(input.TypedText(), "城");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // False is how the window says that it was asked to quit.
    EXPECT_FALSE(window.PumpEvents(input));
}

}  // namespace
}  // namespace Vorn::Engine
