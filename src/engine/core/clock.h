#pragma once
/// Where the frame loop reads the time and waits for the next frame. The game runs on `RealClock`; tests run on a
/// `VirtualClock`, which never sleeps, so hours of play pass in moments.

#include <chrono>

namespace Vorn::Engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock was made; never goes back.
    virtual double Now() const = 0;
    /// Returns once `Now()` has reached `time`.
    virtual void SleepUntil(double time) = 0;
    /// As `SleepUntil`, but returns early, answering true, once work is waiting for the main thread. Time that only
    /// moves when asked has no "meanwhile": it goes to `time` at once, and the work waits for the next frame.
    virtual bool SleepUntilPosted(double time) {
        SleepUntil(time);
        return false;
    }
};

class RealClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double time) override;
    bool SleepUntilPosted(double time) override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Time that moves only when asked: by the loop's waits, or at once by `Advance` (the app put away for a while).
class VirtualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void SleepUntil(double time) override {
        if (time > _now) _now = time;
    }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace Vorn::Engine
