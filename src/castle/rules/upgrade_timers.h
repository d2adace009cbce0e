#pragma once
/// The running upgrade timers of a castle, one per room, counted on the server's seconds. Each timer shows its
/// progress to the views and completes its room on the first second at or after the end; each running timer keeps
/// one builder busy. Seconds before a timer's start, such as the 0 a clock reads before it has heard the server,
/// neither show nor complete anything. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace Vorn {

class UpgradeTimers {
public:
    /// Seconds left and the share of the whole time that is left.
    using Progress = std::pair<std::int64_t, float>;
    using Completion = std::function<void(std::int64_t roomId)>;

    /// `seconds` is the clock's stream of server seconds; a new subscriber hears the latest one first.
    explicit UpgradeTimers(Engine::Observable<std::int64_t> seconds);
    ~UpgradeTimers();
    UpgradeTimers(const UpgradeTimers&) = delete;
    UpgradeTimers& operator=(const UpgradeTimers&) = delete;

    /// Starts a timer for the room unless one runs; `completed` runs once, after the timer has ended.
    void Start(std::int64_t roomId, std::int64_t start, std::int64_t total, Completion completed);
    /// Ends the room's timer without completing it, and frees its builder; false when none ran.
    bool Stop(std::int64_t roomId);
    /// Ends every timer without completing any.
    void Reset();

    bool IsRunning(std::int64_t roomId) const { return timers.contains(roomId); }
    /// Start and duration of the room's running timer.
    std::optional<std::pair<std::int64_t, std::int64_t>> Timing(std::int64_t roomId) const;
    /// The room's progress, the latest one first; a stream that completes at once when no timer runs.
    Engine::Observable<Progress> GetUpgradingObservable(std::int64_t roomId) const;
    const Engine::ReactiveProperty<std::int32_t>& WorkingBuilders() const { return workingBuilders; }

private:
    struct Timer {
        std::int64_t start = 0;
        std::int64_t total = 0;
        // A view that comes after a second was counted, as one made at start-up does, hears it at once.
        Engine::ReplayLastSubject<Progress> progress;
        Engine::Disposable subscription;
    };
    void OnSecond(std::int64_t roomId, std::int64_t now, const Completion& completed);

    Engine::Observable<std::int64_t> seconds;
    std::map<std::int64_t, Timer> timers;
    Engine::ReactiveProperty<std::int32_t> workingBuilders{0};
};

}  // namespace Vorn
