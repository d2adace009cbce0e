#pragma once
/// The first step of every start-up: it logs in at the login server and opens the authenticated game-server
/// connection, which it then holds for the rest of the session. A reset before a reload drops the connection, so
/// every start begins from none.
///
/// What it needs of the app comes in as functions: the login server's address ("host:port", blanks allowed), the
/// identity and password of the login, read when Load is called, and what to do when the connection is lost.
///
/// The login and the authentication each have `handshakeTimeout` seconds, measured on the frames that Tick sees: a
/// server that stays silent for longer fails the step with the code of the silent stage. The game server's calls
/// after that have no time-out; but while the rest of the start-up runs, a game server that owes an answer and sends
/// no frame for as long is given up as a lost line, so that the loading ends on the lost line's notice and its
/// reload instead of waiting for ever.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/game_loader.h"
#include "engine/inject/lifecycle.h"
#include "engine/reactive/observable.h"
#include "net/login_client.h"
#include "protocol/login_exception.h"

namespace Vorn {

class GameClient;

class NetworkService final : public IGameLoader, public Engine::ITickable {
public:
    struct Needs {
        std::function<std::string()> loginServer;
        std::function<LoginIdentity()> identity;
        /// Called once per lost connection, possibly on a network thread.
        std::function<void()> onDisconnected;
        /// Seconds of real time, read on the main thread only; the system's steady clock unless a test turns its
        /// own. Not the app's clock: a test's virtual time runs ahead of the sockets, which answer in real time.
        std::function<double()> now;
        double handshakeTimeout = 10;
        /// True while the start-up runs on after this step; read on the main thread. Empty: never.
        std::function<bool()> startingUp;
    };

    explicit NetworkService(Needs needs);
    ~NetworkService() override;

    /// Cold. Yields true once the game-server connection is authenticated, on a network thread; fails with the
    /// LoginException of the failing step, or std::invalid_argument for a malformed address.
    Engine::Observable<bool> Load() override;
    /// The current connection; null before the first successful step and after Reset. Any thread may ask, while a
    /// handshake thread sets it: the connection stays alive for as long as the caller holds it.
    std::shared_ptr<GameClient> Client() const;
    /// Also ends a step that is still logging in or connecting.
    void Reset() override;
    void Dispose() { Reset(); }
    /// On the main thread, every frame: fails a step whose server has been silent for too long, and gives up a line
    /// that has been silent for too long while the start-up waits on it.
    void Tick() override;

    /// Host and port of "host:port", blanks around either removed.
    static std::pair<std::string, int> ParseAddress(const std::string& address);

private:
    struct Step;

    /// From now on the step waits on `stage`; a silence fails it with that code. Called under pendingLock.
    void WaitOn(const std::shared_ptr<Step>& step, LoginException::Error stage);
    /// The second stage: connects to the game server that the login named and authenticates there.
    void Authenticate(const std::shared_ptr<Step>& step, std::uint64_t asked, const LoginInfo& info);
    /// The start-up's watch on the authenticated connection's answers.
    void WatchStartUp();

    Needs needs;
    /// Under pendingLock.
    std::shared_ptr<GameClient> client;
    // The login and the connection that a running step works on, so that a reset can end their waits.
    mutable std::mutex pendingLock;
    std::shared_ptr<LoginClient> pendingLogin;
    std::shared_ptr<GameClient> pendingClient;
    std::shared_ptr<Step> pendingStep;
    /// Counts the resets, so that a step asked for before one never starts after it.
    std::uint64_t generation = 0;
    // The start-up's watch, on the main thread: since when an answer has been owed with no frame coming, the frames
    // counted then, and whether the line was given up already.
    std::optional<double> silentSince;
    std::uint64_t framesSeen = 0;
    bool givenUp = false;
};

}  // namespace Vorn
