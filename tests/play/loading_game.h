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
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

class LoadingGame : public SandboxGame {
protected:
    void SetUp() override {
        MakeDataFolder("loading");
        StartServer();
    }

    /// The server on the ports it had before, if it ran already, and on the same accounts.
    void StartServer() {
        auto options = ServerOptions();
        options.loginPort = loginPort;
        options.gamePort = gamePort;
        SandboxGame::StartServer(options);
        loginPort = server->LoginPort();
        gamePort = server->GamePort();
    }

    void StopServer() {
        server->Stop();
        server.reset();
    }

    /// Makes the game and starts it in the loading scene, as the program does, signing in at the server's login
    /// port or at another one.
    void StartGame(std::uint16_t at = 0) {
        MakeGame(at ? at : loginPort);
        game->onReady = [this] { ++readyCount; };
        game->Reload();
    }

    /// Frames until `done`, each letting a moment of real time pass too, since the sockets answer in real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 20) {
        return FramesUntil(
            done, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds)));
    }

    const std::string& ActiveScene() { return app.World().ActiveScene().Name(); }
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

    std::uint16_t loginPort = 0, gamePort = 0;
    int readyCount = 0;
};

}  // namespace Vorn::Testing
