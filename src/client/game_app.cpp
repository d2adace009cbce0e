#include "client/game_app.h"

#include <ctime>

#include "app/app_components.h"
#include "app/back_key_manager.h"
#include "app/dialog_manager.h"
#include "app/game_bootstrap.h"
#include "app/game_info.h"
#include "app/game_loader.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/home_scene.h"
#include "client/project_installer.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/platform/push_messaging.h"
#include "engine/platform/social_network.h"
#include "engine/platform/store.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/scheduler.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace Vorn {
namespace {

int UtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The stock as the widgets that show amounts ask for it.
class CastleResourceAmounts final : public IResourceAmounts {
public:
    explicit CastleResourceAmounts(ResourceManager& resources) : resources(resources) {}
    std::int32_t ResourceAmount(ResourceType type) const override { return resources.Stock().ResourceAmount(type); }

private:
    ResourceManager& resources;
};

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
                      .questTables = options.contentFolder / "sandbox" / "goals",
                      .loginServer = options.loginServer,
                      .tokenPassword = options.tokenPassword,
                      .utcOffsetMinutes = &UtcOffsetMinutes} {}

    Engine::WorkerPool workers;
    Engine::Preferences preferences;
    Engine::DesktopStore store;
    Engine::HttpClient http;
    Engine::DesktopPushMessaging push;
    Engine::DesktopSocialNetwork social;
    ProjectSettings settings;
    LocalizationData texts;
    ProjectEnvironment environment;
};

GameApp::GameApp(GameOptions options, Engine::FrameLoop& loop, GameInterface* ui)
    : loop(loop),
      platform(std::make_unique<Platform>(options, loop.GetClock())),
      project(std::make_unique<Engine::Container>()),
      ui(ui) {
    ProjectInstaller(platform->environment).InstallBindings(*project);
    if (ui) BindInterface(*ui, options.contentFolder);
    project->Start();
    if (ui) {
        ConfigureInterface(*ui, options.contentFolder);
        DefineHomeScene(ui->world, ui->templates, *project, options.contentFolder);
    }
    tickHandle = loop.AddFrameStart([this] { project->Tick(); });
}

GameApp::~GameApp() {
    loop.RemoveFrameStart(tickHandle);
    if (ui) {
        ui->world.RemoveSceneChangeListener(sceneChangeHandle);
        // The home scene's objects hold its services, which stand on the project's: they end first.
        Engine::Scene& scene = ui->world.ActiveScene();
        if (scene.Name() == HomeSceneName) {
            while (scene.RootCount() > 0) scene.Root(scene.RootCount() - 1).DestroyNow();
        }
        // The dialogs and toasts hold services of the container: they end first.
        toastRoot->DestroyNow();
        dialogRoot->DestroyNow();
    }
    project->Dispose();
    // The services are gone before the workers and the platform that they used.
    project.reset();
    GameInfo::Instance().Release();
    platform.reset();
}

Engine::Container& GameApp::Project() { return *project; }

// The dialog manager exists before the container starts, so that the back key's last handler finds it.
void GameApp::BindInterface(GameInterface& ui, const std::filesystem::path& contentFolder) {
    using Engine::Container;
    RegisterAppComponents(ui.templates.Components());
    dialogRoot = &ui.templates.Instantiate("app/dialog_manager", ui.world.KeepAliveScene());
    dialogs = dialogRoot->GetComponent<DialogManager>();

    Container& c = *project;
    c.Bind<DialogManager>().FromInstance(*dialogs);
    c.Bind<BackKeyManager>()
        .FromFactory([&input = ui.input](Container&) { return std::make_shared<BackKeyManager>(input); })
        .AtStart();
    c.Bind<DefaultBackPressedHandler>()
        .FromFactory([](Container& c) {
            return std::make_shared<DefaultBackPressedHandler>(c.Resolve<BackKeyManager>(), c.Resolve<DialogManager>());
        })
        .AtStart();
    c.Bind<SoundManager>()
        .FromFactory([&mixer = ui.mixer](Container&) { return std::make_shared<SoundManager>(mixer); })
        .AtStart();
    c.Bind<SoundSettings>()
        .FromFactory([&preferences = platform->preferences, contentFolder](Container& c) {
            auto sounds = std::make_shared<SoundSettings>(preferences);
            sounds->Load(contentFolder / "settings" / "sound_settings.json");
            sounds->Init(&c.Resolve<SoundManager>());
            return sounds;
        })
        .AtStart();
    // The toasts are made once the container has started; whoever asks for them asks later.
    c.Bind<NotificationCenter>().FromFactory([this](Container&) {
        return std::shared_ptr<NotificationCenter>(toastRoot->GetComponent<NotificationCenter>(),
                                                   [](NotificationCenter*) {});
    });
    c.Bind<Engine::SocialNetwork>().FromInstance(platform->social);
    c.Bind<Engine::Input>().FromInstance(ui.input);
    c.Bind<Engine::Preferences>().FromInstance(platform->preferences);
    c.Bind<Engine::TemplateLibrary>().FromInstance(ui.templates);
    c.Bind<Engine::FrameLoop>().FromInstance(loop);
    c.Bind<IResourceAmounts>().FromFactory(
        [](Container& c) { return std::make_shared<CastleResourceAmounts>(c.Resolve<ResourceManager>()); });
}

void GameApp::ConfigureInterface(GameInterface& ui, const std::filesystem::path& contentFolder) {
    dialogs->Configure(ui.templates, project->Resolve<Publisher>(), project.get(),
                       contentFolder / "templates" / "app" / "dialog_index.json");
    BindAppDialogs(*dialogs);
    sceneChangeHandle = ui.world.AddSceneChangeListener([this](Engine::Scene&) { dialogs->DeleteAllDialog(); });

    Engine::InjectionScope scope(*project);
    toastRoot = &ui.templates.Instantiate("app/notification_center", ui.world.KeepAliveScene());
    toastRoot->GetComponent<NotificationCenter>()->Configure(ui.templates, project.get());
}

bool GameApp::IsReady() const { return project->Resolve<GameBootstrap>().Ready.Value(); }

// The loaders are reset by the chain itself, in their run order; every other service here, in binding order.
void GameApp::Reload() {
    if (dialogs) dialogs->Reset();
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
    // The castle's own pass over the loaded state, rooms first, before anything that waits for the start-up looks
    // at the builders, the dwellers' room or the stock.
    project->Resolve<RoomManager>().OnGameReady();
    project->Resolve<ResourceManager>().OnGameReady();
    project->Resolve<ProductionManager>().OnGameReady();
    if (onReady) onReady();
    if (ui) ui->world.LoadScene(HomeSceneName);
}

void GameApp::OnFailed(std::exception_ptr error) {
    Engine::Log::Warning("loading error: {}", Engine::ErrorMessage(error));
    if (onFailed) onFailed(error);
}

}  // namespace Vorn
