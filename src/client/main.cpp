// The game: a window, the game's services and, unless another server is named, the local server in this process.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/loading_scene_controller.h"
#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/game_screen.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/heap.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_error.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "sandbox/server.h"

namespace {

struct Options {
    std::string server;
    std::string dataDir;
    int width = 1280;
    int height = 720;
    /// Goes on from the castle to the inventory's test scene.
    bool inventoryScene = false;
};

// Set by an interrupt or a request to terminate; the frame loop then ends as if the window had closed, so that
// the preferences and the local server's accounts are written out.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// A desktop without a display would otherwise fall back to drawing into nothing, and the player would see nothing.
bool HasDisplay() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value && *value) return true;
    }
    return false;
}

std::filesystem::path ExecutableFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// "1280x720" into its two numbers; the text of a refusal otherwise.
std::string ParseSize(const std::string& text, Options& options) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X') ||
        width < 320 || height < 240 || width > 16384 || height > 16384) {
        return "the size must be WIDTHxHEIGHT, at least 320x240, such as 1280x720";
    }
    options.width = width;
    options.height = height;
    return {};
}

std::unique_ptr<Vorn::Sandbox::Server> StartSandbox(const std::filesystem::path& content,
                                                    const std::filesystem::path& dataFolder,
                                                    std::function<void(const std::string&)> onStoreTrouble) {
    Vorn::Sandbox::ServerOptions options;
    options.contentDir = (content / "sandbox").string();
    options.animationTable = (content / "battle" / "animations.txt").string();
    options.dataDir = (dataFolder / "sandbox").string();
    options.onStoreTrouble = std::move(onStoreTrouble);
    auto server = std::make_unique<Vorn::Sandbox::Server>(options);
    server->Start();
    return server;
}

int Run(const Options& options) {
    Vorn::Engine::HoldHeapLimits();
    const std::filesystem::path content = ExecutableFolder() / "content";
    if (!options.dataDir.empty()) Vorn::Engine::Files::SetDataFolder(options.dataDir);
    const std::filesystem::path dataFolder = Vorn::Engine::Files::DataFolder();

    Vorn::Engine::MainThread::BindToThisThread();
    if (!HasDisplay()) {
        throw Vorn::Engine::PlatformError(
            "There is no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run the game without one.");
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // The loading screen's backdrop is decoded while the window opens: the first frame draws it.
    const auto firstPictures = Vorn::LoadingScenePicturesAhead(content);
    Vorn::Engine::Window window(Vorn::Engine::WindowOptions{.width = options.width, .height = options.height});
    Vorn::Engine::RealClock clock;
    Vorn::Engine::World world;
    Vorn::Engine::FrameLoop loop(world, clock);
    Vorn::Engine::Input input;
    Vorn::GameScreen screen(window, world, loop, input, content);

    std::unique_ptr<Vorn::Sandbox::Server> sandbox;
    std::string loginServer = options.server;
    // The local server's trouble with the disk reaches the player too, on the frame after it is told, when the game
    // is there to show it.
    Vorn::GameApp* telling = nullptr;
    if (loginServer.empty()) {
        sandbox = StartSandbox(content, dataFolder, [&telling](const std::string& message) {
            Vorn::Engine::MainThread::Post([&telling, message] {
                if (telling) telling->TellPlayer(message);
            });
        });
        loginServer = "127.0.0.1:" + std::to_string(sandbox->LoginPort());
    }

    Vorn::Engine::AudioMixer mixer(content / "sounds");
    Vorn::GameInterface ui{.world = world, .templates = screen.Templates(), .input = input, .mixer = mixer};
    Vorn::GameApp game({.contentFolder = content,
                        .dataFolder = dataFolder,
                        .loginServer = loginServer,
                        .tokenPassword = Vorn::ReadTokenPassword(content),
                        .receiptKey = Vorn::ReadReceiptKey(content)},
                       loop, &ui);
    telling = &game;
    // The loading scene shows the start-up and its failures, and tries again; the game ends only when asked to.
    game.onReady = [] { std::cout << "Ready" << std::endl; };
    const int stopCheck = loop.AddFrameStart([&loop] {
        if (stopRequested) loop.Quit();
    });
    // The test scene follows the first arrival in the castle, once the loading scene has handed over.
    const int testScene = loop.AddFrameStart([&game, &options, done = false]() mutable {
        auto* scenes = game.Scenes();
        if (done || !options.inventoryScene || !scenes || scenes->IsLoading() ||
            scenes->ActiveSceneName() != Vorn::Scenes::HOME_SCENE)
            return;
        done = true;
        scenes->LoadScene(Vorn::Scenes::INVENTORY_SCENE);
    });
    game.Reload();
    loop.Run();
    loop.RemoveFrameStart(testScene);
    loop.RemoveFrameStart(stopCheck);
    if (sandbox) sandbox->Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string size;
    CLI::App app{"Vorn, the castle game. Without --server it plays against a local server in the same process."};
    app.add_option("--server", options.server, "Login server to use instead of the local one, as HOST:PORT");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for preferences, logs and the local server's accounts (default: the system's data folder "
                   "for the game)");
    app.add_option("--size", size, "Window size as WIDTHxHEIGHT")->default_str("1280x720");
    app.add_flag("--inventory-scene", options.inventoryScene,
                 "Debug: go on from the castle to the inventory's test scene");
    CLI11_PARSE(app, argc, argv);
    if (!size.empty()) {
        if (const std::string refusal = ParseSize(size, options); !refusal.empty()) {
            std::cerr << "--size: " << refusal << std::endl;
            return 2;
        }
    }

    try {
        return Run(options);
    } catch (const Vorn::Engine::PlatformError& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "The game could not start: " << error.what() << std::endl;
        return 1;
    }
}
