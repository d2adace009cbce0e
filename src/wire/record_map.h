#pragma once
/// A list of records that is held as a table by one integer field of its elements. It keeps the order in which keys
/// first arrived, which is the order it is written in; entering a key again replaces the record in its place.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Vorn::Wire {

template <typename T>
class RecordMap {
public:
    using Entry = std::pair<std::int64_t, std::shared_ptr<T>>;

    /// The record under `key`, or null.
    std::shared_ptr<T> Find(std::int64_t key) const {
        for (const auto& entry : entries) {
            if (entry.first == key) {
                return entry.second;
            }
        }
        return nullptr;
    }

    void Set(std::int64_t key, std::shared_ptr<T> record) {
        for (auto& entry : entries) {
            if (entry.first == key) {
                entry.second = std::move(record);
                return;
            }
        }
        entries.emplace_back(key, std::move(record));
    }

    bool Erase(std::int64_t key) {
        for (auto at = entries.begin(); at != entries.end(); ++at) {
            if (at->first == key) {
                entries.erase(at);
                return true;
            }
        }
        return false;
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    const Entry& at(std::size_t index) const { return entries.at(index); }

    bool operator==(const RecordMap&) const = default;

private:
    std::vector<Entry> entries;
};

}  // namespace Vorn::Wire
