/*
 * Adds up frame times and derives the shown number from the total each step, so rounding in one
 * step is not carried into the next.
 */
#include "app/number_roll.h"

#include <algorithm>

namespace Vorn {

NumberRoll::NumberRoll(std::int64_t start, std::int64_t end, float seconds, std::string format)
    : start(start), end(end), seconds(seconds), format(std::move(format)), value(start) {}

std::string NumberRoll::First() const { return std::to_string(start); }

std::string NumberRoll::Show(std::int64_t shown) const {
    const std::string digits = std::to_string(shown);
    const auto placeholder = format.find("{0}");
    // A format without the placeholder is shown as it is, without the number; an empty one gives
    // plain digits.
    if (placeholder == std::string::npos) return format.empty() ? digits : format;
    std::string text = format;
    text.replace(placeholder, 3, digits);
    return text;
}

std::string NumberRoll::Step(float frameSeconds) {
    elapsed += frameSeconds;
    // A roll over no time would divide by zero and never arrive; it lands at once instead.
    const float fraction = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
    // From 100 to 200 over 2 s, 0.5 s gives a fraction of 0.25 and 125. The end is taken directly,
    // since float cannot hold every large difference exactly.
    value = fraction >= 1.0f ? end : start + static_cast<std::int64_t>(static_cast<float>(end - start) * fraction);
    return Show(value);
}

}  // namespace Vorn
