#include "wire/packing.h"

#include <algorithm>
#include <cstring>

#include "wire/wire_error.h"

namespace Vorn::Wire {
namespace {

constexpr std::size_t kWord = 8;
constexpr std::size_t kLongestRun = 256;
// A word this dense costs no more copied whole inside a run than packed on its own.
constexpr int kDenseEnough = 6;

std::uint64_t Load(const std::uint8_t* word) {
    std::uint64_t value;
    std::memcpy(&value, word, kWord);
    return value;
}

/// One bit per byte of the word, set where the byte is not zero: bit i of the answer for byte i.
unsigned NonZeroMask(const std::uint8_t* word) {
    std::uint64_t bits = Load(word);
    bits |= bits >> 4;
    bits |= bits >> 2;
    bits |= bits >> 1;
    bits &= 0x0101010101010101u;
    // Gathers the low bit of every byte into the top byte; the bytes are in memory order on a little-endian machine.
    return static_cast<unsigned>((bits * 0x0102040810204080u) >> 56);
}

int SetBytes(const std::uint8_t* word) { return __builtin_popcount(NonZeroMask(word)); }

}  // namespace

void Pack(std::span<const std::uint8_t> bytes, Bytes& out) {
    const std::size_t words = (bytes.size() + kWord - 1) / kWord;
    // The worst case: one mask byte per word, plus two bytes of every run; reserve it once.
    const std::size_t first = out.size();
    out.resize(first + words * (kWord + 1) + 2 * (words / kLongestRun + 1));
    std::uint8_t* to = out.data() + first;

    auto wordAt = [&](std::size_t index, std::uint8_t* word) -> const std::uint8_t* {
        const std::size_t at = index * kWord;
        if (at + kWord <= bytes.size()) {
            return bytes.data() + at;
        }
        std::memset(word, 0, kWord);
        std::memcpy(word, bytes.data() + at, bytes.size() - at);
        return word;
    };

    std::uint8_t padded[kWord];
    for (std::size_t index = 0; index < words;) {
        const std::uint8_t* word = wordAt(index, padded);
        if (NonZeroMask(word) == 0xff) {
            std::size_t run = 1;
            while (run < kLongestRun && index + run < words && SetBytes(wordAt(index + run, padded)) >= kDenseEnough) {
                ++run;
            }
            *to++ = 0xff;
            *to++ = static_cast<std::uint8_t>(run - 1);
            for (std::size_t i = 0; i < run; ++i) {
                std::memcpy(to, wordAt(index + i, padded), kWord);
                to += kWord;
            }
            index += run;
            continue;
        }
        *to++ = static_cast<std::uint8_t>(NonZeroMask(word));
        for (std::size_t i = 0; i < kWord; ++i) {
            *to = word[i];
            to += word[i] != 0;
        }
        ++index;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void Unpack(std::span<const std::uint8_t> packed, Bytes& out) {
    const std::size_t first = out.size();
    auto fail = [&](const char* what) {
        out.resize(first);
        throw DecodeError(what);
    };
    // Growing once to the most the input can give and trimming after is cheaper than growing word by word.
    out.resize(first + packed.size() * kWord);
    std::uint8_t* to = out.data() + first;
    std::size_t at = 0;
    while (at < packed.size()) {
        const std::uint8_t mask = packed[at++];
        if (mask == 0xff) {
            if (at == packed.size()) {
                fail("a run of words has no length");
            }
            const std::size_t length = (packed[at++] + std::size_t{1}) * kWord;
            if (packed.size() - at < length) {
                fail("a run of words is cut off");
            }
            std::memcpy(to, packed.data() + at, length);
            to += length;
            at += length;
            continue;
        }
        const std::size_t needed = static_cast<std::size_t>(__builtin_popcount(mask));
        if (packed.size() - at < needed) {
            fail("a packed word is cut off");
        }
        if (packed.size() - at >= kWord) {
            // Enough bytes follow to read ahead without a branch per byte.
            for (std::size_t i = 0; i < kWord; ++i) {
                const unsigned set = (mask >> i) & 1u;
                to[i] = static_cast<std::uint8_t>(packed[at] * set);
                at += set;
            }
        } else {
            for (std::size_t i = 0; i < kWord; ++i) {
                to[i] = (mask >> i) & 1u ? packed[at++] : 0;
            }
        }
        to += kWord;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace Vorn::Wire
