// The channel's framing and dispatch, on a connection that records what is sent.

#include "net/net_channel.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "net/byte_buffer.h"
#include "protocol/messages/check_version.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/kick.h"
#include "records/package.h"
#include "sandbox/handlers.h"
#include "wire/packing.h"

namespace Vorn {
namespace {

// Checks framing, session numbering and dispatch without a socket. A sender and a receiver share
// one recording core, which keeps the frames sent and maps a session number to the decoder its
// answer needs. The tests write server frames by hand, feed them through a ring buffer and compare
// what the handlers logged. A request must be sent before its answer is fed, because the sending
// is what registers the session.
class RecordingCore : public ISprotoCore {
public:
    void Send(std::span<const std::uint8_t> frame) override { sent.emplace_back(frame.begin(), frame.end()); }
    void SetSession(std::int64_t session, Protocol::Decoder decoder) override { sessions[session] = decoder; }
    Protocol::Decoder GetSession(std::int64_t session) override {
        const auto found = sessions.find(session);
        // The lookup does not erase, so a repeated answer can still find a decoder here; dropping
        // it is up to the channel.
        return found == sessions.end() ? nullptr : found->second;
    }

    std::vector<Wire::Bytes> sent;
    std::unordered_map<std::int64_t, Protocol::Decoder> sessions;
};

/// A frame as the server writes it.
Wire::Bytes Frame(std::optional<std::int32_t> type, std::optional<std::int64_t> session, const Wire::Record* body) {
    const Wire::Bytes packed = Sandbox::PackMessage(type, session, body);
    Wire::Bytes frame(packed.size() + 2);
    // The length is big-endian and counts the packed bytes without the prefix: 300 bytes give 0x01
    // 0x2c. Two bytes hold at most 65535.
    frame[0] = static_cast<std::uint8_t>(packed.size() >> 8);
    frame[1] = static_cast<std::uint8_t>(packed.size() & 0xff);
    std::copy(packed.begin(), packed.end(), frame.begin() + 2);
    return frame;
}

void Append(Wire::Bytes& stream, const Wire::Bytes& part) { stream.insert(stream.end(), part.begin(), part.end()); }

std::shared_ptr<package> HeaderOf(const Wire::Bytes& frame) {
    Wire::Bytes unpacked;
    // Skips the length prefix, so the frame must have at least two bytes. Only the header is
    // decoded; a body behind it is ignored.
    Wire::Unpack(std::span(frame).subspan(2), unpacked);
    auto header = std::make_shared<package>();
    header->DecodeAt(unpacked);
    return header;
}

std::shared_ptr<heartbeat::response> Beat(std::int64_t beat) {
    auto response = std::make_shared<heartbeat::response>();
    response->set_beat(beat);
    return response;
}

struct Channel : ::testing::Test {
    RecordingCore core;
    NetSender sender{core};
    NetReceiver receiver{core, sender};
    std::vector<std::string> heard;

    void Feed(const Wire::Bytes& bytes) {
        // The ring dies with the call, and with it any bytes the receiver leaves there, so pass
        // whole frames.
        ByteBuffer ring;
        ring.Enqueue(bytes);
        receiver.OnDataReceived(ring);
    }

    void Ask(std::int64_t beat) {
        heartbeat::request request;
        request.set_beat(beat);
        sender.Send(request, [this](std::shared_ptr<Wire::Record> answer) {
            // The cast is unchecked and relies on the session's decoder having built a heartbeat
            // response. The number logged comes from the answer, which shows that the body was
            // decoded.
            heard.push_back("beat " + std::to_string(std::static_pointer_cast<heartbeat::response>(answer)->beat()));
        });
    }

