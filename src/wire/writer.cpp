/*
 * Encodes one record, little-endian, as a 16-bit slot count, 16-bit slots and a data area. Slot()
 * records each field that is written: small integers and booleans fit in the slot itself, while
 * other values leave a slot of 0 and a length-prefixed block that OpenBlock() starts and
 * CloseBlock() measures. Nested records append to the same stream, so inner blocks must close
 * before outer ones. Close() has to end the record, or the destructor removes it.
 */
#include "wire/writer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "wire/wire_error.h"

namespace Vorn::Wire {
namespace {

// A value v is stored inline as (v + 1) * 2, so 0x7ffe becomes 0xfffe, the largest even 16-bit
// number. Zero is left to mean a block, and odd numbers to mean skipped tags.
constexpr std::int64_t kLargestInline = 0x7ffe;

void Store16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Store32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void Store64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool FitsIn32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int64_t ScaleDecimal(double value, std::int64_t factor) {
    const double scaled = value * static_cast<double>(factor);
    // Half a unit away from zero on either side, so that a negative value mirrors its positive one.
    const double rounded = scaled < 0.0 ? scaled - 0.5 : scaled + 0.5;
    // 2^63 itself does not fit in 64 signed bits but -2^63 does, hence >= above and a strict <
    // below. Casting a double outside that range, or a NaN, would be undefined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

Writer::Writer(Stream& stream, int maxFieldCount)
    : stream(stream), start(stream.bytes.size()), capacity(maxFieldCount) {
    // Checked before the depth is raised, because the destructor does not run for a constructor
    // that throws and could not lower it again.
    if (stream.depth >= kMaxDepth) {
        throw EncodeError("records nest deeper than " + std::to_string(kMaxDepth));
    }
    Reserve(2 + 2 * static_cast<std::size_t>(capacity));
    ++stream.depth;
}

Writer::~Writer() {
    --stream.depth;
    if (!closed) {
        // An exception left this record half written: take it back out, so the stream stays whole.
        stream.bytes.resize(start);
    }
}

// Adds the field's slot, preceded by an odd one when tags were left out. With nextTag 2 and tag 5,
// three tags are skipped: the slots are 2 * 3 - 1 = 5 and then the value, and nextTag becomes 6.
// The limit of 0x8000 keeps the skip slot within 16 bits, at 65535.
void Writer::Slot(int tag, std::uint16_t value) {
    if (tag < nextTag) {
        throw EncodeError("tag " + std::to_string(tag) + " written out of order");
    }
    const int skipped = tag - nextTag;
    if (skipped > 0x8000) {
        throw EncodeError("tag " + std::to_string(tag) + " lies too far behind the one before");
    }
    const int needed = skipped > 0 ? 2 : 1;
    if (slots + needed > capacity) {
        throw EncodeError("the header holds only " + std::to_string(capacity) + " slots");
    }
    std::uint8_t* header = stream.bytes.data() + start + 2;
    if (skipped > 0) {
        Store16(header + 2 * slots++, static_cast<std::uint16_t>(2 * skipped - 1));
    }
    Store16(header + 2 * slots++, value);
    nextTag = tag + 1;
}

std::uint8_t* Writer::Reserve(std::size_t size) {
    const std::size_t at = stream.bytes.size();
    stream.bytes.resize(at + size);
    return stream.bytes.data() + at;
}

void Writer::Append(const void* data, std::size_t size) {
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0) {
        std::memcpy(Reserve(size), data, size);
    }
}

// Answers an offset rather than a pointer, since the buffer may move as the block's contents are
// appended.
std::size_t Writer::OpenBlock(int tag) {
    Slot(tag, 0);
    Reserve(4);
    return stream.bytes.size() - 4;
}

void Writer::CloseBlock(std::size_t lengthAt) {
    // Everything from the length field to the stream's current end counts, except the four length
    // bytes themselves.
    const std::size_t length = stream.bytes.size() - lengthAt - 4;
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw EncodeError("a field is larger than 4 GiB");
    }
    Store32(stream.bytes.data() + lengthAt, static_cast<std::uint32_t>(length));
}

// 0 goes inline as 2 and 32766 as 65534; -1 and 32767 take a four-byte block, and 2^31 an
// eight-byte one.
void Writer::Integer(int tag, std::int64_t value) {
    if (value >= 0 && value <= kLargestInline) {
        Slot(tag, static_cast<std::uint16_t>((value + 1) * 2));
        return;
    }
    const std::size_t block = OpenBlock(tag);
    if (FitsIn32(value)) {
        Store32(Reserve(4), static_cast<std::uint32_t>(value));
    } else {
        Store64(Reserve(8), static_cast<std::uint64_t>(value));
    }
    CloseBlock(block);
}

// These are the inline forms of the integers 1 and 0, which lets Reader::Boolean() read the field
// through Integer().
void Writer::Boolean(int tag, bool value) { Slot(tag, value ? 4 : 2); }

void Writer::String(int tag, std::string_view value) {
    const std::size_t block = OpenBlock(tag);
    Append(value.data(), value.size());
    CloseBlock(block);
}

void Writer::Binary(int tag, std::span<const std::uint8_t> value) {
    const std::size_t block = OpenBlock(tag);
    Append(value.data(), value.size());
    CloseBlock(block);
}

void Writer::Record(int tag, const Wire::Record* record) {
    // Not even a slot is written, so the field is absent and the next tag skips over it.
    if (record == nullptr) {
        return;
    }
    const std::size_t block = OpenBlock(tag);
    record->encode(stream);
    CloseBlock(block);
}

void Writer::Element(const Wire::Record* record) {
    Reserve(4);
    const std::size_t lengthAt = stream.bytes.size() - 4;
    if (record != nullptr) {
        record->encode(stream);
    } else {
        // A hole in a list still takes its place, as an empty record, so that the elements after it keep theirs.
        const std::uint8_t empty[2] = {0, 0};
        Append(empty, 2);
    }
    CloseBlock(lengthAt);
}

// One width byte serves the whole list, so a single wide value widens them all: {1, 2} takes 1 + 2
// * 4 = 9 bytes, {1, 2^31} takes 17. An empty list is a block of length 0 without the width byte.
void Writer::IntegerList(int tag, std::span<const std::int64_t> values) {
    const std::size_t block = OpenBlock(tag);
    if (!values.empty()) {
        bool wide = false;
        for (const std::int64_t value : values) {
            wide = wide || !FitsIn32(value);
        }
        const std::size_t width = wide ? 8 : 4;
        std::uint8_t* at = Reserve(1 + width * values.size());
        *at++ = static_cast<std::uint8_t>(width);
        for (const std::int64_t value : values) {
            if (wide) {
                Store64(at, static_cast<std::uint64_t>(value));
            } else {
                Store32(at, static_cast<std::uint32_t>(value));
            }
            at += width;
        }
    }
    CloseBlock(block);
}

void Writer::StringList(int tag, std::span<const std::string> values) {
    const std::size_t block = OpenBlock(tag);
    for (const std::string& value : values) {
        Reserve(4);
        const std::size_t lengthAt = stream.bytes.size() - 4;
        Append(value.data(), value.size());
        CloseBlock(lengthAt);
    }
    CloseBlock(block);
}

std::size_t Writer::Close() {
    const std::size_t unused = 2 * static_cast<std::size_t>(capacity - slots);
    std::uint8_t* header = stream.bytes.data() + start;
    Store16(header, static_cast<std::uint16_t>(slots));
    if (unused > 0) {
        const std::size_t dataAt = start + 2 + 2 * static_cast<std::size_t>(capacity);
        // Slides the data down over the unused slots; with capacity 5 and 2 slots used, it moves 6
        // bytes towards the start. The ranges can overlap, hence memmove. Blocks store lengths,
        // not positions, so their contents survive the move.
        std::memmove(header + 2 + 2 * slots, stream.bytes.data() + dataAt, stream.bytes.size() - dataAt);
        stream.bytes.resize(stream.bytes.size() - unused);
    }
    closed = true;
    return stream.bytes.size() - start;
}

}  // namespace Vorn::Wire
