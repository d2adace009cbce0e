#pragma once
/// A server on a free loopback port that accepts every connection and then says nothing more: the peer of a test
/// that waits for an answer which never comes. It may write a few bytes to each connection first (half a frame, the
/// start of a line), reads and drops whatever arrives, and keeps every connection open until it goes.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Testing {

class SilentServer {
public:
    /// `greeting` goes to each connection as soon as it is accepted.
    explicit SilentServer(std::string greeting = {});
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return port; }
    /// "127.0.0.1:PORT".
    std::string Address() const;
    /// Connections accepted so far.
    int Accepted() const { return accepted; }
    /// Whether something arrived from a connection.
    bool Heard() const { return heard; }

private:
    void Serve();

    std::string greeting;
    int listener = -1;
    int port = 0;
    int wake[2] = {-1, -1};
    std::atomic<int> accepted = 0;
    std::atomic<bool> heard = false;
    std::vector<int> connections;
    std::thread thread;
};

}  // namespace Vorn::Testing
