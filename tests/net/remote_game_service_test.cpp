// The start-up's first two steps and the game service, against the sandbox over real sockets.

#include "net/remote_game_service.h"

#include <atomic>

#include <gtest/gtest.h>

#include "app/game_bootstrap.h"
#include "engine/core/log.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/scheduler.h"
#include "net/network_service.h"
#include "net/session_upkeep.h"
#include "protocol/messages/kick.h"
#include "records/game_data.h"
#include "sandbox_fixture.h"

namespace Vorn {
namespace {

using Error = LoginException::Error;

class GameServiceTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        address = "  127.0.0.1 : " + std::to_string(server->LoginPort()) + " ";
    }

    /// Both start-up steps; answers whether they succeeded.
    bool StartUp() {
        const auto login = Await(network.Load());
        if (login.value != true) {
            ADD_FAILURE() << "the network step failed: " << login.detail;
            return false;
        }
        return Await(service.Load()).value == true;
    }

    std::string address;
    std::string userId = "new";
    int disconnected = 0;
    NetworkService network{{[this] { return address; }, [this] { return TestIdentity(userId); },
                            [this] { Engine::MainThread::Post([this] { ++disconnected; }); }}};
    std::int64_t now = 1234;
    RemoteGameService service{network, [this] { return now; }};
};

TEST_F(GameServiceTest, AnAnsweredCallSendsOncePerSubscription) {
    ASSERT_TRUE(StartUp());
    const auto call = service.SendHeartbeat(4, 30);
    EXPECT_EQ(network.Client()->Sender.LastSession(), 0);
    std::vector<std::int64_t> beats;
    call.Subscribe([&](const std::shared_ptr<heartbeat::response>& answer) { beats.push_back(answer->beat()); });
    call.Subscribe([&](const std::shared_ptr<heartbeat::response>& answer) { beats.push_back(answer->beat()); });
    ASSERT_TRUE(PumpUntil([&] { return beats.size() == 2; }));
    EXPECT_EQ(beats, (std::vector<std::int64_t>{4, 4}));
    EXPECT_EQ(network.Client()->Sender.LastSession(), 2);

    std::shared_ptr<GetGameData::response> loaded;
    service.GetGameData().Subscribe([&](const std::shared_ptr<GetGameData::response>& answer) { loaded = answer; });
    ASSERT_TRUE(PumpUntil([&] { return loaded != nullptr; }));
    EXPECT_TRUE(loaded->gameData()->newAccount());
}

// A question that cannot be sent fails at once, so that its caller does not wait for an answer that never comes; a
// one-way message is only logged.
TEST_F(GameServiceTest, CallsWithoutAConnectionAreLoggedAndQuestionsFail) {
    std::vector<std::string> errors;
    const int listener = Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Error) errors.push_back(entry.message);
    });
    bool answered = false;
    bool completed = false;
    std::string failure;
    service.GetGameData().Subscribe([&](const auto&) { answered = true; },
                                    [&](std::exception_ptr error) { failure = Engine::ErrorMessage(error); },
                                    [&] { completed = true; });
    service.BuyBuilder();
    EXPECT_EQ(Await(service.Load()).detail, "GameClient is null before loading game service.");
    Engine::Log::RemoveListener(listener);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(completed);
    EXPECT_EQ(failure, "GameClient is null");
    EXPECT_EQ(errors, (std::vector<std::string>{"GameClient is null", "GameClient is null"}));
}

// The loading reports an error one-way while the network step's handshake thread is making the connection: each
// report asks for the connection as that thread sets it. Until it is authenticated the report is only logged; once
// it is, a report goes out on it, before a question asked after it.
TEST_F(GameServiceTest, OneWayCallsDuringTheHandshakeAreLoggedUntilTheConnectionIsMade) {
    std::atomic<int> logged = 0;
    const int listener = Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Error && entry.message.starts_with("GameClient is ")) ++logged;
    });
    std::atomic<int> outcome = 0;
    const auto step = network.Load().Subscribe([&](bool connected) { outcome = connected ? 1 : -1; },
                                               [&](std::exception_ptr) { outcome = -1; }, [] {});
    int reports = 0;
    while (outcome == 0 && reports < 100000) {
        service.ClientException("1.0", "Error", "a report during the loading", "");
        ++reports;
        Engine::MainThread::RunPending();
    }
    ASSERT_EQ(outcome, 1);
    EXPECT_LE(logged, reports);
    ASSERT_TRUE(Await(service.Load()).value);
    const int before = logged;
    service.ClientException("1.0", "Error", "a report once connected", "");
    EXPECT_EQ(logged, before);
    std::shared_ptr<heartbeat::response> beat;
    service.SendHeartbeat(7, 30).Subscribe([&](const auto& answer) { beat = answer; });
    ASSERT_TRUE(PumpUntil([&] { return beat != nullptr; }));
    EXPECT_EQ(beat->beat(), 7);
    Engine::Log::RemoveListener(listener);
    step.Dispose();
}

TEST_F(GameServiceTest, TheNetworkStepFailsWithTheLoginsCode) {
    server->SetHalted(true);
    EXPECT_EQ(Await(network.Load()).error, Error::SERVER_HALTED);
    EXPECT_EQ(network.Client(), nullptr);
    address = "127.0.0.1";
    EXPECT_FALSE(Await(network.Load()).detail.empty());
}

TEST_F(GameServiceTest, PushSubscribersKeepHearingAcrossAReload) {
    std::vector<std::int64_t> kicks;
    service.OnServerRequest<kick::request>().Subscribe(
        [&](const std::shared_ptr<kick::request>& push) { kicks.push_back(push->code()); });
    ASSERT_TRUE(StartUp());
    server->Kick(1);
    ASSERT_TRUE(PumpUntil([&] { return kicks.size() == 1; }));

    // The reload: a reset, then the same two steps on a new login of the same account.
    userId = "u1";
    network.Reset();
    EXPECT_EQ(network.Client(), nullptr);
    service.Reset();
    ASSERT_TRUE(StartUp());
    server->Kick(2);
    ASSERT_TRUE(PumpUntil([&] { return kicks.size() == 2; }));
    EXPECT_EQ(kicks, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(disconnected, 0);

    server->DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return disconnected == 1; }));
}

// The chain as the app runs it: its first step on a worker, the network step answering on a handshake thread. The
// channel belongs to the main thread, so the steps from the game service on, and the version check's call, run there.
TEST_F(GameServiceTest, TheStartUpGoesOnOnTheMainThreadOnceTheConnectionIsMade) {
    struct ThreadProbe final : IGameLoader {
        Engine::Observable<bool> Load() override {
            return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
                onMainThread = Engine::MainThread::IsCurrent();
                observer.OnNext(true);
                observer.OnCompleted();
                return Engine::Disposable();
            });
        }
        void Reset() override {}
        std::optional<bool> onMainThread;
    } probe;
    Engine::MessageBroker bus;
    VersionCheckLoader versionCheck{service, bus};
    Engine::WorkerPool workers{1};
    GameBootstrap bootstrap({&network, &service, &probe, &versionCheck}, workers);
    std::string failure;
    bootstrap.Load({}, [&](std::exception_ptr error) { failure = Engine::ErrorMessage(error); });
    ASSERT_TRUE(PumpUntil([&] { return bootstrap.Ready.Value() || !failure.empty(); }));
    EXPECT_EQ(failure, "");
    EXPECT_EQ(probe.onMainThread, true);
    EXPECT_EQ(network.Client()->Sender.LastSession(), 1);
    bootstrap.Dispose();
}

}  // namespace
}  // namespace Vorn
