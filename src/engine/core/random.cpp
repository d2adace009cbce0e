#include "engine/core/random.h"

#include <random>

namespace Vorn::Engine {

namespace {

std::optional<std::mt19937> fixedSeeds;
int setAside = 0;
// What an object made only to be read starts from; it never draws with it.
constexpr std::uint32_t AsideSeed = 1;

}  // namespace

std::uint32_t NewRandomSeed() {
    if (setAside > 0) return AsideSeed;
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

SeedsSetAside::SeedsSetAside() { ++setAside; }

SeedsSetAside::~SeedsSetAside() { --setAside; }

}  // namespace Vorn::Engine
