#pragma once
// The shop's services in a container over a real connection to the sandbox, started the way the loading scene
// starts them, with the desktop store keeping its pending purchases in a file that outlives one game.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "engine/core/clock.h"
#include "engine/inject/container.h"
#include "engine/platform/store.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "net/sandbox_fixture.h"
#include "records/game_data.h"
#include "records/player.h"
#include "records/premium_data.h"
#include "records/unit_data.h"
#include "shop/rules/iap_manager.h"
#include "shop/rules/premium_account_manager.h"
#include "shop/rules/reward_manager.h"
#include "shop/rules/shop_hooks.h"

namespace Vorn::Testing {

inline constexpr const char* StoreKey = "a-key-for-the-tests-receipts";

inline Sandbox::ServerOptions ShopSandboxOptions(std::string dataDir = {}) {
    auto options = SandboxOptions(std::move(dataDir));
    options.storeReceiptKey = StoreKey;
    return options;
}

inline std::string ShopContent(const std::string& name) { return SandboxContent() + "/shop/" + name; }

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs the stream to its end, serving the main thread meanwhile; answers whether it yielded true.
inline bool LoadPumped(const Engine::Observable<bool>& stream) {
    auto result = std::make_shared<int>(0);
    // The chain keeps the handle until the step is done: dropping it would drop the replies.
    const auto subscription = stream.Subscribe([result](bool value) { *result = value ? 1 : -1; },
                                               [result](std::exception_ptr error) {
                                                   ADD_FAILURE() << Engine::ErrorMessage(error);
                                                   *result = -1;
                                               },
                                               [] {});
    const bool done = PumpUntil([result] { return *result != 0; });
    subscription.Dispose();
    return done && *result == 1;
}

/// A store that loses every confirmation, as a game would that ends between the server's answer and the store.
class ForgetfulStore final : public Engine::Store {
public:
    explicit ForgetfulStore(Engine::Store& store) : store(store) {}
    std::string_view Name() const override { return store.Name(); }
    std::string_view Platform() const override { return store.Platform(); }
    void Initialize(std::vector<std::string> ids, Engine::StoreListener& listener) override {
        store.Initialize(std::move(ids), listener);
    }
    void Purchase(const std::string& productId) override { store.Purchase(productId); }
    void ConfirmPurchase(const Engine::StoreProduct&) override {}

private:
    Engine::Store& store;
};

/// The cards that reached the collection, which lives with the equipment.
struct RecordedCards final : ICardCollection {
    void AddCardData(std::int64_t equipmentId, std::int64_t amount) override {
        added.emplace_back(equipmentId, amount);
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> added;
};

/// The dwellers that reached the roster, which lives with the dwellers.
struct RecordedRoster final : IDwellerRoster {
    void AddUnitData(const std::shared_ptr<UnitData>& unit) override { added.push_back(unit); }
    std::vector<std::shared_ptr<UnitData>> added;
};

class ShopGame {
public:
    ShopGame(const Sandbox::Server& server, std::string userId, const std::filesystem::path& pendingFile,
             bool forgetConfirmations = false, std::string receiptKey = StoreKey)
        : userId(std::move(userId)),
          address("127.0.0.1:" + std::to_string(server.LoginPort())),
          desktopStore(pendingFile, {Engine::DesktopStore::ReadCatalogue(ShopContent("store_catalogue.tsv")),
                                     std::move(receiptKey)}),
          forgetful(desktopStore) {
        container.BindInstance<Engine::Clock>(realTime);
        container.BindInstance<GameTime>(gameTime);
        container.BindInstance<IGameService>(service);
        container.BindInstance<GameInfo>(gameInfo);
        container.BindInstance<GameDataLoader>(gameData);
        container.BindInstance<ServerConfigManager>(config);
        container.BindInstance<Publisher>(publisher);
        container.BindInstance<GameBootstrap>(bootstrap);
        if (forgetConfirmations) {
            container.BindInstance<Engine::Store>(forgetful);
        } else {
            container.BindInstance<Engine::Store>(desktopStore);
        }
        container.BindInstance<ICardCollection>(cards);
        container.BindInstance<IDwellerRoster>(roster);
        container.Bind<ResourceManager>();
        container.Bind<RoomManager>();
        container.Bind<PremiumAccountManager>().As<IPremiumStatus>();
        container.Bind<RewardManager>();
        container.Bind<IAPManager>();
        container.Start();
        gameTime.Initialize();
    }
    ~ShopGame() {
        container.Dispose();
        network.Reset();
    }

    /// The start-up chain in its order, then the castle's start-up passes and the ready flag. The configuration step
    /// waits for the cards' pages, which the shop's sandbox does not serve; the shop reads no rule of its own, and
    /// the castle's lookups answer their defaults.
    bool Start() {
        bootstrap.Reset();
        for (IGameReset* reset : std::initializer_list<IGameReset*>{&Iap(), &Rewards(), &config, &gameData}) {
            reset->Reset();
        }
        network.Reset();
        if (!LoadPumped(network.Load()) || !LoadPumped(service.Load())) return false;
        for (IGameLoader* loader : std::initializer_list<IGameLoader*>{&Iap(), &gameData, &Rewards()}) {
            if (!LoadPumped(loader->Load())) return false;
        }
        container.Resolve<ResourceManager>().OnGameReady();
        container.Resolve<RoomManager>().OnGameReady();
        bootstrap.Ready.SetValue(true);
        return true;
    }

    IAPManager& Iap() { return container.Resolve<IAPManager>(); }
    RewardManager& Rewards() { return container.Resolve<RewardManager>(); }
    PremiumAccountManager& Premium() { return container.Resolve<PremiumAccountManager>(); }
    ResourceStock& Stock() { return container.Resolve<ResourceManager>().Stock(); }
    GameData& Data() { return *gameData.Data(); }

    std::string userId;
    std::string address;
    Engine::VirtualClock realTime;
    GameTime gameTime{realTime};
    NetworkService network{{[this] { return address; }, [this] { return TestIdentity(userId); }, [] {}}};
    RemoteGameService service{network, [this] { return gameTime.Time(); }};
    EquipmentSettings equipmentSettings;
    BasicSettings basicSettings{"", "", ""};
    ServerConfigManager config{service, equipmentSettings, basicSettings};
    GameInfo gameInfo;
    GameDataLoader gameData{service, gameTime, gameInfo};
    Engine::WorkerPool workers{1};
    GameBootstrap bootstrap{{}, workers};
    Publisher publisher;
    RecordedCards cards;
    RecordedRoster roster;
    Engine::DesktopStore desktopStore;
    ForgetfulStore forgetful;
    Engine::Container container;
};

/// A sandbox that keeps its accounts in a folder of the test's own, and games of one account against it.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        std::filesystem::remove_all(folder);
        server = std::make_unique<Sandbox::Server>(ShopSandboxOptions((folder / "server").string()));
        server->Start();
    }
    void TearDown() override {
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(folder);
    }

    /// A started game of the account; the first one makes the account.
    std::unique_ptr<ShopGame> Play(bool forgetConfirmations = false) {
        auto game = std::make_unique<ShopGame>(*server, userId, folder / "store_pending", forgetConfirmations);
        EXPECT_TRUE(game->Start());
        userId = game->Data().player()->id();
        return game;
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vorn-shop-" + std::to_string(::getpid()));
    std::unique_ptr<Sandbox::Server> server;
    std::string userId = "new";
};

}  // namespace Vorn::Testing
