#pragma once
/// Work handed to the main thread from any other. Game state is touched on the main thread only; sockets, workers and
/// platform callbacks post here, and the frame loop runs what was posted at each frame's start, in the order it was
/// posted, and, on a real clock, as it comes while the loop waits for the next frame.

#include <chrono>
#include <cstddef>
#include <functional>

namespace Vorn::Engine::MainThread {

/// Makes the calling thread the main thread. The frame loop calls this before its first frame.
void BindToThisThread();
bool IsCurrent();

/// Safe from any thread. Work posted while the pending work runs waits for the next call of RunPending.
void Post(std::function<void()> work);

/// Runs the work posted so far and answers how many pieces ran. What a piece throws is logged and the rest still run.
std::size_t RunPending();

/// Blocks until work has been posted that has not run yet, answering true, or until `until`, answering false.
bool WaitForPosted(std::chrono::steady_clock::time_point until);

/// Drops posted work that has not run, so that a new app in the same process starts clean.
void Clear();

}  // namespace Vorn::Engine::MainThread
