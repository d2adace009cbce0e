#pragma once
/// Routines: work that spreads over frames, written as C++20 coroutines and owned by a component.
///
///     Routine Door::Open() {
///         animator->SetBool("open", true);
///         co_await Seconds(0.5f);
///         collider->SetEnabled(false);
///     }
///     StartRoutine(Open());
///
/// A routine runs at once up to its first wait. It ends when it returns, when it is stopped (from inside or outside),
/// when its owner is destroyed and when its owner's object goes inactive. What it throws is logged and ends it.
/// `co_await` on another routine runs that one to its end first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace Vorn::Engine {

class Component;
struct FrameTime;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Nothing, NextFrame, FixedStep, EndOfFrame, GameSeconds, RealSeconds, Condition, Child };
    Kind kind = Kind::Nothing;
    double seconds = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;  // what ended it, for the scheduler to log with its owner
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: the awaiting one resumes when the child has ended.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// The waits a routine can `co_await`.
struct WaitFor {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept { routine.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
/// Until the next frame's update.
inline WaitFor NextFrame() { return {{RoutineWait::Kind::NextFrame}}; }
/// Until after the next fixed step.
inline WaitFor FixedStep() { return {{RoutineWait::Kind::FixedStep}}; }
/// Until this frame has been drawn.
inline WaitFor EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame}}; }
/// Game seconds: they stretch with the time scale.
inline WaitFor Seconds(double seconds) { return {{RoutineWait::Kind::GameSeconds, seconds}}; }
/// Seconds of the clock, whatever the time scale.
inline WaitFor RealSeconds(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds}}; }
/// Checked once a frame from the next frame on.
inline WaitFor Until(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0, std::move(condition)}};
}
inline WaitFor While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

/// A started routine, for stopping it later. Reads as not running once it has ended for any reason.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return _state && !_state->ended; }
    /// Ends the routine; it never resumes. Safe from inside the routine itself and after it has ended.
    void Stop() {
        if (_state) _state->stopped = true;
    }

private:
    friend class RoutineScheduler;
    struct State {
        bool stopped = false;
        bool ended = false;
    };
    std::shared_ptr<State> _state;
};

/// Runs the routines of one world. The frame loop resumes each kind of wait at its place in the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : _time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void RunFrame() { Run(RoutineWait::Kind::NextFrame); }
    void RunFixedStep() { Run(RoutineWait::Kind::FixedStep); }
    void RunEndOfFrame() { Run(RoutineWait::Kind::EndOfFrame); }
    /// Ends every routine of `owner`, for example because its object went inactive.
    void StopOwnedBy(const Component& owner);
    void StopAll();
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        Ref<Component> owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineHandle::State> state;
        std::shared_ptr<RoutineHandle::State> child;
        double until = 0;
        std::int64_t since = 0;  // the frame or fixed step in which it last suspended
        bool running = false;
    };
    std::shared_ptr<RoutineHandle::State> Add(Ref<Component> owner, Routine::Handle handle);
    void Run(RoutineWait::Kind phase);
    void Advance(std::size_t index);
    bool Ready(const Entry& entry, RoutineWait::Kind phase) const;
    void End(Entry& entry);
    void Sweep();

    const FrameTime& _time;
    std::vector<Entry> _entries;
    int _depth = 0;  // runs in progress; entries are swept only when none is
};

}  // namespace Vorn::Engine
