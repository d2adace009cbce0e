/*
 * Tests the services that carry things out of the app: events to analytics and a social network,
 * the push token to the game server, and the app's activation to the social network. Fakes stand
 * at the far end and record calls, fail, or hold back an answer until the test gives it. The push
 * and activation tests also use the main-thread queue, which they run by hand with RunPending so
 * that posted work happens at a known point.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "app/log_event.h"
#include "app/push_token_manager.h"
#include "app/social_network_activation.h"
#include "app_fakes.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/push_messaging.h"
#include "engine/platform/social_network.h"
#include "silent_game_service.h"

namespace Vorn {
namespace {

class RecordingAnalytics final : public Engine::Analytics {
public:
    void LogEvent(std::string_view name, const Engine::AnalyticsParameters* parameters) override {
        // The parameters are copied, so they can be read after the call. A null pointer is kept as
        // nullopt, which tells no map from an empty one.
        events.emplace_back(std::string(name), parameters ? std::optional(*parameters) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<Engine::AnalyticsParameters>>> events;
};

/// A social network whose app-event log always fails.
class BrokenSocialNetwork final : public Engine::SocialNetwork {
public:
    void Initialize(std::function<void()> done) override { done(); }
    bool IsInitialized() const override { return true; }
    std::string AccountId() const override { return {}; }
    void LogIn(std::vector<std::string>, std::function<void(const Engine::SocialLogin&)>) override {}
    void ActivateApp() override {}
    void LogAppEvent(std::string_view, std::optional<float>, const Engine::AnalyticsParameters*) override {
        throw std::runtime_error("offline");
    }
};

TEST(LogEventTest, BothSinksHearEveryEventAndAFailureOfOneIsOnlyAWarning) {
    BrokenSocialNetwork broken;
    RecordingAnalytics analytics;
    std::vector<std::string> warnings;
    Engine::Log::SetEcho(false);
    const int listener = Engine::Log::AddListener([&warnings](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Warning) warnings.push_back(entry.message);
    });
    LogEvent events(&analytics, &broken);
    events.Log("story_start");
    // The same name is given twice: the later value wins, so 9 is sent and not 4.
    events.Log("room_upgrade_click", {LogEvent::Parameter("room_id", 4), LogEvent::Parameter("room_id", 9)});
    events.TutorialStep("3", 2);
    // The listener holds a reference to the local warnings, so it has to be removed before the
    // test ends. The echo is a setting of the whole log and is turned on again for the tests that
    // follow.
    Engine::Log::RemoveListener(listener);
    Engine::Log::SetEcho(true);

    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_FALSE(analytics.events[0].second.has_value()) << "no parameters, no map";
    // std::get throws when the variant holds another type, so these checks cover the type too: the
    // tutorial id "3" stays text, while the step index becomes a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].second->at("room_id")), 9);
    EXPECT_EQ(std::get<std::string>(analytics.events[2].second->at("tutorial_id")), "3");
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[2].second->at("step_index")), 2);
    // Three events make three failures: the throw of one sink stops neither the other sink nor the
    // next event.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "[LogEvent] error by social network: story_start.\noffline");
}

class FakePush final : public Engine::PushMessaging {
public:
    void CheckAvailability(std::function<void(Engine::PushAvailability)> done) override {
        // The answer goes through the queue and not straight back, so the manager learns of it
        // only when RunPending is called.
        Engine::MainThread::Post([done] { done(Engine::PushAvailability::Available); });
    }
    void Listen(TokenListener token, MessageListener) override { onToken = std::move(token); }
    void StopListening() override { onToken = nullptr; }
    void RequestPermission(std::function<void(bool)> done) override { done(true); }
    // Filled by Listen and emptied by StopListening. A test calls it to deliver a token and tests
    // it to see whether anyone still listens.
    TokenListener onToken;
};

class TokenService final : public Testing::SilentGameService {
public:
    void UpdateFCMRegistrationToken(std::string token) override { sent.push_back(std::move(token)); }
    std::vector<std::string> sent;
};

TEST(PushTokenManagerTest, TheTokenReachesTheServerAfterEveryCompletedStartUp) {
    Engine::MainThread::BindToThisThread();
    // The queue belongs to the whole program, so work left by an earlier test is dropped before
    // this one starts.
    Engine::MainThread::Clear();
    FakePush push;
    TokenService server;
    Engine::ReactiveProperty<bool> ready(false);
    PushTokenManager manager(push, server, ready.ReadOnly());
    static_cast<Engine::IInitializable&>(manager).Initialize();
    Engine::MainThread::RunPending();
    ASSERT_TRUE(push.onToken);

    // The empty token leaves no trace: once the start-up completes, only "tok-1" is sent.
    push.onToken("");
    push.onToken("tok-1");
    EXPECT_TRUE(server.sent.empty()) << "not before the start-up has completed";
    ready.SetValue(true);
    EXPECT_EQ(server.sent, std::vector<std::string>{"tok-1"});
    // The manager keeps its token, so the second rise from false to true sends it again without a
    // new call of onToken.
    ready.SetValue(false);
    ready.SetValue(true);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"tok-1", "tok-1"})) << "a reload sends it again";
    // Dispose ends both sides: the push listener is cleared, and a further rise of ready sends
    // nothing.
    manager.Dispose();
    EXPECT_FALSE(push.onToken);
    ready.SetValue(false);
    ready.SetValue(true);
    EXPECT_EQ(server.sent.size(), 2u);
}

/// A social network that comes up when the test says so, logged in with the account the test sets.
class SlowSocialNetwork final : public Engine::SocialNetwork {
public:
    void Initialize(std::function<void()> done) override {
        ++initializations;
        pending = std::move(done);
    }
    /// Answers the pending initialisation, having come up or not.
    void Answer(bool up) {
        // The callback has no argument to tell success from failure, so the flag is set first and
        // IsInitialized already gives the outcome while the callback runs.
        initialized = up;
        // The exchange empties pending before the call, so an Initialize made from within the
        // callback is not wiped afterwards. Each Answer needs an Initialize before it: calling an
        // empty std::function throws.
        std::exchange(pending, {})();
    }
    bool IsInitialized() const override { return initialized; }
    std::string AccountId() const override { return account; }
    void LogIn(std::vector<std::string>, std::function<void(const Engine::SocialLogin&)>) override {}
    void ActivateApp() override { ++activations; }
    void LogAppEvent(std::string_view, std::optional<float>, const Engine::AnalyticsParameters*) override {}

    std::function<void()> pending;
    bool initialized = false;
    std::string account;
    int initializations = 0;
    int activations = 0;
};

class SocialNetworkActivationTest : public testing::Test {
protected:
    SocialNetworkActivationTest() {
        Engine::MainThread::BindToThisThread();
        player.Init(store.preferences, DeviceInfo{"device-1", "Linux"});
    }
    // This body runs before the members are destroyed, so the player is released while the store
    // is still there.
    ~SocialNetworkActivationTest() override { player.Release(); }

    void Focus(bool focused) {
        input.SetFocus(focused);
        // The new focus is followed by the start of a frame, so one call of Focus makes a whole
        // pause or a whole return.
        input.BeginFrame();
    }

    Testing::TempPreferences store;
    Engine::Input input;
    GameInfo player;
    SlowSocialNetwork social;
};

TEST_F(SocialNetworkActivationTest, TheNetworkComesUpAtStartAndIsToldOfEachReturnFromAPause) {
    social.account = "fb-1";
    // The constructor has already asked the network to initialise; Answer below runs the callback
    // it left.
    SocialNetworkActivation activation(social, player, &input);
    EXPECT_EQ(social.activations, 0) << "not before the network is up";
    social.Answer(true);
    EXPECT_EQ(player.FacebookId.Value(), "fb-1");
    EXPECT_EQ(social.activations, 1);

    // The account changes while the network is up. The return from the pause reads it again
    // without a second Initialize.
    social.account = "fb-2";
    Focus(false);
    EXPECT_EQ(social.activations, 1) << "a pause tells nothing";
    Focus(true);
    EXPECT_EQ(social.activations, 2);
    EXPECT_EQ(social.initializations, 1);
    EXPECT_EQ(player.FacebookId.Value(), "fb-2");
    // The property had the new id at once, but the stored preference is read only after the queue
    // has run.
    Engine::MainThread::RunPending();
    EXPECT_EQ(store.preferences.GetString("facebook_id"), "fb-2");

    social.account.clear();
    Focus(false);
    Focus(true);
    EXPECT_EQ(player.FacebookId.Value(), "fb-2") << "no account keeps the one known";
}

TEST_F(SocialNetworkActivationTest, ANetworkThatDoesNotComeUpIsNotToldAndALateAnswerFindsNothing) {
    social.account = "fb-1";
    {
        SocialNetworkActivation activation(social, player, &input);
        // The network has answered but is not up, so the account is not taken over although one is
        // set.
        social.Answer(false);
        EXPECT_EQ(social.activations, 0);
        EXPECT_EQ(player.FacebookId.Value(), "");
        Focus(false);
        Focus(true);
        EXPECT_EQ(social.initializations, 2) << "it is tried again on the next return";
    }
    // This answers the second initialisation, whose asker was destroyed with the block above. The
    // network does come up, yet the callback must not reach the dead object, and the next return
    // starts nothing.
    social.Answer(true);
    EXPECT_EQ(social.activations, 0);
    Focus(false);
    Focus(true);
    EXPECT_EQ(social.initializations, 2);
}

}  // namespace
}  // namespace Vorn
