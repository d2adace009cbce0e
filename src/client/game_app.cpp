#include "client/game_app.h"

#include <ctime>

#include "app/game_bootstrap.h"
#include "app/game_info.h"
#include "app/game_loader.h"
#include "client/project_installer.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/platform/push_messaging.h"
#include "engine/platform/store.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/scheduler.h"
#include "engine/scene/frame_loop.h"

namespace Vorn {
namespace {

int UtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

/// What the services take from the platform; it outlives the container that refers to it.
struct GameApp::Platform {
    Platform(const GameOptions& options, const Engine::Clock& clock)
        : preferences(options.dataFolder / "preferences.json"),
          store(options.dataFolder / "store_pending.json", {.receiptKey = options.receiptKey}),
          settings(ProjectSettings::Load(options.contentFolder / "settings")),
          texts(LocalizationData::Load(options.contentFolder / "settings" / "localization.json",
                                       options.contentFolder / "text")),
          environment{.clock = clock,
                      .workers = workers,
                      .preferences = preferences,
                      .http = http,
                      .push = push,
                      .store = store,
                      .settings = settings,
                      .texts = texts,
                      .device = {Engine::Device::UniqueIdentifier(), Engine::Device::OperatingSystem()},
                      .deviceLanguage = Engine::Device::Language(),
                      .dataFolder = options.dataFolder,
                      .loginServer = options.loginServer,
                      .tokenPassword = options.tokenPassword,
                      .utcOffsetMinutes = &UtcOffsetMinutes} {}

    Engine::WorkerPool workers;
    Engine::Preferences preferences;
    Engine::DesktopStore store;
    Engine::HttpClient http;
    Engine::DesktopPushMessaging push;
    ProjectSettings settings;
    LocalizationData texts;
    ProjectEnvironment environment;
};

GameApp::GameApp(GameOptions options, Engine::FrameLoop& loop)
    : loop(loop),
      platform(std::make_unique<Platform>(options, loop.GetClock())),
      project(std::make_unique<Engine::Container>()) {
    ProjectInstaller(platform->environment).InstallBindings(*project);
    project->Start();
    tickHandle = loop.AddFrameStart([this] { project->Tick(); });
}

GameApp::~GameApp() {
    loop.RemoveFrameStart(tickHandle);
    project->Dispose();
    // The services are gone before the workers and the platform that they used.
    project.reset();
    GameInfo::Instance().Release();
    platform.reset();
}

Engine::Container& GameApp::Project() { return *project; }

bool GameApp::IsReady() const { return project->Resolve<GameBootstrap>().Ready.Value(); }

// The loaders are reset by the chain itself, in their run order; every other service here, in binding order.
void GameApp::Reload() {
    for (IGameReset* service : project->ResolveAll<IGameReset>()) {
        if (!dynamic_cast<IGameLoader*>(service)) service->Reset();
    }
    auto& bootstrap = project->Resolve<GameBootstrap>();
    bootstrap.Ready.SetValue(false);
    bootstrap.Load(
        [this](float progress) {
            Engine::Log::Info("Loading {:.0f}%", progress * 100.0f);
            if (onProgress) onProgress(progress);
        },
        [this](std::exception_ptr error) { OnFailed(error); }, [this] { OnCompleted(); });
}

void GameApp::OnCompleted() {
    Engine::Log::Info("The game is loaded");
    if (onReady) onReady();
}

void GameApp::OnFailed(std::exception_ptr error) {
    Engine::Log::Warning("loading error: {}", Engine::ErrorMessage(error));
    if (onFailed) onFailed(error);
}

}  // namespace Vorn
