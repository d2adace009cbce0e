#pragma once
/// The times of the current frame, as the frame loop measured them.

#include <cstdint>

namespace Vorn::Engine {

struct FrameTime {
    /// The length of one fixed step: 50 a second. Battles advance one frame per step.
    static constexpr float FixedDelta = 0.02f;
    /// A longer frame (the app was away, a debugger stopped it) counts as this long in game time.
    static constexpr float MaxDelta = 1.0f / 3.0f;

    /// Game seconds since the last frame, time scale applied; during a fixed step, `FixedDelta` scaled.
    float delta = 0;
    /// Seconds since the last frame without the time scale (still at most `MaxDelta`).
    float unscaledDelta = 0;
    float timeScale = 1;
    /// Game seconds since the world started, scaled.
    double time = 0;
    /// Seconds since the world started, without the time scale but with the long frames cut to `MaxDelta`.
    double unscaledTime = 0;
    /// The clock's seconds, long frames included.
    double realTime = 0;
    /// Frames begun so far; the first frame is 1.
    std::int64_t frameCount = 0;
    /// Fixed steps run so far.
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace Vorn::Engine
