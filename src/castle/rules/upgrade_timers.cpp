/*
 * Drives every running timer from its own subscription to the stream of server seconds, with the
 * table of timers as the shared state. Start enters a timer and takes a builder before it
 * subscribes; each second then passes through OnSecond, which either publishes progress or ends
 * the timer through Stop and calls its completion. The builder count moves with the table: Start
 * adds one, Stop takes one off and Reset sets it to 0.
 */
#include "castle/rules/upgrade_timers.h"

#include "castle/rules/room_rules.h"

namespace Vorn {

UpgradeTimers::UpgradeTimers(Engine::Observable<std::int64_t> secondStream) : seconds(std::move(secondStream)) {}

UpgradeTimers::~UpgradeTimers() { Reset(); }

void UpgradeTimers::Start(std::int64_t roomId, std::int64_t start, std::int64_t total, Completion completed) {
    if (IsRunning(roomId)) return;
    // The entry must stand before the subscription is made, since OnSecond ignores a second for a
    // room it cannot find.
    Timer& timer = timers[roomId];
    timer.start = start;
    timer.total = total;
    workingBuilders.SetValue(workingBuilders.Value() + 1);
    // The stream may deliver the latest second inside Subscribe and end the timer there, so the subscription is
    // kept only while the timer still runs.
    auto subscription = seconds.Subscribe(
        [this, roomId, completed = std::move(completed)](std::int64_t now) { OnSecond(roomId, now, completed); });
    if (auto running = timers.find(roomId); running != timers.end()) {
        running->second.subscription = subscription;
    } else {
        subscription.Dispose();
    }
}

void UpgradeTimers::OnSecond(std::int64_t roomId, std::int64_t now, const Completion& completed) {
    const auto running = timers.find(roomId);
    if (running == timers.end()) return;
    const Timer& timer = running->second;
    if (now < timer.start) return;
    // With start 100 and total 60, seconds 100 to 159 publish progress and second 160 ends the
    // timer.
    if (now < timer.start + timer.total) {
        if (const auto progress = RoomRules::UpgradeProgress(timer.start, timer.total, now)) {
            timer.progress.OnNext(*progress);
        }
        return;
    }
    // Stop disposes the subscription whose callback holds `completed`, so a copy is taken first to
    // stay callable afterwards.
    const Completion done = completed;
    // Stopping before the completion runs lets the completion find the room idle and its builder
    // free.
    Stop(roomId);
    done(roomId);
}

bool UpgradeTimers::Stop(std::int64_t roomId) {
    const auto running = timers.find(roomId);
    if (running == timers.end()) return false;
    // The timer leaves the table before anyone is notified, so a listener to the builder count or
    // to the end of the progress already sees the room as not running.
    Timer timer = std::move(running->second);
    timers.erase(running);
    timer.subscription.Dispose();
    workingBuilders.SetValue(workingBuilders.Value() - 1);
    timer.progress.OnCompleted();
    return true;
}

void UpgradeTimers::Reset() {
    for (auto& [roomId, timer] : timers) timer.subscription.Dispose();
    timers.clear();
    workingBuilders.SetValue(0);
}

std::optional<std::pair<std::int64_t, std::int64_t>> UpgradeTimers::Timing(std::int64_t roomId) const {
    const auto running = timers.find(roomId);
    if (running == timers.end()) return std::nullopt;
    return std::pair{running->second.start, running->second.total};
}

Engine::Observable<UpgradeTimers::Progress> UpgradeTimers::GetUpgradingObservable(std::int64_t roomId) const {
    const auto running = timers.find(roomId);
    if (running == timers.end()) return Engine::Observable<Progress>::Empty();
    return running->second.progress;
}

}  // namespace Vorn
