// The notices that end a session, from a real session with the sandbox to the dialog and the reload.

#include "net/game_state_manager.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "net/network_service.h"
#include "net/remote_game_service.h"
#include "sandbox_fixture.h"

namespace Vorn {
namespace {

/// The app's message dialog as the player sees it.
struct ShownDialog : IMessageConfirmDialog {
    // Keeps what the dialog was given instead of drawing it, so that a test can read the text and
    // press a button by calling onConfirm or onCancel.
    void Init(std::string text, std::string label, bool cancel, std::function<void()> confirm,
              std::function<void()> dismiss) override {
        message = std::move(text);
        confirmLabel = std::move(label);
        showCancel = cancel;
        onConfirm = std::move(confirm);
        onCancel = std::move(dismiss);
    }
    // Counts the calls, because the same message may be shown twice in a row and the text alone
    // would not tell.
    void Show() override { ++shows; }

    std::string message, confirmLabel;
    bool showCancel = false;
    std::function<void()> onConfirm, onCancel;
    int shows = 0;
};

// Stands in for the scene loader: nothing is loaded, and the calls are written down in order. A
// test sets `loading` and `active` beforehand to choose the situation that the supervisor finds.
struct Scenes : ISceneControl {
    bool IsLoading() const override { return loading; }
    void CancelLoading() override { steps.push_back("cancel"); }
    std::string ActiveScene() const override { return active; }
    void LoadOnly(const std::string& scene) override { steps.push_back("load " + scene); }
    void ReloadInPlace() override { steps.push_back("reload in place"); }

    bool loading = false;
    std::string active = "HomeScene";
    std::vector<std::string> steps;
};

// Joins a real network session with the sandbox server to a supervisor whose dialog, scenes,
// account id and store are plain members that a test can set and read. The supervisor is declared
// last because it holds references to members above it, and so is destroyed before them.
class SupervisorTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // The supervisor starts listening before the session is made, so a notice that comes with
        // the session finds it ready.
        supervisor.Initialize();
        ASSERT_EQ(Await(network.Load()).value, true);
        ASSERT_EQ(Await(service.Load()).value, true);
    }

    Engine::MessageBroker bus;
    // The port is asked for at the moment of connecting, since this member is built before SetUp
    // has run. The last callback turns a lost line into an event on the bus, which is how the
    // supervisor hears of it.
    NetworkService network{{[this] { return "127.0.0.1:" + std::to_string(server->LoginPort()); },
                            [] { return TestIdentity("new"); }, [this] { bus.Publish(NetworkDisconnectedEvent{}); }}};
    RemoteGameService service{network, [] { return std::int64_t{0}; }};
    ShownDialog dialog;
    Scenes scenes;
    std::string userId = "u1";
    std::string storeUrl = "https://store.example/vorn";
    std::vector<std::string> opened;
    GameStateManager supervisor{{bus, service, [](const std::string& key) { return "text of " + key; },
                                 [this]() -> IMessageConfirmDialog& { return dialog; }, scenes,
                                 [this] { return userId; }, [this](const std::string& id) { userId = id; },
                                 [this] { return storeUrl; },
                                 [this](const std::string& url) { opened.push_back(url); }}};
};

TEST_F(SupervisorTest, AKickShowsItsReasonAndTheLostLineReplacesIt) {
    for (const auto& [code, key] : std::vector<std::pair<int, std::string>>{
             {2, "kick_maintenance"}, {0, "kick_unknown"}, {9, "kick_unknown"}, {3, "kick_loginother"}}) {
        // Codes 0 and 9 give the same text, so the wait goes by the number of shows and not by the
        // message.
        const int shows = dialog.shows;
        server->Kick(code);
        ASSERT_TRUE(PumpUntil([&] { return dialog.shows > shows; })) << code;
        EXPECT_EQ(dialog.message, "text of " + key);
        EXPECT_EQ(dialog.confirmLabel, "connect");
        EXPECT_FALSE(dialog.showCancel);
    }
    server->DropConnections();
    // No new session is made between the kicks and here, so the notice of the lost line takes over
    // the dialog that still shows the last kick.
    ASSERT_TRUE(PumpUntil([&] { return dialog.message == "text of disconnected_from_server"; }));
    dialog.onConfirm();
    // The single step shows that the four kicks loaded nothing by themselves; the reload comes
    // from the confirm button.
    EXPECT_EQ(scenes.steps, std::vector<std::string>{"load LoadingScene"});
}

TEST_F(SupervisorTest, AReloadCancelsALoadingSceneAndRestartsInPlaceOnTheLoadingScreen) {
    scenes.loading = true;
    scenes.active = "LoadingScene";
    bus.Publish(ReloginEvent{"u2"});
    Engine::MainThread::RunPending();
    // The order matters: the load under way is cancelled first. As the loading scene is already
    // the active one, it is restarted in place and not loaded once more.
    EXPECT_EQ(scenes.steps, (std::vector<std::string>{"cancel", "reload in place"}));
    EXPECT_EQ(userId, "u2");
    EXPECT_EQ(dialog.shows, 0);
}

TEST_F(SupervisorTest, ASwitchToTheSameAccountDoesNothingAndAnEmptyOneReloads) {
    bus.Publish(ReloginEvent{"u1"});
    // Runs the work queued for the main thread, so that the empty list of steps below means that
    // nothing was done and not that it is still waiting.
    Engine::MainThread::RunPending();
    EXPECT_TRUE(scenes.steps.empty());
    bus.Publish(ReloginEvent{""});
    Engine::MainThread::RunPending();
    EXPECT_EQ(scenes.steps, std::vector<std::string>{"load LoadingScene"});
    // An empty id asks for a reload but does not replace the account that is stored.
    EXPECT_EQ(userId, "u1");
}

TEST_F(SupervisorTest, UpdatesOpenTheStoreOrLetThePlayerGoOn) {
    // A required update carries no subject to answer, and its dialog has no cancel button:
    // confirming opens the store and does not reload the game.
    bus.Publish(NewVersionAvailableEvent{nullptr, true});
    Engine::MainThread::RunPending();
    EXPECT_EQ(dialog.message, "text of update_required");
    EXPECT_FALSE(dialog.showCancel);
    dialog.onConfirm();
    EXPECT_EQ(opened, std::vector<std::string>{storeUrl});
    EXPECT_TRUE(scenes.steps.empty());

    std::vector<bool> answers;
    // The subscriptions are kept for the whole test, so that an answer given after `ask` has
    // returned is still heard.
    std::vector<Engine::Disposable> heard;
    auto ask = [&] {
        auto choice = std::make_shared<Engine::Subject<bool>>();
        heard.push_back(choice->Subscribe([&](bool update) { answers.push_back(update); }));
        bus.Publish(NewVersionAvailableEvent{choice, false});
        Engine::MainThread::RunPending();
    };
    ask();
    EXPECT_EQ(dialog.message, "text of update_available");
    EXPECT_TRUE(dialog.showCancel);
    dialog.onCancel();
    ask();
    // The address is emptied after the dialog came up and before the button is pressed. The answer
    // is still true, but the store is not opened again, so the count stays at the 1 of the
    // required update.
    storeUrl.clear();
    dialog.onConfirm();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace Vorn
