#include "app/game_time.h"

#include <cmath>

#include "engine/core/clock.h"

namespace Vorn {

namespace {
std::int64_t WholeSeconds(double span) { return static_cast<std::int64_t>(std::trunc(span)); }
}  // namespace

GameTime::GameTime(const Engine::Clock& clock) : clock(clock) {}

GameTime::~GameTime() = default;

void GameTime::Set(std::int64_t serverSeconds) {
    time = serverSeconds;
    referencePoint = clock.Now();
    published = 0;
    tickable = true;
    // The current second goes out at once, so that a timer resumed at a login shows its value in the first frame
    // rather than a second late.
    seconds.OnNext(serverSeconds);
}

std::int64_t GameTime::Time() const { return time + published; }

std::int64_t GameTime::GetTime(double sinceStart) const { return time + WholeSeconds(sinceStart - referencePoint); }

Engine::Observable<std::int64_t> GameTime::Watch() const { return seconds.AsObservable(); }

Engine::Observable<std::int64_t> GameTime::Watch(std::int32_t n) const {
    if (n <= 0) return Watch();
    const std::int64_t start = Time();
    return Watch().Where([start, n](std::int64_t second) { return (second - start) % n == 0; });
}

void GameTime::Initialize() { Stop(); }

void GameTime::Reset() { Stop(); }

void GameTime::Stop() {
    time = 0;
    referencePoint = clock.Now();
    published = 0;
    tickable = false;
}

void GameTime::Tick() {
    if (!tickable) return;
    const std::int64_t due = WholeSeconds(clock.Now() - referencePoint);
    while (published < due) {
        ++published;
        seconds.OnNext(time + published);
    }
}

}  // namespace Vorn
