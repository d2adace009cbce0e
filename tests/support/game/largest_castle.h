#pragma once
// The largest castle the rules allow, played by the program's own screen: offscreen on Mesa's software rasteriser,
// on a virtual clock, against a local server over real sockets. The account is written as a new account of the
// server's own content, so the client loads it through the same start-up chain as any player's. Header only, so
// that the benchmarks take it as the tests do.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/game_screen.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "goals/view/story_controller.h"
#include "sandbox/server.h"
#include "support/game/largest_castle_account.h"

namespace Vorn::Testing::LargestCastle {

/// The program as main() puts it together, with its own `GameScreen`, on a virtual clock and with a local server.
class Game {
public:
    /// `programContent` is the program's content folder; `serverContent` the server's, `dataFolder` the device's,
    /// which holds the server's files too. Both folders stay. The game's clock counts on from the server's second by
    /// `gameClock`, by the frames' virtual time when null.
    Game(const std::filesystem::path& programContent, const std::filesystem::path& serverContent,
         const std::filesystem::path& dataFolder, Sandbox::Clock serverClock = {},
         const Engine::Clock* gameClock = nullptr)
        : window(OpenWindow()),
          screen(*window, world, loop, input, programContent),
          mixer(programContent / "sounds"),
          ui{.world = world, .templates = screen.Templates(), .input = input, .mixer = mixer} {
        Engine::MainThread::BindToThisThread();
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        Sandbox::ServerOptions options;
        options.contentDir = serverContent.string();
        options.dataDir = (dataFolder / "sandbox").string();
        options.animationTable = (programContent / "battle" / "animations.txt").string();
        options.clock = std::move(serverClock);
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = programContent,
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(server->LoginPort()),
                                                     .tokenPassword = ReadTokenPassword(programContent),
                                                     .receiptKey = ReadReceiptKey(programContent),
                                                     .gameClock = gameClock},
                                         loop, &ui);
        game->Reload();
    }

    ~Game() {
        game.reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
    }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Plays until the castle takes input, the intro story of a new account ended as soon as it shows; false when the
    /// start-up failed or hung.
    bool ReachCastle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The clock is virtual, but the sockets answer in real time.
        while (!TakesInput() && std::chrono::steady_clock::now() < deadline) {
            if (auto* story = StoryController::Find(world); story && !story->IsEnding()) story->LoadNextScene();
            PacedFrame();
        }
        return TakesInput();
    }
    bool TakesInput() const { return HomeSceneContainer(world) && !game->Scenes()->IsLoading(); }

    /// Plays on at the program's pace, so that the dwellers are at work, the first frames' loading is behind and the
    /// rasteriser keeps up with the frames: unpaced, the driver queues frame after frame.
    void Settle(double seconds) {
        for (double played = 0; played < seconds; played += 1.0 / 60) PacedFrame();
    }
    void PacedFrame() {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        loop.RunFrame();
        std::this_thread::sleep_until(due);
    }

    std::unique_ptr<Engine::Window> window;
    Engine::VirtualClock clock;
    Engine::World world;
    Engine::FrameLoop loop{world, clock};
    Engine::Input input;
    GameScreen screen;
    Engine::AudioMixer mixer;
    GameInterface ui;
    std::unique_ptr<Sandbox::Server> server;
    std::unique_ptr<GameApp> game;

private:
    static std::unique_ptr<Engine::Window> OpenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return std::make_unique<Engine::Window>(
            Engine::WindowOptions{.width = 1280, .height = 720, .resizable = false, .hidden = true, .vsync = false});
    }
};

}  // namespace Vorn::Testing::LargestCastle
