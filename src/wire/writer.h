#pragma once
/// Writes one record into a stream: a count of header slots, the slots, then the data area. Fields must come in rising
/// tag order. The header is reserved for `maxFieldCount` slots up front and closed up when the record is done, so
/// nothing is written twice and a warm stream never allocates.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/record.h"
#include "wire/record_map.h"
#include "wire/stream.h"

namespace Vorn::Wire {

/// The value scaled and rounded half away from zero, as every peer computes it: trunc(value * factor + 0.5) in double,
/// two separately rounded steps, and for a negative value trunc(value * factor - 0.5), so that -v writes the negation
/// of v. NaN writes 0 and values beyond 64 bits saturate.
std::int64_t ScaleDecimal(double value, std::int64_t factor);

class Writer {
public:
    /// Throws EncodeError when records nest deeper than kMaxDepth.
    Writer(Stream& stream, int maxFieldCount);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Integer(int tag, std::int64_t value);
    void Boolean(int tag, bool value);
    void Decimal(int tag, double value, std::int64_t factor) { Integer(tag, ScaleDecimal(value, factor)); }
    void String(int tag, std::string_view value);
    void Binary(int tag, std::span<const std::uint8_t> value);
    void Record(int tag, const Wire::Record* record);
    void IntegerList(int tag, std::span<const std::int64_t> values);
    void StringList(int tag, std::span<const std::string> values);

    template <typename T>
    void RecordList(int tag, const std::vector<std::shared_ptr<T>>& records) {
        const std::size_t block = OpenBlock(tag);
        for (const auto& record : records) {
            Element(record.get());
        }
        CloseBlock(block);
    }

    template <typename T>
    void RecordMap(int tag, const Wire::RecordMap<T>& records) {
        const std::size_t block = OpenBlock(tag);
        for (const auto& entry : records) {
            Element(entry.second.get());
        }
        CloseBlock(block);
    }

    /// Ends the record; answers its size in bytes.
    std::size_t Close();

private:
    void Slot(int tag, std::uint16_t value);
    std::size_t OpenBlock(int tag);
    void CloseBlock(std::size_t lengthAt);
    void Element(const Wire::Record* record);
    /// Grows the stream by `size` bytes; the answer is valid until it grows again.
    std::uint8_t* Reserve(std::size_t size);
    void Append(const void* data, std::size_t size);

    Stream& stream;
    std::size_t start;
    int capacity;
    int slots = 0;
    int nextTag = 0;
    bool closed = false;
};

}  // namespace Vorn::Wire
