/*
 * Puts one game and a sandbox server on a fresh folder, plays frames until a condition holds, and
 * takes everything down again. Most fixture methods only forward to the free functions of
 * `GameSteps`, which get the app, game or world as arguments, so other fixtures can take the same
 * steps. The folder comes first, because the server's options and the game both build on its path.
 * Each wait is bounded by the real steady clock and reports a timeout by returning false, never by
 * throwing or failing the test itself.
 */
#include "support/game/sandbox_game.h"

#include <chrono>
#include <thread>

#include "app/game_data_loader.h"
#include "app/notification_center.h"
#include "app/scene_loader.h"
#include "client/token_password.h"
#include "engine/core/main_thread.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "protocol/i_game_service.h"
#include "support/base/test_data.h"
#include "support/game/intro_story.h"

namespace Vorn::Testing {

void SandboxGame::MakeDataFolder(std::string_view kind) {
    Engine::MainThread::BindToThisThread();
    dataFolder = FreshTestFolder(kind);
    Engine::Files::SetDataFolder(dataFolder);
}

// Call this after MakeDataFolder: while `dataFolder` is empty, the server's directory would be the
// relative path "sandbox" under the working directory.
Sandbox::ServerOptions SandboxGame::ServerOptions() const {
    Sandbox::ServerOptions options;
    options.contentDir = (sandboxContent.empty() ? ContentPath("sandbox") : sandboxContent).string();
    options.dataDir = (dataFolder / "sandbox").string();
    options.animationTable = ContentPath("battle/animations.txt").string();
    return options;
}

void SandboxGame::StartServer(const Sandbox::ServerOptions& options) {
    server = std::make_unique<Sandbox::Server>(options);
    server->Start();
}

void SandboxGame::MakeGame(std::uint16_t loginPort, GameInterface* face) {
    // The clock and the scripts path are read now, so assigning those members later affects only
    // the next game. If a game already exists, the new one is fully built before the assignment
    // destroys it.
    game = GameSteps::Make(dataFolder, loginPort, app.Loop(), face, handshakeClock, tutorialScripts);
}

void SandboxGame::TearDown() {
    // The game goes first, while the server it talks to still runs. Work left on the main thread's
    // queue is run and the queue cleared only after the server has stopped, and the folder is
    // deleted last, when neither uses it.
    game.reset();
    if (server) server->Stop();
    Engine::MainThread::RunPending();
    Engine::MainThread::Clear();
    Engine::Files::SetDataFolder({});
    std::filesystem::remove_all(dataFolder);
    AppTest::TearDown();
}

bool SandboxGame::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                              std::chrono::microseconds nap) {
    return GameSteps::FramesUntil(app, done, timeout, nap);
}

// This may be polled before MakeGame, when it is simply false. SettleOnTheHomeScene,
// ServerCaughtUp and Data dereference the game unchecked and need it made.
bool SandboxGame::AtHome() { return game && GameSteps::AtHome(*game, app.World()); }

bool SandboxGame::OnTheHomeScene() { return game && GameSteps::OnTheHomeScene(*game, app.World()); }

bool SandboxGame::SettleOnTheHomeScene() { return GameSteps::SettleOnTheHomeScene(app, *game); }

bool SandboxGame::ServerCaughtUp() { return GameSteps::ServerCaughtUp(*game); }

GameData& SandboxGame::Data() { return GameSteps::Data(*game); }

std::vector<std::string> SandboxGame::Toasts() { return GameSteps::Toasts(app.World()); }

namespace GameSteps {

std::unique_ptr<GameApp> Make(const std::filesystem::path& dataFolder, std::uint16_t loginPort, Engine::FrameLoop& loop,
                              GameInterface* face, std::function<double()> handshakeClock,
                              const std::filesystem::path& tutorialScripts) {
    return std::make_unique<GameApp>(
        GameOptions{
            .contentFolder = ContentPath(),
            .dataFolder = dataFolder,
            .loginServer = "127.0.0.1:" + std::to_string(loginPort),
            .tokenPassword = ReadTokenPassword(ContentPath()),
            .receiptKey = ReadReceiptKey(ContentPath()),
            .handshakeClock = std::move(handshakeClock),
            .tutorialScripts = tutorialScripts.empty() ? DataPath("support/data/no_tutorials.json") : tutorialScripts},
        loop, face);
}

bool FramesUntil(AppDriver& app, const std::function<bool()>& done, std::chrono::milliseconds timeout,
                 std::chrono::microseconds nap) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // `done` is tested before the first frame, so a condition that already holds costs no game
    // time.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        app.RunFrames(1);
        std::this_thread::sleep_for(nap);
    }
    // Asked once more because the last frame may have fulfilled it just as the deadline passed.
    // `done` therefore runs at least twice and has to stay true once it is.
    return done();
}

bool OnTheHomeScene(GameApp& game, Engine::World& world) {
    return HomeSceneContainer(world) && !game.Scenes()->IsLoading();
}

bool AtHome(GameApp& game, Engine::World& world) {
    // Polling has a side effect: each call ends the intro story if it can, which is how a wait on
    // AtHome gets a new account past it.
    EndIntroStory(world);
    return OnTheHomeScene(game, world);
}

bool SettleOnTheHomeScene(AppDriver& app, GameApp& game) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (!OnTheHomeScene(game, app.World()) && std::chrono::steady_clock::now() < deadline);
    app.RunFrames(2);
    // Checked again after the two extra frames, so a load that began during them gives false.
    return OnTheHomeScene(game, app.World());
}

// Only the main thread's queue runs meanwhile, not frames: on a busy machine frames would move the game's clock on by
// as long as the server took, and a countdown would end early.
bool ServerCaughtUp(GameApp& game) {
    bool answered = false;
    // The reply's content is ignored, only its arrival counts. Without one the wait gives up after
    // ten seconds.
    auto call = game.Project().Resolve<IGameService>().GetGameData().Subscribe([&](const auto&) { answered = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answered;
}

GameData& Data(GameApp& game) { return *game.Project().Resolve<GameDataLoader>().Data(); }

std::vector<std::string> Toasts(Engine::World& world) {
    std::vector<std::string> texts;
    auto& keep = world.KeepAliveScene();
    for (std::size_t i = 0; i < keep.RootCount(); ++i) {
        for (auto* toast : keep.Root(i).GetComponentsInChildren<NotificationMessage>()) texts.push_back(toast->Text());
    }
    return texts;
}

}  // namespace GameSteps

}  // namespace Vorn::Testing
