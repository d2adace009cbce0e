// What the game server sends, cut into frames and handed to the waiting handlers, and what the login server and the
// game server's authentication send, read as lines and as a length-prefixed answer. Any bytes must be cut, decoded
// or dropped without harm, however they arrive in chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <unordered_map>

#include "engine/core/log.h"
#include "net/byte_buffer.h"
#include "net/net_channel.h"
#include "protocol/protocol.h"

namespace {

using namespace Vorn;

void Require(bool holds) {
    if (!holds) std::abort();
}

/// A connection that sends nowhere and keeps the sessions that the sender opens.
class Core final : public ISprotoCore {
public:
    void Send(std::span<const std::uint8_t>) override {}
    void SetSession(std::int64_t session, Protocol::Decoder decoder) override { sessions[session] = decoder; }
    Protocol::Decoder GetSession(std::int64_t session) override {
        const auto found = sessions.find(session);
        if (found == sessions.end()) return nullptr;
        const auto decoder = found->second;
        sessions.erase(found);
        return decoder;
    }

private:
    std::unordered_map<std::int64_t, Protocol::Decoder> sessions;
};

/// Every call of the protocol waits for its answer under sessions 1, 2, ..., and every server request has a handler
/// that replies; the frames then arrive in chunks of the sizes that the first bytes choose.
void Frames(std::span<const std::uint8_t> chunking, std::span<const std::uint8_t> bytes) {
    Core core;
    NetSender sender(core);
    NetReceiver receiver(core, sender);
    for (const auto& entry : Protocol::Instance().Entries()) {
        if (entry.hasResponse) sender.Send(*entry.makeRequest(), entry.tag, [](std::shared_ptr<Wire::Record>) {});
        receiver.AddHandler(entry.tag, [&entry](std::shared_ptr<Wire::Record>) {
            return entry.hasResponse ? entry.makeResponse() : nullptr;
        });
    }
    ByteBuffer ring;
    std::size_t at = 0;
    for (std::size_t chunk = 0; at < bytes.size(); ++chunk) {
        const std::size_t size = chunking.empty() ? bytes.size() : 1 + chunking[chunk % chunking.size()];
        const auto part = bytes.subspan(at, std::min(size, bytes.size() - at));
        ring.Enqueue(part);
        at += part.size();
        receiver.OnDataReceived(ring);
        Require(ring.Length() <= 0xffff + 2);
    }
}

/// The login server's lines, as the login reads them: none longer than its limit, each whole.
void Lines(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t limit = 4096;
    ByteBuffer ring;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto part = bytes.subspan(at, std::min<std::size_t>(97, bytes.size() - at));
        ring.Enqueue(part);
        at += part.size();
        try {
            while (auto line = ring.Readline(limit)) Require(line->size() <= limit && line->find('\n') == line->npos);
        } catch (const ByteBuffer::LineTooLong&) {
            return;
        }
    }
}

/// The game server's answer to the authentication: a length and its text, and the frames that may follow it.
void AuthAnswer(std::span<const std::uint8_t> bytes) {
    ByteBuffer ring;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto part = bytes.subspan(at, std::min<std::size_t>(61, bytes.size() - at));
        ring.Enqueue(part);
        at += part.size();
        const std::size_t before = ring.Length();
        if (const auto text = ring.ReadLuaPackedString()) {
            Require(ring.Length() + text->size() + 2 == before);
            return;
        }
        Require(ring.Length() == before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vorn::Engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte chooses what reads the rest; for frames, the second gives the count of chunk sizes that follow.
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const std::size_t sizes = std::min<std::size_t>(input[0] % 8, input.size() - 1);
            Frames(input.subspan(1, sizes), input.subspan(1 + sizes));
            break;
        }
        case 1: Lines(input); break;
        case 2: AuthAnswer(input); break;
    }
    return 0;
}
