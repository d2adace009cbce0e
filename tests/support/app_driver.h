#pragma once
/// Drives an app as a player would, in virtual time: it taps, holds, drags, pinches and types through the
/// interface's real hit tests, finds objects by name or by the text they show, and takes pictures of the screen.
///
/// A control that a player could not tap (hidden, covered by something else, not interactable) fails the test with
/// a message that says why. An error in the log fails the test too, unless the test expects it:
///
///     ExpectLogError("no sprite \"button_purple\"");
///
/// Frames are drawn only when a picture is asked for, so an hour of play runs in moments.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"
#include "engine/ui/sprite_library.h"
#include "support/base/log_capture.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class Window;
}  // namespace Vorn::Engine

namespace Vorn::Testing {

/// The game's content folder beside the test programs.
std::filesystem::path ContentPath(std::string_view relative = "");

class AppDriver {
public:
    static constexpr glm::ivec2 DefaultSurface{1280, 720};

    explicit AppDriver(glm::ivec2 surface = DefaultSurface);
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;

    Engine::World& World() { return _world; }
    Engine::FrameLoop& Loop() { return _loop; }
    Engine::VirtualClock& Clock() { return _clock; }
    Engine::Input& Input() { return _input; }
    Engine::Interface& Ui() { return *_ui; }
    Engine::TemplateLibrary& Templates() { return _templates; }
    Engine::Renderer& Renderer() { return *_renderer; }

    /// A screen canvas at the root of the active scene, made on first use.
    Engine::GameObject& Canvas();
    /// Destroys every object of the scenes at once, so that their components end while the services a test holds
    /// are still there.
    void DestroyObjects();
    /// A template of content/templates, built under `parent` (the canvas when null).
    Engine::GameObject& Show(std::string_view path, Engine::GameObject* parent = nullptr);

    // Time.
    void RunFrames(int frames);
    void RunFor(std::chrono::duration<double> time);
    bool RunUntil(const std::function<bool()>& done, std::chrono::duration<double> limit);

    // Finding.
    /// The object of that name (a path with '/' from the roots also serves), inactive ones too; fails the test when
    /// there is none.
    Engine::GameObject& Find(std::string_view name);
    Engine::GameObject* TryFind(std::string_view name);
    /// The active object whose label shows this text (tags left out), or that holds such a label as its nearest
    /// control. Fails the test when none or several show it.
    Engine::GameObject& FindByText(std::string_view text);
    /// What the label on the object, or the first one under it, shows.
    std::string LabelText(std::string_view name);
    /// Whether the object is active in the tree.
    bool IsShown(std::string_view name);

    // Fingers. Each answers whether the control was tapped; a failure has already been reported.
    bool Tap(std::string_view name);
    bool TapText(std::string_view text);
    bool TapObject(Engine::GameObject& object);
    /// A tap at a point of the screen, whatever is there.
    void TapAt(glm::vec2 point);
    bool Hold(std::string_view name, std::chrono::duration<double> time);
    /// A finger pressed at `from`, moved to `to` over `time`, and lifted.
    void Drag(glm::vec2 from, glm::vec2 to, std::chrono::duration<double> time = std::chrono::milliseconds(300));
    /// Two fingers about `centre` moving from `fromSpan` to `toSpan` apart.
    void Pinch(glm::vec2 centre, float fromSpan, float toSpan);
    void Type(std::string_view utf8);
    void PressBack();
    /// The centre of the object's rectangle on the screen.
    glm::vec2 ScreenCentre(const Engine::GameObject& object);
    /// Whether a finger put down at the point reaches the world behind the interface: the point lies on the screen
    /// and no control, dialog or marker takes touches there. A player presses a dweller where its figure shows, not
    /// through a button that covers it nor past the screen's edge.
    bool ReachesWorld(glm::vec2 point);
    /// Whether the point lies on the screen, where a finger can be put down.
    bool OnTheScreen(glm::vec2 point) const;

    /// Draws the world canvases through this camera before the screen, and lets fingers reach them through it.
    void SetWorldCamera(const Engine::Camera& camera);

    // Pictures.
    /// Draws the screen and answers it.
    Engine::Image Picture();
    /// Saves a picture of the screen as build/shots/NAME.png and answers its path.
    std::filesystem::path SaveShot(std::string_view name);

    // The log.
    /// The next log error that contains `text` is expected; it fails the test if it never comes.
    void ExpectLogError(std::string text);
    /// Log errors that contain `text` may come any number of times, or never.
    void TolerateLogError(std::string text);
    /// Fails the test for each unexpected error and each expected one that did not come; clears them.
    void CheckLog();

private:
    class Presenter;
    std::string WhyNotTappable(Engine::GameObject& object, glm::vec2 point);

    LogCapture _log;
    std::vector<std::string> _expectedErrors;
    std::vector<std::string> _toleratedErrors;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    glm::ivec2 _surface;
    Engine::VirtualClock _clock;
    Engine::World _world;
    Engine::FrameLoop _loop{_world, _clock};
    Engine::Input _input;
    // Pictures and glyphs share pages, so that a dialog draws in few calls.
    Engine::TextureAtlas _atlas;
    Engine::Fonts _fonts;
    Engine::SpriteLibrary _sprites;
    std::unique_ptr<Engine::Interface> _ui;
    Engine::TemplateLibrary _templates;
    std::unique_ptr<Presenter> _presenter;
    Engine::GameObject* _canvas = nullptr;
    std::optional<Engine::Camera> _worldCamera;
    int _nextFinger = Engine::Input::FirstTouchFinger;
};

/// A test with a driver; the log is checked when the test ends.
class AppTest : public testing::Test {
protected:
    AppTest() = default;
    /// A test whose screen is of this size.
    explicit AppTest(glm::ivec2 surface) : app(surface) {}
    void TearDown() override { app.CheckLog(); }
    AppDriver app;
};

}  // namespace Vorn::Testing
