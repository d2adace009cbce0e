/*
 * Runs one TCP connection whose reads and writes take place on a strand, while callers on other
 * threads hand over work and, in Connect and Receive, block until it is done. They share one State
 * under a lock, kept alive by the handlers in flight. Once Connect has succeeded, BeginReceive
 * delivers arrivals as fill operations, Receive waits for a single read, and SendAsync queues
 * copies that are written in turn. Disconnect is final: it wakes the waiters, completes the
 * receiver and lets the queued sends drain.
 */
#include "net/asynchronous_tcp_client.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

// ThreadSanitizer cannot follow standalone fences; under it the handlers' ordering comes from the scheduler's locks.
#if defined(__SANITIZE_THREAD__)
#define ASIO_DISABLE_FENCED_BLOCK
#endif
#include <asio.hpp>
#include <sys/socket.h>
#include <sys/time.h>

#include "engine/core/log.h"
#include "net/byte_buffer.h"
#include "net/network_threads.h"

namespace Vorn {

using asio::ip::tcp;
using Engine::Log::Warning;

// Owned jointly by the client and its pending handlers, so a completion that arrives after the
// client is destroyed still finds its lock, queue and buffers.
struct AsynchronousTcpClient::State : std::enable_shared_from_this<State> {
    explicit State(ExceptionHandler onSendError)
        : strand(asio::make_strand(NetworkThreads::Context())), onSendError(std::move(onSendError)) {}

    asio::strand<asio::io_context::executor_type> strand;
    // Called on the strand without the lock held, so it may call Disconnect; when it is empty, a
    // failed send is logged instead.
    ExceptionHandler onSendError;

    // Guards everything below; the socket itself is only touched on the strand.
    mutable std::mutex lock;
    // Shared by the waits in Connect and Receive, hence notify_all and a predicate in each wait: a
    // wake-up may be meant for the other.
    std::condition_variable signal;
    // Present from the start of a connect, before it is open; its absence tells handlers and
    // waiters to stop.
    std::unique_ptr<tcp::socket> socket;
    bool connected = false;
    // Set by Disconnect: a client is never connected again, and a connect that starts afterwards fails at once.
    bool closed = false;
    int sendTimeout = 10'000;
    std::array<std::uint8_t, BUFFER_SIZE> buffer{};

    std::shared_ptr<Engine::Observer<FillOperation>> receiver;
    std::shared_ptr<bool> receiverDone;

    std::vector<std::vector<std::uint8_t>> sendBuffers;
    std::deque<std::vector<std::uint8_t>> sendQueue;
    // True from the scheduling of a write until the chain of writes stops, so that a second chain
    // is not started beside it.
    bool writing = false;
    // After Disconnect, the socket that still carries the sends accepted before it; closed once they are out.
    std::shared_ptr<tcp::socket> draining;

    /// The socket that sends go out on: the live one, or the one that Disconnect left to drain.
    tcp::socket* Writer() const { return socket ? socket.get() : draining.get(); }
    /// Closes a drained socket; on the strand, with the lock held.
    void EndDraining() {
        if (!draining) return;
        CloseSocket(*draining);
        draining.reset();
        sendQueue.clear();
    }
    static void CloseSocket(tcp::socket& socket);

