// The channel's framing and dispatch, and a whole call through the sandbox over loopback.

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "net/byte_buffer.h"
#include "net/game_client.h"
#include "net/login_client.h"
#include "net/net_channel.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/update_client_local_info.h"
#include "sandbox/server.h"

namespace {

using namespace Vorn;

struct CountingCore : ISprotoCore {
    void Send(std::span<const std::uint8_t> frame) override { bytes += frame.size(); }
    void SetSession(std::int64_t, Protocol::Decoder decoder) override { last = decoder; }
    Protocol::Decoder GetSession(std::int64_t) override { return last; }
    std::size_t bytes = 0;
    Protocol::Decoder last = nullptr;
};

void SendHeartbeat(benchmark::State& state) {
    CountingCore core;
    NetSender sender(core);
    heartbeat::request request;
    request.set_beat(12);
    request.set_interval(30);
    for (auto _ : state) sender.Send(request, nullptr);
    benchmark::DoNotOptimize(core.bytes);
}
BENCHMARK(SendHeartbeat);

// A hundred framed heartbeats in one chunk, cut from the ring and handed to their handlers.
void DispatchHundredAnswers(benchmark::State& state) {
    std::vector<std::uint8_t> chunk;
    {
        struct Capture : ISprotoCore {
            void Send(std::span<const std::uint8_t> frame) override {
                out->insert(out->end(), frame.begin(), frame.end());
            }
            void SetSession(std::int64_t, Protocol::Decoder) override {}
            Protocol::Decoder GetSession(std::int64_t) override { return nullptr; }
            std::vector<std::uint8_t>* out;
        } capture;
        capture.out = &chunk;
        NetSender answers(capture);
        heartbeat::response answer;
        answer.set_beat(12);
        for (int session = 1; session <= 100; ++session) answers.Reply(&answer, session, heartbeat::Tag);
    }
    // Frames with a tag and a session reach the receiver as requests of the server: the same cutting, unpacking and
    // decoding as answers, with a handler by tag instead of by session.
    CountingCore core;
    NetSender sender(core);
    NetReceiver receiver(core, sender);
    int handled = 0;
    receiver.AddHandler(heartbeat::Tag, [&](std::shared_ptr<Wire::Record>) {
        ++handled;
        return std::shared_ptr<Wire::Record>();
    });
    ByteBuffer ring;
    for (auto _ : state) {
        ring.Enqueue(chunk);
        receiver.OnDataReceived(ring);
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(DispatchHundredAnswers);

// A sandbox on loopback and a game client logged in to it; the main thread is this one.
class SandboxLine {
public:
    SandboxLine() {
        Engine::Log::SetEcho(false);
        Engine::MainThread::BindToThisThread();
        Sandbox::ServerOptions options;
        options.contentDir = (std::filesystem::canonical("/proc/self/exe").parent_path() / ".." / "content" / "sandbox")
                                 .lexically_normal()
                                 .string();
        options.animationTable = (std::filesystem::path(options.contentDir) / ".." / "battle" / "animations.txt")
                                     .lexically_normal()
                                     .string();
        options.tokenPassword = "a-password-of-this-bench";
        _server = std::make_unique<Sandbox::Server>(options);
        _server->Start();

        std::optional<LoginInfo> login;
        LoginClient({"new", "bench", "Linux", options.tokenPassword})
            .Login("127.0.0.1", _server->LoginPort())
            .Subscribe([&](const LoginInfo& info) { login = info; });
        while (!login) std::this_thread::yield();
        client.SetInfo(login->server, login->port, login->uid, login->subid, login->secret);
        client.ConnectAndAuth().Subscribe([](bool) {});
        client.BeginReceive();
    }

    ~SandboxLine() {
        client.Dispose();
        _server->Stop();
        Engine::MainThread::Clear();
    }

    /// Sends `count` heartbeats at once and waits for every answer.
    void Beat(int count) {
        heartbeat::request request;
        request.set_beat(1);
        int answered = 0;
        for (int sent = 0; sent < count; ++sent) {
            client.Sender.Send(request, [&](std::shared_ptr<Wire::Record>) { ++answered; });
        }
        while (answered < count) Engine::MainThread::RunPending();
    }

    /// A message the server does not answer, then a heartbeat, waiting for the heartbeat's answer.
    void BeatAfterANotice() {
        UpdateClientLocalInfo::request notice;
        notice.set_offset(0);
        notice.set_lang("en_us");
        client.Sender.Send(notice, nullptr);
        Beat(1);
    }

    GameClient client;

private:
    std::unique_ptr<Sandbox::Server> _server;
};

// One heartbeat from the client's sender to the sandbox and back to its handler on the main thread.
void HeartbeatThroughTheSandbox(benchmark::State& state) {
    SandboxLine line;
    for (auto _ : state) line.Beat(1);
}
BENCHMARK(HeartbeatThroughTheSandbox)->Unit(benchmark::kMicrosecond);

// Calls sent while the first is still on its way, as a screen that asks for several things does: each frame is a
// small write behind one the server has not yet acknowledged.
void CallsBehindAnUnansweredOne(benchmark::State& state) {
    SandboxLine line;
    for (auto _ : state) line.Beat(static_cast<int>(state.range(0)));
}
BENCHMARK(CallsBehindAnUnansweredOne)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// A call right behind a message that gets no answer: with small writes gathered, the call would wait until the
// server acknowledges the message on its own.
void CallBehindAOneWayMessage(benchmark::State& state) {
    SandboxLine line;
    for (auto _ : state) line.BeatAfterANotice();
}
BENCHMARK(CallBehindAOneWayMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
