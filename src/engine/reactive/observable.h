/*
 * Builds chains of streams by nesting subscribe functions: an operator returns a new stream whose
 * function, once called, subscribes to its source and passes the results down. Building a chain
 * runs nothing; subscribing travels up to the source, values travel down, and ending the returned
 * handle travels up again. Operators that may finish before their source, or that join several,
 * keep per-subscription state shared by their observers and the returned handle. A source may
 * speak or even finish before its Subscribe returns, so that state is ready beforehand and its
 * upstream member takes handles that arrive late.
 */
#pragma once
/// A stream of values of one type, erased behind a subscribe function so that headers name only `Observable<T>`.
/// A cold stream starts its work for each subscriber (a remote call sends one request per subscription); subjects
/// and properties are hot streams that share one source. Delivery is synchronous on the thread that produces the
/// value unless ObserveOn moves it. A default-constructed stream never says anything.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/scheduler.h"
#include "engine/reactive/unit.h"

namespace Vorn::Engine {

template <typename T>
class Observable;

namespace Detail {

// Turns either accepted handler shape into the one that an observer is built from. The form with a
// value is tried first, so a handler callable both ways receives the value. The result is a
// std::function, so the handler must be copyable.
template <typename T, typename F>
std::function<void(const T&)> ToOnNext(F&& handler) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return std::forward<F>(handler);
    } else {
        static_assert(std::is_invocable_v<F&>, "a value handler takes the value or nothing");
        // Without `mutable` the captured handler would be const here, and one that changes its own
        // state could not be called.
        return [handler = std::forward<F>(handler)](const T&) mutable { handler(); };
    }
}

/// The one state that a subscription of an operator keeps: whether it has finished, and its upstream handle.
struct Link {
    // A plain bool with no lock: testing and setting it are two steps, so the notifications of one
    // subscription must arrive one at a time.
    bool done = false;
    SingleAssignmentDisposable upstream;

    /// Marks the link finished. Answers false when it already was, so that nothing is said twice.
    bool Finish() {
        if (done) return false;
        done = true;
        return true;
    }
};

// The handle points at `upstream` but owns the whole state, through shared_ptr's aliasing
// constructor. The state therefore lives as long as any copy of the handle, and ending the handle
// ends the source's subscription. S needs a member `upstream` that is an IDisposable, be it a
// single slot or a composite.
template <typename S>
Disposable HandleOf(const std::shared_ptr<S>& state) {
    return Disposable(std::shared_ptr<IDisposable>(state, &state->upstream));
}

}  // namespace Detail

template <typename T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    Observable() = default;
    // The function is shared and const, so copying a stream, as operators do when they capture
    // `*this`, copies only a pointer. One function serves all subscribers: whatever counts or
    // remembers must be created inside it, afresh for each call.
    explicit Observable(SubscribeFunction subscribe)
        : subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    static Observable Create(SubscribeFunction subscribe) { return Observable(std::move(subscribe)); }
    static Observable Return(T value);
    static Observable Empty();
    static Observable Never() { return Observable(); }
    static Observable Throw(std::exception_ptr error);
    /// Everything that any source says; completes when all have completed, fails with the first error.
    static Observable Merge(std::vector<Observable> sources);

    Disposable Subscribe(const Observer<T>& observer) const {
        // With no function to call, the caller gets an empty handle, whose Dispose does nothing.
        if (!subscribe) return {};
        return (*subscribe)(observer);
    }

    /// The handlers take the value (or nothing), the error as std::exception_ptr, and nothing.
    template <typename OnNext>
    requires(!std::is_same_v<std::remove_cvref_t<OnNext>, Observer<T>>) Disposable Subscribe(OnNext&& onNext)
    const { return Subscribe(Observer<T>{Detail::ToOnNext<T>(std::forward<OnNext>(onNext)), {}, {}}); }
    template <typename OnNext, typename OnError>
    Disposable Subscribe(OnNext&& onNext, OnError&& onError) const {
        return Subscribe(
            Observer<T>{Detail::ToOnNext<T>(std::forward<OnNext>(onNext)), std::forward<OnError>(onError), {}});
    }
    template <typename OnNext, typename OnError, typename OnCompleted>
    Disposable Subscribe(OnNext&& onNext, OnError&& onError, OnCompleted&& onCompleted) const {
        return Subscribe(Observer<T>{Detail::ToOnNext<T>(std::forward<OnNext>(onNext)), std::forward<OnError>(onError),
                                     std::forward<OnCompleted>(onCompleted)});
    }

    template <typename Predicate>
    Observable Where(Predicate predicate) const;
    template <typename Function, typename R = std::decay_t<std::invoke_result_t<Function&, const T&>>>
    Observable<R> Select(Function function) const;
    /// The first `count` values, then completion; the source is let go at once.
    Observable Take(int count) const;
    /// The first value, then completion. A source that completes without a value fails the stream.
    Observable First() const;
    Observable Skip(int count) const;
    // This stream comes first in the list, so it is subscribed before `other`, and what it says
    // while being subscribed is heard first.
    Observable Merge(Observable other) const { return Merge(std::vector<Observable>{*this, std::move(other)}); }
    /// Drops a value equal to the one before it.
    Observable DistinctUntilChanged() const;
    /// Once both have said something, the function of the latest of each, on every new value of either.
    template <typename U, typename Function,
              typename R = std::decay_t<std::invoke_result_t<Function&, const T&, const U&>>>
    Observable<R> CombineLatest(Observable<U> other, Function function) const;
    // Keeps when and how often values come but drops what they hold; errors and completion pass
    // through Select unchanged.
    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    /// Every notification is handed to the scheduler; none arrives after the subscription has ended.
    Observable ObserveOn(IScheduler& scheduler) const;
    Observable ObserveOnMainThread() const { return ObserveOn(MainThreadScheduler()); }
    /// The subscription itself is made by the scheduler: on a worker, or on the main thread at the next frame.
    Observable SubscribeOn(IScheduler& scheduler) const;
    Observable SubscribeOnMainThread() const { return SubscribeOn(MainThreadScheduler()); }

