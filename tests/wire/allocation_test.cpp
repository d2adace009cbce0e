/*
 * Replaces the global operator new and delete of the test program so that allocations can be
 * counted, then sends the same castle twice through one stream and one frame. The first send may
 * grow the buffers; the second must add nothing to the counter and give the same bytes.
 */
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "samples/castle.h"
#include "samples/dweller.h"
#include "samples/room.h"
#include "wire/json.h"
#include "wire/packing.h"

namespace {
// Kept per thread, so allocations made by other threads don't disturb a measurement.
thread_local std::size_t allocations = 0;
}  // namespace

// Counts every allocation of this test program, so that a test can see whether a stretch of code made any.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which operator new must not, so an empty request asks for one
    // byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace Vorn::Samples {
namespace {

TEST(Sending, AllocatesNothingOnceTheStreamAndTheFrameAreWarm) {
    Castle castle;
    Wire::ReadJson(castle, R"({"time":5,"rooms":[{"id":1,"cell":[1,2,3]},{"id":2,"production":1.5}],
        "dwellers":[{"id":5,"name":"Ân","spouse":{"id":6},"skins":["a","b"],"bubble":{"kind":1}}],
        "prices":[{"type":1,"amount":2}],"owner":"00ff","notes":["x"]})");
    Wire::Stream stream;
    Wire::Bytes frame;
    auto send = [&] {
        stream.Clear();
        frame.clear();
        castle.encode(stream);
        Wire::Pack(stream.View(), frame);
    };
    const std::size_t cold = allocations;
    send();
    EXPECT_GT(allocations, cold) << "the first frame grows the buffers";
    // This copy allocates, so it has to be made before the warm count is taken.
    const Wire::Bytes first = frame;

    const std::size_t warm = allocations;
    send();
    EXPECT_EQ(allocations - warm, 0u);
    EXPECT_EQ(frame, first);
}

}  // namespace
}  // namespace Vorn::Samples
