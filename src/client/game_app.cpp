#include "client/game_app.h"

#include <ctime>

#include "app/back_key_manager.h"
#include "app/dialog_manager.h"
#include "app/game_bootstrap.h"
#include "app/game_info.h"
#include "app/game_loader.h"
#include "app/loading_scene_controller.h"
#include "app/log_event.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/resource_view.h"
#include "app/scene_loader.h"
#include "app/social_network_activation.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "app/ui_panel_manager.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/battle_scene.h"
#include "client/clan_loot_scene.h"
#include "client/dialog_container_bind_info.h"
#include "client/game_components.h"
#include "client/home_scene.h"
#include "client/inventory_scene.h"
#include "client/map_scene.h"
#include "client/mission_scene.h"
#include "client/project_installer.h"
#include "client/service_lifecycle.h"
#include "client/session_notices.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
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
#include "engine/ui/interface.h"
#include "goals/view/story_controller.h"
#include "net/game_state_manager.h"
#include "net/session_upkeep.h"
#include "protocol/i_game_service.h"
#include "shop/view/chest_icon_view.h"

namespace Vorn {
namespace {

/// Long enough to read a sentence or two.
constexpr float TellingSeconds = 6.0f;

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
        : deviceId(Engine::Device::UniqueIdentifier(options.dataFolder)),
          preferences(options.dataFolder / "preferences.json",
                      {std::string(GameInfo::USER_ID_PREFS_KEY), std::string(GameInfo::FACEBOOK_ID_PREFS_KEY)}),
          // The desktop's store shows the catalogue's titles and prices; without them an offer reads as its id.
          store(options.dataFolder / "store_pending.json",
                {.catalogue = Engine::DesktopStore::ReadCatalogue(options.contentFolder / "sandbox" / "shop" /
                                                                  "store_catalogue.tsv"),
                 .receiptKey = options.receiptKey}),
          push(deviceId),
          social(deviceId),
          settings(ProjectSettings::Load(options.contentFolder / "settings")),
          texts(LocalizationData::Load(options.contentFolder / "settings" / "localization.json",
                                       options.contentFolder / "text")),
          environment{.clock = clock,
                      .gameClock = options.gameClock ? *options.gameClock : clock,
                      .workers = workers,
                      .preferences = preferences,
                      .http = http,
                      .push = push,
                      .store = store,
                      .settings = settings,
                      .texts = texts,
                      .gameInfo = gameInfo,
                      .device = {deviceId, Engine::Device::OperatingSystem()},
                      .deviceLanguage = Engine::Device::Language(),
                      .dataFolder = options.dataFolder,
                      .questTables = options.contentFolder / "sandbox" / "goals",
                      .tutorialScripts = options.tutorialScripts.empty()
                                             ? options.contentFolder / "settings" / "tutorials.json"
                                             : options.tutorialScripts,
                      .loginServer = options.loginServer,
                      .tokenPassword = options.tokenPassword,
                      .handshakeClock = options.handshakeClock,
                      .utcOffsetMinutes = &UtcOffsetMinutes} {}

