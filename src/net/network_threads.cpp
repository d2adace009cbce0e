/*
 * Provides two separate thread pools, each built on first use: one runs socket handlers, the other
 * takes handshakes that block while waiting for those handlers.
 */
#include "net/network_threads.h"

#include <thread>
#include <vector>

// ThreadSanitizer cannot follow standalone fences; under it the handlers' ordering comes from the scheduler's locks.
#if defined(__SANITIZE_THREAD__)
#define ASIO_DISABLE_FENCED_BLOCK
#endif
#include <asio.hpp>

#include "engine/reactive/scheduler.h"

namespace Vorn::NetworkThreads {

namespace {

class Pool {
public:
    // Without the work guard, run() would return at once for lack of work.
    Pool() : work(asio::make_work_guard(context)) {
        for (int i = 0; i < 2; ++i) threads.emplace_back([this] { context.run(); });
    }
    ~Pool() {
        work.reset();
        // Drops handlers still queued, so the joins need not wait for open connections.
        context.stop();
        for (auto& thread : threads) thread.join();
    }

    asio::io_context context;

private:
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::vector<std::thread> threads;
};

}  // namespace

asio::io_context& Context() {
    static Pool pool;
    return pool.context;
}

Engine::IScheduler& Handshakes() {
    static Engine::WorkerPool pool;
    return pool;
}

}  // namespace Vorn::NetworkThreads
