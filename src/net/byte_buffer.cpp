#include "net/byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace Vorn {

ByteBuffer::ByteBuffer(std::size_t capacity) : bytes(capacity), sizeUntilCut(capacity) {}

void ByteBuffer::Enqueue(std::span<const std::uint8_t> chunk) {
    if (chunk.empty()) return;
    std::lock_guard guard(lock);
    if (bytes.size() < size + chunk.size()) {
        SetCapacity((size + chunk.size() + Step - 1) / Step * Step);
    }
    const std::size_t capacity = bytes.size();
    const std::size_t first = std::min(chunk.size(), capacity - tail);
    std::memcpy(bytes.data() + tail, chunk.data(), first);
    std::memcpy(bytes.data(), chunk.data() + first, chunk.size() - first);
    tail = (tail + chunk.size()) % capacity;
    size += chunk.size();
    sizeUntilCut = capacity - head;
}

void ByteBuffer::SetCapacity(std::size_t capacity) {
    std::vector<std::uint8_t> grown(capacity);
    const std::size_t first = std::min(size, bytes.size() - head);
    std::memcpy(grown.data(), bytes.data() + head, first);
    std::memcpy(grown.data() + first, bytes.data(), size - first);
    bytes = std::move(grown);
    head = 0;
    tail = size;
    sizeUntilCut = capacity;
}

void ByteBuffer::Remove(std::size_t count, std::uint8_t* out) {
    const std::size_t capacity = bytes.size();
    if (out != nullptr) {
        const std::size_t first = std::min(count, capacity - head);
        std::memcpy(out, bytes.data() + head, first);
        std::memcpy(out + first, bytes.data(), count - first);
    }
    head = (head + count) % capacity;
    size -= count;
    scanned = scanned > count ? scanned - count : 0;
    ResetWhenEmpty();
}

void ByteBuffer::ResetWhenEmpty() {
    if (size == 0) head = tail = 0;
    sizeUntilCut = bytes.size() - head;
}

std::size_t ByteBuffer::Dequeue(std::span<std::uint8_t> out) {
    std::lock_guard guard(lock);
    const std::size_t count = std::min(out.size(), size);
    Remove(count, out.data());
    return count;
}

std::uint8_t ByteBuffer::PeekOne(std::size_t index) const {
    return index < sizeUntilCut ? bytes[head + index] : bytes[index - sizeUntilCut];
}

void ByteBuffer::Pop() {
    std::lock_guard guard(lock);
    if (size > 0) Remove(1, nullptr);
}

void ByteBuffer::Clear() {
    std::lock_guard guard(lock);
    head = tail = size = scanned = 0;
    sizeUntilCut = bytes.size();
}

void ByteBuffer::Clear(std::size_t count) {
    std::lock_guard guard(lock);
    Remove(std::min(count, size), nullptr);
}

int ByteBuffer::FindChar(std::uint8_t c) const {
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t at = (head + i) % bytes.size();
        if (bytes[at] == c) return static_cast<int>(at);
    }
    return -1;
}

int ByteBuffer::FindCharBetween(std::uint8_t c, std::size_t start, std::size_t end) const {
    for (std::size_t at = start; at < std::min(end, bytes.size()); ++at) {
        if (bytes[at] == c) return static_cast<int>(at);
    }
    return -1;
}

std::optional<std::string> ByteBuffer::Readline(std::size_t maxLength) {
    std::lock_guard guard(lock);
    // A peer that never sends a newline would otherwise have every chunk rescan all that came before it.
    std::size_t length = scanned;
    while (length < size && PeekOne(length) != '\n') ++length;
    if (length == size) {
        scanned = size;
        if (size > maxLength) {
            throw LineTooLong("A line of more than " + std::to_string(maxLength) + " bytes has no end");
        }
        return std::nullopt;
    }
    if (length > maxLength) {
        throw LineTooLong("A line of " + std::to_string(length) + " bytes is longer than " + std::to_string(maxLength));
    }
    std::string line(length, '\0');
    Remove(length, reinterpret_cast<std::uint8_t*>(line.data()));
    Remove(1, nullptr);
    return line;
}

std::optional<std::string> ByteBuffer::ReadLuaPackedString() {
    if (size < 2) return std::nullopt;
    const std::size_t length = std::size_t{PeekOne(0)} << 8 | PeekOne(1);
    if (size < length + 2) return std::nullopt;
    std::lock_guard guard(lock);
    Remove(2, nullptr);
    std::string text(length, '\0');
    Remove(length, reinterpret_cast<std::uint8_t*>(text.data()));
    return text;
}

}  // namespace Vorn
