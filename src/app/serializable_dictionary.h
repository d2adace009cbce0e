#pragma once
/// A map that content files store as two lists, keys and values, in the map's order. Reading the lists back fails
/// loudly on lists of unequal length or on a repeated key; nothing is repaired.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

namespace Vorn {

template <typename Key, typename Value>
class SerializableDictionary {
public:
    std::vector<Key> _keys;
    std::vector<Value> _values;

    /// Fills the two lists from the map, just before storing.
    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : _dictionary) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    /// Rebuilds the map from the two lists, just after loading.
    void OnAfterDeserialize() {
        _dictionary.clear();
        if (_keys.size() != _values.size()) {
            throw std::runtime_error(
                fmt::format("there are {} keys and {} values after deserialization. Make sure "
                            "that both key and value types are serializable.",
                            _keys.size(), _values.size()));
        }
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (!_dictionary.emplace(_keys[i], _values[i]).second) {
                throw std::runtime_error("a key occurs twice after deserialization");
            }
        }
    }

    Value& operator[](const Key& key) { return _dictionary[key]; }
    const Value& at(const Key& key) const { return _dictionary.at(key); }
    void Add(const Key& key, Value value) {
        if (!_dictionary.emplace(key, std::move(value)).second) throw std::invalid_argument("the key is present");
    }
    bool ContainsKey(const Key& key) const { return _dictionary.contains(key); }
    bool Remove(const Key& key) { return _dictionary.erase(key) > 0; }
    const Value* TryGetValue(const Key& key) const {
        const auto found = _dictionary.find(key);
        return found == _dictionary.end() ? nullptr : &found->second;
    }
    void Clear() { _dictionary.clear(); }
    std::size_t Count() const { return _dictionary.size(); }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

private:
    std::map<Key, Value> _dictionary;
};

/// The key's value, or the value type's empty value when the key is absent.
template <typename Map, typename Key>
typename Map::mapped_type GetValue(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace Vorn
