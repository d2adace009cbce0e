#pragma once
/// The frame loop: reads the injected clock, runs the world's frame, has it drawn and waits for the next frame, 60 a
/// second. Work posted to the main thread runs at the start of each frame.
///
/// Drawing comes through a `FramePresenter`, so that nothing here knows how. On a `VirtualClock` a test runs hours of
/// play in moments and draws only the frames it asks for.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vorn::Engine {

class Clock;
class World;

class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    /// Draws the world as it stands after the frame's late updates.
    virtual void Present(World& world) = 0;
};

class FrameLoop {
public:
    static constexpr double FramesPerSecond = 60;

    FrameLoop(World& world, Clock& clock);

    World& GetWorld() const { return _world; }
    Clock& GetClock() const { return _clock; }

    /// With `everyFrame` false the presenter draws only the frames asked for with `RequestDraw`.
    void SetPresenter(FramePresenter* presenter, bool everyFrame = true);
    /// Work for the start of every frame, after the posted work and before any hook: reading input, ticking the
    /// services. Runs in the order added; what it throws is logged.
    int AddFrameStart(std::function<void()> work);
    void RemoveFrameStart(int handle);
    void RequestDraw() { _drawRequested = true; }

    /// One frame, then the wait until the next one is due.
    void RunFrame();
    /// Frames until the clock has moved on by `seconds`.
    void RunFor(double seconds);
    /// Frames until `done` answers true (checked after each frame) or `maxSeconds` have passed; answers `done()`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    /// Frames until `Quit`.
    void Run();
    void Quit() { _quit = true; }
    bool Quitting() const { return _quit; }
    /// Frames run again after a `Quit`, as they do for a program started anew.
    void Resume() { _quit = false; }

    std::int64_t FramesRun() const { return _frames; }

private:
    World& _world;
    Clock& _clock;
    FramePresenter* _presenter = nullptr;
    bool _everyFrame = true;
    bool _drawRequested = false;
    bool _quit = false;
    bool _started = false;
    double _lastFrame = 0;
    double _nextFrame = 0;
    std::int64_t _frames = 0;
    /// Shared, so that the frame's copy below keeps work that removes itself alive while it runs, and copies no
    /// function.
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> _frameStarts;
    /// The frame's copy of the work above, kept so that a frame allocates no list for it.
    std::vector<std::pair<int, std::shared_ptr<const std::function<void()>>>> _runningFrameStarts;
    int _nextHandle = 1;
};

}  // namespace Vorn::Engine
