/*
 * Runs three jobs of a session: a numbered heartbeat, the version check of the start-up and the
 * report of the device's time zone and language. The heartbeat and the report wait for their ready
 * stream, so Initialize only subscribes and the work starts when ready turns true. The version
 * check does nothing until its observable is subscribed to, and it lets the start-up go on by
 * emitting true. The callbacks hold a plain this pointer, so each object must outlive its
 * subscriptions.
 */
#include "net/session_upkeep.h"

#include "app/events.h"
#include "engine/core/log.h"
#include "protocol/game_version.h"
#include "protocol/i_game_service.h"

namespace Vorn {

Keepalive::Keepalive(IGameService& gameService, Needs needs) : gameService(gameService), needs(std::move(needs)) {}

void Keepalive::Initialize() {
    readySubscription.Add(WhenTrue(needs.ready, [this] { StartRun(); }));
}

void Keepalive::StartRun() {
    runInterval = static_cast<double>(static_cast<std::int32_t>(interval));
    const double now = needs.realTime();
    // The first beat goes out at once. The times must be set before the subscription below,
    // because that stream delivers its current second immediately and OnSecond reads nextSend.
    SendHeartbeat();
    lastSend = now;
    nextSend = now + runInterval;
    disposables->Add(needs.seconds.Subscribe([this](std::int64_t) { OnSecond(); }));
}

void Keepalive::OnSecond() {
    const double now = needs.realTime();
    // With an interval of 30 and a beat sent at 100, the next goes out on the first tick at or
    // after 130. Counting from now, not from the old nextSend, keeps a late tick from causing a
    // burst of beats.
    if (now >= nextSend) {
        SendHeartbeat();
        lastSend = now;
        nextSend = now + runInterval;
    }
    if (needs.notice == nullptr) return;
    // Equal numbers mean that the newest beat was answered. Otherwise the notice appears once more
    // than 10 seconds have passed since the last send: a beat sent at 100 is still tolerated at
    // 110 but not at 111.
    if (beat == beatConfirmed) {
        if (noticeMade) needs.notice->Hide();
    } else if (now - lastSend > CHECK_RESPONSE_INTERVAL) {
        noticeMade = true;
        needs.notice->Show();
    }
}

void Keepalive::SendHeartbeat() {
    beat += 1;
    disposables->Add(
        gameService.SendHeartbeat(beat, interval).Subscribe([this](const std::shared_ptr<heartbeat::response>& answer) {
            beatConfirmed = answer->beat();
        }));
}

void Keepalive::Reset() {
    beat = beatConfirmed = 0;
    disposables->Dispose();
    // The ready subscription is kept apart and survives; the fresh composite gives the next run
    // somewhere to put its own.
    disposables = std::make_unique<Engine::CompositeDisposable>();
}

void Keepalive::Dispose() {
    readySubscription.Dispose();
    disposables->Dispose();
}

VersionCheckLoader::VersionCheckLoader(IGameService& gameService, Engine::MessageBroker& bus)
    : gameService(gameService), bus(bus) {}

bool VersionCheckLoader::IsNewer(const std::string& latest) {
    int major = 0, minor = 0;
    // Text that cannot be parsed counts as not newer, so the start-up goes on. Further parts are
    // ignored: against a 1.4 client, 1.5 and 2.0 are newer but 1.4.9 is not.
    if (!GameVersion::ParseVersionMain(latest, major, minor)) return false;
    return major > GameVersion::Major() || (major == GameVersion::Major() && minor > GameVersion::Minor());
}

Engine::Observable<bool> VersionCheckLoader::Load() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        auto live = std::make_shared<bool>(true);
        auto subscriptions = std::make_shared<Engine::CompositeDisposable>();
        subscriptions->Add(gameService.CheckVersion(std::string(GameVersion::VersionFull))
                               .Subscribe([this, observer, live,
                                           subscriptions](const std::shared_ptr<CheckVersion::response>& answer) {
                                   if (!*live) return;
                                   if (answer->needUpdate()) {
                                       // Nothing is emitted or completed on this path, and that is
                                       // what holds the start-up.
                                       bus.Publish(NewVersionAvailableEvent{nullptr, true});
                                       return;
                                   }
                                   if (!IsNewer(answer->latestVersion())) {
                                       observer.OnNext(true);
                                       observer.OnCompleted();
                                       return;
                                   }
                                   auto choice = std::make_shared<Engine::Subject<bool>>();
                                   // Subscribed before the event is published, so a choice made
                                   // during Publish is still heard.
                                   subscriptions->Add(choice->Subscribe([observer, live](bool update) {
                                       // The player who updates stays here while the store page is open.
                                       if (update || !*live) return;
                                       observer.OnNext(true);
                                       observer.OnCompleted();
                                   }));
                                   bus.Publish(NewVersionAvailableEvent{choice, false});
                               }));
        return Engine::Disposable::Create([live, subscriptions] {
            *live = false;
            subscriptions->Dispose();
        });
    });
}

ClientInfoUpdate::ClientInfoUpdate(IGameService& gameService, Needs needs)
    : gameService(gameService), needs(std::move(needs)) {}

void ClientInfoUpdate::Initialize() {
    subscriptions.Add(WhenTrue(needs.ready, [this] {
        // Zone and language are read anew on each ready, so a change between two starts is picked
        // up.
        gameService.UpdateClientLocalInfo(OffsetHours(needs.utcOffsetMinutes()), needs.language());
    }));
}

}  // namespace Vorn
