#pragma once
/// One TCP connection to a server: connected once, used, and disconnected; never reconnected. Sends go out whole
/// and in the order of the calls. What arrives is handed out as a stream of fill operations, one per received chunk:
/// running one copies the chunk into a ring and starts the next receive, so the consumer decides when and on which
/// thread the bytes are taken, and at most one receive is ever outstanding.
///
/// Completions run on the network threads. Disconnect may be called from any thread; it also wakes a thread that is
/// blocked in Connect or Receive, so that closing the game never waits on the network. Sends made before it still go
/// out on the network threads, and the socket closes behind the last of them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/reactive/observable.h"

namespace Vorn {

class ByteBuffer;

/// Appends one received chunk to the ring, starts the next receive and answers the chunk's size.
using FillOperation = std::function<int(ByteBuffer&)>;

class AsynchronousTcpClient {
public:
    static constexpr int BUFFER_SIZE = 2048;
    static constexpr int ConnectTimeoutMs = 10'000;

    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    /// Send failures go to `onSendError`; without one they are logged.
    explicit AsynchronousTcpClient(ExceptionHandler onSendError = {});
    ~AsynchronousTcpClient();
    AsynchronousTcpClient(const AsynchronousTcpClient&) = delete;
    AsynchronousTcpClient& operator=(const AsynchronousTcpClient&) = delete;

    /// Cold: the subscribing thread blocks until the connection stands (true, then completion), fails, or 10 s
    /// pass ("Connection timeout."). A host name connects to its first IPv4 address when it has one.
    Engine::Observable<bool> Connect(std::string host, int port);
    /// A new subscriber completes the one before it. Completes when the peer closes or on Disconnect.
    Engine::Observable<FillOperation> BeginReceive();
    void SendAsync(std::span<const std::uint8_t> bytes);
    /// Reads what arrives next into `out`, waiting for it: answers 0 when the peer closed or the client was
    /// disconnected meanwhile; throws on a socket error. Not to be mixed with a running BeginReceive.
    std::size_t Receive(std::span<std::uint8_t> out);
    void Disconnect();

    bool Connected() const;
    int SendTimeout() const;
    void SetSendTimeout(int milliseconds);

    /// Four dot-separated decimal numbers of at most 255 each, written with one or two digits and no leading zero,
    /// or with exactly three digits: "010" passes, "01" does not.
    static bool IsIP(std::string_view host);

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace Vorn
