/*
 * Checks a growing ring of bytes that carries network input, from raw enqueue and dequeue up to
 * reading whole lines and length-prefixed texts. The tests fill the ring with known byte patterns,
 * take some out, and compare contents, array indices and capacity. Readers that find no complete
 * item answer nullopt and leave the bytes in place, so a test can add the missing part and read
 * again. Several cases depend on exact positions around the capacity step of 2048, so a change of
 * that step means working their numbers out anew.
 */
#include "net/byte_buffer.h"

#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Vorn {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The values run upwards from `from` and wrap after 255, so the byte at position 1992 of a run
// from 0 is 200 (1992 - 7 * 256).
std::vector<std::uint8_t> Counting(std::size_t count, std::uint8_t from = 0) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), from);
    return bytes;
}

std::vector<std::uint8_t> Drain(ByteBuffer& ring) {
    // The output takes its size from the length before the call, since Dequeue fills no more than
    // the space it is given; the ring is empty afterwards.
    std::vector<std::uint8_t> out(ring.Length());
    ring.Dequeue(out);
    return out;
}

TEST(ByteBuffer, GrowsInWholeStepsAndKeepsTheOrder) {
    struct Case {
        std::size_t first, second, capacity;
    };
    // Capacity goes up in multiples of 2048: exactly 2048 bytes still fit, one more byte makes it
    // 4096, and 5000 bytes need three steps, 6144.
    for (const auto& [first, second, capacity] : {Case{2048, 0, 2048}, Case{2048, 1, 4096}, Case{5000, 0, 6144}}) {
        ByteBuffer ring;
        const auto a = Counting(first), b = Counting(second, 7);
        ring.Enqueue(a);
        ring.Enqueue(b);
        EXPECT_EQ(ring.Capacity(), capacity) << first << "+" << second;
        auto expected = a;
        expected.insert(expected.end(), b.begin(), b.end());
        EXPECT_EQ(Drain(ring), expected);
    }
}

TEST(ByteBuffer, WrapsAcrossTheEndAndResetsWhenEmptied) {
    ByteBuffer ring;
    ring.Enqueue(Counting(2000));
    std::vector<std::uint8_t> skipped(1990);
    // Leaves 10 bytes at indices 1990 to 1999, so the next 100 run over the end of the array
    // though the 110 bytes together fit without growing.
    ASSERT_EQ(ring.Dequeue(skipped), 1990u);
    const auto wrapped = Counting(100, 50);
    ring.Enqueue(wrapped);  // 48 bytes before the end, 52 after it
    EXPECT_EQ(ring.Capacity(), 2048u);
    // The head moves to 1991 and 109 bytes remain. PeekOne(1) then reads index 1992, and
    // PeekOne(60) reads 2051 - 2048 = 3, which holds wrapped[48 + 3].
    ring.Pop();
    // Index 1 after a pop is the third oldest byte before it, across the cut as well.
    EXPECT_EQ(ring.PeekOne(1), Counting(2000)[1992]);
    EXPECT_EQ(ring.PeekOne(60), wrapped[51]);
    // Searches go in queue order across the cut and answer array indices.
    EXPECT_EQ(ring.FindChar(wrapped[51]), 3);
    EXPECT_EQ(ring.FindChar(wrapped[0]), 2048 - 48);
    EXPECT_EQ(ring.FindChar(0), -1);
    // The byte lies at index 3, so a search from 0 to 3 must miss it.
    EXPECT_EQ(ring.FindCharBetween(wrapped[51], 0, 3), -1);
    std::vector<std::uint8_t> tooMuch(500);
    // A request for more than there is gives what is left: 10 + 100 bytes less the popped one.
    // Emptying the ring puts head and tail back to 0, and a further dequeue answers 0.
    EXPECT_EQ(ring.Dequeue(tooMuch), 109u);
    EXPECT_EQ(ring.Head(), 0u);
    EXPECT_EQ(ring.Tail(), 0u);
    EXPECT_EQ(ring.Dequeue(tooMuch), 0u);
}

