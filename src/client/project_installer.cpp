/*
 * Fills a container with the game's settings, network services and managers, and chooses which of
 * them are made when it starts. Most services with special needs are bound through factories that
 * run only after the bindings are in place, so a factory may ask for a service bound further down.
 * The factories share the environment by pointer, which means it must outlive the services. The
 * loaders come together in GameBootstrap, whose Ready value tells the keepalive, push token and
 * client info services about the end of the start-up.
 */
#include "client/project_installer.h"

#include <chrono>
#include <ctime>

#include "app/events.h"
#include "app/exception_catcher.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/push_token_manager.h"
#include "app/server_config_manager.h"
#include "battle/random_utils.h"
#include "battle_scenes/rules/battle_data_provider.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/rules/pvp_history_manager.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/service_lifecycle.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/store.h"
#include "engine/platform/window.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/view/equipment_view_manager.h"
#include "goals/rules/achievement_manager.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/rules/chapter_quest_settings.h"
#include "goals/rules/daily_quest_manager.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "net/session_upkeep.h"
#include "shop/rules/iap_manager.h"
#include "shop/rules/premium_account_manager.h"
#include "shop/rules/reward_manager.h"
#include "shop/rules/shop_hooks.h"
#include "shop/view/rate_us.h"
#include "social/rules/chat_manager.h"
#include "social/rules/clan_loot_data_loader.h"
#include "social/rules/clan_manager.h"
#include "social/rules/mail_manager.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/rules/tutorial_settings.h"
#include "tutorial/view/tutorial_hooks.h"

