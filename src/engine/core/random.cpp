#include "engine/core/random.h"

#include <random>

namespace Vorn::Engine {

namespace {

std::optional<std::mt19937> fixedSeeds;

}  // namespace

std::uint32_t NewRandomSeed() {
    if (fixedSeeds) return std::uint32_t((*fixedSeeds)());
    return std::random_device{}();
}

void FixRandomSeed(std::optional<std::uint32_t> seed) {
    if (seed) {
        fixedSeeds.emplace(*seed);
    } else {
        fixedSeeds.reset();
    }
}

}  // namespace Vorn::Engine
