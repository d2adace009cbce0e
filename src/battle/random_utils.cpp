/*
 * Draws lists of whole numbers from one generator shared by the process, seeded from the clock on
 * first use. Each list advances the same sequence, so after Seed the results depend on the order
 * and size of the calls.
 */
#include "battle/random_utils.h"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace Vorn {

RandomUtils& RandomUtils::Instance() {
    static RandomUtils instance;
    return instance;
}

RandomUtils::RandomUtils()
    : random_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

std::vector<std::int64_t> RandomUtils::RandomLongs(std::int32_t count, std::int32_t max) {
    if (count < 0) throw std::invalid_argument("a list of random numbers cannot have fewer than none");
    if (max < 0) throw std::invalid_argument("random numbers are drawn below a bound of at least 1");
    // With max 9 the bound is 10 and the draws are 0 to 9.
    const std::int64_t bound = max == std::numeric_limits<std::int32_t>::max() ? max : std::int64_t{max} + 1;
    std::uniform_int_distribution<std::int64_t> below(0, bound - 1);
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(count));
    for (std::int64_t& number : numbers) number = below(random_);
    return numbers;
}

}  // namespace Vorn
