// The game with its data folder on a disk that fills up while the castle is on screen, the local server in it as the
// program has it: the player reads why, the log says so once, and the castle stays up.

#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/main_thread.h"
#include "engine/platform/files.h"
#include "support/base/small_disk.h"
#include "support/game/sandbox_game.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

class FullDiskPlay : public Testing::SandboxGame {
protected:
    void SetUp() override {
        dataFolder = disk.Path("data");
        ASSERT_TRUE(disk.Mounted()) << disk.Why();
        Engine::MainThread::BindToThisThread();
        std::filesystem::create_directories(dataFolder);
        Engine::Files::SetDataFolder(dataFolder);
        // As the program tells its player.
        auto options = ServerOptions();
        options.onStoreTrouble = [this](const std::string& message) {
            Engine::MainThread::Post([this, message] {
                if (game) game->TellPlayer(message);
            });
        };
        StartServer(options);
    }

    bool Told(const std::string& text) {
        const auto toasts = Toasts();
        return std::any_of(toasts.begin(), toasts.end(), [&](const auto& toast) { return toast.find(text) == 0; });
    }

    Testing::SmallDisk disk{8 << 20};
};

TEST_F(FullDiskPlay, AFullDiskIsToldOnScreenAndTheCastlePlaysOn) {
    MakeGame(server->LoginPort());
    game->Reload();
    ASSERT_TRUE(FramesUntil([this] { return AtHome(); }, 20s));
    disk.Fill();
    app.ExpectLogError("The disk is full");
    // The heartbeat is the next call the castle makes of itself.
    ASSERT_TRUE(FramesUntil([this] { return Told("The disk is full"); }, 20s));
    app.SaveShot("full_disk");
    app.RunFor(5s);
    EXPECT_TRUE(OnTheHomeScene());
}

}  // namespace
}  // namespace Vorn
