/*
 * Measures time as seconds since the clock's construction and turns such seconds back into
 * steady-clock points for waiting, so changes to the system's wall clock move neither.
 */
#include "engine/core/clock.h"

#include <thread>

#include "engine/core/main_thread.h"

namespace Vorn::Engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::SleepUntil(double time) {
    // The cast cuts fractions of a clock tick; a time already past returns at once.
    auto until =
        _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(time));
    std::this_thread::sleep_until(until);
}

bool RealClock::SleepUntilPosted(double time) {
    return MainThread::WaitForPosted(
        _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(time)));
}

}  // namespace Vorn::Engine
