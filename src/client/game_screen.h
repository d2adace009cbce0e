#pragma once
/// What the player sees of the game: the interface over the world, drawn into the window once a frame and fed with
/// the window's events. Until the scenes have views of their own it shows the home scene's sky.

#include <filesystem>
#include <memory>

#include "engine/render/image.h"

namespace Vorn::Engine {
class FrameLoop;
class Input;
class Window;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class GameScreen {
public:
    /// The window must exist before anything that touches the graphics context; all must outlive the screen.
    GameScreen(Engine::Window& window, Engine::World& world, Engine::FrameLoop& loop, Engine::Input& input,
               const std::filesystem::path& contentFolder);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// The sky of the home scene across the whole screen, behind everything.
    void ShowSky();
    /// Draws the screen as the window shows it and answers the picture.
    Engine::Image Picture();

private:
    class Presenter;
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<Presenter> presenter;
    Engine::FrameLoop& loop;
    int frameStart = -1;
};

}  // namespace Vorn
