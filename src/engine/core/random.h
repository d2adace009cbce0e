#pragma once
/// Where the game's sources of chance take their seeds: the device's own randomness, unless a repeatable run has fixed
/// a seed, after which the seeds follow from it in the order they are asked for. The game's views make their sources
/// in the same order each time, so a fixed seed plays the same castle twice.

#include <cstdint>
#include <optional>

namespace Vorn::Engine {

/// A seed for a new source of chance. Main thread.
std::uint32_t NewRandomSeed();
/// Fixes the seeds from here on, or with nullopt gives them back to the device's randomness.
void FixRandomSeed(std::optional<std::uint32_t> seed);

/// While one lives, the seeds asked for go to objects that are made only to be read and then thrown away (a
/// template's components read for the names they hold): they all get the same seed and leave the fixed sequence where
/// it was, so that reading ahead never changes what a repeatable run draws. Main thread; they nest.
class SeedsSetAside {
public:
    SeedsSetAside();
    ~SeedsSetAside();
    SeedsSetAside(const SeedsSetAside&) = delete;
    SeedsSetAside& operator=(const SeedsSetAside&) = delete;
};

}  // namespace Vorn::Engine
