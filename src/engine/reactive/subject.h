#pragma once
/// Hot streams that their owner drives by hand. Subscribers hear each value synchronously, in the order in which
/// they subscribed. A subscriber may publish again from inside its handler, and may end its own or another's
/// subscription there: one that has ended hears nothing more, even within the delivery that is under way, and one
/// that subscribes during a delivery hears only later values. After an error or completion the subject says only
/// that to new subscribers. Subjects are handles: copies share one list of subscribers. Any thread may subscribe,
/// end a subscription or publish; each value is delivered on the publishing thread.

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/reactive/observable.h"

namespace Vorn::Engine {
namespace Detail {

template <typename T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    struct Entry {
        Observer<T> observer;
        std::atomic<bool> active = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    /// Adds the observer unless the list has ended; answers the entry, or null after the end.
    std::shared_ptr<Entry> Add(const Observer<T>& observer) {
        auto entry = std::make_shared<Entry>();
        entry->observer = observer;
        std::lock_guard lock(mutex);
        if (ended) return nullptr;
        // The list is copied on change, so that a delivery walks a snapshot that nobody alters under it.
        auto next = std::make_shared<Entries>(*entries);
        next->push_back(entry);
        entries = std::move(next);
        return entry;
    }

    void Remove(const std::shared_ptr<Entry>& entry) {
        entry->active = false;
        std::lock_guard lock(mutex);
        auto next = std::make_shared<Entries>();
        next->reserve(entries->size());
        for (const auto& other : *entries) {
            if (other != entry) next->push_back(other);
        }
        entries = std::move(next);
    }

    Disposable HandleOf(const std::shared_ptr<Entry>& entry) {
        std::weak_ptr<ObserverList> list = this->shared_from_this();
        std::weak_ptr<Entry> weakEntry = entry;
        return Disposable::Create([list, weakEntry] {
            auto owner = list.lock();
            auto ending = weakEntry.lock();
            if (ending) ending->active = false;
            if (owner && ending) owner->Remove(ending);
        });
    }

    void OnNext(const T& value) {
        const auto entries = Snapshot();
        for (const auto& entry : *entries) {
            if (entry->active) entry->observer.OnNext(value);
        }
    }

    /// As OnNext, but stops as soon as the value is stale.
    template <typename Current>
    void OnNextWhile(const T& value, Current current) {
        const auto entries = Snapshot();
        for (const auto& entry : *entries) {
            if (!current()) return;
            if (entry->active) entry->observer.OnNext(value);
        }
    }

    void OnError(std::exception_ptr error) {
        const auto ending = End(error);
        for (const auto& entry : *ending) {
            if (entry->active.exchange(false)) entry->observer.OnError(error);
        }
    }

    void OnCompleted() {
        const auto ending = End(nullptr);
        for (const auto& entry : *ending) {
            if (entry->active.exchange(false)) entry->observer.OnCompleted();
        }
    }

    /// For a subscriber that comes after the end: tells it how the list ended. Answers whether it had.
    bool TellEnd(const Observer<T>& observer) const {
        std::exception_ptr failure;
        {
            std::lock_guard lock(mutex);
            if (!ended) return false;
            failure = error;
        }
        if (failure) {
            observer.OnError(failure);
        } else {
            observer.OnCompleted();
        }
        return true;
    }

    bool HasObservers() const { return !Snapshot()->empty(); }

private:
    std::shared_ptr<const Entries> Snapshot() const {
        std::lock_guard lock(mutex);
        return entries;
    }

    std::shared_ptr<const Entries> End(std::exception_ptr failure) {
        std::lock_guard lock(mutex);
        if (ended) return std::make_shared<const Entries>();
        ended = true;
        error = failure;
        return std::exchange(entries, std::make_shared<const Entries>());
    }

    mutable std::mutex mutex;
    std::shared_ptr<const Entries> entries = std::make_shared<const Entries>();
    bool ended = false;
    std::exception_ptr error;
};

}  // namespace Detail

template <typename T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<Detail::ObserverList<T>>()) {}

    void OnNext(const T& value) const { list->OnNext(value); }
    void OnError(std::exception_ptr error) const { list->OnError(error); }
    void OnCompleted() const { list->OnCompleted(); }

    bool HasObservers() const { return list->HasObservers(); }
    /// The stream without the means to publish on it.
    Observable<T> AsObservable() const { return *this; }

private:
    explicit Subject(std::shared_ptr<Detail::ObserverList<T>> list)
        : Observable<T>([list](const Observer<T>& observer) {
              auto entry = list->Add(observer);
              if (!entry) {
                  list->TellEnd(observer);
                  return Disposable();
              }
              return list->HandleOf(entry);
          }),
          list(std::move(list)) {}

    std::shared_ptr<Detail::ObserverList<T>> list;
};

/// A subject that remembers its last value and hands it to each new subscriber at once, before anything later.
/// Made with a value it has one from the start; made without, it stays silent towards subscribers until the first.
template <typename T>
class ReplayLastSubject : public Observable<T> {
public:
    ReplayLastSubject() : ReplayLastSubject(std::make_shared<State>()) {}
    explicit ReplayLastSubject(T initial) : ReplayLastSubject(std::make_shared<State>()) {
        state->last = std::move(initial);
    }

    void OnNext(const T& value) const {
        {
            std::lock_guard lock(state->mutex);
            state->last = value;
        }
        state->list->OnNext(value);
    }
    void OnError(std::exception_ptr error) const { state->list->OnError(error); }
    void OnCompleted() const { state->list->OnCompleted(); }

    /// The remembered value, if there is one.
    std::optional<T> Last() const {
        std::lock_guard lock(state->mutex);
        return state->last;
    }
    bool HasObservers() const { return state->list->HasObservers(); }
    Observable<T> AsObservable() const { return *this; }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> last;
        std::shared_ptr<Detail::ObserverList<T>> list = std::make_shared<Detail::ObserverList<T>>();

        Disposable Subscribe(const Observer<T>& observer) {
            auto entry = list->Add(observer);
            if (!entry) {
                list->TellEnd(observer);
                return Disposable();
            }
            auto handle = list->HandleOf(entry);
            // Read after joining the list, so that no value published meanwhile is missed.
            std::optional<T> replay;
            {
                std::lock_guard lock(mutex);
                replay = last;
            }
            if (replay) observer.OnNext(*replay);
            return handle;
        }
    };

    explicit ReplayLastSubject(std::shared_ptr<State> shared)
        : Observable<T>([shared](const Observer<T>& observer) { return shared->Subscribe(observer); }),
          state(std::move(shared)) {}

    std::shared_ptr<State> state;
};

}  // namespace Vorn::Engine
