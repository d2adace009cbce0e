#pragma once
// One player's client against the sandbox: the connection, the game state and the clan, loot and mail services,
// composed as the game composes them, on a virtual clock and pumped on this thread.

#include <filesystem>
#include <memory>
#include <string>

#include "../net/sandbox_fixture.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/clock.h"
#include "engine/inject/container.h"
#include "engine/reactive/scheduler.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "records/game_data.h"
#include "records/player.h"
#include "social/rules/clan_loot_data_loader.h"
#include "social/rules/clan_manager.h"
#include "social/rules/clan_message_handler.h"
#include "social/rules/mail_manager.h"

namespace Vorn::Testing {

/// The id of "Iron Wolves", a clan of the sandbox's own.
inline const Wire::Bytes Wolves = {'c', 'l', 'a', 'n', '-', 'w', 'o', 'l', 'v', 'e', 's'};

/// Subscribes and pumps the main thread until the stream ends; answers its last value.
template <typename T>
std::optional<T> Run(const Engine::Observable<T>& stream) {
    std::optional<T> last;
    bool done = false;
    // The handle is kept until the end: a step such as the configuration's drops its replies with it.
    const auto subscription = stream.Subscribe([&](const T& value) { last = value; },
                                               [&](std::exception_ptr) { done = true; }, [&] { done = true; });
    EXPECT_TRUE(PumpUntil([&] { return done; })) << "the stream did not end";
    subscription.Dispose();
    return last;
}

class SocialClient {
public:
    explicit SocialClient(const Sandbox::Server& server, std::string userId = "new")
        : address("127.0.0.1:" + std::to_string(server.LoginPort())), userId(std::move(userId)) {
        container.BindInstance<IGameService>(service);
        container.BindInstance(gameTime);
        container.BindInstance(publisher);
        container.BindInstance(gameInfo);
        container.BindInstance(dataLoader);
        container.BindInstance(bootstrap);
        container.BindInstance(config);
        container.Bind<ResourceManager>();
        container.Bind<ClanManager>();
        container.Bind<ClanMessageHandler>();
        container.Bind<MailManager>();
        container.Bind<ClanLootDataLoader>();
        container.Start();
    }
    ~SocialClient() {
        bootstrap.Dispose();
        container.Dispose();
    }

    /// The start-up chain's steps that these services need, in the game's order, then Ready. The rules are left
    /// out unless `withRules` asks for them: the stock needs none of them to credit diamonds, which have no limit,
    /// but the other resources stop at the capacities the rules give the rooms.
    bool StartUp() {
        for (IGameReset* reset : std::initializer_list<IGameReset*>{&Loot(), &Mail(), &Clans(), &Resources()}) {
            reset->Reset();
        }
        bootstrap.Reset();
        if (Await(network.Load()).value != true || Await(service.Load()).value != true) return false;
        if (withRules && Run(config.Load()) != true) return false;
        if (Run(dataLoader.Load()) != true) return false;
        userId = Data().player()->id();  // a reload logs in to the same account
        Resources().OnGameReady();
        if (Run(Loot().Load()) != true || Run(Mail().Load()) != true) return false;
        bootstrap.Ready.SetValue(true);
        return true;
    }

    /// A reload on a new connection, as after a lost line.
    bool Reload() {
        network.Reset();
        service.Reset();
        return StartUp();
    }

    /// The requests sent on this login so far.
    std::int64_t Sent() const { return network.Client() ? network.Client()->Sender.LastSession() : 0; }

    /// Lets the game's clock run, a second at a time.
    void Play(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.Advance(1.0);
            gameTime.Tick();
            Engine::MainThread::RunPending();
        }
    }

    ClanManager& Clans() { return container.Resolve<ClanManager>(); }
    ClanMessageHandler& Messages() { return container.Resolve<ClanMessageHandler>(); }
    MailManager& Mail() { return container.Resolve<MailManager>(); }
    ClanLootDataLoader& Loot() { return container.Resolve<ClanLootDataLoader>(); }
    ResourceManager& Resources() { return container.Resolve<ResourceManager>(); }
    ResourceStock& Stock() { return Resources().Stock(); }
    GameData& Data() { return *dataLoader.Data(); }

    std::string address;
    std::string userId;
    bool withRules = false;
    Engine::VirtualClock clock;
    NetworkService network{{[this] { return address; }, [this] { return TestIdentity(userId); }, [] {}}};
    GameTime gameTime{clock};
    RemoteGameService service{network, [this] { return gameTime.Time(); }};
    Publisher publisher;
    EquipmentSettings equipmentSettings;
    BasicSettings basicSettings;
    ServerConfigManager config{service, equipmentSettings, basicSettings};
    GameInfo gameInfo;
    GameDataLoader dataLoader{service, gameTime, gameInfo};
    GameBootstrap bootstrap{{}, Engine::MainThreadScheduler()};
    Engine::Container container;
};

}  // namespace Vorn::Testing
