#pragma once
/// Fills the project container with every service that lives as long as the app, and with the start-up chain. The
/// binding order is the order of resets, ticks and lists of an interface: the loaders run in the order they are
/// bound, and the loading screen resets the other services in theirs. Scenes add their own services on top.

#include <filesystem>
#include <functional>
#include <string>

#include "app/game_info.h"
#include "app/localization.h"
#include "app/settings.h"

namespace Vorn::Engine {
class Clock;
class Container;
class HttpClient;
class IScheduler;
class Preferences;
class PushMessaging;
class Store;
}  // namespace Vorn::Engine

namespace Vorn {

/// What the app takes from the platform and from how it was started. Everything here must outlive the container.
struct ProjectEnvironment {
    const Engine::Clock& clock;
    /// What the game's clock counts on with between the server's seconds: `clock`, or a test's own.
    const Engine::Clock& gameClock;
    Engine::IScheduler& workers;
    Engine::Preferences& preferences;
    Engine::HttpClient& http;
    Engine::PushMessaging& push;
    Engine::Store& store;
    ProjectSettings& settings;
    LocalizationData& texts;
    /// The player of this game, kept with the platform so that it outlives every service.
    GameInfo& gameInfo;
    DeviceInfo device;
    std::string deviceLanguage;
    /// Where the error logs are kept.
    std::filesystem::path dataFolder;
    /// The folder of the chapter and daily quest tables, which the client and the server read alike.
    std::filesystem::path questTables;
    /// The tutorial's scripts.
    std::filesystem::path tutorialScripts;
    /// The login server, host and port joined by a colon.
    std::string loginServer;
    /// The password that the login server expects in the client's token.
    std::string tokenPassword;
    /// What a silent handshake is timed by; the system's steady clock when empty.
    std::function<double()> handshakeClock;
    /// The device's offset from UTC in minutes.
    std::function<int()> utcOffsetMinutes;
};

class ProjectInstaller {
public:
    explicit ProjectInstaller(ProjectEnvironment& environment) : environment(environment) {}

    /// Binds the services in their order and reads the stored player values before any of them exists.
    void InstallBindings(Engine::Container& container);

private:
    void BindPlatform(Engine::Container& container);
    void BindSettings(Engine::Container& container);
    void BindGameLoader(Engine::Container& container);

    ProjectEnvironment& environment;
};

}  // namespace Vorn