    // Skipped until the socket is open, so the connect handler calls it again. The value splits
    // into seconds and microseconds: 2500 ms gives 2 and 500000.
    void ApplySendTimeout() {
        if (!socket || !socket->is_open()) return;
        timeval value{sendTimeout / 1000, (sendTimeout % 1000) * 1000};
        ::setsockopt(socket->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
    }

    void StartReceive();
    void OnReceived(const asio::error_code& error, std::size_t count);
    void WriteNext();
    std::vector<std::uint8_t> TakeSendBuffer(std::size_t size);
};

namespace {

// Blocks during a name lookup. The first IPv4 endpoint is preferred, then the first of any kind.
tcp::endpoint Resolve(const std::string& host, int port) {
    if (AsynchronousTcpClient::IsIP(host)) return {asio::ip::make_address_v4(host), static_cast<std::uint16_t>(port)};
    tcp::resolver resolver(NetworkThreads::Context());
    const auto results = resolver.resolve(host, std::to_string(port));
    for (const auto& entry : results) {
        if (entry.endpoint().address().is_v4()) return entry.endpoint();
    }
    if (results.empty()) throw std::runtime_error("No address for " + host);
    return results.begin()->endpoint();
}

// Errors go into an ignored code instead of being thrown, so a socket that never connected can be
// passed too.
void CloseQuietly(tcp::socket& socket) {
    asio::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

}  // namespace

void AsynchronousTcpClient::State::CloseSocket(tcp::socket& socket) { CloseQuietly(socket); }

AsynchronousTcpClient::AsynchronousTcpClient(ExceptionHandler onSendError)
    : state(std::make_shared<State>(std::move(onSendError))) {}

AsynchronousTcpClient::~AsynchronousTcpClient() { Disconnect(); }

bool AsynchronousTcpClient::IsIP(std::string_view host) {
    static const std::string octet = R"((25[0-5]|2[0-4]\d|[0-1]\d{2}|[1-9]?\d))";
    static const std::regex pattern("^" + octet + R"(\.)" + octet + R"(\.)" + octet + R"(\.)" + octet + "$");
    return std::regex_match(host.begin(), host.end(), pattern);
}

// The subscribing thread blocks for the lookup and then for up to ConnectTimeoutMs, which does not
// cover the lookup. It must not be on the strand, where the handler that ends the wait has to run.
Engine::Observable<bool> AsynchronousTcpClient::Connect(std::string host, int port) {
    return Engine::Observable<bool>::Create([state = state, host, port](const Engine::Observer<bool>& observer) {
        Engine::Log::Info("AsynchronousTcpClient: Connect to {}:{}", host, port);
        tcp::endpoint endpoint;
        try {
            endpoint = Resolve(host, port);
        } catch (...) {
            observer.OnError(std::current_exception());
            return Engine::Disposable();
        }

        auto attempt = std::make_shared<tcp::socket>(state->strand);
        // Success is stored too, as a code that tests false, so holding a value means finished,
        // not failed.
        auto outcome = std::make_shared<std::optional<asio::error_code>>();
        bool closed = false;
        {
            std::lock_guard guard(state->lock);
            // Checked under the same lock that installs the socket: a Disconnect comes either
            // before, and fails this connect, or after, and finds a socket to take, which ends the
            // wait below.
            closed = state->closed;
            if (!closed) state->socket = std::make_unique<tcp::socket>(state->strand);
        }
        if (closed) {
            observer.OnError(std::make_exception_ptr(std::runtime_error("The connection was closed.")));
            return Engine::Disposable();
        }
        asio::post(state->strand, [state, attempt, endpoint, outcome] {
            attempt->async_connect(
                endpoint,
                asio::bind_executor(state->strand, [state, attempt, endpoint, outcome](const asio::error_code& error) {
                    std::lock_guard guard(state->lock);
                    // The caller gave up or Disconnect ran, so a connection made in the meantime
                    // has no owner left.
                    if (!state->socket) {
                        Warning("AsynchronousTcpClient: connected but socket is null.");
                        CloseQuietly(*attempt);
                        return;
                    }
                    if (!error) {
                        *state->socket = std::move(*attempt);
                        state->connected = true;
                        state->ApplySendTimeout();
                        // Every write is a whole frame: held back behind an unacknowledged one, a call would wait
                        // for the server's delayed acknowledgement.
                        asio::error_code ignored;
                        state->socket->set_option(tcp::no_delay(true), ignored);
                        Engine::Log::Info("Socket connected to {}:{}", endpoint.address().to_string(), endpoint.port());
                    }
                    *outcome = error;
                    state->signal.notify_all();
                }));
        });

        std::unique_lock guard(state->lock);
        const bool signalled = state->signal.wait_for(guard, std::chrono::milliseconds(ConnectTimeoutMs),
                                                      [&] { return outcome->has_value() || !state->socket; });
        // Also taken when Disconnect removed the socket during the wait; that case reports the
        // same error as a timeout.
        if (!signalled || !state->socket) {
            state->socket.reset();
            guard.unlock();
            asio::post(state->strand, [attempt] { CloseQuietly(*attempt); });
            observer.OnError(std::make_exception_ptr(std::runtime_error("Connection timeout.")));
        } else if (**outcome) {
            state->socket.reset();
            guard.unlock();
            observer.OnError(std::make_exception_ptr(asio::system_error(**outcome)));
        } else {
            // Released before the observer is called: it may call into the client, and the mutex
            // is not recursive.
            guard.unlock();
            observer.OnNext(true);
            observer.OnCompleted();
        }
        return Engine::Disposable();
    });
}

Engine::Observable<FillOperation> AsynchronousTcpClient::BeginReceive() {
    return Engine::Observable<FillOperation>::Create([state = state](const Engine::Observer<FillOperation>& observer) {
        std::shared_ptr<Engine::Observer<FillOperation>> previous;
        auto done = std::make_shared<bool>(false);
        {
            std::lock_guard guard(state->lock);
            if (!state->socket) {
                observer.OnCompleted();
                return Engine::Disposable();
            }
            // The client holds one receiver; a newcomer replaces the previous one, which is
            // completed outside the lock.
            previous = std::exchange(state->receiver, std::make_shared<Engine::Observer<FillOperation>>(observer));
            state->receiverDone = done;
        }
        if (previous) previous->OnCompleted();
        asio::post(state->strand, [state] { state->StartReceive(); });
        return Engine::Disposable::Create([done] { *done = true; });
    });
}

void AsynchronousTcpClient::State::StartReceive() {
    std::lock_guard guard(lock);
    if (!socket) return;
    socket->async_read_some(
        asio::buffer(buffer),
        asio::bind_executor(strand, [self = shared_from_this()](const asio::error_code& error, std::size_t count) {
            self->OnReceived(error, count);
        }));
}

void AsynchronousTcpClient::State::OnReceived(const asio::error_code& error, std::size_t count) {
    std::shared_ptr<Engine::Observer<FillOperation>> observer;
    {
        std::lock_guard guard(lock);
        if (!socket) {
            Warning("AsynchronousTcpClient ReceiveCallback called, but socket is null.");
            return;
        }
        observer = receiver;
    }
    if (!observer) return;
    if (error == asio::error::eof || (!error && count == 0)) {
        observer->OnCompleted();
    } else if (error) {
        observer->OnError(std::make_exception_ptr(asio::system_error(error)));
    } else {
        // The bytes stay in the shared buffer until the observer runs this operation, and only
        // then is the next read posted, so they are not overwritten first. It must run exactly
        // once: skipped, receiving stops; repeated, the bytes are enqueued twice.
        observer->OnNext([self = shared_from_this(), count](ByteBuffer& ring) {
            ring.Enqueue(std::span(self->buffer.data(), count));
            asio::post(self->strand, [self] { self->StartReceive(); });
            return static_cast<int>(count);
        });
    }
}

// Waits without a time limit for one read, which may bring fewer bytes than fit. Gives 0 at end of
// stream or without a socket and throws on other errors. Must not be called on the strand.
std::size_t AsynchronousTcpClient::Receive(std::span<std::uint8_t> out) {
    struct Read {
        std::vector<std::uint8_t> bytes;
        std::optional<asio::error_code> error;
        std::size_t count = 0;
    };
    // The read owns its bytes: a disconnect may wake this thread while the socket still writes into them.
    auto read = std::make_shared<Read>();
    read->bytes.resize(out.size());
    {
        std::lock_guard guard(state->lock);
        if (!state->socket) return 0;
    }
    asio::post(state->strand, [state = state, read] {
        std::lock_guard guard(state->lock);
        if (!state->socket) {
            read->error = asio::error::operation_aborted;
            state->signal.notify_all();
            return;
        }
        state->socket->async_read_some(
            asio::buffer(read->bytes),
            asio::bind_executor(state->strand, [state, read](const asio::error_code& error, std::size_t count) {
                std::lock_guard guard(state->lock);
                read->error = error;
                read->count = count;
                state->signal.notify_all();
            }));
    });
    std::unique_lock guard(state->lock);
    state->signal.wait(guard, [&] { return read->error.has_value() || !state->socket; });
    // A Disconnect wins even over a read that has just finished; its bytes are dropped.
    if (!read->error.has_value() || !state->socket) return 0;
    if (*read->error == asio::error::eof) return 0;
    if (*read->error) throw asio::system_error(*read->error);
    std::copy_n(read->bytes.begin(), read->count, out.begin());
    return read->count;
}

// Searches from the newest buffer back: with sizes 64 and 16 pooled and 32 asked for, 16 is passed
// over and 64 taken. When none fits, a new one is made.
std::vector<std::uint8_t> AsynchronousTcpClient::State::TakeSendBuffer(std::size_t size) {
    {
        std::lock_guard guard(lock);
        for (auto it = sendBuffers.rbegin(); it != sendBuffers.rend(); ++it) {
            if (it->size() >= size) {
                auto taken = std::move(*it);
                // The base of a reverse iterator lies one element further on, so stepping first
                // yields the taken buffer's own position.
                sendBuffers.erase(std::next(it).base());
                return taken;
            }
        }
    }
    return std::vector<std::uint8_t>(size);
}

// Returns without waiting for the write. The bytes are copied, so the caller's span need not
// outlive the call.
void AsynchronousTcpClient::SendAsync(std::span<const std::uint8_t> bytes) {
    {
        std::lock_guard guard(state->lock);
        if (!state->socket) {
            Warning("AsynchronousTcpClient Send called, but socket is null.");
            return;
        }
    }
    auto buffer = state->TakeSendBuffer(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    // The pooled buffer may be longer than the range; only the range travels.
    buffer.resize(bytes.size());
    asio::post(state->strand, [state = state, buffer = std::move(buffer)]() mutable {
        std::lock_guard guard(state->lock);
        state->sendQueue.push_back(std::move(buffer));
        if (!state->writing) {
            state->writing = true;
            asio::post(state->strand, [state] { state->WriteNext(); });
        }
    });
}

// Writes the front of the queue and is called again from the completion handler, so buffers go out
// one at a time and in order.
void AsynchronousTcpClient::State::WriteNext() {
    std::unique_lock guard(lock);
    tcp::socket* out = Writer();
    if (sendQueue.empty() || !out) {
        writing = false;
        EndDraining();
        return;
    }
    // The write keeps only a view of the bytes, so its handler holds the buffer until it ends.
    auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::move(sendQueue.front()));
    sendQueue.pop_front();
    asio::async_write(
        *out, asio::buffer(*buffer),
        asio::bind_executor(strand, [self = shared_from_this(), buffer](const asio::error_code& error, std::size_t) {
            {
                std::lock_guard guard(self->lock);
                // Disconnect has taken the socket but its step on the strand has not run yet; with
                // the flag cleared, that step restarts the queue.
                if (!self->Writer()) {
                    Warning("AsynchronousTcpClient SendCallback called, but socket is null.");
                    self->writing = false;
                    return;
                }
                if (self->draining && error) {
                    // The connection is going anyway: what is left is not sent.
                    self->writing = false;
                    self->EndDraining();
                    return;
                }
                if (!error) self->sendBuffers.push_back(std::move(*buffer));
            }
            // Reported outside the lock. On a live connection the rest of the queue is still tried
            // afterwards.
            if (error) {
                const auto failure = std::make_exception_ptr(asio::system_error(error));
                if (self->onSendError) {
                    self->onSendError(failure);
                } else {
                    Engine::Log::Error("Socket send error: {}", error.message());
                }
            }
            self->WriteNext();
        }));
}

// Does not wait for the network. A second call finds neither socket nor receiver and closes
// nothing more.
void AsynchronousTcpClient::Disconnect() {
    std::shared_ptr<Engine::Observer<FillOperation>> observer;
    std::unique_ptr<tcp::socket> socket;
    {
        std::lock_guard guard(state->lock);
        socket = std::move(state->socket);
        state->connected = false;
        state->closed = true;
        observer = std::move(state->receiver);
        state->receiverDone.reset();
        state->signal.notify_all();
    }
    if (socket) {
        // Sends accepted before now still go out, in order, and the socket closes behind the last of them; nothing
        // here waits for them.
        std::shared_ptr<tcp::socket> closing(std::move(socket));
        // Runs behind the sends already posted to the strand, so they are in the queue when it is
        // examined.
        asio::post(state->strand, [state = state, closing] {
            std::lock_guard guard(state->lock);
            if (!state->writing && state->sendQueue.empty()) {
                CloseQuietly(*closing);
                return;
            }
            state->draining = closing;
            // A write that ended between taking the socket and now found no socket to go on with and stopped: the
            // rest of the queue goes out from here, or it would wait for ever and the socket never close.
            if (!state->writing) {
                state->writing = true;
                asio::post(state->strand, [state] { state->WriteNext(); });
            }
        });
    }
    if (observer) observer->OnCompleted();
}

bool AsynchronousTcpClient::Connected() const {
    std::lock_guard guard(state->lock);
    // The socket alone is not enough: it exists while a connect is still under way.
    return state->socket != nullptr && state->connected;
}

int AsynchronousTcpClient::SendTimeout() const {
    std::lock_guard guard(state->lock);
    return state->sendTimeout;
}

// Before a connection the value is only kept; it is applied once connected.
void AsynchronousTcpClient::SetSendTimeout(int milliseconds) {
    std::lock_guard guard(state->lock);
    state->sendTimeout = milliseconds;
    state->ApplySendTimeout();
}

}  // namespace Vorn
