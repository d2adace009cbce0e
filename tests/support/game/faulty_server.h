#pragma once
/// A server of our own on free loopback ports that misbehaves on purpose.
///
/// Alone, it accepts every connection, may write a few bytes to it first (half a frame, the start of a line), reads
/// and drops whatever arrives, and says nothing more: the peer of a client that waits for an answer which never
/// comes.
///
/// In front of a real server it is the line between the game and it: the game signs in at its login port, it names
/// its own game port in the login's result, and it passes both protocols through, the game server's answers whole
/// frame by whole frame. On a test's word it withholds a server's answers after a few bytes, answers a login with a
/// line that has no end, slips frames of the test's among the game server's, holds the game's lines silent, lets
/// them go again or cuts them.
///
/// It serves on a thread of its own. Every control may be called from any thread and holds for every byte that
/// passes after it returns.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Testing {

class FaultyServer {
public:
    enum class Side { Login, Game };
    static constexpr std::size_t Everything = std::numeric_limits<std::size_t>::max();

    /// Alone, on one port: `greeting` goes to each connection as soon as it is accepted.
    explicit FaultyServer(std::string greeting = {});
    /// In front of the login server and the game server on these loopback ports.
    FaultyServer(std::uint16_t loginPort, std::uint16_t gamePort);
    ~FaultyServer();
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;

    /// The login's port, the only one when alone.
    int Port() const { return loginPort; }
    /// "127.0.0.1:PORT" of the login's port.
    std::string Address() const;

    /// Connections accepted on that side so far.
    int Accepted(Side side = Side::Login) const;
    /// Whether something arrived from a connection.
    bool Heard() const;
    /// The game's connections on that side that neither end has closed yet.
    int Open(Side side) const;

    /// From the next connection of that side on, only the first `bytes` of the server's answers get through, and
    /// the line then stays open and silent: 0 is a server that never answers, a few cut a line or a frame half-way.
    /// The server's first `whole` lines or frames on each connection get through before the count begins.
    void AnswerOnly(Side side, std::size_t bytes, std::size_t whole = 0);
    /// Bytes of the server's answers kept from the game on that side so far.
    std::size_t Withheld(Side side) const;
    /// From the next login on, the login server is not asked: the answer is `bytes` of text without a newline, and
    /// then nothing.
    void Flood(std::size_t bytes);
    /// Bytes of the flood that the logins took, and whether one hung up before its flood was through.
    std::size_t Flooded() const;
    bool FloodCutShort() const;
    /// Passes the next connections as the servers speak again; open ones keep their faults.
    void Heal();

    /// Slips `frame`, its two length bytes included, into every open game connection behind the server's last
    /// whole frame.
    void Slip(std::string frame);
    /// The open game connections pass nothing more either way and stay open: a line gone silent.
    void Hold();
    /// The held game connections pass what waited, and what comes after.
    void Release();
    /// Closes the open game connections at both ends, as a line that breaks.
    void Cut();

private:
    struct Link;

    void Listen(int& listener, int& port);
    void Serve();
    void Accept(int listener, Side side);
    /// From the server: cuts its lines or frames and passes them to the game, as far as the link lets it.
    void Hear(Link& link, std::string_view bytes);
    void Pass(Link& link, std::string bytes);
    /// The login's result, naming this server's game port in place of the real one.
    std::string Renamed(const std::string& line) const;
    void Write(Link& link, int fd, std::string& pending);
    void Close(Link& link);

    const bool alone;
    const std::string greeting;
    const std::uint16_t upstreamLogin = 0, upstreamGame = 0;
    int loginListener = -1, gameListener = -1;
    int loginPort = 0, gamePort = 0;
    int wake[2] = {-1, -1};

    mutable std::mutex lock;
    bool stopping = false;
    int accepted[2] = {0, 0};
    bool heard = false;
    std::size_t answerOnly[2] = {Everything, Everything};
    std::size_t answerWhole[2] = {0, 0};
    std::size_t withheld[2] = {0, 0};
    std::size_t flood = 0;
    std::size_t flooded = 0;
    bool floodCutShort = false;
    std::vector<std::unique_ptr<Link>> links;
    std::thread thread;
};

}  // namespace Vorn::Testing