TEST(ByteBuffer, ReadsLinesOnlyOnceTheyAreWhole) {
    ByteBuffer ring;
    ring.Enqueue(Bytes("abc"));
    EXPECT_EQ(ring.Readline(), std::nullopt);
    ring.Enqueue(Bytes("\nx\r\n"));
    EXPECT_EQ(ring.Readline(), "abc");
    // Lines end at the newline alone; a carriage return before it stays part of the text.
    EXPECT_EQ(ring.Readline(), "x\r");
    EXPECT_EQ(ring.Length(), 0u);
    EXPECT_EQ(ring.Head(), 0u);

    ByteBuffer full;
    std::vector<std::uint8_t> bytes(2048, 'x');
    bytes[1000] = '\n';
    full.Enqueue(bytes);
    ASSERT_EQ(full.Capacity(), 2048u);
    EXPECT_EQ(full.Readline()->size(), 1000u);
    // Readline took the 1000 bytes and the newline behind them, so the 1047 bytes left hold only
    // 'x'.
    EXPECT_EQ(full.FindChar('\n'), -1);
}

// A line that comes a few bytes at a time, across the ring's cut and past removals in between, is found whole; what
// was looked at before is not looked at again, so removals must not leave a newline behind the mark.
TEST(ByteBuffer, FindsALineThatComesByteByByteAcrossTheCut) {
    ByteBuffer ring;
    ring.Enqueue(Counting(2040, 1));
    std::vector<std::uint8_t> skipped(2040);
    ring.Dequeue(skipped);
    ring.Enqueue(Bytes("xy"));
    EXPECT_EQ(ring.Readline(), std::nullopt);
    ring.Pop();  // "x" goes; "y" was looked at and stays
    for (char letter : std::string_view("abcdefghijkl")) {
        ring.Enqueue(Bytes(std::string(1, letter)));
        // Each failed read moves the mark of what was searched, so the next letter is added behind
        // bytes that will not be searched again.
        EXPECT_EQ(ring.Readline(), std::nullopt);
    }
    ring.Enqueue(Bytes("\nrest\nlast"));
    EXPECT_EQ(ring.Readline(), "yabcdefghijkl");
    EXPECT_EQ(ring.Readline(), "rest");
    EXPECT_EQ(ring.Readline(), std::nullopt);
    // The failed read before this had searched the four bytes of "last". Clear must forget that
    // mark too, or the newline that now comes first would be passed over.
    ring.Clear();
    ring.Enqueue(Bytes("\n"));
    EXPECT_EQ(ring.Readline(), "");
}

TEST(ByteBuffer, RefusesALineLongerThanItsLimit) {
    constexpr std::size_t limit = 3000;
    struct Case {
        std::string bytes;
        bool refused;
    };
    // The limit counts the text without its newline: 3000 bytes pass, 3001 are refused, even while
    // the newline is still to come. In the last case a short line stands in front, so the first
    // read succeeds although an overlong one follows.
    const Case cases[] = {
        {std::string(limit, 'a'), false},
        {std::string(limit, 'a') + "\n", false},
        {std::string(limit + 1, 'a'), true},
        {std::string(limit + 1, 'a') + "\nshort\n", true},
        {"short\n" + std::string(limit + 1, 'a'), false},
    };
    for (const auto& [bytes, refused] : cases) {
        ByteBuffer ring;
        ring.Enqueue(Bytes(bytes));
        if (refused) {
            EXPECT_THROW(ring.Readline(limit), ByteBuffer::LineTooLong) << bytes.size();
            EXPECT_EQ(ring.Length(), bytes.size()) << "a refused line stays";
        } else {
            EXPECT_NO_THROW(ring.Readline(limit)) << bytes.size();
        }
    }
}

TEST(ByteBuffer, ReadsALengthPrefixedTextOnlyOnceItIsWhole) {
    ByteBuffer ring;
    // Two length bytes, high byte first, announce 3 bytes of which 2 are there. The failed read
    // must leave the length in place too, hence the 4 bytes counted below.
    ring.Enqueue(std::vector<std::uint8_t>{0, 3, 'a', 'b'});
    EXPECT_EQ(ring.ReadLuaPackedString(), std::nullopt);
    EXPECT_EQ(ring.Length(), 4u);
    ring.Enqueue(std::vector<std::uint8_t>{'c', 0, 0, 9});
    EXPECT_EQ(ring.ReadLuaPackedString(), "abc");
    // A length of 0 is a whole, empty text and differs from nullopt. The 9 behind it is half a
    // length and stays in the ring.
    EXPECT_EQ(ring.ReadLuaPackedString(), "");
    EXPECT_EQ(Drain(ring), std::vector<std::uint8_t>{9});
}

}  // namespace
}  // namespace Vorn
