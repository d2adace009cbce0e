#pragma once
/// Generic access to the fields of any record, so that one piece of code can read records from JSON, print them or
/// compare them. Each generated record hands its fields to a FieldVisitor in schema order; the access objects read
/// and write the field through the same presence rule as its accessors.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/record.h"
#include "wire/record_map.h"

namespace Vorn::Wire {

enum class FieldKind {
    Integer,
    Boolean,
    Decimal,
    String,
    Binary,
    IntegerList,
    StringList,
    Record,
    RecordList,
    RecordMap
};

struct FieldInfo {
    std::string_view name;
    int tag;
    FieldKind kind;
    /// The decimal factor of a Decimal field, else 1.
    std::int64_t factor = 1;
};

/// A field held by value: numbers, booleans, decimals, texts, bytes and lists of numbers or texts.
template <typename T>
class ValueAccess {
public:
    ValueAccess(T& value, PresenceBit bit) : value(&value), bit(bit) {}

    const T& Get() const { return *value; }
    bool Present() const { return bit.Test(); }
    void Set(T newValue) {
        *value = std::move(newValue);
        bit.Set(true);
    }
    void Clear() {
        *value = T{};
        bit.Set(false);
    }

private:
    T* value;
    PresenceBit bit;
};

/// A field that holds one record, a list of records or a map of records, without naming the record's type.
class RecordAccess {
public:
    template <typename T>
    RecordAccess(std::shared_ptr<T>& field, PresenceBit bit) : field(&field), bit(bit), ops(&kSingle<T>) {}
    template <typename T>
    RecordAccess(std::vector<std::shared_ptr<T>>& field, PresenceBit bit) : field(&field), bit(bit), ops(&kList<T>) {}
    /// `key` answers the key of an element, which is one of its integer fields.
    template <typename T>
    RecordAccess(RecordMap<T>& field, PresenceBit bit, std::int64_t (*key)(const Record&))
        : field(&field), bit(bit), ops(&kMap<T>), key(key) {}

    bool Present() const { return bit.Test(); }
    /// 1 for a present single record, the number of elements for a list or map.
    std::size_t Size() const { return ops->size(field); }
    /// The record at `index`; may be null inside a list.
    std::shared_ptr<Record> At(std::size_t index) const { return ops->at(field, index); }
    /// A new empty record of the field's type, not yet stored.
    std::shared_ptr<Record> Make() const { return ops->make(); }
    /// Stores a record made by Make(): it becomes the field's record, or the list's last element, or the map's entry
    /// under its key. The field becomes present.
    void Add(std::shared_ptr<Record> record) {
        ops->add(field, std::move(record), key);
        bit.Set(true);
    }
    /// Makes a list or map present and empty.
    void Reset() {
        ops->clear(field);
        bit.Set(true);
    }
    void Clear() {
        ops->clear(field);
        bit.Set(false);
    }

private:
    struct Ops {
        std::size_t (*size)(const void* field);
        std::shared_ptr<Record> (*at)(const void* field, std::size_t index);
        std::shared_ptr<Record> (*make)();
        void (*add)(void* field, std::shared_ptr<Record> record, std::int64_t (*key)(const Record&));
        void (*clear)(void* field);
    };

    template <typename T>
    static std::shared_ptr<Record> MakeOne() {
        return std::make_shared<T>();
    }

    template <typename T>
    static constexpr Ops kSingle{
        [](const void* f) -> std::size_t { return *static_cast<const std::shared_ptr<T>*>(f) != nullptr; },
        [](const void* f, std::size_t) -> std::shared_ptr<Record> {
            return *static_cast<const std::shared_ptr<T>*>(f);
        },
        &MakeOne<T>,
        [](void* f, std::shared_ptr<Record> r, std::int64_t (*)(const Record&)) {
            *static_cast<std::shared_ptr<T>*>(f) = std::static_pointer_cast<T>(r);
        },
        [](void* f) { static_cast<std::shared_ptr<T>*>(f)->reset(); },
    };

    template <typename T>
    static constexpr Ops kList{
        [](const void* f) { return static_cast<const std::vector<std::shared_ptr<T>>*>(f)->size(); },
        [](const void* f, std::size_t i) -> std::shared_ptr<Record> {
            return static_cast<const std::vector<std::shared_ptr<T>>*>(f)->at(i);
        },
        &MakeOne<T>,
        [](void* f, std::shared_ptr<Record> r, std::int64_t (*)(const Record&)) {
            static_cast<std::vector<std::shared_ptr<T>>*>(f)->push_back(std::static_pointer_cast<T>(r));
        },
        [](void* f) { static_cast<std::vector<std::shared_ptr<T>>*>(f)->clear(); },
    };

    template <typename T>
    static constexpr Ops kMap{
        [](const void* f) { return static_cast<const RecordMap<T>*>(f)->size(); },
        [](const void* f, std::size_t i) -> std::shared_ptr<Record> {
            return static_cast<const RecordMap<T>*>(f)->at(i).second;
        },
        &MakeOne<T>,
        [](void* f, std::shared_ptr<Record> r, std::int64_t (*key)(const Record&)) {
            const std::int64_t at = key(*r);
            static_cast<RecordMap<T>*>(f)->Set(at, std::static_pointer_cast<T>(std::move(r)));
        },
        [](void* f) { *static_cast<RecordMap<T>*>(f) = RecordMap<T>{}; },
    };

    void* field;
    PresenceBit bit;
    const Ops* ops;
    std::int64_t (*key)(const Record&) = nullptr;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const FieldInfo& info, ValueAccess<std::int64_t> field) = 0;  // Integer
    virtual void Visit(const FieldInfo& info, ValueAccess<bool> field) = 0;          // Boolean
    virtual void Visit(const FieldInfo& info, ValueAccess<double> field) = 0;        // Decimal
    virtual void Visit(const FieldInfo& info, ValueAccess<std::string> field) = 0;   // String
    virtual void Visit(const FieldInfo& info, ValueAccess<Bytes> field) = 0;         // Binary
    virtual void Visit(const FieldInfo& info, ValueAccess<std::vector<std::int64_t>> field) = 0;
    virtual void Visit(const FieldInfo& info, ValueAccess<std::vector<std::string>> field) = 0;
    virtual void Visit(const FieldInfo& info, RecordAccess field) = 0;  // Record, RecordList, RecordMap
};

}  // namespace Vorn::Wire
