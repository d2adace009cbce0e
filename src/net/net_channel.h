#pragma once
/// The two halves of the game-server channel. NetSender frames messages and numbers the requests that expect an
/// answer; NetReceiver cuts frames from the received bytes and hands each answer to the handler that waits for it and
/// each server request to the handler of its tag. A frame is a big-endian 16-bit length and the zero-packed
/// encodings of the header record `package` {type, session} and the body. Both halves run on the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "protocol/protocol.h"
#include "wire/stream.h"

namespace Vorn {

class ByteBuffer;
class package;

using RpcRspHandler = std::function<void(std::shared_ptr<Wire::Record>)>;
using RpcReqHandler = std::function<std::shared_ptr<Wire::Record>(std::shared_ptr<Wire::Record>)>;

/// The channel's view of its connection.
class ISprotoCore {
public:
    virtual ~ISprotoCore() = default;
    virtual void Send(std::span<const std::uint8_t> frame) = 0;
    virtual const Protocol& GetProtocolFunctionDict() const { return Protocol::Instance(); }
    virtual void SetSession(std::int64_t session, Protocol::Decoder decoder) = 0;
    /// The decoder stored under a session, taken out of the table; null for an unknown session.
    virtual Protocol::Decoder GetSession(std::int64_t session) = 0;
};

class NetSender {
public:
    static constexpr std::size_t MAX_PACK_LEN = 0xffff;

    explicit NetSender(ISprotoCore& core);

    /// With a handler the request takes the next session number and the handler waits for its answer; without one
    /// it is sent one-way and uses up no number.
    template <typename Message>
    void Send(const Message& request, RpcRspHandler handler) {
        Send(request, Message::Tag, std::move(handler));
    }
    void Send(const Wire::Record& request, std::int32_t tag, RpcRspHandler handler);
    /// A reply to a server request: the tag and session of the request, and the reply record or none. Registers no
    /// decoder: the server's session numbers are its own and would shadow those of the client's waiting calls.
    void Reply(const Wire::Record* reply, std::int64_t session, std::int32_t tag);
    /// The handler waiting under a session, removed from the table; null when none waits.
    RpcRspHandler GetHandler(std::int64_t session);
    std::int64_t LastSession() const { return session; }
    /// Calls whose answer has not come yet; read from any thread.
    std::size_t Waiting() const { return waiting; }

private:
    /// Answers false when the packed message is too long to be framed; nothing is sent then.
    bool Frame(const Wire::Record* record, std::optional<std::int64_t> session, std::int32_t tag);

    ISprotoCore& core;
    std::int64_t session = 0;
    std::unordered_map<std::int64_t, RpcRspHandler> rpcRspHandlerDict;
    std::atomic<std::size_t> waiting = 0;
    Wire::Stream sendStream;
    Wire::Bytes packed;
    Wire::Bytes frame;
};

class NetReceiver {
public:
    NetReceiver(ISprotoCore& core, NetSender& sender);

    void OnDataReceived(ByteBuffer& ring);
    /// Cuts every whole frame out of the ring; frames of length 0 are skipped.
    void TryQueueSprotoData(ByteBuffer& ring);
    /// Delivers the queued frames, oldest first. A frame that cannot be decoded, or whose handler throws, is logged
    /// and the frames behind it are still delivered.
    void DispatchMessage();

    void AddHandler2(std::int32_t tag, RpcReqHandler handler);
    /// Throws std::logic_error when the tag has a handler already.
    void AddHandler(std::int32_t tag, RpcReqHandler handler);
    void RemoveHandler(std::int32_t tag);
    const RpcReqHandler* GetHandler(std::int32_t tag) const;
    /// Whole frames cut out of the ring so far, empty ones too; read from any thread.
    std::uint64_t Frames() const { return frames; }

private:
    void Dispatch(const Wire::Bytes& frame);

    ISprotoCore& core;
    NetSender& sender;
    std::unordered_map<std::int32_t, RpcReqHandler> rpcReqHandlerDict;
    std::deque<Wire::Bytes> recvQueue;
    std::atomic<std::uint64_t> frames = 0;
    Wire::Bytes unpacked;
};

}  // namespace Vorn
