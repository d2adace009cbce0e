#pragma once
/// The small services that keep a running session in order: the heartbeat and its weak-connection notice, the
/// version check of the start-up, and the device's time zone and language sent each time the game has started.
/// All of them work on the main thread; the streams they are given deliver there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/message_broker.h"
#include "engine/reactive/observable.h"

namespace Vorn {

class IGameService;

/// The dialog that says the connection is weak: made on first show, then shown and hidden again.
class IWeakConnectionNotice {
public:
    virtual ~IWeakConnectionNotice() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Keepalive final : public IGameReset {
public:
    static constexpr double CHECK_RESPONSE_INTERVAL = 10;

    struct Needs {
        /// True each time the game has started or reloaded.
        Engine::Observable<bool> ready;
        /// The server clock's seconds: the current one at once, then one a second.
        Engine::Observable<std::int64_t> seconds;
        /// Real seconds since the app started, untouched by the game's time scale.
        std::function<double()> realTime;
        IWeakConnectionNotice* notice = nullptr;
    };

    Keepalive(IGameService& gameService, Needs needs);
    ~Keepalive() override { Dispose(); }

    void Initialize();
    /// Forgets the beats and ends the current run; the next ready starts again at beat 1.
    void Reset() override;
    void Dispose();

    /// Seconds between heartbeats; the server's configuration sets it. 0 beats on every second.
    void SetInterval(std::int64_t seconds) { interval = seconds; }
    std::int64_t Beat() const { return beat; }
    /// The latest beat the server has answered.
    std::int64_t BeatConfirmed() const { return beatConfirmed; }

private:
    void StartRun();
    void OnSecond();
    void SendHeartbeat();

    IGameService& gameService;
    Needs needs;
    std::int64_t interval = 30;
    std::int64_t beat = 0;
    std::int64_t beatConfirmed = 0;
    double runInterval = 0, lastSend = 0, nextSend = 0;
    bool noticeMade = false;
    Engine::CompositeDisposable readySubscription;
    std::unique_ptr<Engine::CompositeDisposable> disposables = std::make_unique<Engine::CompositeDisposable>();
};

/// The start-up step that asks whether this client may play. A required update stops the start-up; an optional
/// one lets the player choose, and the step goes on when the player declines.
class VersionCheckLoader final : public IGameLoader {
public:
    VersionCheckLoader(IGameService& gameService, Engine::MessageBroker& bus);

    Engine::Observable<bool> Load() override;
    void Reset() override {}

    /// Whether `latest` names a newer major.minor than this client's.
    static bool IsNewer(const std::string& latest);

private:
    IGameService& gameService;
    Engine::MessageBroker& bus;
};

/// Tells the server the device's time zone, in whole hours, and the player's language after every start.
class ClientInfoUpdate {
public:
    struct Needs {
        Engine::Observable<bool> ready;
        /// The device's offset from UTC in minutes.
        std::function<int()> utcOffsetMinutes;
        std::function<std::string()> language;
    };

    ClientInfoUpdate(IGameService& gameService, Needs needs);
    void Initialize();
    void Dispose() { subscriptions.Dispose(); }

    /// The hours of an offset, truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    static int OffsetHours(int minutes) { return minutes / 60; }

private:
    IGameService& gameService;
    Needs needs;
    Engine::CompositeDisposable subscriptions;
};

}  // namespace Vorn