    // The data folder is the device: a second folder is a second device, with an account of its own.
    std::string deviceId;
    Engine::WorkerPool workers;
    Engine::Preferences preferences;
    Engine::DesktopStore store;
    Engine::HttpClient http;
    Engine::DesktopPushMessaging push;
    Engine::DesktopSocialNetwork social;
    Engine::LogAnalytics analytics;
    ProjectSettings settings;
    LocalizationData texts;
    GameInfo gameInfo;
    ProjectEnvironment environment;
};

GameApp::GameApp(GameOptions options, Engine::FrameLoop& loop, GameInterface* ui)
    : loop(loop),
      platform(std::make_unique<Platform>(options, loop.GetClock())),
      project(std::make_unique<Engine::Container>()),
      ui(ui) {
    ProjectInstaller(platform->environment).InstallBindings(*project);
    if (ui) BindInterface(*ui, options.contentFolder);
    // The dwellers' bodies are built for every scene from the content's skeletons.
    project->Bind<UnitViewFactory>().FromFactory([folder = options.contentFolder](Engine::Container& c) {
        return std::make_shared<UnitViewFactory>(c, folder);
    });
    project->Start();
    if (ui) ConfigureInterface(*ui, options.contentFolder);
    socialNetwork =
        std::make_unique<SocialNetworkActivation>(platform->social, platform->gameInfo, ui ? &ui->input : nullptr);
    tickHandle = loop.AddFrameStart([this] { project->Tick(); });
}

void GameApp::TellPlayer(std::string text) {
    if (auto* toasts = toastRoot ? toastRoot->GetComponent<NotificationCenter>() : nullptr) {
        toasts->MessageText(std::move(text), TellingSeconds);
    }
}

GameApp::~GameApp() {
    loop.RemoveFrameStart(tickHandle);
    if (ui) {
        readyWatch.Dispose();
        ui->world.RemoveSceneChangeListener(sceneChangeHandle);
        // The scene on screen, the dialogs and the toasts hold services of the containers: they end first, then the
        // scene's own services.
        Engine::Scene& scene = ui->world.ActiveScene();
        std::vector<Engine::GameObject*> roots;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(&scene.Root(i));
        for (Engine::GameObject* root : roots) root->DestroyNow();
        toastRoot->DestroyNow();
        dialogRoot->DestroyNow();
        scenes.reset();
    }
    socialNetwork.reset();
    project->Dispose();
    // The services are gone before the workers and the platform that they used.
    project.reset();
    platform->gameInfo.Release();
    platform.reset();
}

Engine::Container& GameApp::Project() { return *project; }

// The dialog manager exists before the container starts, so that the back key's last handler finds it.
void GameApp::BindInterface(GameInterface& ui, const std::filesystem::path& contentFolder) {
    using Engine::Container;
    RegisterGameComponents(ui.templates.Components());
    dialogRoot = &ui.templates.Instantiate("app/dialog_manager", ui.world.KeepAliveScene());
    dialogs = dialogRoot->GetComponent<DialogManager>();
    scenes = std::make_unique<SceneLoader>(ui.world, ui.templates, contentFolder / "templates", *project, dialogs);
    sceneControl = std::make_unique<GameSceneControl>(*scenes);

    Container& c = *project;
    c.Bind<DialogManager>().FromInstance(*dialogs);
    c.Bind<SceneLoader>().FromInstance(*scenes);
    BindSessionNotices(c);
    c.Bind<BackKeyManager>()
        .FromFactory([&input = ui.input](Container&) { return std::make_shared<BackKeyManager>(input); })
        .AtStart();
    c.Bind<DefaultBackPressedHandler>()
        .FromFactory([](Container& c) {
            return std::make_shared<DefaultBackPressedHandler>(c.Resolve<BackKeyManager>(), c.Resolve<DialogManager>());
        })
        .AtStart();
    // The engine's buttons name their click; the sound manager plays it on the interface's channel.
    c.Bind<SoundManager>()
        .FromFactory([&mixer = ui.mixer, &world = ui.world](Container&) {
            auto sounds = std::make_shared<SoundManager>(mixer);
            Engine::Interface::Of(world).SetClickSound([weak = std::weak_ptr(sounds)](const std::string& clip) {
                if (auto live = weak.lock()) live->PlayUISound(clip);
            });
            return sounds;
        })
        .AtStart();
    c.Bind<SoundSettings>()
        .FromFactory([&preferences = platform->preferences, contentFolder](Container& c) {
            auto sounds = std::make_shared<SoundSettings>(preferences);
            sounds->Load(contentFolder / "settings" / "sound_settings.json");
            sounds->Init(&c.Resolve<SoundManager>());
            return sounds;
        })
        .AtStart();
    c.Bind<Engine::SocialNetwork>().FromInstance(platform->social);
    c.Bind<LogEvent>().FromFactory(
        [this](Container&) { return std::make_shared<LogEvent>(&platform->analytics, &platform->social); });
    c.Bind<Engine::Input>().FromInstance(ui.input);
    c.Bind<Engine::Preferences>().FromInstance(platform->preferences);
    c.Bind<ChestSettings>()
        .FromFactory([contentFolder](Container&) {
            return std::make_shared<ChestSettings>(
                ChestSettings::Load(contentFolder / "settings" / "chest_settings.json"));
        })
        .As<IChestIcons>();
    c.Bind<Engine::TemplateLibrary>().FromInstance(ui.templates);
    c.Bind<UIPanelManager>().FromFactory([&ui, contentFolder](Container& c) {
        return std::make_shared<UIPanelManager>(ui.world, ui.templates,
                                                contentFolder / "templates" / "app" / "ui_panel_types.json", &c);
    });
    c.Bind<Engine::FrameLoop>().FromInstance(loop);
    c.Bind<IResourceAmounts>().FromFactory(
        [](Container& c) { return std::make_shared<CastleResourceAmounts>(c.Resolve<ResourceManager>()); });
}

// The supervisor turns the end of a session into a notice whose button goes back to the loading scene; the
// heartbeat's notice says when the server is slow.
void GameApp::BindSessionNotices(Engine::Container& c) {
    using Engine::Container;
    DialogManager* manager = dialogs;
    c.Bind<IWeakConnectionNotice>().FromFactory([manager](Container&) -> std::shared_ptr<IWeakConnectionNotice> {
        return std::make_shared<WeakConnectionNotice>(*manager);
    });
    c.Bind<MessageConfirmNotice>().FromFactory(
        [manager](Container&) { return std::make_shared<MessageConfirmNotice>(*manager); });
    ISceneControl* control = sceneControl.get();
    c.Bind<GameStateManager>()
        .FromFactory([control](Container& c) {
            GameStateManager::Needs needs{
                .bus = c.Resolve<Publisher>().Bus(),
                .gameService = c.Resolve<IGameService>(),
                .localize = [&c](const std::string& key) { return c.Resolve<ILocalization>().Get(key).value_or(key); },
                .dialog = [&c]() -> IMessageConfirmDialog& { return c.Resolve<MessageConfirmNotice>(); },
                .scenes = *control,
                .userId = [&player = c.Resolve<GameInfo>()] { return player.UserId.Value(); },
                .setUserId = [&player = c.Resolve<GameInfo>()](const std::string& id) { player.UserId.SetValue(id); },
                // The desktop has no store page of its own.
                .storeUrl = [] { return std::string(); },
                .openUrl = [](const std::string& address) { Engine::Device::OpenAddress(address); }};
            return std::make_shared<GameStateManager>(std::move(needs));
        })
        .AtStart();
    c.Bind<ServiceLifecycle<GameStateManager>>()
        .FromFactory([](Container& c) {
            return std::make_shared<ServiceLifecycle<GameStateManager>>(c.Resolve<GameStateManager>());
        })
        .AtStart();
}

void GameApp::ConfigureInterface(GameInterface& ui, const std::filesystem::path& contentFolder) {
    dialogs->Configure(ui.templates, project->Resolve<Publisher>(), project.get());
    DialogContainerBindInfo::CommonBindDialog(*project);
    // A new scene takes the dialogs of the old one with it, and every sound and music that was not to outlive it.
    sceneChangeHandle = ui.world.AddSceneChangeListener([this](Engine::Scene& scene) {
        dialogs->DeleteAllDialog(scene.Name());
        if (auto* sounds = SoundManager::Instance()) sounds->OnLevelFinishedLoading();
    });

    Engine::InjectionScope scope(*project);
    toastRoot = &ui.templates.Instantiate("app/notification_center", ui.world.KeepAliveScene());
    auto& toasts = *toastRoot->GetComponent<NotificationCenter>();
    toasts.Configure(ui.templates, project.get());
    project->Bind<NotificationCenter>().FromInstance(toasts);

    DefineScenes(ui, contentFolder);
    readyWatch = project->Resolve<GameBootstrap>().WhenReady([this] { OnCompleted(); });
}

// Loading, then the intro story for a new account, then the castle, and around it the world map, the missions and
// the battles fought from them.
void GameApp::DefineScenes(GameInterface& ui, const std::filesystem::path& contentFolder) {
    DefineLoadingScene(*scenes, ui.templates);
    DefineStoryScene(*scenes, ui.templates, contentFolder);
    DefineHomeScene(*scenes, ui.templates, contentFolder);
    DefineBattleScene(*scenes, ui.templates, contentFolder);
    DefineMapScene(*scenes, ui.templates);
    DefineInventoryScene(*scenes, ui.templates);
    DefineMissionScene(*scenes, ui.templates);
    DefineClanLootScene(*scenes, ui.templates);
}

bool GameApp::IsReady() const { return project->Resolve<GameBootstrap>().Ready.Value(); }

// The loaders are reset by the chain itself, in their run order; every other service here, in binding order.
void GameApp::Reload() {
    if (ui) {
        if (scenes->IsLoading()) scenes->Cancel();
        if (scenes->ActiveSceneName() != Scenes::LOADING_SCENE) {
            scenes->LoadSceneDirectly(Scenes::LOADING_SCENE);
        } else {
            sceneControl->ReloadInPlace();
        }
        return;
    }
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
    // The castle's start-up passes over the state just loaded, once a load completes and before the home scene
    // shows it: the stock and its capacities, then the rooms (builders, timers, upgrades that ended meanwhile), then
    // production.
    project->Resolve<ResourceManager>().OnGameReady();
    project->Resolve<RoomManager>().OnGameReady();
    project->Resolve<ProductionManager>().OnGameReady();
    if (onReady) onReady();
}

void GameApp::OnFailed(std::exception_ptr error) {
    Engine::Log::Warning("loading error: {}", Engine::ErrorMessage(error));
    if (onFailed) onFailed(error);
}

}  // namespace Vorn
