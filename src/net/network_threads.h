#pragma once
/// The threads on which socket completions run, shared by every connection of the process and joined at its end.

namespace asio {
class io_context;
}

namespace Vorn::NetworkThreads {

/// Started on first use.
asio::io_context& Context();

}  // namespace Vorn::NetworkThreads
