#pragma once
/// Two players, each with the whole game on a device of their own (a screen, fingers, a data folder and so an
/// account), signed in at the same time to one local server over real sockets. What one does reaches the other
/// only through the server, as between two phones:
///
///     class Arena : public Testing::TwoPlayers {};
///
///     TEST_F(Arena, ARenameReachesTheOtherPlayer) {
///         ASSERT_TRUE(a.app.Tap("HomeScreen/Right/Settings"));          // a player taps as SandboxGame's app does
///         ...
///         ASSERT_TRUE(FramesUntil([&] { return b.app.IsShown("MapScene/PVPDialog"); }));
///         EXPECT_EQ(b.Data().trophies(), 0);
///         ASSERT_TRUE(a.Restart());                                     // a reload on the same device and account
///     }
///
/// Both games run on the test's thread, one frame each in turn. Each has its own virtual clock: a tap, a `RunFor`
/// or a player's own `FramesUntil` moves that player's time only, and the other stands still meanwhile, as a phone
/// in a pocket does; the fixture's `FramesUntil` plays both. Work that the sockets hand to the main thread runs in
/// whichever player's frame comes next, and each piece goes to its own game.
///
/// The log belongs to the process, so it is checked once, on player A's driver: expect or tolerate an error there
/// (`a.app.ExpectLogError`), whichever player logs it.
///
/// A test gives the server content of its own by setting `sandboxContent` before SetUp runs (for instance an arena
/// without the seeded rivals, so that a search finds the other player).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client/game_app.h"
#include "client/home_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/inject/container.h"
#include "records/game_data.h"
#include "sandbox/server.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// One player: the device (`app`: its screen, fingers, pictures and log) and the game on it, which keeps its files
/// in the player's own data folder.
class Player {
public:
    /// A device whose data folder is `dataFolder`; the game is not made before Start.
    explicit Player(std::filesystem::path dataFolder);
    ~Player();
    Player(const Player&) = delete;

    /// Makes the game, signing in at the login server on this port, and starts it; Restart and the fixture's SetUp
    /// wait for the castle.
    void Start(std::uint16_t loginPort);
    /// Ends the game once the server has handled all it sent, and starts it again on the same device, so on the
    /// same account; plays this player alone until the castle is back on screen.
    bool Restart();
    /// Ends the game; the device and its files stay.
    void Stop();

    /// This player's frames alone until `done` holds, each followed by `nap` of real time for the sockets.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20),
                     std::chrono::microseconds nap = std::chrono::milliseconds(1));
    /// At the castle with the transition's cover gone, the intro story of a new account ended on the way.
    bool AtHome();
    bool OnTheHomeScene();
    /// Until the server has handled everything that this game sent.
    bool ServerCaughtUp();

    /// A service of the game.
    template <typename T>
    T& Service() {
        return game->Project().Resolve<T>();
    }
    /// A service of the home scene, which every reload makes anew.
    template <typename T>
    T& Scene() {
        return HomeSceneContainer(app.World())->Resolve<T>();
    }
    GameData& Data();
    /// The player's account on the server.
    const std::string& UserId();
    /// The texts of the toasts on this player's screen.
    std::vector<std::string> Toasts();

    const std::filesystem::path dataFolder;
    AppDriver app;
    Engine::AudioMixer mixer{ContentPath("sounds")};
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    std::unique_ptr<GameApp> game;

private:
    std::uint16_t loginPort = 0;
};

/// The server and its two players, both at their castles, new accounts each, when the test begins.
class TwoPlayers : public testing::Test {
protected:
    TwoPlayers();

    void SetUp() override;
    void TearDown() override;

    /// Frames of A and of B in turn until `done` holds, each pair followed by `nap` of real time for the sockets;
    /// false once `timeout` of real time has passed without it.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20),
                     std::chrono::microseconds nap = std::chrono::milliseconds(1));

    /// The folder of the whole test: the server's files and each device's data folder.
    const std::filesystem::path folder;
    /// The server's content, when a test gives it one of its own before SetUp.
    std::filesystem::path sandboxContent;
    std::unique_ptr<Sandbox::Server> server;
    Player a, b;
};

}  // namespace Vorn::Testing
