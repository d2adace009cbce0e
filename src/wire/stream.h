#pragma once
/// The growable byte buffer that records are encoded into. Keep one per connection and Clear() it between frames:
/// it keeps its capacity, so a warm stream encodes without allocating.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Vorn::Wire {

using Bytes = std::vector<std::uint8_t>;

class Stream {
public:
    Stream() = default;
    explicit Stream(std::size_t capacity) { bytes.reserve(capacity); }

    void Clear() { bytes.clear(); }
    std::size_t Size() const { return bytes.size(); }
    std::span<const std::uint8_t> View() const { return bytes; }
    const Bytes& Data() const { return bytes; }
    /// Hands the bytes over, leaving the stream empty.
    Bytes Take() { return std::move(bytes); }

private:
    friend class Writer;

    Bytes bytes;
    int depth = 0;
};

}  // namespace Vorn::Wire
