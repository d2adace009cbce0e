/*
 * Turns a repeating list of whole numbers into floats, flags and ranged integers; each draw goes
 * through Next, which moves the shared cursor by one.
 */
#include "battle/battle_random.h"

#include <limits>

#include "engine/core/numbers.h"

namespace Vorn {

namespace {

constexpr std::int64_t LargestMax = std::numeric_limits<std::int64_t>::max();

}  // namespace

BattleRandom::BattleRandom(std::vector<std::int64_t> numbers, std::int64_t max)
    : numbers_(std::move(numbers)), max_(static_cast<std::uint64_t>(max > 0 ? max : LargestMax - 1)) {
    maxPlusOne_ = max_ == static_cast<std::uint64_t>(LargestMax) ? max_ : max_ + 1;
}

std::uint64_t BattleRandom::Next() {
    // Counted before the empty check, so Draws also grows when there is no list.
    ++draws_;
    if (numbers_.empty()) return 0;
    const std::int64_t value = numbers_[index_];
    index_ = (index_ + 1) % numbers_.size();
    // The magnitude of the smallest number does not fit a signed one.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

float BattleRandom::Float() {
    const std::uint64_t n = Next();
    // The remainder by max + 1 lets a number equal to max give exactly 1; with the plain max used
    // in Int it gives 0.
    return static_cast<float>(n % maxPlusOne_) / static_cast<float>(max_);
}

float BattleRandom::Float(bool includeOne) {
    if (includeOne) return Float();
    const std::uint64_t n = Next();
    return static_cast<float>(n % max_) / static_cast<float>(max_);
}

float BattleRandom::Float(float min, float max) {
    const float q = Float();
    const float span = max - min;
    const float scaled = span * q;
    return scaled + min;
}

bool BattleRandom::Bool() { return Float() < 0.5f; }

std::int32_t BattleRandom::Int(std::int32_t min, std::int32_t max) {
    const std::uint64_t n = Next();
    const float q = static_cast<float>(n % max_) / static_cast<float>(max_);
    // The span counts both ends: Int(10, 14) with number 50 and max 100 gives 5 * 0.5 = 2.5, cut
    // to 2, so 12.
    const float span = static_cast<float>(Engine::WrapAdd(Engine::WrapSub(max, min), 1));
    const float scaled = span * q;
    return Engine::WrapAdd(min, Engine::TruncateTo32(scaled));
}

}  // namespace Vorn
