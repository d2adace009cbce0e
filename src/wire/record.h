#pragma once
/// The base of every generated record and message. A record keeps one presence bit per field, by the field's position
/// in the schema; the generated class supplies the fields, their accessors and the four virtual operations.
/// Records are shared and changed in place, so they are held by std::shared_ptr and never copied.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "wire/stream.h"

namespace Vorn::Wire {

class Reader;
class FieldVisitor;

/// One presence bit, as the field visitor hands it out.
class PresenceBit {
public:
    PresenceBit(std::uint64_t& word, std::uint64_t mask) : word(&word), mask(mask) {}

    bool Test() const { return (*word & mask) != 0; }
    void Set(bool present) { *word = present ? (*word | mask) : (*word & ~mask); }

private:
    std::uint64_t* word;
    std::uint64_t mask;
};

template <std::size_t FieldCount>
class Presence {
public:
    bool Test(std::size_t ordinal) const { return (words[ordinal / 64] >> (ordinal % 64)) & 1u; }
    void Set(std::size_t ordinal) { words[ordinal / 64] |= std::uint64_t{1} << (ordinal % 64); }
    void Clear(std::size_t ordinal) { words[ordinal / 64] &= ~(std::uint64_t{1} << (ordinal % 64)); }
    void Assign(std::size_t ordinal, bool present) { present ? Set(ordinal) : Clear(ordinal); }
    void ClearAll() { words.fill(0); }
    PresenceBit Bit(std::size_t ordinal) { return {words[ordinal / 64], std::uint64_t{1} << (ordinal % 64)}; }

private:
    std::array<std::uint64_t, (FieldCount + 63) / 64> words{};
};

class Record {
public:
    virtual ~Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    /// Appends the present fields to the stream; answers the number of bytes written.
    virtual std::size_t encode(Stream& stream) const = 0;
    /// Reads fields until the reader's record ends. Unknown tags are skipped; absent fields are left as they are.
    virtual void decode(Reader& reader) = 0;
    /// Hands every field, in schema order, to the visitor with access to its value and presence.
    virtual void VisitFields(FieldVisitor& visitor) = 0;
    /// The record's name as the schema spells it, nested names joined with dots.
    virtual std::string_view TypeName() const = 0;

    /// Clears every presence bit, then decodes the record that starts at `offset`; answers the bytes it took.
    /// Values of fields that the bytes lack stay in place, with their bit clear. Throws DecodeError.
    std::size_t DecodeAt(std::span<const std::uint8_t> bytes, std::size_t offset = 0);
    Bytes EncodeToBytes() const;

protected:
    Record() = default;
    virtual void ClearPresence() = 0;
};

/// Prints the record as JSON, so that a failed test shows it.
std::ostream& operator<<(std::ostream& out, const Record& record);

}  // namespace Vorn::Wire
