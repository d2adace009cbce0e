#include "engine/core/main_thread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace Vorn::Engine::MainThread {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> pending;
    std::thread::id owner = std::this_thread::get_id();
};

// Never destroyed: work still waiting when the process ends holds what other threads' pools own, and those pools
// may already be gone by then, so it is dropped with the process rather than destroyed after them.
Queue& TheQueue() {
    static Queue& queue = *new Queue;
    return queue;
}

}  // namespace

void BindToThisThread() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.owner = std::this_thread::get_id();
}

bool IsCurrent() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.owner == std::this_thread::get_id();
}

void Post(std::function<void()> work) {
    auto& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.pending.push_back(std::move(work));
    }
    queue.posted.notify_one();
}

bool WaitForPosted(std::chrono::steady_clock::time_point until) {
    auto& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    return queue.posted.wait_until(lock, until, [&queue] { return !queue.pending.empty(); });
}

std::size_t RunPending() {
    std::vector<std::function<void()>> running;
    {
        auto& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        running.swap(queue.pending);
    }
    for (auto& work : running) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Exception("work posted to the main thread failed: {}", error.what());
        } catch (...) {
            Log::Exception("work posted to the main thread failed");
        }
    }
    return running.size();
}

void Clear() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.pending.clear();
}

}  // namespace Vorn::Engine::MainThread
