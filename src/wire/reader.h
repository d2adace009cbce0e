#pragma once
/// Reads one record: NextTag() walks the header and answers each present field's tag (-1 at the end), then one of
/// the typed reads takes that field's value. A field nobody reads is skipped. Every length is checked against the
/// bytes that remain before anything is read or allocated; what does not fit, or has the wrong shape for the read
/// asked of it, throws DecodeError.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "wire/record_map.h"
#include "wire/stream.h"
#include "wire/wire_error.h"

namespace Vorn::Wire {

class Reader {
public:
    /// The record starts at the first byte; whatever follows its last block is not read.
    explicit Reader(std::span<const std::uint8_t> bytes, int depth = 0);

    int NextTag();

    std::int64_t Integer();
    bool Boolean() { return Integer() != 0; }
    /// The integer divided by `factor`.
    double Decimal(std::int64_t factor) { return static_cast<double>(Integer()) / static_cast<double>(factor); }
    std::string String();
    Bytes Binary();
    std::vector<std::int64_t> IntegerList();
    std::vector<std::string> StringList();

    template <typename T>
    std::shared_ptr<T> Record() {
        return Nested<T>(Block("a record"));
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> RecordList() {
        std::vector<std::shared_ptr<T>> records;
        Elements elements(Block("a list of records"));
        while (!elements.Done()) {
            records.push_back(Nested<T>(elements.Next()));
        }
        return records;
    }

    /// Each element is entered under key(element).
    template <typename T, typename Key>
    Wire::RecordMap<T> RecordMap(Key key) {
        Wire::RecordMap<T> records;
        Elements elements(Block("a map of records"));
        while (!elements.Done()) {
            auto record = Nested<T>(elements.Next());
            const std::int64_t at = key(*record);
            records.Set(at, std::move(record));
        }
        return records;
    }

    /// The size of the record, header and data; known once NextTag() has answered -1.
    std::size_t Consumed() const { return dataEnd; }

private:
    /// Walks the blocks of a list of strings or records.
    class Elements {
    public:
        explicit Elements(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
        bool Done() const { return at == bytes.size(); }
        std::span<const std::uint8_t> Next();

    private:
        std::span<const std::uint8_t> bytes;
        std::size_t at = 0;
    };

    template <typename T>
    std::shared_ptr<T> Nested(std::span<const std::uint8_t> bytes) {
        Reader reader(bytes, depth + 1);
        auto record = std::make_shared<T>();
        record->decode(reader);
        return record;
    }

    std::span<const std::uint8_t> Block(const char* expected) const;

    std::span<const std::uint8_t> bytes;
    int depth;
    std::size_t slotCount;
    std::size_t slot = 0;
    std::int64_t nextTag = 0;
    std::size_t dataEnd;
    bool inlineValue = false;
    std::int64_t value = 0;
    std::span<const std::uint8_t> block;
};

}  // namespace Vorn::Wire
