#pragma once
/// The one thread that calls the graphics driver. Whatever draws, uploads or frees on the card goes to it as a command,
/// and commands run in the order they were given, so the driver sees what it saw when the main thread called it: the
/// main thread hands a frame over and goes on while the driver shades and bins it. The thread runs while a window is
/// open, and holds the context of the window drawn last; with no window open there is no context to call into, and
/// commands run on the spot on the calling thread, where the driver does nothing with them.

#include <cstdint>
#include <functional>
#include <string>

namespace Vorn::Engine::RenderThread {

/// A window keeps the thread running from its opening to its closing. The last to let go waits for every command.
void Retain();
void Release();

/// Queues a command and answers its number: numbers rise by one from command to command.
std::uint64_t Post(std::function<void()> command);
/// Blocks until the command with this number, and so every one before it, has run; zero is run already. Errors the
/// thread noted since are logged first, on the calling thread.
void WaitFor(std::uint64_t command);
/// Every command posted so far has run.
void Finish();
/// Runs a command after the ones posted and waits for it; what it throws is thrown here.
void Call(const std::function<void()>& command);

/// On the render thread: an error for the log, written by the next thread that waits for it, so that it reaches the
/// log's listeners on the thread that runs the game.
void Report(std::string error);

/// CPU seconds the render thread has spent since the process began, summed over each time it ran.
double CpuSeconds();

}  // namespace Vorn::Engine::RenderThread
