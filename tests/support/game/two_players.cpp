/*
 * Runs two games against one server on a single thread, by giving each player its own device and
 * handing the shared steps to `GameSteps`. The fixture starts the server, then both players on its
 * login port, and waits until both are at their castles. A player's own waits advance that player
 * alone, while the fixture's advance both.
 */
#include "support/game/two_players.h"

#include <thread>

#include "app/game_info.h"
#include "engine/core/main_thread.h"
#include "support/base/test_data.h"
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

Player::Player(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

Player::~Player() { Stop(); }

void Player::Start(std::uint16_t port) {
    loginPort = port;
    // No handshake clock or tutorial scripts are passed, so handshakes run in real time and there
    // is no tutorial.
    game = GameSteps::Make(dataFolder, loginPort, app.Loop(), &ui);
    game->Reload();
}

bool Player::Restart() {
    // This has to come before Stop, since the question is put through the running game. On a
    // timeout the old game is left running.
    if (!ServerCaughtUp()) return false;
    Stop();
    Start(loginPort);
    return FramesUntil([this] { return AtHome(); }) && GameSteps::SettleOnTheHomeScene(app, *game);
}

void Player::Stop() { game.reset(); }

bool Player::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                         std::chrono::microseconds nap) {
    return GameSteps::FramesUntil(app, done, timeout, nap);
}

bool Player::AtHome() { return game && GameSteps::AtHome(*game, app.World()); }

bool Player::OnTheHomeScene() { return game && GameSteps::OnTheHomeScene(*game, app.World()); }

bool Player::ServerCaughtUp() { return GameSteps::ServerCaughtUp(*game); }

GameData& Player::Data() { return GameSteps::Data(*game); }

const std::string& Player::UserId() { return Service<GameInfo>().UserId.Value(); }

std::vector<std::string> Player::Toasts() { return GameSteps::Toasts(app.World()); }

TwoPlayers::TwoPlayers() : folder(FreshTestFolder("two_players")), a(folder / "a"), b(folder / "b") {
    // One log for the process: player A's driver checks it.
    b.app.TolerateLogError("");
}

void TwoPlayers::SetUp() {
    Engine::MainThread::BindToThisThread();
    Sandbox::ServerOptions options;
    options.contentDir = (sandboxContent.empty() ? ContentPath("sandbox") : sandboxContent).string();
    options.dataDir = (folder / "sandbox").string();
    options.animationTable = ContentPath("battle/animations.txt").string();
    server = std::make_unique<Sandbox::Server>(options);
    server->Start();
    a.Start(server->LoginPort());
    b.Start(server->LoginPort());
    // B's check is skipped while A's is false, so B's intro story is ended only once A is home.
    ASSERT_TRUE(FramesUntil([this] { return a.AtHome() && b.AtHome(); })) << "the players did not reach their castles";
    a.app.RunFrames(2);
    b.app.RunFrames(2);
}

void TwoPlayers::TearDown() {
    // Both games end before their server stops, and the log is checked after the shutdown, so
    // errors logged during it count too.
    b.Stop();
    a.Stop();
    if (server) server->Stop();
    Engine::MainThread::RunPending();
    Engine::MainThread::Clear();
    a.app.CheckLog();
    std::filesystem::remove_all(folder);
}

bool TwoPlayers::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                             std::chrono::microseconds nap) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // One frame each per round keeps the two virtual clocks advancing by the same number of
        // frames.
        a.app.RunFrames(1);
        b.app.RunFrames(1);
        std::this_thread::sleep_for(nap);
    }
    return done();
}

}  // namespace Vorn::Testing
