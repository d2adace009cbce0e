#pragma once
/// Makes lists of random numbers on the client, for the fights that no server sets up (missions). The battle itself
/// never draws from here: it reads the list it is handed. Main thread only.

#include <cstdint>
#include <random>
#include <vector>

namespace Vorn {

class RandomUtils {
public:
    static RandomUtils& Instance();

    /// Starts a new sequence from the seed.
    void Seed(std::int32_t seed) { random_.seed(static_cast<std::uint32_t>(seed)); }

    /// `count` numbers in 0..max, both included; for the largest 32-bit max, in 0..max - 1. A negative count or max is
    /// refused with std::invalid_argument.
    std::vector<std::int64_t> RandomLongs(std::int32_t count, std::int32_t max);

private:
    RandomUtils();

    std::mt19937 random_;
};

}  // namespace Vorn
