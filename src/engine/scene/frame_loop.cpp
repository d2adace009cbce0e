#include "engine/scene/frame_loop.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/guard.h"
#include "engine/core/main_thread.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {

FrameLoop::FrameLoop(World& world, Clock& clock) : _world(world), _clock(clock) { MainThread::BindToThisThread(); }

void FrameLoop::SetPresenter(FramePresenter* presenter, bool everyFrame) {
    _presenter = presenter;
    _everyFrame = everyFrame;
}

int FrameLoop::AddFrameStart(std::function<void()> work) {
    _frameStarts.emplace_back(_nextHandle, std::make_shared<const std::function<void()>>(std::move(work)));
    return _nextHandle++;
}

void FrameLoop::RemoveFrameStart(int handle) {
    std::erase_if(_frameStarts, [handle](auto& entry) { return entry.first == handle; });
}

void FrameLoop::RunFrame() {
    constexpr double Period = 1.0 / FramesPerSecond;
    const double now = _clock.Now();
    if (!_started) {
        // The first frame counts as one period long, so that nothing sees a frame of no time at all.
        _started = true;
        _lastFrame = now - Period;
        _nextFrame = now;
    }
    const auto delta = static_cast<float>(now - _lastFrame);
    _lastFrame = now;

    MainThread::RunPending();
    // A copy, so that work may add or remove frame work; what it adds begins with the next frame.
    _runningFrameStarts.assign(_frameStarts.begin(), _frameStarts.end());
    for (const auto& [handle, work] : _runningFrameStarts) Guard("work at the start of the frame", *work);
    _runningFrameStarts.clear();
    _world.BeginFrame(delta, now);
    if (_presenter && (_everyFrame || _drawRequested)) {
        _drawRequested = false;
        Guard("drawing the frame", [&] { _presenter->Present(_world); });
    }
    _world.EndFrame();
    ++_frames;

    // Frames are due every period from the first; after a long one the loop starts counting again instead of racing.
    _nextFrame = std::max(_nextFrame + Period, _clock.Now());
    // What arrives meanwhile, such as a server's answer in pieces, runs as it comes instead of a piece a frame: a
    // start-up is a chain of such answers. Work that posts more work again and again still gives way to the frame.
    while (_clock.Now() < _nextFrame && _clock.SleepUntilPosted(_nextFrame)) MainThread::RunPending();
}

void FrameLoop::RunFor(double seconds) {
    const double end = _clock.Now() + seconds;
    // Sixty periods of a sixtieth may fall short of a second by a rounding; that is still a second.
    while (_clock.Now() + 1e-9 < end && !_quit) RunFrame();
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = _clock.Now() + maxSeconds;
    while (!done()) {
        if (_clock.Now() >= end || _quit) return done();
        RunFrame();
    }
    return true;
}

void FrameLoop::Run() {
    while (!_quit) RunFrame();
}

}  // namespace Vorn::Engine
