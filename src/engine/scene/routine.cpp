/*
 * Drives coroutines from the frame loop. Start takes the frame out of a Routine and Add appends an
 * entry and runs it to its first wait; later passes through Run ask Ready about the waiting
 * entries and let Advance resume those that are due. A suspended routine leaves its wait in its
 * promise, which Advance reads to note when to go on or which child to start. Stopping only sets a
 * flag in the shared state, which a later pass or sweep turns into an end. Frames are destroyed in
 * Sweep, and only while _depth is 0, so indexes into _entries hold during a run.
 */
#include "engine/scene/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"

namespace Vorn::Engine {

namespace {

// An exception_ptr can't be read directly, so it is thrown again here and caught by type; the last
// handler covers thrown values that are not std::exception.
void LogFailure(const std::exception_ptr& error, const Ref<Component>& owner) {
    const std::string where = owner ? owner->Object().Path() : std::string("a destroyed object");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        Log::Exception("a routine of {} failed: {}", where, thrown.what());
    } catch (...) {
        Log::Exception("a routine of {} failed", where);
    }
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Release empties this Routine, so its destructor won't destroy a frame the scheduler now owns.
// Nothing is resumed here: control returns to Advance, which finds the Child wait and starts it.
void Routine::await_suspend(Handle parent) noexcept {
    parent.promise().wait = {RoutineWait::Kind::Child, 0, {}, Release()};
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    RoutineHandle result;
    auto handle = routine.Release();
    // An empty routine gives a handle that reads as not running.
    if (!handle) return result;
    if (!owner.Object().ActiveInHierarchy()) {
        Log::Error("a routine cannot start on {}, which is inactive", owner.Object().Path());
        // The body has not begun, since a routine suspends at its start; destroying the frame runs
        // none of it.
        handle.destroy();
        return result;
    }
    result._state = Add(owner, handle);
    return result;
}

std::shared_ptr<RoutineHandle::State> RoutineScheduler::Add(Ref<Component> owner, Routine::Handle handle) {
    auto state = std::make_shared<RoutineHandle::State>();
    _entries.push_back({std::move(owner), handle, state, nullptr});
    // Holds off sweeping while the routine runs. When one routine starts another, the count is
    // still above 0 after the decrement, so the outermost call does the sweeping.
    ++_depth;
    Advance(_entries.size() - 1);
    --_depth;
    Sweep();
    return state;
}

void RoutineScheduler::Advance(std::size_t index) {
    {
        Entry& entry = _entries[index];
        if (entry.state->ended) return;
        if (entry.state->stopped || !entry.owner) {
            End(entry);
            return;
        }
        entry.running = true;
        // A copy: the routine may start others, which can move the entries while it runs.
        const Routine::Handle handle = entry.handle;
        handle.promise().wait = {};
        handle.resume();
    }
    // Looked up again by index, because a reference taken before resume() may point into storage
    // the vector has since given up.
    Entry& entry = _entries[index];
    entry.running = false;
    if (entry.handle.promise().error) LogFailure(std::exchange(entry.handle.promise().error, {}), entry.owner);
    // A routine that stopped itself is suspended, not done, so the flag is checked here as well.
    if (entry.handle.done() || entry.state->stopped || !entry.owner) {
        End(entry);
        return;
    }
    RoutineWait& wait = entry.handle.promise().wait;
    // Frames and fixed steps are counted separately, so the stamp comes from the counter Ready
    // will compare it with. With Seconds(0.5) at game time 2.0, `until` becomes 2.5.
    entry.since = wait.kind == RoutineWait::Kind::FixedStep ? _time.fixedStepCount : _time.frameCount;
    if (wait.kind == RoutineWait::Kind::GameSeconds) entry.until = _time.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) entry.until = _time.realTime + wait.seconds;
    if (wait.kind == RoutineWait::Kind::Child) {
        auto child = Routine::Handle::from_address(wait.child.address());
        wait.child = {};
        if (!child) {
            Advance(index);  // an empty routine (one moved from) is over before it starts
            return;
        }
        auto childState = Add(entry.owner, child);
        // Add may have moved the entries; the child has run up to its first wait or to its end.
        Entry& parent = _entries[index];
        parent.child = childState;
        if (childState->ended) Advance(index);
    }
}

bool RoutineScheduler::Ready(const Entry& entry, RoutineWait::Kind phase) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    using Kind = RoutineWait::Kind;
    switch (phase) {
        case Kind::FixedStep: return wait.kind == Kind::FixedStep && entry.since < _time.fixedStepCount;
        case Kind::EndOfFrame: return wait.kind == Kind::EndOfFrame;
        case Kind::NextFrame: break;
        default: return false;
    }
    // A wait begun in frame 10 is first looked at in frame 11, even for zero seconds or a
    // condition that already holds.
    if (entry.since >= _time.frameCount) return false;
    switch (wait.kind) {
        case Kind::NextFrame: return true;
        case Kind::GameSeconds: return _time.time >= entry.until;
        case Kind::RealSeconds: return _time.realTime >= entry.until;
        // An empty condition counts as met.
        case Kind::Condition: return !wait.condition || wait.condition();
        default: return false;
    }
}

void RoutineScheduler::Run(RoutineWait::Kind phase) {
    ++_depth;
    // Routines started during this run have already run once; they wait for the next pass.
    const std::size_t count = _entries.size();
    for (std::size_t index = 0; index < count; ++index) {
        Entry& entry = _entries[index];
        if (entry.state->ended || entry.running || entry.child) continue;
        if (entry.state->stopped || !entry.owner) {
            End(entry);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(entry, phase);
        } catch (const std::exception& error) {
            Log::Exception("the condition of a routine failed: {}", error.what());
            // Fetched anew, since the condition may have started routines and moved the entries.
            End(_entries[index]);
            continue;
        }
        if (ready) Advance(index);
    }
    --_depth;
    Sweep();
}

// Only marks the entry. The frame stays until Sweep, as End can be called while other calls still
// work with the entries.
void RoutineScheduler::End(Entry& entry) {
    if (entry.state->ended) return;
    entry.state->ended = true;
    if (entry.child) {
        // A parent takes its running child with it.
        for (auto& other : _entries) {
            if (other.state == entry.child) other.state->stopped = true;
        }
    }
}

void RoutineScheduler::Sweep() {
    if (_depth > 0) return;
    // Parents whose child has ended go on; then ended entries are dropped, their frames freed.
    for (bool resumed = true; resumed;) {
        resumed = false;
        for (std::size_t index = 0; index < _entries.size(); ++index) {
            Entry& entry = _entries[index];
            if (entry.child && entry.child->ended && !entry.state->ended) {
                entry.child.reset();
                ++_depth;
                Advance(index);
                --_depth;
                resumed = true;
            }
        }
        for (auto& entry : _entries) {
            if (!entry.state->ended && !entry.running && (entry.state->stopped || !entry.owner)) {
                End(entry);
                resumed = true;
            }
        }
    }
    std::erase_if(_entries, [](Entry& entry) {
        if (!entry.state->ended || entry.running) return false;
        entry.handle.destroy();
        return true;
    });
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    if (_entries.empty()) return;
    for (auto& entry : _entries) {
        if (entry.owner.Get() == &owner) entry.state->stopped = true;
    }
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& entry : _entries) entry.state->stopped = true;
    Sweep();
}

}  // namespace Vorn::Engine