private:
    std::shared_ptr<const SubscribeFunction> subscribe;
};

// Says everything inside Subscribe, on the subscribing thread, so the handle comes back empty:
// nothing is left to end. Operators above this must cope with a completion that arrives before
// they hold a handle.
template <typename T>
Observable<T> Observable<T>::Return(T value) {
    return Observable([value = std::move(value)](const Observer<T>& observer) {
        observer.OnNext(value);
        observer.OnCompleted();
        return Disposable();
    });
}

template <typename T>
Observable<T> Observable<T>::Empty() {
    return Observable([](const Observer<T>& observer) {
        observer.OnCompleted();
        return Disposable();
    });
}

// Each subscriber receives the same exception object, since copies of an exception_ptr refer to
// one exception.
template <typename T>
Observable<T> Observable<T>::Throw(std::exception_ptr error) {
    return Observable([error](const Observer<T>& observer) {
        observer.OnError(error);
        return Disposable();
    });
}

template <typename T>
Observable<T> Observable<T>::Merge(std::vector<Observable> sources) {
    return Observable([sources = std::move(sources)](const Observer<T>& down) {
        struct State {
            bool done = false;
            std::size_t running = 0;
            CompositeDisposable upstream;
        };
        auto state = std::make_shared<State>();
        // The full count is set before the first subscription. Three Return sources take it from 3
        // to 2, 1 and 0, so completion follows the third value; counting up inside the loop would
        // reach 0 after the first source and complete too early.
        state->running = sources.size();
        // With no sources no completion handler would ever run, so completion is said here; the
        // loop below then does nothing.
        if (sources.empty()) down.OnCompleted();
        for (const auto& source : sources) {
            // A source that fails while being subscribed does not stop the loop. Later sources are
            // still subscribed, but `done` silences them, and the composite, disposed by then,
            // ends their handles as Add receives them.
            state->upstream.Add(source.Subscribe(Observer<T>{[state, down](const T& value) {
                                                                 if (!state->done) down.OnNext(value);
                                                             },
                                                             [state, down](std::exception_ptr error) {
                                                                 if (state->done) return;
                                                                 // Set before calling down, so that a source that
                                                                 // speaks again in response to the error is ignored.
                                                                 state->done = true;
                                                                 down.OnError(error);
                                                                 state->upstream.Dispose();
                                                             },
                                                             [state, down] {
                                                                 // The test of `done` comes first, so a completion
                                                                 // after a failure leaves the count alone. Otherwise
                                                                 // each completion takes one off, and only the one
                                                                 // that reaches 0 goes on.
                                                                 if (state->done || --state->running > 0) return;
                                                                 state->done = true;
                                                                 down.OnCompleted();
                                                                 state->upstream.Dispose();
                                                             }}));
        }
        return Detail::HandleOf(state);
    });
}

// Needs no state of its own, so the source's handle is returned as it is. The predicate is copied
// for each subscription and called as const; an exception it throws is not caught here and does
// not become OnError.
template <typename T>
template <typename Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
    return Observable([source = *this, predicate](const Observer<T>& down) {
        return source.Subscribe(Observer<T>{[down, predicate](const T& value) {
                                                if (predicate(value)) down.OnNext(value);
                                            },
                                            [down](std::exception_ptr error) { down.OnError(error); },
                                            [down] { down.OnCompleted(); }});
    });
}

