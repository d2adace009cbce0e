#include "engine/render/render_thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>

#include "engine/core/log.h"
#include "engine/platform/sdl_shared_state.h"

namespace Vorn::Engine::RenderThread {

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct State {
    std::mutex mutex;
    /// Rung when a command is queued or the thread is to stop.
    std::condition_variable wake;
    /// Rung when a command has run.
    std::condition_variable ran;
    std::vector<std::function<void()>> pending;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    /// The windows open: the thread runs while there is one.
    int holders = 0;
    bool stopping = false;
    std::thread thread;
    std::thread::id threadId;
    std::vector<std::string> reports;
    /// The CPU time of the threads that ran before, and of this one as it stood after its last command.
    double earlierSeconds = 0;
    std::atomic<double> seconds{0};
};

// Never destroyed: a window still open at the process's exit leaves the thread to the system, not to a destructor
// that would end the process for a thread not joined.
State& TheState() {
    static State* state = new State();
    return *state;
}

void RunOne(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        Report(std::string("A command to the graphics driver failed: ") + error.what());
    } catch (...) {
        Report("A command to the graphics driver failed");
    }
}

void Run(State& state) {
    const SdlThreadState sdl;
    const double start = ThreadCpuSeconds();
    // The two lists trade places, so that once both have grown to a frame's commands, queuing takes no memory.
    std::vector<std::function<void()>> running;
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.wake.wait(lock, [&] { return !state.pending.empty() || state.stopping; });
        // Whatever was queued before the stop still runs.
        if (state.pending.empty()) break;
        std::swap(running, state.pending);
        lock.unlock();
        for (std::function<void()>& command : running) {
            RunOne(command);
            // What the command holds (pixels on their way up) goes now, not with the next batch.
            command = nullptr;
            lock.lock();
            ++state.done;
            lock.unlock();
            state.ran.notify_all();
        }
        running.clear();
        state.seconds.store(state.earlierSeconds + ThreadCpuSeconds() - start, std::memory_order_relaxed);
        lock.lock();
    }
    state.earlierSeconds += ThreadCpuSeconds() - start;
    state.seconds.store(state.earlierSeconds, std::memory_order_relaxed);
}

/// Writes what the thread noted to the log, on the calling thread.
void LogReports(std::unique_lock<std::mutex>& lock) {
    State& state = TheState();
    if (state.reports.empty()) return;
    std::vector<std::string> reports;
    reports.swap(state.reports);
    lock.unlock();
    for (const std::string& report : reports) Log::Error(report);
    lock.lock();
}

}  // namespace

void Retain() {
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    if (state.holders++ > 0) return;
    // The thread calls SDL for the windows' contexts.
    SettleSdlSharedState();
    state.thread = std::thread([&state] { Run(state); });
    state.threadId = state.thread.get_id();
}

void Release() {
    State& state = TheState();
    {
        const std::lock_guard lock(state.mutex);
        if (--state.holders > 0) return;
        state.stopping = true;
    }
    state.wake.notify_one();
    state.thread.join();
    std::unique_lock lock(state.mutex);
    state.thread = {};
    state.threadId = {};
    state.stopping = false;
    LogReports(lock);
}

std::uint64_t Post(std::function<void()> command) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    if (state.holders == 0) {
        lock.unlock();
        RunOne(command);
        lock.lock();
        state.done = ++state.posted;
        return state.posted;
    }
    state.pending.push_back(std::move(command));
    const std::uint64_t number = ++state.posted;
    lock.unlock();
    state.wake.notify_one();
    return number;
}

void WaitFor(std::uint64_t command) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    state.ran.wait(lock, [&] { return state.done >= command; });
    LogReports(lock);
}

void Finish() {
    State& state = TheState();
    std::uint64_t last = 0;
    {
        const std::lock_guard lock(state.mutex);
        last = state.posted;
    }
    WaitFor(last);
}

void Call(const std::function<void()>& command) {
    std::exception_ptr failure;
    WaitFor(Post([&command, &failure] {
        try {
            command();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    if (failure) std::rethrow_exception(failure);
}

void Report(std::string error) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    if (state.threadId != std::this_thread::get_id()) {
        // Called on the spot, with no thread running: the caller is the one that waits.
        lock.unlock();
        Log::Error(error);
        return;
    }
    state.reports.push_back(std::move(error));
}

double CpuSeconds() { return TheState().seconds.load(std::memory_order_relaxed); }

}  // namespace Vorn::Engine::RenderThread
