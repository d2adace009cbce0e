#pragma once
/// Where work runs: on the main thread at its next turn, or on a pool of worker threads.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Vorn::Engine {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    virtual void Schedule(std::function<void()> work) = 0;
};

/// Posts to the main thread's queue: the work runs when the frame loop next runs what was posted, in posting order.
/// It holds no state of its own, so it serves every app in the process.
IScheduler& MainThreadScheduler();

/// Worker threads for blocking work such as a login handshake. What a piece of work throws is logged. Work still
/// queued when the pool is destroyed is dropped; work already running is waited for.
class WorkerPool final : public IScheduler {
public:
    explicit WorkerPool(int threads = 2);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() override;

    void Schedule(std::function<void()> work) override;

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace Vorn::Engine
