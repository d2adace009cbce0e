// The game's way in and back: the loading scene, the failures of a start-up with their dialogs, and the notices
// that end a session under a running game, all against the local server over real sockets.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/loading_scene_controller.h"
#include "engine/render/image.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_library.h"
#include "loading_game.h"
#include "protocol/protocol.h"

namespace Vorn {
namespace {

using Testing::LoadingGame;

class LoadingScene : public LoadingGame {
protected:
    float CurtainAlpha() {
        auto* transition = game->Scenes()->Transition();
        return transition ? transition->Object().GetComponent<Engine::CanvasGroup>()->Alpha() : 0.0f;
    }

    /// What a player sees is up after `seconds` of the game's time in which the server may answer too.
    void WaitAWhile(double seconds) {
        app.RunFor(std::chrono::duration<double>(seconds));
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Engine::MainThread::RunPending();
        }
    }
};

TEST_F(LoadingScene, TheGameStartsOnTheLoadingScreenAndFadesIntoTheHomeScene) {
    // The program has the screen's pictures decoded while its window opens; its first frame takes each of them.
    const std::unique_ptr<Engine::ImagesAhead> ahead = LoadingScenePicturesAhead(Testing::ContentPath());
    std::vector<std::filesystem::path> pictures;
    for (const std::string& name : app.Templates().NamesIn("scenes/loading_scene", Engine::ResourceKind::Sprite)) {
        pictures.push_back(Testing::ContentPath("art") / (name + ".svg"));
        if (!std::filesystem::exists(pictures.back())) pictures.back().replace_extension(".png");
    }
    ASSERT_FALSE(pictures.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const auto& picture : pictures) {
        while (!ahead->IsMade(picture, {0, 0}) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(ahead->IsMade(picture, {0, 0})) << picture << " was not made ahead";
    }
    StartGame();
    EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
    app.RunFrames(1);
    EXPECT_EQ(app.LabelText("LoadingScreen/Version"), "0.7.10423291");
    ASSERT_TRUE(PumpUntil([this] { return Bar() > 0.0f; }));
    app.SaveShot("loading_scene");
    EXPECT_TRUE(app.Ui().Sprites().IsLoaded("bg_loading"));
    for (const auto& picture : pictures) EXPECT_FALSE(ahead->IsMade(picture, {0, 0})) << picture << " was not taken";

    // Once the start-up is done the curtain falls over the loading screen, which is still there under it.
    ASSERT_TRUE(PumpUntil([this] { return CurtainAlpha() > 0.35f; }));
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
    EXPECT_LT(CurtainAlpha(), 1.0f);
    const Engine::Image midFade = app.Picture();
    Engine::SaveScreenshot("transition", midFade);
    ASSERT_TRUE(PumpUntil([this] { return CurtainAlpha() == 1.0f; }));
    const Engine::Image covered = app.Picture();
    Engine::SaveScreenshot("transition_covered", covered);
    const glm::u8vec4 sky = covered.At(40, 600), dusk = midFade.At(40, 600);
    EXPECT_LT(int(sky.r) + sky.g + sky.b, int(dusk.r) + dusk.g + dusk.b) << "the curtain does not darken the screen";

    ASSERT_TRUE(ReachHome());
    EXPECT_EQ(game->Scenes()->Transition(), nullptr);
    EXPECT_EQ(ActiveScene(), Scenes::HOME_SCENE);
    EXPECT_FALSE(app.IsShown("LoadingScreen"));
    EXPECT_TRUE(game->Scenes()->PushStack().empty());
    ASSERT_TRUE(game->Scenes()->CurrentScene());
    EXPECT_EQ(game->Scenes()->CurrentScene()->sceneName, Scenes::HOME_SCENE);
    EXPECT_FALSE(app.Ui().Sprites().IsLoaded("bg_loading")) << "the backdrop left the atlas with its scene";
}

// Each failure of a start-up keeps the loading screen and says what went wrong; all but maintenance try again a
// second after the player confirms, and then get through once the server is well again.
TEST_F(LoadingScene, EachFailureOfTheStartUpHasItsDialogAndAllButMaintenanceTryAgain) {
    struct Failure {
        const char* what;
        std::function<void()> cause;
        std::function<void()> mend;
        std::string message;
        std::string button;
        bool retries;
        std::vector<std::string> errors;
    };
    const auto withCode = [](const std::string& code) { return "Login failed (error " + code + "). Trying again..."; };
    const std::vector<std::string> noLine = {"GameBootstrap error", "GameClient is null"};
    const std::vector<Failure> failures = {
        {"maintenance", [this] { server->SetHalted(true); }, [this] { server->SetHalted(false); },
         LoadingSceneController::MaintenanceText, "OK", false, noLine},
        {"under attack", [this] { server->RefuseLogins("in_battle"); }, [this] { server->RefuseLogins(""); },
         LoadingSceneController::InBattleText, "Log in", true, noLine},
        {"refused login", [this] { server->RefuseLogins("closed"); }, [this] { server->RefuseLogins(""); },
         withCode("303"), "Log in", true, noLine},
        {"no login server", [this] { StopServer(); }, [this] { StartServer(); }, withCode("101"), "Log in", true,
         noLine},
        {"a server that never answers", [this] { server->SetStalled(true); }, [this] { server->SetStalled(false); },
         withCode("102"), "Log in", true, noLine},
        {"no game data",
         [this] { server->Refuse(Protocol::GetGameData::Tag); },
         [this] { server->Answer(Protocol::GetGameData::Tag); },
         withCode("UNKNOWN"),
         "Log in",
         true,
         {"GameBootstrap error"}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        failure.cause();
        for (const std::string& error : failure.errors) app.ExpectLogError(error);
        StartGame();
        ASSERT_TRUE(AwaitNotice());
        EXPECT_EQ(NoticeText(), failure.message);
        EXPECT_EQ(ConfirmLabel(), failure.button);
        EXPECT_FALSE(CancelShown());
        EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
        if (failure.message == withCode("303")) app.SaveShot("login_error");
        const float barAtFailure = Bar();

        // The server is well again, but only a try can tell.
        failure.mend();
        ASSERT_TRUE(Confirm());
        WaitAWhile(0.9);
        EXPECT_EQ(Notice(), nullptr);
        EXPECT_EQ(readyCount, 0);
        EXPECT_EQ(Bar(), barAtFailure) << "tried again before a second had passed";
        if (failure.retries) {
            if (barAtFailure > 0.0f) {
                // The try empties the bar in the frame it begins; the chain's progress comes in later frames.
                ASSERT_TRUE(PumpUntil([&] { return Bar() != barAtFailure; }));
                EXPECT_EQ(Bar(), 0.0f) << "the bar did not start again";
            }
            ASSERT_TRUE(ReachHome());
            EXPECT_EQ(readyCount, 1);
        } else {
            WaitAWhile(3);
            EXPECT_EQ(readyCount, 0);
            EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
            EXPECT_EQ(Notice(), nullptr);
        }
        app.CheckLog();
        game.reset();
        readyCount = 0;
    }
}

TEST_F(LoadingScene, AKickShowsItsReasonAndItsButtonReconnects) {
    const std::vector<std::pair<int, std::string>> kicks = {
        {1, "Your connection timed out."},
        {2, "The server is closed for maintenance. Please come back later."},
        {3, "Your account has just logged in on another device."},
        {0, "You have been disconnected from the server."},
        {9, "You have been disconnected from the server."},
    };
    StartGame();
    ASSERT_TRUE(ReachHome());
    const std::string player = PlayerId();
    for (const auto& [code, text] : kicks) {
        SCOPED_TRACE(code);
        server->Kick(code);
        ASSERT_TRUE(AwaitNotice());
        EXPECT_EQ(NoticeText(), text);
        EXPECT_EQ(ConfirmLabel(), "Reconnect");
        EXPECT_FALSE(CancelShown());
        const int before = readyCount;
        ASSERT_TRUE(Confirm());
        ASSERT_TRUE(PumpUntil([&] { return readyCount > before && AtHome(); }));
        EXPECT_EQ(PlayerId(), player);
    }
}

// The server goes away under a running game and comes back: the notice stays until the player reconnects, and a
// reconnect while the server is still away ends on the loading screen, which tries again.
TEST_F(LoadingScene, AServerThatStopsAndStartsAgainIsReachedByTheNoticesButton) {
    StartGame();
    ASSERT_TRUE(ReachHome());
    const std::string player = PlayerId();

    StopServer();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), "The connection to the server was lost.");
    EXPECT_EQ(ConfirmLabel(), "Reconnect");
    EXPECT_FALSE(CancelShown());
    app.SaveShot("reconnect");
    // Its button is the only way on: a tap beside it, the back key and time leave it up.
    app.TapAt({30.0f, 30.0f});
    app.PressBack();
    WaitAWhile(5);
    ASSERT_NE(Notice(), nullptr) << "the notice went away without its button";
    EXPECT_EQ(game->Dialogs()->HasDialogByName("QuitConfirmDialog"), nullptr);

    app.ExpectLogError("GameBootstrap error");
    app.ExpectLogError("GameClient is null");
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
    EXPECT_EQ(NoticeText(), "Login failed (error 101). Trying again...");

    StartServer();
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(ReachHome());
    EXPECT_EQ(PlayerId(), player);
    EXPECT_EQ(readyCount, 2);
}

// A server that stops answering shows the weak-connection sign once a beat has waited ten seconds; when the line then
// drops, the notice's button brings the game back without the sign.
TEST_F(LoadingScene, ASilentServerShowsTheWeakConnectionSignUntilTheGameReconnects) {
    StartGame();
    ASSERT_TRUE(ReachHome());
    server->SetStalled(true);
    // The next beat goes out thirty seconds after the start; ten more without an answer raise the sign.
    WaitAWhile(36);
    EXPECT_FALSE(app.IsShown("WeakConnectionDialog/Sign"));
    WaitAWhile(6);
    EXPECT_TRUE(app.IsShown("WeakConnectionDialog/Sign"));
    EXPECT_EQ(Notice(), nullptr) << "a slow server is not a lost one";

    server->SetStalled(false);
    server->DropConnections();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), "The connection to the server was lost.");
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(PumpUntil([this] { return readyCount == 2 && AtHome(); }));
    WaitAWhile(2);
    EXPECT_FALSE(app.IsShown("WeakConnectionDialog/Sign"));
}

TEST_F(LoadingScene, AnOptionalUpdateMayBeDeclinedAndARequiredOneHoldsTheLoadingScreen) {
    server->SetLatestVersion("0.8.1");
    StartGame();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), "A new version of the game is out. Update now?");
    EXPECT_EQ(ConfirmLabel(), "Update");
    ASSERT_TRUE(CancelShown());
    ASSERT_TRUE(app.Tap("MessageConfirmDialog/Frame/Buttons/Cancel"));
    ASSERT_TRUE(ReachHome());
    game.reset();

    server->SetLatestVersion("");
    server->SetUpdateRequired(true);
    StartGame();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), "A new version is needed to keep playing. Please update the game.");
    EXPECT_EQ(ConfirmLabel(), "Update");
    EXPECT_FALSE(CancelShown());
    ASSERT_TRUE(Confirm());
    WaitAWhile(3);
    EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
    EXPECT_EQ(readyCount, 1);
}

}  // namespace
}  // namespace Vorn
