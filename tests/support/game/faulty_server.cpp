#include "support/base/silent_server.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vorn::Testing {

SilentServer::SilentServer(std::string greeting) : greeting(std::move(greeting)) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(wake) != 0) {
        throw std::runtime_error("The silent server could not listen on loopback");
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

SilentServer::~SilentServer() {
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake[1], &stop, 1);
    thread.join();
    for (int fd : connections) ::close(fd);
    ::close(listener);
    ::close(wake[0]);
    ::close(wake[1]);
}

std::string SilentServer::Address() const { return "127.0.0.1:" + std::to_string(port); }

void SilentServer::Serve() {
    while (true) {
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (int fd : connections) watched.push_back({fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents != 0) return;
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0) {
                if (!greeting.empty()) ::send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL);
                connections.push_back(fd);
                ++accepted;
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            char dropped[4096];
            if (::read(watched[i].fd, dropped, sizeof dropped) > 0) {
                heard = true;
            } else {
                // The peer has gone; nothing more will come.
                std::erase(connections, watched[i].fd);
                ::close(watched[i].fd);
            }
        }
    }
}

}  // namespace Vorn::Testing
