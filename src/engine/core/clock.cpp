#include "engine/core/clock.h"

#include <thread>

namespace Vorn::Engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void RealClock::SleepUntil(double time) {
    auto until =
        _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(time));
    std::this_thread::sleep_until(until);
}

}  // namespace Vorn::Engine
