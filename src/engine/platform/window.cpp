#include "engine/platform/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform_error.h"
#include "engine/render/render_thread.h"

namespace Vorn::Engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    /// Made, current and freed on the render thread, which runs while the window is open.
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool drawing = false;
    /// The system's finger ids (on some systems addresses) as the small numbers that input counts fingers by.
    std::map<SDL_FingerID, int> fingers;

    int FingerFor(SDL_FingerID id) {
        if (const auto found = fingers.find(id); found != fingers.end()) return found->second;
        int finger = Input::FirstTouchFinger;
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& entry) { return entry.second == finger; })) {
            ++finger;
        }
        fingers.emplace(id, finger);
        return finger;
    }

    ~Native() {
        if (context != nullptr) RenderThread::Call([this] { SDL_GL_DeleteContext(context); });
        // The last window's end unloads the driver, whose state for the render thread goes as that thread ends:
        // the thread ends first.
        if (drawing) RenderThread::Release();
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

void AskForGles3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A second window of the process shares the first one's textures: a game adds pictures and glyphs whenever its
    // work runs, whichever window's context is current then.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
}

/// What SDL says, fit for the one line that the player sees.
std::string Reason() {
    std::string reason = SDL_GetError();
    for (char& letter : reason) {
        if (letter == '\n' || letter == '\r') letter = ' ';
    }
    return reason.empty() ? "no reason given" : reason;
}

bool IsGles3(const char* version) {
    // "OpenGL ES 3.2 Mesa ..."; a driver may hand out ES 2 even when asked for 3.
    return version != nullptr && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3';
}

glm::vec2 ToSurface(SDL_Window* window, float x, float y) {
    int windowWidth = 0, windowHeight = 0, surfaceWidth = 0, surfaceHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &surfaceWidth, &surfaceHeight);
    const float scaleX = windowWidth > 0 ? float(surfaceWidth) / float(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? float(surfaceHeight) / float(windowHeight) : 1.0f;
    return {x * scaleX, float(surfaceHeight) - y * scaleY};
}

glm::vec2 FingerToSurface(SDL_Window* window, float x, float y) {
    int surfaceWidth = 0, surfaceHeight = 0;
    SDL_GL_GetDrawableSize(window, &surfaceWidth, &surfaceHeight);
    return {x * float(surfaceWidth), (1.0f - y) * float(surfaceHeight)};
}

}  // namespace

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>()) {
    // The mouse is a finger of its own and touches are fingers of theirs; SDL must not mirror one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(std::string("Vorn needs a display, and none could be opened: ") + Reason());
    }
    _native->videoStarted = true;
    AskForGles3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (_native->window == nullptr) {
        throw PlatformError("Vorn could not open its window: " + Reason());
    }
    RenderThread::Retain();
    _native->drawing = true;
    // The context is made on the thread that draws with it, where the window drawn last has its own current, and so
    // shares that one's textures. SDL's errors are the thread's own, so the reason is taken there.
    std::string failure;
    std::optional<std::string> version;
    RenderThread::Call([&, native = _native.get(), vsync = options.vsync] {
        native->context = SDL_GL_CreateContext(native->window);
        if (native->context == nullptr) {
            failure = Reason();
            return;
        }
        if (const auto* named = reinterpret_cast<const char*>(glGetString(GL_VERSION))) version = named;
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    });
    if (_native->context == nullptr) {
        throw PlatformError("Vorn needs OpenGL ES 3.0, which this graphics driver does not offer: " + failure);
    }
    if (!version || !IsGles3(version->c_str())) {
        throw PlatformError(std::string("Vorn needs OpenGL ES 3.0, and this graphics driver offers only ") +
                            (version ? *version : "an unknown version"));
    }
    Log::Info("Window {}x{} with {}", options.width, options.height, *version);
}

Window::~Window() = default;

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(_native->window, &size.x, &size.y);
    return size;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_native->window, title.c_str()); }

void Window::Present() {
    RenderThread::Post([native = _native.get()] { SDL_GL_SwapWindow(native->window); });
}

void Window::MakeCurrent() {
    RenderThread::Post([native = _native.get()] { SDL_GL_MakeCurrent(native->window, native->context); });
}

void Window::SetTextInput(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::KeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Window::PumpEvents(Input& input) {
    SDL_Window* window = _native->window;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT: _closeRequested = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetFocus(false);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND: input.SetFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: input.SetFocus(true); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.PressFinger(Input::MouseFinger,
                                      ToSurface(window, float(event.button.x), float(event.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.ReleaseFinger(Input::MouseFinger,
                                        ToSurface(window, float(event.button.x), float(event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
                    input.MoveFinger(Input::MouseFinger,
                                     ToSurface(window, float(event.motion.x), float(event.motion.y)));
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                input.ScrollWheel(event.wheel.preciseY, ToSurface(window, float(x), float(y)));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int finger = _native->FingerFor(event.tfinger.fingerId);
                const glm::vec2 at = FingerToSurface(window, event.tfinger.x, event.tfinger.y);
                if (event.type == SDL_FINGERDOWN) input.PressFinger(finger, at);
                if (event.type == SDL_FINGERMOTION) input.MoveFinger(finger, at);
                if (event.type == SDL_FINGERUP) {
                    input.ReleaseFinger(finger, at);
                    _native->fingers.erase(event.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.repeat == 0 &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    input.PressBack();
                }
                // A text field hears a backspace as "\b" in the typed text, repeats included.
                if (event.key.keysym.sym == SDLK_BACKSPACE) input.EnterText("\b");
                break;
            case SDL_TEXTINPUT: input.EnterText(event.text.text); break;
            default: break;
        }
    }
    return !_closeRequested;
}

}  // namespace Vorn::Engine
