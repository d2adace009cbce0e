/*
 * Queues work for the main thread or for a pool of workers. Schedule and Run share the pool's
 * queue under one mutex. The destructor sets the flag that ends each Run.
 */
#include "engine/reactive/scheduler.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace Vorn::Engine {
namespace {

class PostingScheduler final : public IScheduler {
public:
    void Schedule(std::function<void()> work) override { MainThread::Post(std::move(work)); }
};

// An exception that left a thread's function would terminate the program, so it stops here.
void RunLogged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Exception("work on a worker thread failed: {}", error.what());
    } catch (...) {
        Log::Exception("work on a worker thread failed");
    }
}

}  // namespace

IScheduler& MainThreadScheduler() {
    static PostingScheduler scheduler;
    return scheduler;
}

WorkerPool::WorkerPool(int count) {
    // A count of 0 or less still gives one thread, so queued work gets run.
    for (int i = 0; i < std::max(count, 1); ++i) threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    for (auto& thread : threads) thread.join();
}

void WorkerPool::Schedule(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            work = std::move(queue.front());
            queue.pop_front();
        }
        // Runs outside the lock, so other threads can take work meanwhile and the work itself may
        // call Schedule.
        RunLogged(work);
    }
}

}  // namespace Vorn::Engine
