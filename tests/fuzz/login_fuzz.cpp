// Any bytes from the login server, over a real loopback connection that the server then closes: the login reads its
// lines, answers what it can and ends exactly once, with the game server's address or with a failure.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <span>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "net/login_client.h"

namespace {

using namespace Vorn;

void Require(bool holds) {
    if (!holds) std::abort();
}

int listener = -1;
int port = 0;

/// Sends the bytes in two writes, closes its side for writing, and reads what the client says until it hangs up.
void Serve(std::span<const std::uint8_t> bytes) {
    const int connection = ::accept(listener, nullptr, nullptr);
    Require(connection >= 0);
    const std::size_t half = bytes.size() / 2;
    for (const auto part : {bytes.first(half), bytes.subspan(half)}) {
        std::size_t written = 0;
        while (written < part.size()) {
            const ssize_t count = ::write(connection, part.data() + written, part.size() - written);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
    }
    ::shutdown(connection, SHUT_WR);
    char sink[256];
    while (::read(connection, sink, sizeof sink) > 0) {
    }
    ::close(connection);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetEcho(false);
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Require(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    Require(::listen(listener, 4) == 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto server = std::async(std::launch::async, [bytes] { Serve(bytes); });

    struct Ends {
        std::atomic<int> count = 0;
        std::promise<void> first;
        void End() {
            const int before = count++;
            Require(before == 0);
            first.set_value();
        }
    };
    auto ends = std::make_shared<Ends>();
    auto ended = ends->first.get_future();
    const LoginClient client({"u1042", "device", "os", "password-password-passw!"},
                             [] { return SkynetCrypt::FromNumber(0x133457799bbcdff1); });
    client.Login("127.0.0.1", port)
        .Subscribe([](const LoginInfo&) {}, [ends](std::exception_ptr) { ends->End(); }, [ends] { ends->End(); });
    ended.wait();
    server.get();
    return 0;
}
