// Every template of the game builds with what the game registers, so that a misspelt field, child, picture or text
// key fails here rather than the first time a player opens that screen.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "client/game_app.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

using GameTemplates = Testing::AppTest;

TEST_F(GameTemplates, EveryTemplateOfTheGameBuilds) {
    Engine::MainThread::BindToThisThread();
    const auto dataFolder = std::filesystem::temp_directory_path() / ("vorn-templates-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);
    Engine::Files::SetDataFolder(dataFolder);
    Engine::AudioMixer mixer{Testing::ContentPath("sounds")};
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    {
        // Nothing is started: the game is made only so that every layer registers its components.
        GameApp game(GameOptions{.contentFolder = Testing::ContentPath(),
                                 .dataFolder = dataFolder,
                                 .loginServer = "127.0.0.1:1",
                                 .tokenPassword = ReadTokenPassword(Testing::ContentPath()),
                                 .receiptKey = ReadReceiptKey(Testing::ContentPath())},
                     app.Loop(), &ui);
        for (const std::string& error : app.Templates().CheckAll(app.World().ActiveScene())) ADD_FAILURE() << error;
    }
    Engine::MainThread::RunPending();
    Engine::MainThread::Clear();
    Engine::Files::SetDataFolder({});
    std::filesystem::remove_all(dataFolder);
}

}  // namespace
}  // namespace Vorn
