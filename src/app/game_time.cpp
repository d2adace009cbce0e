#include "app/game_time.h"

#include "app/app_platform.h"

namespace Vorn {

namespace {
GameTime* instance = nullptr;

std::int64_t WholeSeconds(std::chrono::nanoseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}
}  // namespace

GameTime::GameTime(const IRealTime& realTime) : realTime(realTime) {}

GameTime::~GameTime() {
    if (instance == this) instance = nullptr;
}

GameTime* GameTime::Instance() { return instance; }

void GameTime::Set(std::int64_t serverSeconds) {
    time = serverSeconds;
    referencePoint = realTime.SinceStart();
    published = 0;
    tickable = true;
}

std::int64_t GameTime::Time() const { return time + published; }

std::int64_t GameTime::GetTime(std::chrono::nanoseconds sinceStart) const {
    return time + WholeSeconds(sinceStart - referencePoint);
}

Engine::Observable<std::int64_t> GameTime::Watch() const { return seconds.AsObservable(); }

Engine::Observable<std::int64_t> GameTime::Watch(std::int32_t n) const {
    if (n <= 0) return Watch();
    const std::int64_t start = Time();
    return Watch().Where([start, n](std::int64_t second) { return (second - start) % n == 0; });
}

void GameTime::Initialize() {
    instance = this;
    Stop();
}

void GameTime::Reset() { Stop(); }

void GameTime::Stop() {
    time = 0;
    referencePoint = realTime.SinceStart();
    published = 0;
    tickable = false;
}

void GameTime::Tick() {
    if (!tickable) return;
    const std::int64_t due = WholeSeconds(realTime.SinceStart() - referencePoint);
    while (published < due) {
        ++published;
        seconds.OnNext(time + published);
    }
}

}  // namespace Vorn
