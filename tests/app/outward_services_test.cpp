#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "app/log_event.h"
#include "app/push_token_manager.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "silent_game_service.h"

namespace Vorn {
namespace {

class RecordingSink final : public IEventSink {
public:
    explicit RecordingSink(bool failing) : failing(failing) {}
    std::string_view Label() const override { return failing ? "broken" : "recording"; }
    void Send(std::string_view name, const std::optional<EventParameters>& parameters) override {
        if (failing) throw std::runtime_error("offline");
        events.emplace_back(std::string(name), parameters);
    }
    bool failing;
    std::vector<std::pair<std::string, std::optional<EventParameters>>> events;
};

TEST(LogEventTest, BothSinksHearEveryEventAndAFailureOfOneIsOnlyAWarning) {
    RecordingSink broken(true);
    RecordingSink analytics(false);
    std::vector<std::string> warnings;
    Engine::Log::SetEcho(false);
    const int listener = Engine::Log::AddListener([&warnings](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Warning) warnings.push_back(entry.message);
    });
    LogEvent events(&broken, &analytics);
    events.Log("story_start");
    events.Log("room_upgrade_click", {LogEvent::Parameter("room_id", 4), LogEvent::Parameter("room_id", 9)});
    events.TutorialStep("3", 2);
    Engine::Log::RemoveListener(listener);
    Engine::Log::SetEcho(true);

    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_FALSE(analytics.events[0].second.has_value()) << "no parameters, no map";
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].second->at("room_id")), 9);
    EXPECT_EQ(std::get<std::string>(analytics.events[2].second->at("tutorial_id")), "3");
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[2].second->at("step_index")), 2);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "[LogEvent] error by broken: story_start.\noffline");
}

class FakePush final : public IPushService {
public:
    void CheckDependencies(std::function<void(bool)> done) override {
        std::thread([done] { done(true); }).join();
    }
    void Register(std::function<void(std::string)> token, std::function<void(std::string)>) override {
        onToken = std::move(token);
    }
    void Unregister() override { onToken = nullptr; }
    void RequestPermission() override {}
    std::function<void(std::string)> onToken;
};

class TokenService final : public Testing::SilentGameService {
public:
    void UpdateFCMRegistrationToken(std::string token) override { sent.push_back(std::move(token)); }
    std::vector<std::string> sent;
};

TEST(PushTokenManagerTest, TheTokenReachesTheServerAfterEveryCompletedStartUp) {
    Engine::MainThread::BindToThisThread();
    Engine::MainThread::Clear();
    FakePush push;
    TokenService server;
    Engine::ReactiveProperty<bool> ready(false);
    PushTokenManager manager(push, server, ready.ReadOnly());
    static_cast<Engine::IInitializable&>(manager).Initialize();
    Engine::MainThread::RunPending();
    ASSERT_TRUE(push.onToken);

    std::thread([&push] { push.onToken(""); }).join();
    std::thread([&push] { push.onToken("tok-1"); }).join();
    Engine::MainThread::RunPending();
    EXPECT_TRUE(server.sent.empty()) << "not before the start-up has completed";
    ready.SetValue(true);
    EXPECT_EQ(server.sent, std::vector<std::string>{"tok-1"});
    ready.SetValue(false);
    ready.SetValue(true);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"tok-1", "tok-1"})) << "a reload sends it again";
    manager.Dispose();
    EXPECT_FALSE(push.onToken);
    ready.SetValue(false);
    ready.SetValue(true);
    EXPECT_EQ(server.sent.size(), 2u);
}

}  // namespace
}  // namespace Vorn
