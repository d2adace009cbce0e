#pragma once
/// The shapes a tween's progress can follow. Every shape starts at exactly 0 and ends at exactly 1.

namespace Vorn::Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased share of the way at `progress` (0..1, clamped). 0 and 1 map to themselves exactly.
float Eased(Ease ease, float progress);

}  // namespace Vorn::Engine
