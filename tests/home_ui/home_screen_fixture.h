#pragma once
// The whole client signed in to its local server over real sockets, in virtual time, with the home scene and its
// home screen on the driver's screen.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/notification_center.h"
#include "castle/rules/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "records/game_data.h"

namespace Vorn::Testing {

class HomeScreenGame : public HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        StartGame();
    }

    void StartGame() {
        ASSERT_TRUE(ReachHomeScene()) << "the home scene never came";
        app.RunFrames(5);
    }
    /// Ends the game and starts it again on the same device and server, once the server has handled everything the
    /// game sent.
    void RestartGame() {
        EXPECT_TRUE(ServerCaughtUp()) << "the server never answered before the restart";
        game.reset();
        StartGame();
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
    ResourceStock& Stock() { return game->Project().Resolve<ResourceManager>().Stock(); }
};

}  // namespace Vorn::Testing
