#pragma once
// A sandbox on free loopback ports and the means to log in to it and wait for answers on this thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/main_thread.h"
#include "engine/reactive/observer.h"
#include "net/game_client.h"
#include "net/login_client.h"
#include "protocol/login_exception.h"
#include "sandbox/server.h"
#include "support/base/test_data.h"

namespace Vorn {

/// The password of content/sandbox/login.json, which the sandbox takes when it is given none.
inline constexpr const char* TokenPassword = "example-example-example!";

/// How a test player signs in: as `userId`, on the test's device, with `password`.
inline LoginIdentity TestIdentity(std::string userId, std::string password = TokenPassword) {
    return {std::move(userId), "device-1", "Linux", std::move(password)};
}

inline std::string SandboxContent() {
    return (Testing::DataPath("..") / "content" / "sandbox").lexically_normal().string();
}

inline Sandbox::ServerOptions SandboxOptions(std::string dataDir = {}) {
    Sandbox::ServerOptions options;
    options.contentDir = SandboxContent();
    options.dataDir = std::move(dataDir);
    options.animationTable =
        (Testing::DataPath("..") / "content" / "battle" / "animations.txt").lexically_normal().string();
    return options;
}

/// The options of a sandbox on `dataDir` (a fresh store when empty) whose clock reads `now`, which must outlive it;
/// its rules come from `contentDir`, or from the game's own content when that is empty.
inline Sandbox::ServerOptions ClockedSandboxOptions(const std::atomic<std::int64_t>& now,
                                                    const std::filesystem::path& dataDir = {},
                                                    const std::filesystem::path& contentDir = {}) {
    auto options = SandboxOptions(dataDir.string());
    if (!contentDir.empty()) options.contentDir = contentDir.string();
    options.clock = [&now] { return now.load(); };
    return options;
}

/// Runs the main thread's work until the condition holds; fails the test after five seconds.
inline bool PumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Runs the main thread's work for a while, to show that nothing more arrives.
inline void PumpFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// The outcome of one whole stream: its value or the code of its LoginException.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::optional<LoginException::Error> error;
    std::string detail;
    bool done = false;
};

template <typename T>
Outcome<T> Await(const Engine::Observable<T>& stream) {
    auto outcome = std::make_shared<Outcome<T>>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    stream.Subscribe([outcome](const T& value) { outcome->value = value; },
                     [outcome, finished](std::exception_ptr error) {
                         try {
                             std::rethrow_exception(error);
                         } catch (const LoginException& login) {
                             outcome->error = login.error();
                             outcome->detail = login.InnerMessage();
                         } catch (...) {
                             outcome->detail = Engine::ErrorMessage(error);
                         }
                         *finished = true;
                     },
                     [finished] { *finished = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (!*finished && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    outcome->done = *finished;
    return *outcome;
}

/// A player with a connection to the sandbox's game server, pumped on this thread.
struct PlayerSession {
    std::unique_ptr<GameClient> client;
    int lost = 0;
    LoginInfo login;

    static Outcome<LoginInfo> LogIn(const Sandbox::Server& server, const std::string& userId,
                                    const std::string& password = TokenPassword) {
        LoginClient loginClient(TestIdentity(userId, password));
        return Await(loginClient.Login("127.0.0.1", server.LoginPort()));
    }

    /// Logs in and connects; the test fails when either step does.
    bool Connect(const Sandbox::Server& server, const std::string& userId) {
        const auto outcome = LogIn(server, userId);
        if (!outcome.value) {
            ADD_FAILURE() << "login failed with "
                          << static_cast<int>(outcome.error.value_or(LoginException::Error::UNKNOWN)) << " "
                          << outcome.detail;
            return false;
        }
        login = *outcome.value;
        client = std::make_unique<GameClient>([this] { Engine::MainThread::Post([this] { ++lost; }); });
        client->SetInfo(login.server, login.port, login.uid, login.subid, login.secret);
        const auto authed = Await(client->ConnectAndAuth());
        if (authed.value != true) {
            ADD_FAILURE() << "authentication failed: " << authed.detail;
            return false;
        }
        return client->BeginReceive();
    }

    /// Sends the request and pumps until its answer arrives.
    template <typename Message>
    std::shared_ptr<typename Message::response> Call(const typename Message::request& request) {
        std::shared_ptr<Wire::Record> answer;
        client->Sender.Send<typename Message::request>(request,
                                                       [&](std::shared_ptr<Wire::Record> record) { answer = record; });
        EXPECT_TRUE(PumpUntil([&] { return answer != nullptr; })) << "no answer to " << Message::Tag;
        return std::static_pointer_cast<typename Message::response>(answer);
    }
};

class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::BindToThisThread();
        server = std::make_unique<Sandbox::Server>(Options());
        server->Start();
    }
    /// What the sandbox starts with.
    virtual Sandbox::ServerOptions Options() const { return SandboxOptions(); }
    void TearDown() override {
        server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }

    std::unique_ptr<Sandbox::Server> server;
};

/// A sandbox whose clock reads `serverNow`, which the test moves.
class ClockedSandboxTest : public SandboxTest {
protected:
    Sandbox::ServerOptions Options() const override { return ClockedSandboxOptions(serverNow); }

    std::atomic<std::int64_t> serverNow{1'800'000'000};
};

}  // namespace Vorn
