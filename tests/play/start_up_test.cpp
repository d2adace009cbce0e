// The whole client in virtual time against its local server over real sockets: from the login to the loaded player.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_loader.h"
#include "app/scene_loader.h"
#include "app/server_config_manager.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/rules/pvp_history_manager.h"
#include "client/game_app.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/inventory_manager.h"
#include "goals/rules/achievement_manager.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "net/session_upkeep.h"
#include "protocol/login_exception.h"
#include "records/game_data.h"
#include "records/player.h"
#include "sandbox/server.h"
#include "shop/rules/iap_manager.h"
#include "shop/rules/reward_manager.h"
#include "social/rules/clan_loot_data_loader.h"
#include "social/rules/mail_manager.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"
#include "support/game/intro_story.h"

namespace Vorn {
namespace {

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a loader of
// another type simply answers false. Each instantiation has the same signature, which lets the
// loader table below hold `&Is<NetworkService>` and its siblings as plain function pointers.
template <typename Loader>
bool Is(IGameLoader* loader) {
    return dynamic_cast<Loader*>(loader) != nullptr;
}

// Each test gets its own local server and an empty data folder. StartGame builds the client and
// hooks its three callbacks, LoadGame drives the loader chain until a callback has answered, and
// Loaded reads the result. The callbacks write into the fixture's fields, so they share state
// across every game a test starts.
class StartUp : public Testing::AppTest {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataFolder = Testing::FreshTestFolder("start-up");
        // The folder is set before any game exists, and StartGame hands the same path to the
        // client. A restart within one test therefore finds what the previous game stored, while
        // another test starts with nothing.
        Engine::Files::SetDataFolder(dataFolder);

        Sandbox::ServerOptions options;
        options.contentDir = Testing::ContentPath("sandbox").string();
        options.animationTable = Testing::ContentPath("battle/animations.txt").string();
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
    }

    void TearDown() override {
        // The game goes first, while the server, the app's loop and the fields its callbacks write
        // to still exist. The work still queued for the main thread runs after the server has
        // stopped, and the data folder is deleted only once nothing points at it. A test that has
        // already ended its game loses nothing, since resetting an empty pointer does nothing.
        game.reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        Engine::Files::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
        AppTest::TearDown();
    }

    // Without an interface only the loading chain is under test; the back key test passes one. The
    // assignment builds the new GameApp before it destroys an old one, so a test that restarts
    // must call game.reset() first, or two games would briefly share the data folder. The server
    // must still be running here, because its port is read now.
    void StartGame(GameInterface* ui = nullptr) {
        game = std::make_unique<GameApp>(GameOptions{.contentFolder = Testing::ContentPath(),
                                                     .dataFolder = dataFolder,
                                                     .loginServer = "127.0.0.1:" + std::to_string(server->LoginPort()),
                                                     .tokenPassword = ReadTokenPassword(Testing::ContentPath()),
                                                     .receiptKey = ReadReceiptKey(Testing::ContentPath())},
                                         app.Loop(), ui);
        game->onReady = [this] { ++readyCount; };
        game->onProgress = [this](float progress) { progressSeen.push_back(progress); };
        game->onFailed = [this](std::exception_ptr error) { failure = error; };
    }

    /// Runs frames until the chain has ended one way or the other. The game's clock is virtual, but the sockets
    /// answer in real time, so each frame also lets a moment pass.
    bool LoadGame() {
        // The count is never set back between loads, so success means it grew past this value.
        // Both this and the clearing of the old failure come before Reload, so an answer given at
        // once still counts and an earlier error can't end the wait.
        const int before = readyCount;
        failure = nullptr;
        game->Reload();
        // The limit is measured on the real clock, as the server's answers are. When it runs out,
        // the result is false with failure still null, which is how the tests tell a chain that
        // never ended from one that failed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (readyCount == before && !failure && std::chrono::steady_clock::now() < deadline) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return readyCount > before;
    }

    // Throws instead of following a null pointer, which ends the test with a readable message. The
    // reference points into data the game holds, so a value needed after a reload or a restart has
    // to be copied out first.
    const GameData& Loaded() {
        const auto& data = game->Project().Resolve<GameDataLoader>().Data();
        if (!data) throw std::runtime_error("no game data");
        return *data;
    }

