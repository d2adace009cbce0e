/*
 * Maps a progress of 0..1 to an eased share by looking the shape up in a table of plain function
 * pointers. `Eased` answers the two ends itself and hands what lies between to the table, whose
 * entries call tweeny's easing objects through `Run`. The enum's value is the index, so the table
 * and `Ease` have to list the shapes in the same order.
 */
#include "engine/animation/easing.h"

#include <algorithm>
#include <array>

#include <tweeny/easing.h>

namespace Vorn::Engine {
namespace {

// Running from 0 to 1 makes tweeny's interpolated value the share itself, ready for a caller to
// scale.
template <typename Shape>
float Run(const Shape& shape, float progress) {
    return shape.template run<float>(progress, 0.0f, 1.0f);
}

using Shape = float (*)(float);
using e = tweeny::easing;

// In the order of `Ease`.
constexpr std::array<Shape, 31> Shapes = {
    [](float p) { return Run(e::linear, p); },           [](float p) { return Run(e::quadraticIn, p); },
    [](float p) { return Run(e::quadraticOut, p); },     [](float p) { return Run(e::quadraticInOut, p); },
    [](float p) { return Run(e::cubicIn, p); },          [](float p) { return Run(e::cubicOut, p); },
    [](float p) { return Run(e::cubicInOut, p); },       [](float p) { return Run(e::quarticIn, p); },
    [](float p) { return Run(e::quarticOut, p); },       [](float p) { return Run(e::quarticInOut, p); },
    [](float p) { return Run(e::quinticIn, p); },        [](float p) { return Run(e::quinticOut, p); },
    [](float p) { return Run(e::quinticInOut, p); },     [](float p) { return Run(e::sinusoidalIn, p); },
    [](float p) { return Run(e::sinusoidalOut, p); },    [](float p) { return Run(e::sinusoidalInOut, p); },
    [](float p) { return Run(e::exponentialIn, p); },    [](float p) { return Run(e::exponentialOut, p); },
    [](float p) { return Run(e::exponentialInOut, p); }, [](float p) { return Run(e::circularIn, p); },
    [](float p) { return Run(e::circularOut, p); },      [](float p) { return Run(e::circularInOut, p); },
    [](float p) { return Run(e::backIn, p); },           [](float p) { return Run(e::backOut, p); },
    [](float p) { return Run(e::backInOut, p); },        [](float p) { return Run(e::elasticIn, p); },
    [](float p) { return Run(e::elasticOut, p); },       [](float p) { return Run(e::elasticInOut, p); },
    [](float p) { return Run(e::bounceIn, p); },         [](float p) { return Run(e::bounceOut, p); },
    [](float p) { return Run(e::bounceInOut, p); },
};
// This holds the count only: two swapped entries would still compile and play the wrong curve. A
// new shape goes into both lists at the same position.
static_assert(Shapes.size() == std::size_t(Ease::InOutBounce) + 1);

}  // namespace

float Eased(Ease ease, float progress) {
    // The shapes' own arithmetic misses the ends by a rounding error for some of them; a tween must land exactly.
    if (progress <= 0.0f) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    // Only progress is clamped, not the result: the back and elastic shapes leave 0..1 on their
    // way.
    return Shapes[std::size_t(ease)](progress);
}

}  // namespace Vorn::Engine
