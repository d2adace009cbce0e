#pragma once
/// The threads on which socket completions run, shared by every connection of the process and joined at its end,
/// and beside them the threads for the blocking steps of a connection (a connect, the reads of a handshake), which
/// wait for those completions and so must never hold a thread that runs them.

namespace asio {
class io_context;
}

namespace Vorn::Engine {
class IScheduler;
}

namespace Vorn::NetworkThreads {

/// Started on first use.
asio::io_context& Context();
/// Started on first use. Handshakes of several connections at once (two games in one process) wait their turn
/// here rather than starve the sockets.
Engine::IScheduler& Handshakes();

}  // namespace Vorn::NetworkThreads
