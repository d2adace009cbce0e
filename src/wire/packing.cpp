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

int SetBytes(const std::uint8_t* word) {
    int count = 0;
    for (std::size_t i = 0; i < kWord; ++i) {
        count += word[i] != 0;
    }
    return count;
}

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
        if (SetBytes(word) == kWord) {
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
        std::uint8_t* mask = to++;
        *mask = 0;
        for (std::size_t i = 0; i < kWord; ++i) {
            if (word[i] != 0) {
                *mask |= static_cast<std::uint8_t>(1u << i);
                *to++ = word[i];
            }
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
        for (std::size_t i = 0; i < kWord; ++i) {
            to[i] = (mask >> i) & 1u ? packed[at++] : 0;
        }
        to += kWord;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace Vorn::Wire
