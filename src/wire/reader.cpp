/*
 * Decodes one record from a byte span that it does not own. The bytes are a slot count, one 16-bit
 * slot per entry, then length-prefixed blocks for the values that do not fit a slot. A caller
 * repeats NextTag until it answers -1, and after each tag calls the getter of the type it expects,
 * which reads the value NextTag has just selected. Lengths are checked before use, and malformed
 * input ends in DecodeError.
 */
#include "wire/reader.h"

#include <limits>

namespace Vorn::Wire {
namespace {

// Built byte by byte, low byte first, so neither the machine's byte order nor alignment matters:
// 34 12 gives 0x1234.
std::uint16_t Load16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t Load32(const std::uint8_t* at) {
    // Widened before shifting, since a top byte of 0x80 or more would reach the sign bit of an
    // int.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::uint64_t Load64(const std::uint8_t* at) {
    return static_cast<std::uint64_t>(Load32(at)) | (static_cast<std::uint64_t>(Load32(at + 4)) << 32);
}

/// The length-prefixed block at `at`, checked against the end of `bytes`.
std::span<const std::uint8_t> BlockAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    // `at` must not lie beyond the end, or this unsigned subtraction would wrap around.
    if (bytes.size() - at < 4) {
        throw DecodeError("a block's length is cut off");
    }
    const std::size_t length = Load32(bytes.data() + at);
    // Compares with what remains instead of adding up, so a huge length cannot overflow the sum.
    if (bytes.size() - at - 4 < length) {
        throw DecodeError("a block of " + std::to_string(length) + " bytes runs past the end");
    }
    return bytes.subspan(at + 4, length);
}

}  // namespace

Reader::Reader(std::span<const std::uint8_t> bytes, int depth) : bytes(bytes), depth(depth) {
    // Tested before any byte is read, to bound the recursion through nested records.
    if (depth >= kMaxDepth) {
        throw DecodeError("records nest deeper than " + std::to_string(kMaxDepth));
    }
    if (bytes.size() < 2) {
        throw DecodeError("a record's header is cut off");
    }
    slotCount = Load16(bytes.data());
    // Blocks begin behind the count and the slots: with 3 slots at byte 8.
    dataEnd = 2 + 2 * slotCount;
    if (dataEnd > bytes.size()) {
        throw DecodeError("a record's header is cut off");
    }
}

// Odd slots skip tags, zero points to the next block, other even slots hold the value itself. From
// tag 0, the slots 6, 3, 0 give tag 0 with value 2, then a skip of 2 tags, then tag 3 with a
// block.
int Reader::NextTag() {
    while (slot < slotCount) {
        const std::uint16_t entry = Load16(bytes.data() + 2 + 2 * slot++);
        if (entry & 1) {
            nextTag += (entry + 1) / 2;
            continue;
        }
        if (entry == 0) {
            block = BlockAt(bytes, dataEnd);
            // Moves past the block at once, so a caller may ignore a tag without losing its place.
            dataEnd += 4 + block.size();
            inlineValue = false;
        } else {
            value = entry / 2 - 1;
            inlineValue = true;
        }
        // At most 65535 slots that skip at most 32768 tags each: the tag stays within 32 bits.
        return static_cast<int>(nextTag++);
    }
    return -1;
}

std::span<const std::uint8_t> Reader::Block(const char* expected) const {
    // Without this check an inline field would hand out the block of an earlier one.
    if (inlineValue) {
        throw DecodeError(std::string("a number stands where ") + expected + " was expected");
    }
    return block;
}

std::span<const std::uint8_t> Reader::Elements::Next() {
    const auto element = BlockAt(bytes, at);
    at += 4 + element.size();
    return element;
}

std::int64_t Reader::Integer() {
    if (inlineValue) {
        return value;
    }
    switch (block.size()) {
        // The cast to a signed type extends the sign: ff ff ff ff is -1, not 4294967295.
        case 4: return static_cast<std::int32_t>(Load32(block.data()));
        case 8: return static_cast<std::int64_t>(Load64(block.data()));
        default: throw DecodeError("an integer of " + std::to_string(block.size()) + " bytes");
    }
}

std::string Reader::String() {
    const auto bytes = Block("a string");
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes Reader::Binary() {
    const auto bytes = Block("binary data");
    return {bytes.begin(), bytes.end()};
}

std::vector<std::int64_t> Reader::IntegerList() {
    const auto bytes = Block("a list of integers");
    std::vector<std::int64_t> values;
    if (bytes.empty()) {
        return values;
    }
    const std::size_t width = bytes[0];
    // The width is tested first, which also keeps a width of 0 away from the division. Width 4
    // with 8 bytes holds 2 numbers; with 6 bytes it is refused.
    if ((width != 4 && width != 8) || (bytes.size() - 1) % width != 0) {
        throw DecodeError("a list of integers of width " + std::to_string(width) + " and " +
                          std::to_string(bytes.size() - 1) + " bytes");
    }
    values.reserve((bytes.size() - 1) / width);
    for (std::size_t at = 1; at < bytes.size(); at += width) {
        values.push_back(width == 4 ? static_cast<std::int32_t>(Load32(bytes.data() + at))
                                    : static_cast<std::int64_t>(Load64(bytes.data() + at)));
    }
    return values;
}

// Each string carries its own length, so empty strings and zero bytes inside a text survive.
std::vector<std::string> Reader::StringList() {
    std::vector<std::string> values;
    Elements elements(Block("a list of strings"));
    while (!elements.Done()) {
        const auto element = elements.Next();
        values.emplace_back(reinterpret_cast<const char*>(element.data()), element.size());
    }
    return values;
}

}  // namespace Vorn::Wire