namespace Vorn {
namespace {

using Engine::Container;

// The local time in ticks of 100 ns; its low 32 bits seed the process's random source.
std::int32_t LocalTimeSeed() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The broken-down time is needed only for tm_gmtoff, the zone's offset from UTC in seconds.
    // The reentrant call writes into our own struct instead of the C library's shared one.
    localtime_r(&seconds, &local);
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The offset is added before the cast to ticks. One second is 10,000,000 ticks, so at the
    // epoch in a zone one hour ahead of UTC the count is 3600 x 10,000,000 = 36,000,000,000.
    const auto ticks =
        std::chrono::duration_cast<Ticks>(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
    // The count does not fit 32 bits, so the unsigned cast drops the high part on purpose:
    // 36,000,000,000 becomes 1,640,261,632. The low part comes round again about every 429.5
    // seconds, and a set top bit gives a negative seed, which is as good as a positive one.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks.count()));
}

// What the shop delivers reaches the collection and the roster at once, not only with the next full load.
class CardCollection final : public ICardCollection {
public:
    // Forwards to the manager that the container holds, so shop deliveries end up in the same
    // collection the rest of the game reads. The manager is borrowed and must outlive this
    // adapter.
    explicit CardCollection(EquipmentCardManager& cards) : cards(cards) {}
    void AddCardData(std::int64_t equipmentId, std::int64_t amount) override { cards.AddCardData(equipmentId, amount); }

private:
    EquipmentCardManager& cards;
};

// Does for the roster what CardCollection does for cards: it lets the shop add a dweller through a
// narrow interface, without knowing UnitManager. The reference is borrowed here as well.
class DwellerRoster final : public IDwellerRoster {
public:
    explicit DwellerRoster(UnitManager& units) : units(units) {}
    void AddUnitData(const std::shared_ptr<UnitData>& unit) override { units.AddUnitData(unit); }

private:
    UnitManager& units;
};

// Binds a ServiceLifecycle around a service that is itself bound elsewhere. The factory resolves
// the service first, so the wrapper cannot exist without it, and AtStart makes the wrapper even
// though nothing else asks for it. Service must have a binding of its own by the time the
// container starts.
template <typename Service>
void BindLifecycle(Container& container) {
    container.Bind<ServiceLifecycle<Service>>()
        .FromFactory([](Container& c) { return std::make_shared<ServiceLifecycle<Service>>(c.Resolve<Service>()); })
        .AtStart();
}

}  // namespace

void ProjectInstaller::InstallBindings(Container& container) {
    // The installer ends before its services are made: they keep the environment, not the installer.
    ProjectEnvironment* env = &environment;
    Engine::Window::KeepScreenAwake(true);
    // Seeded before the bindings below are added, so that a service made from them does not draw
    // numbers from a source still waiting for its seed.
    RandomUtils::Instance().Seed(LocalTimeSeed());
    BindPlatform(container);
    BindSettings(container);
    container.Bind<Publisher>().AtStart();
    // The battle that the next battle scene plays, handed over by whoever launched it.
    container.Bind<BattleDataProvider>();

    // Runs at once, not inside a factory. Several factories below pass on env->gameInfo directly
    // instead of resolving it, so it has to be filled before the first of them runs.
    env->gameInfo.Init(env->preferences, env->device);
    container.Bind<GameInfo>().FromInstance(env->gameInfo);
    container.Bind<ILocalization>()
        .FromFactory([env](Container&) {
            return std::make_shared<LocalizationImpl>(env->texts, env->preferences, env->deviceLanguage);
        })
        .AtStart();
    // IGameService is bound only later, in BindGameLoader, which works because this factory runs
    // after installation. Making the catcher therefore also makes RemoteGameService and the
    // NetworkService beneath it, ahead of their own places in the order.
    container.Bind<ExceptionCatcher>()
        .FromFactory([env](Container& c) {
            return std::make_shared<ExceptionCatcher>(env->settings.basic, c.Resolve<IGameService>(), env->gameInfo,
                                                      env->clock, env->http, env->dataFolder);
        })
        .AtStart();
    container.Bind<TimeLocalization>().FromFactory(
        [](Container& c) { return std::make_shared<TimeLocalization>(c.Resolve<ILocalization>()); });

    // The loaders are bound ahead of the managers below. Some of their factories need GameTime,
    // which is bound just after this call, so none of the loaders may be resolved before
    // installation has finished.
    BindGameLoader(container);

    container.Bind<GameTime>()
        .FromFactory([env](Container&) { return std::make_shared<GameTime>(env->gameClock); })
        .As<IGameReset>()
        .AtStart();
    // Resolving GameBootstrap here makes all the loaders too, since its factory collects them. The
    // notice is asked for with TryResolve because this installer binds none: the keepalive has to
    // work without one.
    container.Bind<Keepalive>()
        .FromFactory([env](Container& c) {
            // The app's clock is real time unaffected by the time scale, and virtual in tests.
            Keepalive::Needs needs{.ready = c.Resolve<GameBootstrap>().Ready,
                                   .seconds = c.Resolve<GameTime>().Watch(),
                                   .realTime = [&clock = env->clock] { return clock.Now(); },
                                   .notice = c.TryResolve<IWeakConnectionNotice>()};
            return std::make_shared<Keepalive>(c.Resolve<IGameService>(), std::move(needs));
        })
        .As<IGameReset>()
        .AtStart();
    BindLifecycle<Keepalive>(container);
    container.Bind<RoomManager>().As<IGameReset>().AtStart();
    // One instance answers to its own type and to all three interfaces, so the dwellers added
    // through DwellerRoster and those seen through IRoomWorkers are the same. The factory spells
    // out the dependencies; GameDataLoader and ServerConfigManager among them are also links of
    // the start-up chain.
    container.Bind<UnitManager>()
        .FromFactory([](Container& c) {
            return std::make_shared<UnitManager>(c.Resolve<GameDataLoader>(), c.Resolve<ServerConfigManager>(),
                                                 c.Resolve<IGameService>(), c.Resolve<GameBootstrap>(),
                                                 c.Resolve<Publisher>(), c.Resolve<GameTime>());
        })
        .As<IGameReset, IRoomLinkListener, IRoomWorkers>()
        .AtStart();
    container.Bind<ProductionManager>().As<IGameReset>().AtStart();
    container.Bind<ResourceManager>().As<IGameReset>().AtStart();
    container.Bind<ClanManager>().As<IGameReset>().AtStart();
    container.Bind<ChapterQuestManager>().As<IGameReset>().AtStart();
    container.Bind<DailyQuestManager>().As<IGameReset>().AtStart();
    container.Bind<TutorialManager>().As<IGameReset>().AtStart();
    // The workshop's markers and the dwellers' touches read the kind of the tutorial's action under way.
    container.Bind<ITutorialActions>().FromFactory(
        [](Container& c) { return std::make_shared<TutorialActions>(c.Resolve<TutorialManager>()); });
    container.Bind<TutorialDialogWatch>().AtStart();
    container.Bind<RateUsHelper>().AtStart();
    container.Bind<EquipmentCardManager>().AtStart();
    container.Bind<EquipmentViewManager>();
    // Not started with the container: the adapter is made when it is first asked for, and it
    // carries no state of its own that could be missed before then.
    container.Bind<ICardCollection>().FromFactory(
        [](Container& c) { return std::make_shared<CardCollection>(c.Resolve<EquipmentCardManager>()); });
    container.Bind<IDwellerRoster>().FromFactory(
        [](Container& c) { return std::make_shared<DwellerRoster>(c.Resolve<UnitManager>()); });
    container.Bind<ChatManager>().As<IGameReset>().AtStart();
    // This binding and the next lack AtStart, unlike most managers here, so the container's start
    // does not itself call for them; they are made when something resolves them.
    container.Bind<GameManager>().As<IGameReset>();
    container.Bind<PremiumAccountManager>().As<IPremiumStatus>();
    container.Bind<PushTokenManager>()
        .FromFactory([env](Container& c) {
            // Ready goes in as a read-only view: the push token manager can follow the end of the
            // start-up but cannot declare it.
            return std::make_shared<PushTokenManager>(env->push, c.Resolve<IGameService>(),
                                                      c.Resolve<GameBootstrap>().Ready.ReadOnly());
        })
        .AtStart();
    container.Bind<ClientInfoUpdate>()
        .FromFactory([env](Container& c) {
            // The language is a callback and not a value, so a change of language after this
            // service was made is seen at the next call. The callback keeps a reference to the
            // container, which must therefore outlive the service. The UTC offset is handed over
            // from the environment as it is.
            ClientInfoUpdate::Needs needs{.ready = c.Resolve<GameBootstrap>().Ready,
                                          .utcOffsetMinutes = env->utcOffsetMinutes,
                                          .language = [&c] { return c.Resolve<ILocalization>().Lang(); }};
            return std::make_shared<ClientInfoUpdate>(c.Resolve<IGameService>(), std::move(needs));
        })
        .AtStart();
    BindLifecycle<ClientInfoUpdate>(container);
}

void ProjectInstaller::BindPlatform(Container& container) {
    container.Bind<Engine::Store>().FromInstance(environment.store);
}

void ProjectInstaller::BindSettings(Container& container) {
    // A reference, not a copy: the bindings below are given the environment's own settings
    // objects, the same ones that factories elsewhere reach through env->settings.
    ProjectSettings& settings = environment.settings;
    container.Bind<BasicSettings>().FromInstance(settings.basic);
    container.Bind<ColorSettings>().FromInstance(settings.colors);
    container.Bind<AssetsBinding>().FromInstance(settings.assets);
    container.Bind<UnitStatSettings>().FromInstance(settings.unitStats);
    container.Bind<RuneSettings>().FromInstance(settings.runes);
    container.Bind<AbilitySettings>().FromInstance(settings.abilities);
    container.Bind<RaritySettings>().FromInstance(settings.rarities);
    container.Bind<AnimationSettings>().FromInstance(settings.animation);
    container.Bind<LocalizationData>().FromInstance(environment.texts);
    container.Bind<SpriteSettings>().FromInstance(settings.sprites);
    // This table, the chapter quests and the tutorial scripts are read from disk during
    // installation, not when a service first needs them. A failure to read them thus shows up
    // here, before the container has started anything.
    container.Bind<DailyQuestSettings>().FromInstance(
        DailyQuestSettings::Read((environment.questTables / "daily_quests.json").string()));
    container.Bind<EquipmentSettings>().FromInstance(settings.equipment);
    container.Bind<ChapterQuestSettings>().FromInstance(
        ChapterQuestSettings::Read((environment.questTables / "chapter_quests.json").string()));
    container.Bind<TutorialSettings>().FromInstance(ReadTutorialSettings(environment.tutorialScripts.string()));
}

// The order of the loaders is the order of the start-up chain.
void ProjectInstaller::BindGameLoader(Container& container) {
    ProjectEnvironment* env = &environment;
    // First in the chain because the other loaders stand on it: RemoteGameService is built over
    // this connection, and the version check, the server configuration and the game data go
    // through RemoteGameService as IGameService.
    container.Bind<NetworkService>()
        .FromFactory([env](Container& c) {
            NetworkService::Needs needs{
                .loginServer = [env] { return env->loginServer; },
                .identity =
                    [env] {
                        // Runs each time an identity is asked for, so a user id that has changed
                        // since the service was made is used from the next request on. The login
                        // server above is looked up in the same late way.
                        const GameInfo& info = env->gameInfo;
                        return LoginIdentity{info.UserId.Value(), info.Device, info.OS, env->tokenPassword};
                    },
                // Possibly on a network thread: the supervisor hears it on the main thread.
                .onDisconnected =
                    [&bus = c.Resolve<Publisher>().Bus()] {
                        // The bus was resolved when the factory ran and is captured by reference,
                        // so this callback does not have to search the container from whichever
                        // thread it runs on.
                        Engine::Log::Warning("The connection to the game server was lost");
                        bus.Publish(NetworkDisconnectedEvent{});
                    },
                .now = env->handshakeClock,
                .handshakeTimeout = env->settings.basic.HandshakeTimeout,
                // Asked every frame: the start-up is found in the container once, when first asked.
                .startingUp =
                    [&c, bootstrap = static_cast<GameBootstrap*>(nullptr)]() mutable {
                        // Resolving the start-up inside the factory would go in a circle:
                        // GameBootstrap collects every IGameLoader, and this service is one of
                        // them. Putting it off to the first question breaks the circle, so the
                        // question must not come while the loaders are still being made. The
                        // lambda is mutable because it remembers the pointer.
                        if (!bootstrap) bootstrap = &c.Resolve<GameBootstrap>();
                        // True until the bootstrap reports Ready, and true again if Ready goes
                        // back to false.
                        return !bootstrap->Ready.Value();
                    }};
            return std::make_shared<NetworkService>(std::move(needs));
        })
        .As<IGameLoader, IGameReset>()
        .AtStart();
    BindLifecycle<NetworkService>(container);
    container.Bind<RemoteGameService>()
        .FromFactory([](Container& c) {
            // The service gets a way to ask for the time, not GameTime itself: each call looks it
            // up in the container and returns the current value. Making this service therefore
            // does not make GameTime.
            return std::make_shared<RemoteGameService>(c.Resolve<NetworkService>(),
                                                       [&c] { return c.Resolve<GameTime>().Time(); });
        })
        .As<IGameService, IGameLoader, IGameReset>()
        .AtStart();
    container.Bind<VersionCheckLoader>()
        .FromFactory([](Container& c) {
            return std::make_shared<VersionCheckLoader>(c.Resolve<IGameService>(), c.Resolve<Publisher>().Bus());
        })
        .As<IGameLoader, IGameReset>()
        .AtStart();
    container.Bind<IAPManager>().As<IGameLoader, IGameReset>().AtStart();
    container.Bind<ServerConfigManager>()
        .FromFactory([env](Container& c) {
            return std::make_shared<ServerConfigManager>(c.Resolve<IGameService>(), env->settings.equipment,
                                                         env->settings.basic);
        })
        .As<IGameLoader, IGameReset>()
        .AtStart();
    container.Bind<GameDataLoader>()
        .FromFactory([env](Container& c) {
            // Takes GameTime as an object, unlike RemoteGameService, so GameTime is made before
            // this loader. That holds no circle, because GameTime's own factory needs only the
            // environment's clock.
            return std::make_shared<GameDataLoader>(c.Resolve<IGameService>(), c.Resolve<GameTime>(), env->gameInfo);
        })
        .As<IGameLoader, IGameReset>()
        .AtStart();
    container.Bind<MissionDataManager>().As<IGameLoader, IGameReset>().AtStart();
    container.Bind<ClanLootDataLoader>().As<IGameLoader, IGameReset>().AtStart();
    container.Bind<InventoryManager>().As<IGameLoader, IGameReset>().AtStart();
    container.Bind<MailManager>().As<IGameLoader, IGameReset>().AtStart();
    container.Bind<AchievementManager>().As<IGameLoader, IGameReset>().AtStart();
    // Besides its place in the chain, the manager is bound as IRewardHandler, so code that hands
    // out rewards can reach this same instance without depending on its type.
    container.Bind<RewardManager>().As<IGameLoader, IGameReset, IRewardHandler>().AtStart();
    container.Bind<PVPHistoryManager>().As<IGameLoader, IGameReset>().AtStart();
    // Takes the loaders in the order of their bindings above, so moving a binding moves its step
    // in the start-up. GameBootstrap is a IGameReset but must not be bound as IGameLoader, or
    // ResolveAll would ask for the very object being made. For the same reason no loader's factory
    // may resolve it directly.
    container.Bind<GameBootstrap>()
        .FromFactory(
            [env](Container& c) { return std::make_shared<GameBootstrap>(c.ResolveAll<IGameLoader>(), env->workers); })
        .As<IGameReset>()
        .AtStart();
}

}  // namespace Vorn
