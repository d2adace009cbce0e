#pragma once
/// A growable circular queue of received bytes. Chunks from the socket are appended at the tail; the readers cut
/// lines, length-prefixed texts and frames from the head. It grows in steps of 2048 bytes and never shrinks.
///
/// Appends and removals lock the ring, so a socket thread may append while another removes; PeekOne, FindChar and
/// Length read without the lock, so a reader that peeks and then removes must be the ring's only remover.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vorn {

class ByteBuffer {
public:
    static constexpr std::size_t Step = 2048;

    explicit ByteBuffer(std::size_t capacity = Step);

    void Enqueue(std::span<const std::uint8_t> bytes);
    /// Copies up to `out.size()` of the oldest bytes into `out` and removes them; answers how many.
    std::size_t Dequeue(std::span<std::uint8_t> out);
    /// The byte `index` places behind the oldest; the caller keeps `index` below Length().
    std::uint8_t PeekOne(std::size_t index) const;
    void Pop();
    void Clear();
    /// Removes up to `count` of the oldest bytes.
    void Clear(std::size_t count);
    /// The array index of the first held byte equal to `c`, or -1.
    int FindChar(std::uint8_t c) const;
    /// The first array index in [start, end) that holds `c`, or -1.
    int FindCharBetween(std::uint8_t c, std::size_t start, std::size_t end) const;
    /// Moves the held bytes, oldest first, to the start of an array of `capacity` bytes, which must hold them.
    void SetCapacity(std::size_t capacity);

    /// What Readline throws when more than its longest line is held without a newline.
    class LineTooLong : public std::length_error {
    public:
        using std::length_error::length_error;
    };

    /// The oldest line without its newline (a carriage return before it stays), one character per byte; nothing
    /// while no newline is held. Each call looks only at the bytes that came since the last one. Throws LineTooLong
    /// once more than `maxLength` bytes are held with no newline among them; the bytes stay.
    std::optional<std::string> Readline(std::size_t maxLength = std::numeric_limits<std::size_t>::max());
    /// A text behind a big-endian 16-bit length; nothing, and nothing removed, while it is not whole.
    std::optional<std::string> ReadLuaPackedString();

    std::size_t Length() const { return size; }
    std::size_t Capacity() const { return bytes.size(); }
    /// Index of the oldest byte in the array; 0 again whenever the ring empties.
    std::size_t Head() const { return head; }
    std::size_t Tail() const { return tail; }

private:
    void Remove(std::size_t count, std::uint8_t* out);
    void ResetWhenEmpty();

    mutable std::mutex lock;
    std::vector<std::uint8_t> bytes;
    std::size_t head = 0;
    std::size_t tail = 0;
    std::size_t size = 0;
    std::size_t sizeUntilCut;
    /// How many of the oldest bytes are known to hold no newline.
    std::size_t scanned = 0;
};

}  // namespace Vorn