    void ListenForKicks() {
        receiver.AddHandler(kick::Tag, [this](std::shared_ptr<Wire::Record> push) {
            heard.push_back("kick " + std::to_string(std::static_pointer_cast<kick::request>(push)->code()));
            // Null means a reply without a body, not silence: a push that carries a session is
            // still answered.
            return nullptr;
        });
    }
};

TEST_F(Channel, NumbersOnlyTheRequestsThatWaitForAnAnswer) {
    Ask(1);
    sender.Send(heartbeat::request{}, nullptr);
    Ask(2);
    ASSERT_EQ(core.sent.size(), 3u);
    EXPECT_EQ(HeaderOf(core.sent[0])->session(), 1);
    EXPECT_FALSE(HeaderOf(core.sent[1])->HasSession());
    // The one-way message in between took no number, so this is 2 and not 3.
    EXPECT_EQ(HeaderOf(core.sent[2])->session(), 2);
    EXPECT_EQ(HeaderOf(core.sent[2])->type(), heartbeat::Tag);
}

TEST_F(Channel, DeliversFramesCutAnywhereInOrder) {
    Ask(1);
    Ask(2);
    ListenForKicks();
    kick::request push;
    push.set_code(3);
    const auto one = Beat(1), two = Beat(2);
    // Session 2 is answered first, so the expected order can only come from arrival, not from the
    // order of asking.
    Wire::Bytes stream = Frame(std::nullopt, 2, two.get());
    stream.push_back(0);  // a frame of length 0
    stream.push_back(0);
    Append(stream, Frame(kick::Tag, std::nullopt, &push));
    Append(stream, Frame(std::nullopt, 1, one.get()));
    // Both ends are included: at 0 and at the full size, one of the two feeds is empty.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        // Each cut needs a fresh channel, so that its requests are again sessions 1 and 2 and
        // still unanswered.
        RecordingCore cutCore;
        NetSender cutSender(cutCore);
        NetReceiver cutReceiver(cutCore, cutSender);
        std::vector<std::string> order;
        for (int beat : {1, 2}) {
            cutSender.Send(heartbeat::request{}, [&order, beat](std::shared_ptr<Wire::Record>) {
                order.push_back("beat " + std::to_string(beat));
            });
        }
        cutReceiver.AddHandler(kick::Tag, [&order](std::shared_ptr<Wire::Record>) {
            order.push_back("kick");
            return nullptr;
        });
        ByteBuffer ring;
        ring.Enqueue(std::span(stream).first(cut));
        cutReceiver.OnDataReceived(ring);
        ring.Enqueue(std::span(stream).subspan(cut));
        cutReceiver.OnDataReceived(ring);
        EXPECT_EQ(order, (std::vector<std::string>{"beat 2", "kick", "beat 1"})) << "cut at " << cut;
        EXPECT_EQ(ring.Length(), 0u);
    }
}

TEST_F(Channel, AReplyToTheServerLeavesTheWaitingCallItsDecoder) {
    Ask(5);
    ListenForKicks();
    kick::request push;
    push.set_code(1);
    // The server numbers its own requests; its 1 is not the client's 1.
    Feed(Frame(kick::Tag, 1, &push));
    ASSERT_EQ(core.sent.size(), 2u);
    const auto reply = HeaderOf(core.sent[1]);
    EXPECT_EQ(reply->type(), kick::Tag);
    // The reply echoes the server's number while the client's own session 1 is still waiting.
    // Registering the reply under 1 would replace the heartbeat decoder that the next frame needs.
    EXPECT_EQ(reply->session(), 1);
    const auto answer = Beat(5);
    Feed(Frame(std::nullopt, 1, answer.get()));
    EXPECT_EQ(heard, (std::vector<std::string>{"kick 1", "beat 5"}));
}

TEST_F(Channel, ABadFrameOrAFailingHandlerDoesNotStopTheOnesBehind) {
    Ask(1);
    // The body only throws, so without the written return type the lambda would deduce void.
    receiver.AddHandler(kick::Tag, [](std::shared_ptr<Wire::Record>) -> std::shared_ptr<Wire::Record> {
        throw std::runtime_error("the handler failed");
    });
    std::vector<std::string> errors;
    const int listener = Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        if (entry.level == Engine::LogLevel::Error) errors.push_back(entry.message);
    });
    // The prefix says 3 and three bytes follow, so only the content is bad and the next frame can
    // still be found.
    const Wire::Bytes garbage{0, 3, 0xff, 0x05, 0x01};
    kick::request push;
    const auto answer = Beat(1);
    Wire::Bytes stream = garbage;
    Append(stream, Frame(kick::Tag, std::nullopt, &push));
    Append(stream, Frame(std::nullopt, 1, answer.get()));
    Feed(stream);
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(heard, std::vector<std::string>{"beat 1"});
    // One error is for the undecodable frame, the other for the throwing handler.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Channel, DropsAnswersThatNobodyWaitsFor) {
    Ask(1);
    const auto answer = Beat(1);
    Feed(Frame(std::nullopt, 1, answer.get()));
    Feed(Frame(std::nullopt, 1, answer.get()));
    Feed(Frame(std::nullopt, 9, answer.get()));
    kick::request push;
    Feed(Frame(kick::Tag, 4, &push));  // no handler: no reply either
    EXPECT_EQ(heard, std::vector<std::string>{"beat 1"});
    // The single frame is the question itself.
    EXPECT_EQ(core.sent.size(), 1u);
}

TEST_F(Channel, SendsWhatFitsInOneFrameAndNothingLonger) {
    // Random letters do not pack, so the packed size grows with the text; find the text that packs to the limit.
    std::mt19937 random(7);
    std::string text(70'000, 'a');
    for (auto& c : text) c = static_cast<char>('a' + random() % 26);
    // Packs without a session, as a send with a null handler does, so the measured size equals the
    // sent one.
    auto packedSize = [](const std::string& version) {
        CheckVersion::request request;
        request.set_version(version);
        return Sandbox::PackMessage(CheckVersion::Tag, std::nullopt, &request).size();
    };
    std::size_t length = 65'000;
    while (packedSize(text.substr(0, length)) < NetSender::MAX_PACK_LEN) ++length;
    // The search stops at the first size not below the limit; this makes sure it did not step over
    // it.
    ASSERT_EQ(packedSize(text.substr(0, length)), NetSender::MAX_PACK_LEN);

    CheckVersion::request fits, tooLong;
    fits.set_version(text.substr(0, length));
    tooLong.set_version(text.substr(0, length + 8));
    sender.Send(fits, nullptr);
    ASSERT_EQ(core.sent.size(), 1u);
    EXPECT_EQ(core.sent[0][0], 0xff);
    EXPECT_EQ(core.sent[0][1], 0xff);
    // The 65535 packed bytes plus the two of the prefix.
    EXPECT_EQ(core.sent[0].size(), 65'537u);
    sender.Send(tooLong, [this](std::shared_ptr<Wire::Record>) { heard.push_back("answer"); });
    EXPECT_EQ(core.sent.size(), 1u);
}

}  // namespace
}  // namespace Vorn
