#pragma once
/// The game as a whole, without its window: the platform's services, the project container with every service of
/// the app, and the start-up chain that logs in and loads the player. It runs on a frame loop that its owner drives
/// (the program's window, or a test in virtual time) and ticks the container at the start of every frame.
///
/// With an interface the game starts in the loading scene, which resets the services that keep state of the current
/// login, runs the chain behind its bar, turns a failure into a dialog with a retry and, on success, changes to the
/// home scene through the scene loader; the session's supervisor brings it back there after a lost connection, a
/// kick or an account switch. Without one (tests of the services alone) a (re)load resets and runs the chain with
/// its progress logged, and a failure is reported to `onFailed` without a retry.

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/disposable.h"

namespace Vorn::Engine {
class AudioMixer;
class Clock;
class Container;
class FrameLoop;
class GameObject;
class Input;
class TemplateLibrary;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class GameSceneControl;
class SocialNetworkActivation;
class SceneLoader;

struct GameOptions {
    /// The game's content: settings, text, art.
    std::filesystem::path contentFolder;
    /// Where the preferences and the error logs are kept.
    std::filesystem::path dataFolder;
    /// The login server, host and port joined by a colon.
    std::string loginServer;
    /// The password that the login server expects in the client's token.
    std::string tokenPassword;
    /// The key that the desktop's store signs its receipts with.
    std::string receiptKey;
    /// Seconds of real time by which a silent handshake is timed, read on the main thread; the system's steady clock
    /// when empty. A test turns its own, so that a silence has lasted as long as the test says.
    std::function<double()> handshakeClock;
    /// What the game's clock counts on with from the server's second between two loads; the frame loop's clock when
    /// null. A test that holds its timers to a moment holds this one still, so that they read the same whatever
    /// frames the start-up took.
    const Engine::Clock* gameClock = nullptr;
    /// The tutorial's scripts; the content's own when empty.
    std::filesystem::path tutorialScripts;
};

/// What the app's dialogs, toasts and back key are made of and fed with. Everything here must outlive the game.
struct GameInterface {
    Engine::World& world;
    Engine::TemplateLibrary& templates;
    Engine::Input& input;
    Engine::AudioMixer& mixer;
};

class GameApp {
public:
    /// Reads the settings and texts (throws naming a file that cannot be read) and builds the services. With an
    /// interface, the dialog manager and the toasts live in the world's keep-alive scene for as long as the game.
    GameApp(GameOptions options, Engine::FrameLoop& loop, GameInterface* ui = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Resets the services of the current login and runs the start-up chain again from the login: with an interface
    /// by going back to the loading scene (a scene change under way is cancelled), or starting over in it.
    void Reload();
    /// Whether the whole chain has completed since the last reload.
    bool IsReady() const;
    /// Tells the player what none of the game's services can, such as the local server's trouble with its disk: a
    /// toast that stays for a few seconds. On the main thread; without an interface nobody is there to read it.
    void TellPlayer(std::string text);

    Engine::Container& Project();
    /// Null without an interface.
    DialogManager* Dialogs() { return dialogs; }
    SceneLoader* Scenes() { return scenes.get(); }

    /// Called on the main thread with the share of the chain done, after each loader.
    std::function<void(float)> onProgress;
    /// Called on the main thread when the chain completes, before the services waiting for it start their work.
    std::function<void()> onReady;
    /// Called on the main thread with the error that ended the chain; without an interface only, since the loading
    /// scene shows the failure and tries again.
    std::function<void(std::exception_ptr)> onFailed;

private:
    struct Platform;
    void OnCompleted();
    void OnFailed(std::exception_ptr error);
    void BindInterface(GameInterface& ui, const std::filesystem::path& contentFolder);
    void BindSessionNotices(Engine::Container& container);
    void ConfigureInterface(GameInterface& ui, const std::filesystem::path& contentFolder);
    void DefineScenes(GameInterface& ui, const std::filesystem::path& contentFolder);

    Engine::FrameLoop& loop;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine::Container> project;
    int tickHandle = -1;
    GameInterface* ui = nullptr;
    Engine::GameObject* dialogRoot = nullptr;
    Engine::GameObject* toastRoot = nullptr;
    DialogManager* dialogs = nullptr;
    std::unique_ptr<SceneLoader> scenes;
    std::unique_ptr<GameSceneControl> sceneControl;
    int sceneChangeHandle = -1;
    Engine::Disposable readyWatch;
    std::unique_ptr<SocialNetworkActivation> socialNetwork;
};

}  // namespace Vorn
