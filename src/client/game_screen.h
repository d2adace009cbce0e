#pragma once
/// What the player sees of the game: the interface over the world, drawn into the window once a frame and fed with
/// the window's events. It shows the loading screen while the game starts, then the scene on screen through that
/// scene's camera, with the interface over it.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace Vorn::Engine {
class FrameLoop;
class Input;
class TemplateLibrary;
class Window;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class GameScreen {
public:
    /// The window must exist before anything that touches the graphics context; all must outlive the screen. A
    /// template or theme of the content that cannot be read throws naming its file.
    GameScreen(Engine::Window& window, Engine::World& world, Engine::FrameLoop& loop, Engine::Input& input,
               const std::filesystem::path& contentFolder);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// The loading screen with the client's version as it stands, not as a text key, and an empty bar.
    void ShowLoading(std::string_view version);
    /// The bar's fill, 0 to 1.
    void SetLoadingProgress(float progress);
    /// Ends the loading screen and shows the sky of the home scene across the whole screen.
    void ShowSky();
    /// The templates of the screen's interface, which the game's dialogs are made of too.
    Engine::TemplateLibrary& Templates();
    /// Draws the screen as the window shows it and answers the picture.
    Engine::Image Picture();
    /// What the last frame drawn cost the renderer: its draw calls and quads.
    Engine::RenderStats LastFrameStats() const;

private:
    class Presenter;
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<Presenter> presenter;
    Engine::FrameLoop& loop;
    int frameStart = -1;
};

}  // namespace Vorn
