#pragma once
/// A value that tells its subscribers when it changes. A new subscriber hears the current value at once, then every
/// change; setting the value it already has tells nobody. Properties are handles: copies share the value.
/// Read and set it on the main thread.

#include <memory>
#include <utility>

#include "engine/reactive/subject.h"

namespace Vorn::Engine {

namespace Detail {
template <typename T>
struct PropertyState {
    explicit PropertyState(T initial) : value(std::move(initial)) {}

    T value;
    unsigned version = 0;
    std::shared_ptr<ObserverList<T>> list = std::make_shared<ObserverList<T>>();

    Disposable Subscribe(const Observer<T>& observer) {
        auto entry = list->Add(observer);
        auto handle = list->HandleOf(entry);
        observer.OnNext(value);
        return handle;
    }
};
}  // namespace Detail

/// The view of a property that can be read and watched but not set.
template <typename T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    const T& Value() const { return state->value; }

protected:
    explicit ReadOnlyReactiveProperty(std::shared_ptr<Detail::PropertyState<T>> shared)
        : Observable<T>([shared](const Observer<T>& observer) { return shared->Subscribe(observer); }),
          state(std::move(shared)) {}

    std::shared_ptr<Detail::PropertyState<T>> state;
};

template <typename T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : ReadOnlyReactiveProperty<T>(std::make_shared<Detail::PropertyState<T>>(std::move(initial))) {}

    void SetValue(T value) const {
        if (this->state->value == value) return;
        SetValueAndForceNotify(std::move(value));
    }
    /// Tells every subscriber even when the value has not changed.
    void SetValueAndForceNotify(T value) const {
        auto& shared = *this->state;
        shared.value = std::move(value);
        const unsigned version = ++shared.version;
        // A subscriber may set the value again while it hears this one. The newer value has then reached everyone,
        // and the rest of this delivery would only hand them a stale one.
        const T told = shared.value;
        shared.list->OnNextWhile(told, [&shared, version] { return shared.version == version; });
    }

    ReadOnlyReactiveProperty<T> ReadOnly() const { return *this; }
};

}  // namespace Vorn::Engine
