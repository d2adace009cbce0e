#pragma once
// The whole client signed in to its local server over real sockets, in virtual time, with the home screen's parts
// built in a scene container of their own as the home scene builds them.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/game_app.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "home_ui/screen/home_counters.h"
#include "home_ui/screen/home_screen_components.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "records/game_data.h"
#include "sandbox/server.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// The stock bar's icons as the counters' targets, where the test builds the bar without the whole screen.
class StockBarTargets : public IFlightTargets {
public:
    Engine::GameObject* bar = nullptr;
    Engine::GameObject* items = nullptr;

    Engine::UiImage* CounterIcon(ResourceType type) const override {
        if (!bar) return nullptr;
        for (auto* counter : bar->GetComponentsInChildren<ResourceNumberBar>(true)) {
            if (counter->Resource() == type) return counter->Icon();
        }
        return nullptr;
    }
    Engine::GameObject* ItemTarget() const override { return items; }
};

class HomeScreenGame : public AppTest {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataFolder =
            std::filesystem::temp_directory_path() / ("vorn-home-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        Sandbox::ServerOptions options;
        options.contentDir = ContentPath("sandbox").string();
        options.dataDir = (dataFolder / "server").string();
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        StartGame();
    }

    void TearDown() override {
        app.DestroyObjects();
        scene.reset();
        game.reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
        AppTest::TearDown();
    }

    void StartGame() {
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = ContentPath(),
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(server->LoginPort()),
                                                     .tokenPassword = ReadTokenPassword(ContentPath()),
                                                     .receiptKey = ReadReceiptKey(ContentPath())},
                                         app.Loop(), &ui);
        game->onReady = [this] { ++ready; };
        const int before = ready;
        game->Reload();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ready == before && std::chrono::steady_clock::now() < deadline) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(ready, before) << "the start-up never ended";

        RegisterHomeScreenComponents(app.Templates().Components());
        scene = std::make_unique<Engine::Container>(game->Project());
        scene->Bind<IFlightTargets>().FromInstance(targets);
        BindHomeScreenDialogs(Dialogs(), app.World().ActiveScene().Name(), scene.get());
    }

    /// A template of the home screen built in the scene's container.
    Engine::GameObject& Build(std::string_view path) {
        Engine::InjectionScope injection(*scene);
        return app.Show(path);
    }

    /// Lets answers from the server arrive: the sockets answer in real time while the game's clock is virtual.
    bool Settle(const std::function<bool()>& done, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    DialogManager& Dialogs() { return *game->Dialogs(); }
    GameData& Data() { return *game->Project().Resolve<GameDataLoader>().Data(); }
    ResourceStock& Stock() { return game->Project().Resolve<ResourceManager>().Stock(); }
    template <typename T>
    T& Service() {
        return game->Project().Resolve<T>();
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<Sandbox::Server> server;
    Engine::AudioMixer mixer{ContentPath("sounds")};
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    std::unique_ptr<GameApp> game;
    std::unique_ptr<Engine::Container> scene;
    StockBarTargets targets;
    int ready = 0;
};

}  // namespace Vorn::Testing
