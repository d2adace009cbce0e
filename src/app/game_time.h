#pragma once
/// The one clock of the game: the server's time in whole seconds, taken from the game data at each start-up and
/// advanced by the device's real time. The starting second and every new one after it are published once, in order,
/// on a stream that every timer of the game counts on; after a long frame the missed seconds all come out within that
/// frame.

#include <cstdint>

#include "app/game_loader.h"
#include "engine/inject/lifecycle.h"
#include "engine/reactive/subject.h"

namespace Vorn {

namespace Engine {
class Clock;
}

class GameTime final : public Engine::IInitializable, public Engine::ITickable, public IGameReset {
public:
    explicit GameTime(const Engine::Clock& clock);
    ~GameTime() override;

    /// Starts the clock at the server's second, from now, and publishes that second at once.
    void Set(std::int64_t serverSeconds);
    /// The last second published, or due to be published this frame.
    std::int64_t Time() const;
    /// The server second at a point of the device's real time since start, in seconds.
    std::int64_t GetTime(double sinceStart) const;

    /// The published seconds. A new subscriber first hears the last one published (0 before any); between a reset
    /// and the next start that one belongs to the earlier login.
    Engine::Observable<std::int64_t> Watch() const;
    /// Every n-th second counted from now; Watch() for n <= 0.
    Engine::Observable<std::int64_t> Watch(std::int32_t n) const;

    void Initialize() override;
    void Reset() override;
    void Tick() override;

private:
    void Stop();

    const Engine::Clock& clock;
    Engine::ReplayLastSubject<std::int64_t> seconds{0};
    std::int64_t time = 0;
    // Whole seconds are counted from one reference point on the double-precision clock; a float position moved by
    // a second at a time would repeat and skip seconds after a few hours.
    double referencePoint = 0.0;
    std::int64_t published = 0;
    bool tickable = false;
};

}  // namespace Vorn
