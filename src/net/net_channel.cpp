/*
 * Turns outgoing records into length-prefixed frames and received bytes back into records for
 * their handlers. Send stores the answer's handler and decoder under a new session number before
 * Frame encodes the message and passes it to the core; Dispatch takes both out again by that
 * number. A received header with a type is a server request, one without is an answer. Buffers are
 * reused from call to call without a lock, so other threads may read only the two atomic counters.
 */
#include "net/net_channel.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/reactive/observer.h"
#include "net/byte_buffer.h"
#include "records/package.h"
#include "wire/packing.h"

namespace Vorn {

NetSender::NetSender(ISprotoCore& core) : core(core) {}

void NetSender::Send(const Wire::Record& request, std::int32_t tag, RpcRspHandler handler) {
    if (!handler) {
        Frame(&request, std::nullopt, tag);
        return;
    }
    // Counting up first makes 1 the first session number.
    session += 1;
    rpcRspHandlerDict[session] = std::move(handler);
    ++waiting;
    core.SetSession(session, core.GetProtocolFunctionDict().ResponseDecoder(tag));
    Frame(&request, session, tag);
}

void NetSender::Reply(const Wire::Record* reply, std::int64_t replySession, std::int32_t tag) {
    Frame(reply, replySession, tag);
}

bool NetSender::Frame(const Wire::Record* record, std::optional<std::int64_t> withSession, std::int32_t tag) {
    package header;
    header.set_type(tag);
    if (withSession) header.set_session(*withSession);
    sendStream.Clear();
    header.encode(sendStream);
    if (record != nullptr) record->encode(sendStream);
    packed.clear();
    Wire::Pack(sendStream.View(), packed);
    // The size has to fit the two length bytes below, so 65535 is the largest that passes.
    if (packed.size() > MAX_PACK_LEN) {
        Engine::Log::Error("data.Length > {} => {}", MAX_PACK_LEN, packed.size());
        return false;
    }
    frame.clear();
    // High byte first: 300 packed bytes give 0x01, 0x2c.
    frame.push_back(static_cast<std::uint8_t>(packed.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(packed.size() & 0xff));
    frame.insert(frame.end(), packed.begin(), packed.end());
    // The core gets a view of a buffer that the next Frame overwrites, so a Send that finishes
    // later has to copy the bytes.
    core.Send(frame);
    return true;
}

RpcRspHandler NetSender::GetHandler(std::int64_t forSession) {
    auto found = rpcRspHandlerDict.find(forSession);
    if (found == rpcRspHandlerDict.end()) return {};
    // Leaves the table before it is called, so a second answer under the same number finds no
    // handler.
    auto handler = std::move(found->second);
    rpcRspHandlerDict.erase(found);
    --waiting;
    return handler;
}

NetReceiver::NetReceiver(ISprotoCore& core, NetSender& sender) : core(core), sender(sender) {}

void NetReceiver::OnDataReceived(ByteBuffer& ring) {
    TryQueueSprotoData(ring);
    DispatchMessage();
}

void NetReceiver::TryQueueSprotoData(ByteBuffer& ring) {
    while (ring.Length() > 1) {
        const std::size_t length = std::size_t{ring.PeekOne(0)} << 8 | ring.PeekOne(1);
        // The prefix was only peeked at: with a length of 300 and 200 bytes behind it, it stays in
        // the ring and is read again when more has come.
        if (ring.Length() < length + 2) return;
        ring.Clear(2);
        // Empty frames count too: NetworkService takes a rising count as a sign of life.
        ++frames;
        if (length == 0) continue;
        Wire::Bytes frame(length);
        ring.Dequeue(frame);
        recvQueue.push_back(std::move(frame));
    }
}

void NetReceiver::DispatchMessage() {
    while (!recvQueue.empty()) {
        const Wire::Bytes frame = std::move(recvQueue.front());
        recvQueue.pop_front();
        try {
            Dispatch(frame);
        } catch (...) {
            Engine::Log::Error("A frame from the game server was dropped: {}",
                               Engine::ErrorMessage(std::current_exception()));
        }
    }
}

void NetReceiver::Dispatch(const Wire::Bytes& frame) {
    unpacked.clear();
    Wire::Unpack(frame, unpacked);
    package header;
    const std::size_t bodyAt = header.DecodeAt(unpacked);
    if (header.HasType()) {
        const auto tag = static_cast<std::int32_t>(header.type());
        const auto found = rpcReqHandlerDict.find(tag);
        if (found == rpcReqHandlerDict.end()) return;
        // A copy, because the handler may remove or replace itself while it runs, which would
        // destroy the function in the table.
        const auto handler = found->second;
        const auto reply = handler(core.GetProtocolFunctionDict().DecodeRequest(tag, unpacked, bodyAt));
        // A null reply still answers, with a header and no body.
        if (header.HasSession()) sender.Reply(reply.get(), header.session(), tag);
        return;
    }
    const auto handler = sender.GetHandler(header.session());
    if (!handler) return;
    const auto decoder = core.GetSession(header.session());
    if (decoder == nullptr) return;
    handler(decoder(unpacked, bodyAt));
}

void NetReceiver::AddHandler2(std::int32_t tag, RpcReqHandler handler) { rpcReqHandlerDict[tag] = std::move(handler); }

void NetReceiver::AddHandler(std::int32_t tag, RpcReqHandler handler) {
    if (!rpcReqHandlerDict.emplace(tag, std::move(handler)).second) {
        throw std::logic_error("A handler for tag " + std::to_string(tag) + " exists already");
    }
}

void NetReceiver::RemoveHandler(std::int32_t tag) { rpcReqHandlerDict.erase(tag); }

const RpcReqHandler* NetReceiver::GetHandler(std::int32_t tag) const {
    const auto found = rpcReqHandlerDict.find(tag);
    // Points into the table: valid until the tag is removed, while AddHandler2 swaps the function
    // behind it.
    return found == rpcReqHandlerDict.end() ? nullptr : &found->second;
}

}  // namespace Vorn
