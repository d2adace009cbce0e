#pragma once
// A player signed in to a sandbox over real sockets, with the app's services that the goals and the missions lean
// on bound in a container: the game service, the game state, the clock, the bus and the ready flag.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "engine/core/clock.h"
#include "engine/inject/container.h"
#include "engine/reactive/scheduler.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "net/sandbox_fixture.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/player.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"

namespace Vorn {

/// The outcome of a stream whose answers arrive on this thread's main-thread queue.
template <typename T>
Outcome<T> AwaitPumped(const Engine::Observable<T>& stream) {
    auto outcome = std::make_shared<Outcome<T>>();
    const auto subscription = stream.Subscribe([outcome](const T& value) { outcome->value = value; },
                                               [outcome](std::exception_ptr error) {
                                                   outcome->detail = Engine::ErrorMessage(error);
                                                   outcome->done = true;
                                               },
                                               [outcome] { outcome->done = true; });
    EXPECT_TRUE(PumpUntil([&] { return outcome->done; }));
    subscription.Dispose();
    return *outcome;
}

/// How much of a resource the player's state holds; 0 where it holds none.
inline std::int64_t Amount(const GameData& data, ResourceType type) {
    for (const auto& held : data.resource()) {
        if (held->type() == static_cast<std::int64_t>(type)) return held->amount();
    }
    return 0;
}

class SignedInGame : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        dataDir =
            std::filesystem::temp_directory_path() / ("vorn-goals-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        StartServer();
    }

    void StartServer() {
        server = std::make_unique<Sandbox::Server>(ClockedSandboxOptions(serverNow, dataDir, contentDir));
        server->Start();
    }

    /// The sandbox stops and starts again on the same accounts, and the player signs in anew; the container's
    /// services are reset as a reload would.
    bool Restart() {
        SignOut();
        server->Stop();
        StartServer();
        return SignIn(PlayerId());
    }

    /// Changes the stored account while the sandbox is down, as another handler of the sandbox would.
    void WithStore(const std::function<void(Sandbox::CallContext&)>& change) {
        SignOut();
        server->Stop();
        {
            Sandbox::Store store((dataDir / "accounts.sqlite").string());
            const auto content = Sandbox::Content::Load(contentDir.empty() ? SandboxContent() : contentDir.string());
            Sandbox::Store::Transaction transaction(store);
            Sandbox::CallContext context{store, content, PlayerId(), serverNow.load(), false};
            change(context);
            transaction.Commit();
        }
        StartServer();
    }

    /// One answered call first: the server takes a line's calls in order, so the one-way ones are in.
    void SignOut() {
        if (network.Client()) ServerState();
        network.Reset();
    }

    std::string PlayerId() const { return gameData.Data() ? gameData.Data()->player()->id() : userId; }

    /// Signs in as userId and loads the game state; the caller binds its own services, then calls Start.
    bool SignIn(const std::string& as = "new") {
        userId = as;
        if (Await(network.Load()).value != true) return false;
        if (AwaitPumped(service.Load()).value != true) return false;
        return AwaitPumped(gameData.Load()).value == true;
    }

    void BindApp() {
        container.Bind<IGameService>().FromInstance(static_cast<IGameService&>(service));
        container.Bind<GameInfo>().FromInstance(gameInfo);
        container.Bind<GameDataLoader>().FromInstance(gameData);
        container.Bind<GameBootstrap>().FromInstance(bootstrap);
        container.Bind<GameTime>().FromInstance(gameTime);
        container.Bind<Publisher>().FromInstance(publisher);
    }

    /// Starts the container as the app does before its first login, then sets the clock from the loaded game
    /// state as the login does, running clockAhead seconds ahead of the server's.
    void StartApp() {
        container.Start();
        if (gameData.Data()) gameTime.Set(gameData.Data()->time() + clockAhead);
    }

    /// What a second start would bring: the state the server now holds.
    std::shared_ptr<GameData> ServerState() {
        std::shared_ptr<GetGameData::response> loaded;
        service.GetGameData().Subscribe([&](const auto& answer) { loaded = answer; });
        EXPECT_TRUE(PumpUntil([&] { return loaded != nullptr; }));
        return loaded ? loaded->gameData() : nullptr;
    }

    void TearDown() override {
        container.Dispose();
        network.Reset();
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    /// The sandbox's content, unless a test serves a changed copy.
    std::filesystem::path contentDir;
    std::atomic<std::int64_t> serverNow{1'800'000'000};
    std::unique_ptr<Sandbox::Server> server;

    std::string userId = "new";
    std::int64_t clockAhead = 0;
    NetworkService network{{[this] { return "127.0.0.1:" + std::to_string(server->LoginPort()); },
                            [this] { return TestIdentity(userId); }, [] {}}};
    Engine::VirtualClock realTime;
    GameTime gameTime{realTime};
    RemoteGameService service{network, [this] { return gameTime.Time(); }};
    GameInfo gameInfo;
    GameDataLoader gameData{service, gameTime, gameInfo};
    GameBootstrap bootstrap{{}, Engine::MainThreadScheduler()};
    Publisher publisher;
    Engine::Container container;
};

}  // namespace Vorn
