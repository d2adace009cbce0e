#pragma once
/// A list that tells what changes in it: an item added, removed or replaced at an index, the whole list emptied, and
/// the new count after each of these. Use it on the main thread.

#include <cstddef>
#include <vector>

#include "engine/reactive/subject.h"

namespace Vorn::Engine {

template <typename T>
struct CollectionAddEvent {
    int index;
    T value;
};

template <typename T>
struct CollectionRemoveEvent {
    int index;
    T value;
};

template <typename T>
struct CollectionReplaceEvent {
    int index;
    T oldValue;
    T newValue;
};

template <typename T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : items(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    void Add(T value) { Insert(Count(), std::move(value)); }

    void Insert(int index, T value) {
        items.insert(items.begin() + index, value);
        added.OnNext({index, std::move(value)});
        countChanged.OnNext(Count());
    }

    /// Removes the first item equal to the value. Answers whether there was one.
    bool Remove(const T& value) {
        for (int i = 0; i < Count(); ++i) {
            if (items[static_cast<std::size_t>(i)] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAt(int index) {
        T value = std::move(items[static_cast<std::size_t>(index)]);
        items.erase(items.begin() + index);
        removed.OnNext({index, std::move(value)});
        countChanged.OnNext(Count());
    }

    void Replace(int index, T value) {
        T old = std::exchange(items[static_cast<std::size_t>(index)], value);
        replaced.OnNext({index, std::move(old), std::move(value)});
    }

    /// Empties the list: one reset, no removals.
    void Clear() {
        const bool hadItems = !items.empty();
        items.clear();
        reset.OnNext(Unit{});
        if (hadItems) countChanged.OnNext(0);
    }

    int Count() const { return static_cast<int>(items.size()); }
    const T& operator[](int index) const { return items[static_cast<std::size_t>(index)]; }
    const std::vector<T>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return added; }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return removed; }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return replaced; }
    Observable<Unit> ObserveReset() const { return reset; }
    Observable<int> ObserveCountChanged() const { return countChanged; }

private:
    std::vector<T> items;
    Subject<CollectionAddEvent<T>> added;
    Subject<CollectionRemoveEvent<T>> removed;
    Subject<CollectionReplaceEvent<T>> replaced;
    Subject<Unit> reset;
    Subject<int> countChanged;
};

}  // namespace Vorn::Engine