// The function runs once per value per subscriber, so two subscribers to the result compute it
// twice. Like a predicate in Where, it is called as const and its exceptions are not caught here.
template <typename T>
template <typename Function, typename R>
Observable<R> Observable<T>::Select(Function function) const {
    return Observable<R>([source = *this, function](const Observer<R>& down) {
        return source.Subscribe(Observer<T>{[down, function](const T& value) { down.OnNext(function(value)); },
                                            [down](std::exception_ptr error) { down.OnError(error); },
                                            [down] { down.OnCompleted(); }});
    });
}

template <typename T>
Observable<T> Observable<T>::Take(int count) const {
    return Observable([source = *this, count](const Observer<T>& down) {
        // Nothing is wanted, so the source is never subscribed and a cold one never starts its
        // work.
        if (count <= 0) {
            down.OnCompleted();
            return Disposable();
        }
        // Derives from Link to gain Finish and the `upstream` that HandleOf points to, with the
        // countdown beside them.
        struct State : Detail::Link {
            int left = 0;
        };
        auto state = std::make_shared<State>();
        state->left = count;
        // Take(1) over Return(5) finishes inside this Subscribe call: the handler delivers 5,
        // completes and disposes the still empty slot. Set then finds the slot disposed and ends
        // the handle it is given.
        state->upstream.Set(source.Subscribe(Observer<T>{[state, down](const T& value) {
                                                             if (state->done) return;
                                                             // Take(2) starts with 2 left: the first value makes
                                                             // it 1 and is just passed on, the second makes it 0
                                                             // and goes on to deliver the value and the
                                                             // completion.
                                                             if (--state->left > 0) {
                                                                 down.OnNext(value);
                                                                 return;
                                                             }
                                                             // Marked before the last value is delivered: if the
                                                             // subscriber's handler makes the source speak again,
                                                             // the new value is dropped instead of taking the
                                                             // count below 0.
                                                             state->done = true;
                                                             down.OnNext(value);
                                                             down.OnCompleted();
                                                             state->upstream.Dispose();
                                                         },
                                                         [state, down](std::exception_ptr error) {
                                                             if (state->Finish()) down.OnError(error);
                                                             state->upstream.Dispose();
                                                         },
                                                         [state, down] {
                                                             // A source often completes by itself after the last
                                                             // wanted value. Finish answers false then, so the
                                                             // subscriber hears one completion; the second
                                                             // Dispose does nothing.
                                                             if (state->Finish()) down.OnCompleted();
                                                             state->upstream.Dispose();
                                                         }}));
        return Detail::HandleOf(state);
    });
}

template <typename T>
Observable<T> Observable<T>::First() const {
    return Observable([source = *this](const Observer<T>& down) {
        auto state = std::make_shared<Detail::Link>();
        state->upstream.Set(source.Subscribe(Observer<T>{
            [state, down](const T& value) {
                // Finishing before delivery drops values that the handler itself provokes, and
                // tells the completion handler below that a value was found.
                if (!state->Finish()) return;
                down.OnNext(value);
                down.OnCompleted();
                state->upstream.Dispose();
            },
            [state, down](std::exception_ptr error) {
                if (state->Finish()) down.OnError(error);
                state->upstream.Dispose();
            },
            [state, down] {
                // Over Return(5) the value finishes the link first, so the completion that follows
                // finds it finished and raises no error. Over Empty() nothing finished it, and the
                // error goes out.
                if (state->Finish()) {
                    down.OnError(std::make_exception_ptr(std::runtime_error("the stream completed without a value")));
                }
                state->upstream.Dispose();
            }}));
        return Detail::HandleOf(state);
    });
}

template <typename T>
Observable<T> Observable<T>::Skip(int count) const {
    return Observable([source = *this, count](const Observer<T>& down) {
        // On the heap because the handler below is const and may be copied: every copy has to
        // lower the same counter. It is made per subscription, so each subscriber skips its own
        // values.
        auto left = std::make_shared<int>(count);
        return source.Subscribe(Observer<T>{[down, left](const T& value) {
                                                // Skip(2) over 1, 2, 3 goes from 2 to 1 to 0 and
                                                // delivers only 3. A count of zero or less skips
                                                // nothing.
                                                if (*left > 0) {
                                                    --*left;
                                                } else {
                                                    down.OnNext(value);
                                                }
                                            },
                                            [down](std::exception_ptr error) { down.OnError(error); },
                                            [down] { down.OnCompleted(); }});
    });
}

template <typename T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    return Observable([source = *this](const Observer<T>& down) {
        // Starts empty rather than with a default T, so the first value always passes, even one
        // equal to T{}.
        auto last = std::make_shared<std::optional<T>>();
        return source.Subscribe(Observer<T>{[down, last](const T& value) {
                                                // Compares with the previous value only, not with
                                                // all earlier ones: 1, 1, 2, 1 comes out as 1, 2, 1.
                                                // The new value is stored before it is passed on, so
                                                // a value sent from within the handler is compared
                                                // with the right one.
                                                if (*last && **last == value) return;
                                                *last = value;
                                                down.OnNext(value);
                                            },
                                            [down](std::exception_ptr error) { down.OnError(error); },
                                            [down] { down.OnCompleted(); }});
    });
}

