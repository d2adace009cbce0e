/*
 * Runs the start-up's network step in two stages and watches both for silence. Load subscribes to
 * a login, whose answer Authenticate uses to connect to the game server; on success the connection
 * moves from pendingClient to client. Socket threads, handshake threads and Tick can all try to
 * finish a step, and Step::End lets one of them through. Work begun before a Reset is recognised
 * by its old generation number and its connection is closed. Shared pointers change under
 * pendingLock, while observers are called after it is released.
 */
#include "net/network_service.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "net/game_client.h"
#include "net/network_threads.h"
#include "protocol/login_exception.h"

namespace Vorn {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text has to leave here, since substr throws for a start of npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

NetworkService::NetworkService(Needs needs) : needs(std::move(needs)) {
    // The parameter of the same name has been moved from, so the member is reached through this.
    if (!this->needs.now) {
        this->needs.now = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

NetworkService::~NetworkService() { Reset(); }

// Cuts at the first colon: " login : 8001 " gives "login" and 8001. In "login:1:2" the port text
// is "1:2", which is refused.
std::pair<std::string, int> NetworkService::ParseAddress(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("The login server has no port: " + address);
    const std::string host = Trim(std::string_view(address).substr(0, colon));
    const std::string portText = Trim(std::string_view(address).substr(colon + 1));
    int port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is no digit, so "80a" reads as 80 without an
    // error; only the end pointer shows the rest. An empty port is an error of its own.
    if (error != std::errc() || end != portText.data() + portText.size()) {
        throw std::invalid_argument("The login server's port is no number: " + address);
    }
    return {host, port};
}

/// One start-up step: its observer, ended once, and the stage it waits on.
struct NetworkService::Step {
    explicit Step(Engine::Observer<bool> observer) : observer(std::move(observer)) {}

    /// Answers true for the first caller only.
    bool End() { return !ended.exchange(true); }
    // An error that arrives after the step has ended is dropped, so the observer hears of one end
    // only.
    void Fail(std::exception_ptr error) {
        if (End()) observer.OnError(error);
    }
    void Fail(LoginException::Error code) { Fail(std::make_exception_ptr(LoginException(code))); }

    Engine::Observer<bool> observer;
    std::atomic<bool> ended = false;
    // Under pendingLock. The wait is stamped on the first frame that sees it, so that the clock is only read on the
    // main thread.
    LoginException::Error stage = LoginException::Error::LOGIN_HANDSHAKE_ERROR;
    std::optional<double> waitingSince;
};

void NetworkService::WaitOn(const std::shared_ptr<Step>& step, LoginException::Error stage) {
    pendingStep = step;
    step->stage = stage;
    // Each stage gets the full time: after a login of 8 s, the game server still has its own 10 s.
    step->waitingSince.reset();
}

Engine::Observable<bool> NetworkService::Load() {
    const LoginIdentity identity = needs.identity();
    std::uint64_t asked;
    {
        std::lock_guard guard(pendingLock);
        // Remembered at the call, not at the subscription, so a Reset between the two is noticed
        // below.
        asked = generation;
    }
    return Engine::Observable<bool>::Create([this, identity, asked](const Engine::Observer<bool>& observer) {
        auto step = std::make_shared<Step>(observer);
        std::pair<std::string, int> address;
        try {
            address = ParseAddress(needs.loginServer());
        } catch (...) {
            // A failing address function or a malformed address reaches the observer as an error
            // instead of escaping from Subscribe.
            step->Fail(std::current_exception());
            return Engine::Disposable();
        }
        auto login = std::make_shared<LoginClient>(identity);
        {
            std::lock_guard guard(pendingLock);
            if (asked != generation) login->Cancel();
            // Stored before the login starts, so Reset and Tick can cancel it. The lock is
            // released before Login, which blocks this thread while connecting and would hold up
            // Tick on the main thread.
            pendingLogin = login;
            WaitOn(step, LoginException::Error::LOGIN_HANDSHAKE_ERROR);
        }
        // A login that answered goes on to the game server, whose connection ends the step later.
        auto answered = std::make_shared<bool>(false);
        return login->Login(address.first, address.second)
            .Subscribe(
                [this, step, asked, answered](const LoginInfo& info) {
                    *answered = true;
                    Authenticate(step, asked, info);
                },
                [step](std::exception_ptr error) { step->Fail(error); },
                [step, answered] {
                    // A login that yielded its LoginInfo also completes, but its step must stay
                    // open for the game server; only one that completes without an answer ends
                    // here.
                    if (!*answered && step->End()) step->observer.OnCompleted();
                });
    });
}

void NetworkService::Authenticate(const std::shared_ptr<Step>& step, std::uint64_t asked, const LoginInfo& info) {
    Engine::Log::Info("---> LoginClient succeeded!");
    auto next = std::make_shared<GameClient>(needs.onDisconnected);
    next->SetInfo(info.server, info.port, info.uid, info.subid, info.secret);
    {
        std::lock_guard guard(pendingLock);
        // A step that timed out, or a reset meanwhile, leaves the connection closed.
        if (asked != generation || step->ended) next->Dispose();
        pendingClient = next;
        if (!step->ended) WaitOn(step, LoginException::Error::GAMESERVER_AUTH_ERROR);
    }
    // The login's answer arrives on a socket thread; the game server's connection waits for socket threads.
    next->ConnectAndAuth()
        .SubscribeOn(NetworkThreads::Handshakes())
        .Subscribe(
            [this, step, next, asked](bool authed) {
                Engine::Log::Info("---> GameClient auth {}", authed ? "True" : "False");
                if (!authed) return step->Fail(LoginException::Error::LOGIN_ERROR);
                bool kept = false;
                {
                    std::lock_guard guard(pendingLock);
                    // The generation is compared first, so a step made stale by a Reset is not
                    // ended here and the Fail below can still report it. After a time-out End
                    // answers false, and that Fail does nothing. Holding the lock through the
                    // assignment means a Reset comes either before, and is seen, or after, and
                    // takes the new client out.
                    kept = asked == generation && step->End();
                    if (kept) client = next;
                    // A newer step may have put its own connection here by now, which must stay.
                    if (pendingClient == next) pendingClient.reset();
                    if (pendingStep == step) pendingStep.reset();
                }
                if (!kept) {
                    // A reset or a time-out came while the connection was made: it belongs to no session.
                    next->Dispose();
                    return step->Fail(LoginException::Error::LOGIN_ERROR);
                }
                // Called without pendingLock, which is not recursive: an observer that asks for
                // Client() would otherwise deadlock.
                step->observer.OnNext(true);
                step->observer.OnCompleted();
            },
            [step](std::exception_ptr error) { step->Fail(error); });
}

std::shared_ptr<GameClient> NetworkService::Client() const {
    std::lock_guard guard(pendingLock);
    return client;
}

void NetworkService::WatchStartUp() {
    const std::shared_ptr<GameClient> held = Client();
    // The silence is timed only while all of these hold; when one of them fails, the next wait
    // starts from zero.
    if (!held || givenUp || !needs.startingUp || !needs.startingUp() || held->Sender.Waiting() == 0) {
        silentSince.reset();
        return;
    }
    const double now = needs.now();
    const std::uint64_t frames = held->Receiver.Frames();
    // A new frame restarts the clock, whichever call it answers. With a time-out of 10, a last
    // change seen at 100 s gives the line up on the first frame at 110 s or later.
    if (!silentSince || frames != framesSeen) {
        silentSince = now;
        framesSeen = frames;
        return;
    }
    if (now - *silentSince < needs.handshakeTimeout) return;
    // Keeps the line from being given up again on later frames, until Reset clears it.
    givenUp = true;
    silentSince.reset();
    Engine::Log::Warning("The game server owed the start-up an answer and sent nothing for {} s",
                         needs.handshakeTimeout);
    held->Abandon();
}

void NetworkService::Tick() {
    // Comes before the lock is taken, because it locks pendingLock itself through Client().
    WatchStartUp();
    std::shared_ptr<Step> silent;
    std::shared_ptr<LoginClient> login;
    std::shared_ptr<GameClient> connecting;
    {
        std::lock_guard guard(pendingLock);
        if (!pendingStep) return;
        const double now = needs.now();
        if (!pendingStep->waitingSince) pendingStep->waitingSince = now;
        if (now - *pendingStep->waitingSince < needs.handshakeTimeout) return;
        silent = std::exchange(pendingStep, nullptr);
        // A step that failed by itself stays in pendingStep until its time is up, and is merely
        // forgotten here.
        if (!silent->End()) return;
        login = std::exchange(pendingLogin, nullptr);
        connecting = std::exchange(pendingClient, nullptr);
    }
    // The stage can be read without the lock: the step was ended under it, and Authenticate moves
    // no ended step to another stage.
    const bool atLogin = silent->stage == LoginException::Error::LOGIN_HANDSHAKE_ERROR;
    const std::string detail =
        fmt::format("The {} server gave no answer within {} s", atLogin ? "login" : "game", needs.handshakeTimeout);
    Engine::Log::Warning("{}", detail);
    silent->observer.OnError(std::make_exception_ptr(LoginException(silent->stage, detail)));
    // Their own failures now reach a step that has ended.
    if (login) login->Cancel();
    if (connecting) connecting->Dispose();
}

void NetworkService::Reset() {
    std::shared_ptr<LoginClient> login;
    std::shared_ptr<GameClient> connecting;
    std::shared_ptr<GameClient> held;
    {
        std::lock_guard guard(pendingLock);
        // Makes the number held by earlier Load calls stale, so a connection they still finish is
        // closed, not kept.
        ++generation;
        login = std::exchange(pendingLogin, nullptr);
        connecting = std::exchange(pendingClient, nullptr);
        held = std::exchange(client, nullptr);
        // Drops the time-out watch but does not end the step, so the failure of the login
        // cancelled below still reaches its observer.
        pendingStep.reset();
    }
    // These two have no lock, so Reset belongs on the same thread as Tick. The old framesSeen does
    // no harm, as an empty silentSince forces a new count.
    silentSince.reset();
    givenUp = false;
    if (login) login->Cancel();
    if (connecting) connecting->Dispose();
    if (held) held->Dispose();
}

}  // namespace Vorn
