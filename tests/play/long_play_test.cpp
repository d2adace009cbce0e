// The game played for a while by a seeded random player, and reloaded a hundred times, against its local server over
// real sockets in virtual time. `build/long_play SEED ACTIONS` plays any seed as long as asked.

#include <cstdint>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "long_play_player.h"

#if defined(__SANITIZE_ADDRESS__)
// The address checker's own count of the bytes that are allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Vorn {
namespace {

using Testing::LongPlayer;

class SeededPlay : public LongPlayer, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(SeededPlay, PlaysWithoutAFaultAndTheCastleAgreesWithTheServer) { Play(GetParam(), 400); }

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SeededPlay, ::testing::Values(1u, 2u, 3u, 4u, 5u));

/// What the process holds now: the live bytes of the allocator under the address checker, whose quarantine keeps
/// freed memory resident, and the resident set otherwise.
std::int64_t MemoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
#endif
}

TEST_F(LongPlayer, MemoryStaysFlatOverAHundredReloads) {
    ASSERT_TRUE(StartGame());
    std::int64_t afterTen = 0;
    for (int reload = 1; reload <= 100; ++reload) {
        const int before = readyCount;
        game->Reload();
        ASSERT_TRUE(PlayUntil([&] { return readyCount > before && OnTheHomeScene(); }))
            << "reload " << reload << " hung";
        app.RunFrames(30);
        if (reload == 10) afterTen = MemoryInUse();
    }
    const std::int64_t afterHundred = MemoryInUse();
    std::printf("memory after reload 10: %.1f MB, after reload 100: %.1f MB\n", afterTen / 1e6, afterHundred / 1e6);
    // Ninety reloads that each kept a quarter of a megabyte would go past this margin.
    EXPECT_LT(afterHundred - afterTen, 24'000'000) << "memory grew by " << (afterHundred - afterTen) / 1e6 << " MB";
}

}  // namespace
}  // namespace Vorn