    std::filesystem::path dataFolder;
    std::unique_ptr<Sandbox::Server> server;
    /// The sound of a game with an interface; it outlives the game, whose music it may still be playing.
    Engine::AudioMixer mixer{Testing::ContentPath("sounds")};
    std::unique_ptr<GameApp> game;
    int readyCount = 0;
    // Grows over every load of the test, so comparing its size with the number of loaders only
    // works after a single load.
    std::vector<float> progressSeen;
    std::exception_ptr failure;
};

TEST_F(StartUp, ANewPlayerLogsInAndFindsTheStartingCastleLoaded) {
    StartGame();
    ASSERT_TRUE(LoadGame()) << (failure ? Engine::ErrorMessage(failure) : "the start-up never ended");
    EXPECT_TRUE(game->IsReady());
    // One step for each loader, the last exactly whole.
    EXPECT_EQ(progressSeen.size(), game->Project().ResolveAll<IGameLoader>().size());
    // The equality above would also hold for a chain of no loaders, as 0 == 0, so a lower bound is
    // checked too.
    EXPECT_GE(progressSeen.size(), 5u);
    EXPECT_EQ(progressSeen.back(), 1.0f);

    const GameData& data = Loaded();
    ASSERT_TRUE(data.player());
    EXPECT_EQ(game->Project().Resolve<GameInfo>().UserId.Value(), data.player()->id());
    EXPECT_TRUE(game->Project().Resolve<GameInfo>().NewAccount);
    EXPECT_FALSE(data.resource().empty());
    EXPECT_EQ(data.builders(), 1);
    EXPECT_FALSE(game->Project().Resolve<ServerConfigManager>().GetRoomConfigList().empty());
}

// The chain is the thirteen real loaders in their order, and each has brought its share of the player's state.
TEST_F(StartUp, TheChainIsTheThirteenLoadersAndEachBringsItsShare) {
    StartGame();
    ASSERT_TRUE(LoadGame()) << (failure ? Engine::ErrorMessage(failure) : "the start-up never ended");
    auto& project = game->Project();
    const auto loaders = project.ResolveAll<IGameLoader>();
    struct Step {
        const char* name;
        bool (*isIt)(IGameLoader*);
        std::function<bool()> brought;
    };
    // The order of the rows is the expected order of the chain, since row i is held against loader
    // i. Rows whose check just returns true are tested for type and place only. The other checks
    // look at the loader's own data, testing a pointer before what it points to.
    const Step steps[] = {
        {"NetworkService", &Is<NetworkService>, [] { return true; }},
        {"RemoteGameService", &Is<RemoteGameService>, [] { return true; }},
        {"VersionCheckLoader", &Is<VersionCheckLoader>, [] { return true; }},
        {"IAPManager", &Is<IAPManager>, [&] { return !project.Resolve<IAPManager>().ServerShopProducts().empty(); }},
        {"ServerConfigManager", &Is<ServerConfigManager>,
         [&] { return !project.Resolve<ServerConfigManager>().GetRoomConfigList().empty(); }},
        {"GameDataLoader", &Is<GameDataLoader>, [&] { return project.Resolve<GameDataLoader>().Data() != nullptr; }},
        {"MissionDataManager", &Is<MissionDataManager>,
         [&] { return project.Resolve<MissionDataManager>().GetTotalMissions() >= 30; }},
        {"ClanLootDataLoader", &Is<ClanLootDataLoader>, [] { return true; }},
        {"InventoryManager", &Is<InventoryManager>,
         [&] { return project.Resolve<InventoryManager>().InventoryData != nullptr; }},
        {"MailManager", &Is<MailManager>, [&] { return project.Resolve<MailManager>().HasMailData(); }},
        {"AchievementManager", &Is<AchievementManager>,
         [&] {
             const auto& config = project.Resolve<AchievementManager>().AchievementConfigData;
             return config && !config->empty();
         }},
        {"RewardManager", &Is<RewardManager>,
         [&] {
             auto& rewards = project.Resolve<RewardManager>();
             return rewards.DailyLoginRewards() && rewards.DailyChestInfos() && !rewards.DailyChestInfos()->empty();
         }},
        {"PVPHistoryManager", &Is<PVPHistoryManager>,
         [&] { return project.Resolve<PVPHistoryManager>().pvpDefendHistory != nullptr; }},
    };
    // This has to stop the test, because the loop below runs over the loaders and indexes steps
    // with the same i; a fourteenth loader would read past the table.
    ASSERT_EQ(loaders.size(), std::size(steps));
    for (std::size_t i = 0; i < loaders.size(); ++i) {
        EXPECT_TRUE(steps[i].isIt(loaders[i])) << "step " << i << " is not " << steps[i].name;
        EXPECT_TRUE(steps[i].brought()) << steps[i].name << " brought nothing";
    }
}

TEST_F(StartUp, AReloadAndARestartLogInAgainToTheSameAccount) {
    StartGame();
    ASSERT_TRUE(LoadGame());
    // A copy, because the game data it comes from is replaced by the reload and gone after the
    // restart.
    const std::string player = Loaded().player()->id();

    ASSERT_TRUE(LoadGame()) << "the reload did not end";
    EXPECT_EQ(Loaded().player()->id(), player);
    EXPECT_FALSE(game->Project().Resolve<GameInfo>().NewAccount);

    // The player's id is kept on the device, so the next start finds the same castle.
    game.reset();
    StartGame();
    ASSERT_TRUE(LoadGame()) << "the restart did not end";
    EXPECT_EQ(Loaded().player()->id(), player);
    // One for the first load, one for the reload and one for the restart: the count belongs to the
    // fixture and survives game.reset().
    EXPECT_EQ(readyCount, 3);

    // Not even preferences turned to junk lose the account: the copy beside them still names it.
    game.reset();
    // Written after the game has ended, so no running game can save over it. The stream is a
    // temporary, closed at the end of this statement, so the junk is on disk before the next game
    // starts.
    std::ofstream(dataFolder / "preferences.json", std::ios::binary | std::ios::trunc) << "\x7f\x01junk";
    StartGame();
    ASSERT_TRUE(LoadGame()) << "the start after the damage did not end";
    EXPECT_EQ(Loaded().player()->id(), player);
}

TEST_F(StartUp, ALoginServerThatIsGoneEndsTheStartUpWithItsCode) {
    StartGame();
    // Stopped only after StartGame has read the port, so the client holds a well-formed address at
    // which nobody answers.
    server->Stop();
    // Both expected errors are announced before the load, because they are logged while it runs.
    app.ExpectLogError("GameBootstrap error");
    // The error's report finds no connection to travel on.
    app.ExpectLogError("GameClient is null");
    EXPECT_FALSE(LoadGame());
    // Rethrowing a null exception_ptr is undefined, and a load that merely timed out would leave
    // it null.
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const LoginException& login) {
        // Only a LoginException is caught; an error of another type leaves the test body and
        // GoogleTest reports it as a failure.
        EXPECT_EQ(login.error(), LoginException::Error::LOGIN_CONNECT_ERROR);
    }
    EXPECT_FALSE(game->IsReady());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

// The back key on the home sky, with nothing else up, asks whether to quit; cancel keeps playing.
TEST_F(StartUp, TheBackKeyOnTheHomeSkyAsksToQuitAndCancelKeepsPlaying) {
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    StartGame(&ui);
    // The home scene of this test is the sky alone.
    game->Scenes()->DefineScene(Scenes::HOME_SCENE, nullptr, {[](Engine::Scene& scene) {
                                    Engine::GameObject& canvas = scene.CreateObject("Canvas");
                                    canvas.SetLayer(Engine::Canvas::InterfaceLayer);
                                    canvas.AddComponent<Engine::RectTransform>();
                                    canvas.AddComponent<Engine::Canvas>();
                                    Engine::GameObject& sky = canvas.CreateChild("Sky");
                                    sky.SetLayer(Engine::Canvas::InterfaceLayer);
                                    // Anchors from corner to corner stretch the sky over the whole
                                    // canvas, whatever the screen's size.
                                    sky.AddComponent<Engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                                    sky.AddComponent<Engine::UiImage>().SetSprite("bg_home_sky");
                                }});
    ASSERT_TRUE(LoadGame()) << (failure ? Engine::ErrorMessage(failure) : "the start-up never ended");
    // A new account's intro story comes first.
    ASSERT_TRUE(app.RunUntil(
        [this] {
            // Called on every poll, because the story may come up at any frame of the wait. The
            // wait ends only when the loader is idle and the home scene is the active one.
            Testing::EndIntroStory(app.World());
            return !game->Project().Resolve<SceneLoader>().IsLoading() &&
                   app.World().ActiveScene().Name() == Scenes::HOME_SCENE;
        },
        std::chrono::seconds(10)));

    DialogManager& dialogs = *game->Dialogs();
    // Shows that the dialog found afterwards was brought up by the back key and wasn't there
    // before.
    ASSERT_EQ(dialogs.HasDialogByName(QuitConfirmDialog::DialogName), nullptr);
    app.PressBack();
    app.RunFor(std::chrono::seconds(1));
    auto* quit = dialogs.GetDialog<QuitConfirmDialog>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsShown());
    EXPECT_TRUE(app.IsShown("QuitConfirmDialog/Frame"));
    app.SaveShot("play_quit_question");

    EXPECT_TRUE(app.Tap("QuitConfirmDialog/Frame/Buttons/Cancel"));
    app.RunFor(std::chrono::seconds(1));
    // Reads the pointer taken before the cancel, so this relies on the dialog being hidden, not
    // destroyed.
    EXPECT_TRUE(quit->IsHidden());
    // TearDown would end the game only after the local ui is gone, so it ends here, while the
    // interface it was given a pointer to still exists.
    game.reset();
}

}  // namespace
}  // namespace Vorn