template <typename T>
template <typename U, typename Function, typename R>
Observable<R> Observable<T>::CombineLatest(Observable<U> other, Function function) const {
    return Observable<R>([first = *this, second = std::move(other), function](const Observer<R>& down) {
        struct State {
            std::optional<T> left;
            std::optional<U> right;
            int completed = 0;
            bool done = false;
            CompositeDisposable upstream;
        };
        auto state = std::make_shared<State>();
        auto emit = [state, down, function] {
            // Silent until both sides have spoken. If the left says 1 and 2 and then the right
            // says 10, the function first runs with (2, 10); a left 3 after that gives (3, 10).
            if (!state->done && state->left && state->right) down.OnNext(function(*state->left, *state->right));
        };
        auto fail = [state, down](std::exception_ptr error) {
            if (state->done) return;
            state->done = true;
            down.OnError(error);
            state->upstream.Dispose();
        };
        auto complete = [state, down] {
            // One side's completion is not the end, since its latest value still combines with new
            // ones from the other. Only the second completion finishes the stream, even if one
            // side never had a value.
            if (state->done || ++state->completed < 2) return;
            state->done = true;
            down.OnCompleted();
            state->upstream.Dispose();
        };
        // The left side is subscribed first. If it says several values during this call, only the
        // last is there to combine when the right side begins to speak.
        state->upstream.Add(first.Subscribe(Observer<T>{[state, emit](const T& value) {
                                                            state->left = value;
                                                            emit();
                                                        },
                                                        fail, complete}));
        state->upstream.Add(second.Subscribe(Observer<U>{[state, emit](const U& value) {
                                                             state->right = value;
                                                             emit();
                                                         },
                                                         fail, complete}));
        return Detail::HandleOf(state);
    });
}

template <typename T>
Observable<T> Observable<T>::ObserveOn(IScheduler& scheduler) const {
    // Only the scheduler's address is kept, so the scheduler must outlive the stream, its copies
    // and their subscriptions.
    return Observable([source = *this, target = &scheduler](const Observer<T>& down) {
        // Each posted piece checks that the subscription is still wanted when it finally runs.
        auto state = std::make_shared<Detail::Link>();
        state->upstream.Set(source.Subscribe(Observer<T>{[target, state, down](const T& value) {
                                                             // The piece captures a copy of the value, because
                                                             // the reference is only good for the length of this
                                                             // call and the piece may run later on another
                                                             // thread.
                                                             target->Schedule([state, down, value] {
                                                                 if (!state->upstream.IsDisposed()) down.OnNext(value);
                                                             });
                                                         },
                                                         [target, state, down](std::exception_ptr error) {
                                                             // The error takes the same route as the values, so a
                                                             // scheduler that runs its pieces in order delivers
                                                             // it after those already waiting.
                                                             target->Schedule([state, down, error] {
                                                                 if (!state->upstream.IsDisposed()) down.OnError(error);
                                                                 // Disposed here in the posted piece, not when the
                                                                 // error arrives: ending the slot earlier would make
                                                                 // values still waiting in the scheduler see it as
                                                                 // ended and drop themselves. It also silences pieces
                                                                 // that run after this one.
                                                                 state->upstream.Dispose();
                                                             });
                                                         },
                                                         [target, state, down] {
                                                             target->Schedule([state, down] {
                                                                 if (!state->upstream.IsDisposed()) down.OnCompleted();
                                                                 state->upstream.Dispose();
                                                             });
                                                         }}));
        return Detail::HandleOf(state);
    });
}

// Moves only the act of subscribing. Values arrive on whichever thread the source uses, which for
// a source like Return is the one where the scheduler runs the piece.
template <typename T>
Observable<T> Observable<T>::SubscribeOn(IScheduler& scheduler) const {
    return Observable([source = *this, target = &scheduler](const Observer<T>& down) {
        auto slot = std::make_shared<SingleAssignmentDisposable>();
        target->Schedule([source, down, slot] {
            // Ended before its turn, the subscription is never made and the source does no work.
            // Ended while Subscribe is running, the slot is disposed by the time Set is called,
            // and Set ends the new handle.
            if (!slot->IsDisposed()) slot->Set(source.Subscribe(down));
        });
        // Returned before the source need have been subscribed, so the caller can end the
        // subscription while it is still waiting in the scheduler.
        return Disposable(slot);
    });
}

}  // namespace Vorn::Engine
