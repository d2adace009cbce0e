#pragma once
/// The whole game against a local server of its own over real sockets, in virtual time: the device's data folder,
/// the server on it, the game made with the options the program gives it, and the frames that let real time pass
/// for the sockets while the game's clock is virtual. The fixtures of the game's tests build on it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/game_app.h"
#include "client/home_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/inject/container.h"
#include "records/game_data.h"
#include "sandbox/server.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

/// The steps of one game on one device, which a test of a single game and each player of a test of two take alike.
namespace GameSteps {
/// The game as the program makes it, keeping its files in `dataFolder` and signing in at the login server on this
/// port; it has not started yet. A null interface makes a game without a screen; an empty handshake clock times the
/// handshakes in real time. The game has no tutorial unless it is given the scripts: a test of another feature plays
/// it without the guide holding its taps.
std::unique_ptr<GameApp> Make(const std::filesystem::path& dataFolder, std::uint16_t loginPort, Engine::FrameLoop& loop,
                              GameInterface* face, std::function<double()> handshakeClock = {},
                              const std::filesystem::path& tutorialScripts = {});
bool FramesUntil(AppDriver& app, const std::function<bool()>& done, std::chrono::milliseconds timeout,
                 std::chrono::microseconds nap);
bool OnTheHomeScene(GameApp& game, Engine::World& world);
bool AtHome(GameApp& game, Engine::World& world);
bool SettleOnTheHomeScene(AppDriver& app, GameApp& game);
bool ServerCaughtUp(GameApp& game);
GameData& Data(GameApp& game);
std::vector<std::string> Toasts(Engine::World& world);
}  // namespace GameSteps

class SandboxGame : public AppTest {
protected:
    SandboxGame() = default;
    explicit SandboxGame(glm::ivec2 surface) : AppTest(surface) {}

    /// Binds the main thread and gives the device a fresh data folder; the server's files go in it too.
    void MakeDataFolder(std::string_view kind);
    /// The server's content (the test's own, when it gave one) and its files in the data folder.
    Sandbox::ServerOptions ServerOptions() const;
    void StartServer(const Sandbox::ServerOptions& options);
    /// The game as the program makes it, signing in at the login server on this port; it has not started yet.
    void MakeGame(std::uint16_t loginPort) { MakeGame(loginPort, &ui); }
    /// The same on an interface of the test's choice: null for a game without a screen.
    void MakeGame(std::uint16_t loginPort, GameInterface* face);
    void TearDown() override;

    /// Frames until `done` holds, each followed by `nap` of real time for the sockets; false once `timeout` of real
    /// time has passed without it.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                     std::chrono::microseconds nap = std::chrono::milliseconds(1));
    /// At the castle with the transition's cover gone (it takes every touch), the intro story of a new account
    /// ended on the way.
    bool AtHome();
    /// At the castle with the transition's cover gone, touching nothing on the way.
    bool OnTheHomeScene();
    /// Plays until a scene change has ended with the home scene on screen; a frame at least, since the change may
    /// not have begun yet.
    bool SettleOnTheHomeScene();
    /// Plays until the server has handled everything the game sent: it answers one connection's messages in order,
    /// so an answered call comes after them all. Before a restart, so that no one-way message is lost with the game.
    bool ServerCaughtUp();

    /// A service of the home scene, which every reload makes anew.
    template <typename T>
    T& Scene() {
        return HomeSceneContainer(app.World())->Resolve<T>();
    }
    /// A service of the game.
    template <typename T>
    T& Service() {
        return game->Project().Resolve<T>();
    }
    GameData& Data();
    /// The texts of the toasts on screen.
    std::vector<std::string> Toasts();

    std::filesystem::path dataFolder;
    /// The server's content, when a test gives it one of its own before SetUp.
    std::filesystem::path sandboxContent;
    /// The tutorial's scripts, when a test plays the tutorial; none otherwise.
    std::filesystem::path tutorialScripts;
    std::unique_ptr<Sandbox::Server> server;
    /// What the games made from now on time a silent handshake by; real time when empty.
    std::function<double()> handshakeClock;
    Engine::AudioMixer mixer{ContentPath("sounds")};
    GameInterface ui{.world = app.World(), .templates = app.Templates(), .input = app.Input(), .mixer = mixer};
    std::unique_ptr<GameApp> game;
};

}  // namespace Vorn::Testing
