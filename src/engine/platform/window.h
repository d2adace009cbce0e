#pragma once
/// The game's one window with its GLES 3.0 context. With SDL_VIDEODRIVER=offscreen it needs no display, which is how
/// tests and benchmarks draw. Construction throws PlatformError with one clear line when there is no display or the
/// driver has no GLES 3.0. The window is made on the main thread and its context on the render thread, where it is
/// current once the window is open. Where a process has several windows (a test with two players), they share their
/// textures, and each draws with its own context made current first.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace Vorn::Engine {

class Input;

struct WindowOptions {
    std::string title = "Vorn";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the drawing surface in pixels, which exceeds the window's size on high-density screens.
    glm::ivec2 DrawableSize() const;
    void SetTitle(const std::string& title);
    /// Shows what was drawn, after the frames handed over before.
    void Present();
    /// Makes this window's context the one that the drawing, textures and buffers asked for after this go to.
    void MakeCurrent();

    /// Hands the pending system events to input and answers false once the player asked to close the window.
    bool PumpEvents(Input& input);
    bool CloseRequested() const { return _closeRequested; }

    /// Whether typed text arrives as text (an on-screen keyboard shows where there is one). On while a field is edited.
    static void SetTextInput(bool active);
    /// Whether the display may sleep while the game runs; the game keeps it awake.
    static void KeepScreenAwake(bool awake);

private:
    struct Native;
    std::unique_ptr<Native> _native;
    bool _closeRequested = false;
};

}  // namespace Vorn::Engine
