#pragma once
// The program as main() puts it together, for the benchmarks of whole scenes: on a virtual clock, offscreen on
// Mesa's software rasteriser, against the local server over real sockets, with a screen whose draw list and
// submission are apart so that each can be timed.
//
// CPU times are the calling thread's: the software rasteriser draws on threads of its own.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/batch_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/sprite_library.h"
#include "goals/view/story_controller.h"
#include "sandbox/server.h"

namespace Vorn::Bench {

inline std::filesystem::path ContentFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A new account sees the intro story first; it is ended as soon as it shows, as its own ending does.
inline void EndStory(const Engine::World& world) {
    if (auto* story = StoryController::Find(world); story && !story->IsEnding()) story->LoadNextScene();
}

/// What the program's screen draws each frame: the world through the scene's camera, then the interface over it.
/// The draw list and its submission are apart here, so that each can be timed.
class Screen final : public Engine::FramePresenter {
public:
    Screen(Engine::Window& window, Engine::World& world, Engine::Input& input)
        : window(window),
          world(world),
          fonts(Engine::Fonts::StandardFiles(), atlas),
          sprites(ContentFolder() / "art", atlas),
          ui(world, input, fonts, sprites),
          templates(ContentFolder() / "templates") {
        Engine::UseInterface(templates, sprites);
        templates.LoadTheme("../theme/theme.xml");
        ui.SetSurface(window.DrawableSize());
    }

    void Present(Engine::World&) override {
        List();
        if (submit) {
            renderer.Render(cameras, quads, window.DrawableSize());
            window.Present();
        }
    }

    /// The frame's quads and cameras, and the batches that the renderer would make of them.
    void List() {
        const glm::ivec2 surface = window.DrawableSize();
        quads.clear();
        cameras.clear();
        const Engine::Camera* view = Engine::FindWorldCamera(world);
        if (view) {
            sceneCamera = *view;
            sceneCamera.layerMask &= ~Engine::LayerBit(Engine::Canvas::InterfaceLayer);
            Engine::AppendWorldQuads(world, quads);
            ui.AppendWorldQuads(quads);
            cameras.push_back(&sceneCamera);
        }
        ui.AppendQuads(quads);
        screenCamera = Engine::Camera::Interface(surface);
        screenCamera.layerMask = Engine::LayerBit(Engine::Canvas::InterfaceLayer);
        screenCamera.order = 1;
        cameras.push_back(&screenCamera);
        if (!submit) {
            for (const Engine::Camera* camera : cameras) plan.Build(*camera, quads);
        }
    }

    Engine::Window& window;
    Engine::World& world;
    Engine::Renderer renderer;
    Engine::TextureAtlas atlas;
    Engine::Fonts fonts;
    Engine::SpriteLibrary sprites;
    Engine::Interface ui;
    Engine::TemplateLibrary templates;
    Engine::BatchPlan plan;
    std::vector<Engine::Quad> quads;
    std::vector<const Engine::Camera*> cameras;
    Engine::Camera sceneCamera, screenCamera;
    /// Whether frames go to the driver, or stop at the draw list.
    bool submit = true;
};

/// The program as main() puts it together, on a virtual clock, with the screen above and a local server.
class CastleGame {
public:
    /// The account of an earlier start in these folders, which stay.
    CastleGame(std::filesystem::path content, std::filesystem::path data) : CastleGame(content, data, false) {}

    CastleGame(std::filesystem::path serverContent, std::filesystem::path data, bool owned)
        : content(std::move(serverContent)), dataFolder(std::move(data)), owned(owned) {
        Engine::MainThread::BindToThisThread();
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        Sandbox::ServerOptions options;
        options.contentDir = content.string();
        options.dataDir = (dataFolder / "sandbox").string();
        options.animationTable = (ContentFolder() / "battle" / "animations.txt").string();
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        loop.SetPresenter(&screen);
        loop.AddFrameStart([this] {
            window->PumpEvents(input);
            input.BeginFrame();
            screen.ui.SetWorldCamera(Engine::FindWorldCamera(world));
            screen.ui.HandleInput();
        });
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = ContentFolder(),
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(server->LoginPort()),
                                                     .tokenPassword = ReadTokenPassword(ContentFolder()),
                                                     .receiptKey = ReadReceiptKey(ContentFolder())},
                                         loop, &ui);
        game->Reload();
    }

    ~CastleGame() {
        game.reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
        if (!owned) return;
        std::filesystem::remove_all(dataFolder);
        std::filesystem::remove_all(content);
    }

    static std::filesystem::path NewDataFolder() {
        auto folder = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + "-data");
        std::filesystem::remove_all(folder);
        return folder;
    }

    /// Plays until the castle takes input; false when the start-up failed or hung.
    bool ReachCastle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The clock is virtual, but the sockets answer in real time.
        while (!TakesInput() && std::chrono::steady_clock::now() < deadline) {
            EndStory(world);
            PacedFrame();
        }
        return TakesInput();
    }
    bool TakesInput() const { return HomeSceneContainer(world) && !game->Scenes()->IsLoading(); }

    /// Plays on at the program's pace, so that the dwellers are at work, the first frames' loading is behind and
    /// the rasteriser keeps up with the frames: unpaced, the driver queues frame after frame.
    void Settle(double seconds) {
        for (double played = 0; played < seconds; played += 1.0 / 60) PacedFrame();
    }
    void PacedFrame() {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        loop.RunFrame();
        std::this_thread::sleep_until(due);
    }

    std::filesystem::path content;
    std::filesystem::path dataFolder;
    bool owned;
    std::unique_ptr<Engine::Window> window = OpenWindow();
    Engine::VirtualClock clock;
    Engine::World world;
    Engine::FrameLoop loop{world, clock};
    Engine::Input input;
    Screen screen{*window, world, input};
    Engine::AudioMixer mixer{ContentFolder() / "sounds"};
    GameInterface ui{.world = world, .templates = screen.templates, .input = input, .mixer = mixer};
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

}  // namespace Vorn::Bench
