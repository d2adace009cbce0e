#pragma once
// The whole game with its interface, started as a player starts it, against a local server over real sockets: the
// loading scene, its dialogs, the change to the home scene and the session's notices.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/scene_loader.h"
#include "client/game_app.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "records/game_data.h"
#include "records/player.h"
#include "sandbox/server.h"
#include "support/app_driver.h"
#include "support/game/intro_story.h"

namespace Vorn::Testing {

class LoadingGame : public AppTest {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataFolder =
            std::filesystem::temp_directory_path() / ("vorn-loading-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        StartServer();
    }

    void TearDown() override {
        game.reset();
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
        AppTest::TearDown();
    }

    /// The server on the ports it had before, if it ran already, and on the same accounts.
    void StartServer() {
        Sandbox::ServerOptions options;
        options.contentDir = ContentPath("sandbox").string();
        options.dataDir = (dataFolder / "sandbox").string();
        options.loginPort = loginPort;
        options.gamePort = gamePort;
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        loginPort = server->LoginPort();
        gamePort = server->GamePort();
    }

    void StopServer() {
        server->Stop();
        server.reset();
    }

    /// Makes the game and starts it in the loading scene, as the program does.
    void StartGame() {
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = ContentPath(),
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(loginPort),
                                                     .tokenPassword = ReadTokenPassword(ContentPath()),
                                                     .receiptKey = ReadReceiptKey(ContentPath())},
                                         app.Loop(), &ui);
        game->onReady = [this] { ++readyCount; };
        game->Reload();
    }

    /// Frames until `done`, each letting a moment of real time pass too, since the sockets answer in real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    const std::string& ActiveScene() { return app.World().ActiveScene().Name(); }
    /// At the castle, the intro story of a new account ended on the way.
    bool AtHome() {
        EndIntroStory(app.World());
        return HomeSceneContainer(app.World()) && !SceneLoader::IsLoading();
    }
    bool ReachHome() {
        return PumpUntil([this] { return AtHome(); });
    }

    /// The notice that is fully up, or null.
    MessageConfirmDialog* Notice() {
        auto* dialog =
            dynamic_cast<MessageConfirmDialog*>(game->Dialogs()->HasDialogByName(MessageConfirmDialog::DialogName));
        return dialog && dialog->IsShown() ? dialog : nullptr;
    }
    bool AwaitNotice() {
        return PumpUntil([this] { return Notice() != nullptr; });
    }
    std::string NoticeText() { return app.LabelText("MessageConfirmDialog/Frame/Panel/Message"); }
    std::string ConfirmLabel() { return app.LabelText("MessageConfirmDialog/Frame/Buttons/OK/Label"); }
    bool CancelShown() { return app.IsShown("MessageConfirmDialog/Frame/Buttons/Cancel"); }
    bool Confirm() { return app.Tap("MessageConfirmDialog/Frame/Buttons/OK"); }

    float Bar() { return app.Find("LoadingScreen/Bar/Progress").GetComponent<Engine::ProgressBar>()->Value(); }
    std::string PlayerId() {
        const auto& data = game->Project().Resolve<GameDataLoader>().Data();
        return data && data->player() ? data->player()->id() : std::string();
    }

    std::filesystem::path dataFolder;
    std::uint16_t loginPort = 0, gamePort = 0;
    std::unique_ptr<Sandbox::Server> server;
    Engine::AudioMixer mixer{ContentPath("sounds")};
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    std::unique_ptr<GameApp> game;
    int readyCount = 0;
};

}  // namespace Vorn::Testing
