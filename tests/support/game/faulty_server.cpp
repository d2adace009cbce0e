/*
 * Stands between the game and the real login and game servers on loopback, and spoils the traffic
 * as a test asks. One thread runs Serve, which polls every socket and moves bytes through the
 * queues of each Link. The server's bytes go through Hear, which cuts them into whole lines or
 * frames, then Pass, which applies the limits, then Write. The public methods change or read
 * shared state under `lock`; those whose effect must not wait also write a byte to the `wake`
 * pipe. Made with a greeting instead of ports, it has no real server behind it and just greets.
 */
#include "support/game/faulty_server.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/skynet_crypt.h"

namespace Vorn::Testing {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

/// A connection to the real server on this loopback port, or -1 when none listens there.
int Connect(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const sockaddr_in address = Loopback(port);
    // The connect itself blocks, and the socket turns non-blocking afterwards, so a refused
    // connection shows here as -1 and not later in poll.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

int Index(FaultyServer::Side side) { return side == FaultyServer::Side::Login ? 0 : 1; }

}  // namespace

/// One connection of the game and, unless the server is alone or floods, its own to the real server.
struct FaultyServer::Link {
    Side side = Side::Login;
    int client = -1;
    int server = -1;
    std::string toClient, toServer;
    /// The start of a line or a frame of the server's that has not come whole yet.
    std::string unit;
    /// How many of the server's lines or frames the game gets whole before the budget counts.
    std::size_t whole = 0;
    /// How many more bytes of the server's answers the game gets.
    std::size_t budget = Everything;
    /// Bytes of the flood still to write.
    std::size_t flood = 0;
    // Stops writing in both directions while reading goes on, so bytes pile up in the two queues
    // until Release.
    bool held = false;
    // Set by Cut and acted on by the serving thread, which closes the link without sending what
    // still waits.
    bool cut = false;
    bool serverGone = false;
    bool closed = false;
};

FaultyServer::FaultyServer(std::string greeting) : alone(true), greeting(std::move(greeting)) {
    Listen(loginListener, loginPort);
    if (::pipe(wake) != 0) throw std::runtime_error("The faulty server could not make its wake-up pipe");
    thread = std::thread([this] { Serve(); });
}

FaultyServer::FaultyServer(std::uint16_t loginPort, std::uint16_t gamePort)
    : alone(false), upstreamLogin(loginPort), upstreamGame(gamePort) {
    Listen(loginListener, this->loginPort);
    Listen(gameListener, this->gamePort);
    if (::pipe(wake) != 0) throw std::runtime_error("The faulty server could not make its wake-up pipe");
    thread = std::thread([this] { Serve(); });
}

// The byte in the pipe ends a poll that has no time limit, so that Serve sees `stopping`. The
// links are closed after the join, when no other thread can touch them, hence without the lock.
FaultyServer::~FaultyServer() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake[1], &stop, 1);
    thread.join();
    for (auto& link : links) Close(*link);
    for (int fd : {loginListener, gameListener, wake[0], wake[1]}) {
        if (fd >= 0) ::close(fd);
    }
}

void FaultyServer::Listen(int& listener, int& port) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back, so test programs
    // running side by side do not collide.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("The faulty server could not listen on loopback");
    }
    port = ntohs(address.sin_port);
}

std::string FaultyServer::Address() const { return "127.0.0.1:" + std::to_string(loginPort); }

int FaultyServer::Accepted(Side side) const {
    std::lock_guard guard(lock);
    return accepted[Index(side)];
}

bool FaultyServer::Heard() const {
    std::lock_guard guard(lock);
    return heard;
}

int FaultyServer::Open(Side side) const {
    std::lock_guard guard(lock);
    return static_cast<int>(std::count_if(links.begin(), links.end(),
                                          [side](const auto& link) { return link->side == side && !link->closed; }));
}

// Accept copies these limits into each new link, so they hold for connections made after this
// call; standing ones keep what they had.
void FaultyServer::AnswerOnly(Side side, std::size_t bytes, std::size_t whole) {
    std::lock_guard guard(lock);
    answerOnly[Index(side)] = bytes;
    answerWhole[Index(side)] = whole;
}

std::size_t FaultyServer::Withheld(Side side) const {
    std::lock_guard guard(lock);
    return withheld[Index(side)];
}

// Takes effect for login connections accepted from now on, which then get filler text instead of a
// link to the real server.
void FaultyServer::Flood(std::size_t bytes) {
    std::lock_guard guard(lock);
    flood = bytes;
}

std::size_t FaultyServer::Flooded() const {
    std::lock_guard guard(lock);
    return flooded;
}

bool FaultyServer::FloodCutShort() const {
    std::lock_guard guard(lock);
    return floodCutShort;
}

// Connections made from now on are relayed in full. Those already open keep their budget and
// whatever flood they have left.
void FaultyServer::Heal() {
    std::lock_guard guard(lock);
    answerOnly[0] = answerOnly[1] = Everything;
    answerWhole[0] = answerWhole[1] = 0;
    flood = 0;
}

// The frame goes straight into the queue and not through Pass, so it neither uses up the budget
// nor counts as withheld. On a held link it waits for Release.
void FaultyServer::Slip(std::string frame) {
    {
        std::lock_guard guard(lock);
        // What waits for the game holds whole frames only, so the slipped one goes between two of them.
        for (auto& link : links) {
            if (link->side == Side::Game && !link->closed) link->toClient += frame;
        }
    }
    const char nudge = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake[1], &nudge, 1);
}

// No nudge is needed: Serve looks at `held` again before it writes, even if its poll began
// earlier. A game connection accepted after this call is not held.
void FaultyServer::Hold() {
    std::lock_guard guard(lock);
    for (auto& link : links) {
        if (link->side == Side::Game) link->held = true;
    }
}

// The nudge is needed because poll was not asked about writing for a held link, and could sleep on
// with its queues full.
void FaultyServer::Release() {
    {
        std::lock_guard guard(lock);
        for (auto& link : links) link->held = false;
    }
    const char nudge = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake[1], &nudge, 1);
}

void FaultyServer::Cut() {
    {
        std::lock_guard guard(lock);
        for (auto& link : links) {
            if (link->side == Side::Game) link->cut = true;
        }
    }
    const char nudge = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake[1], &nudge, 1);
}

// Only this thread closes connections and forgets links, so the links it watches outlive its wait in poll.
void FaultyServer::Serve() {
    std::unique_lock guard(lock);
    while (!stopping) {
        // These three entries come first and in this order: the code below reads them by index,
        // and the links' sockets start at 3, matched by `owners[i - 3]`.
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}, {loginListener, POLLIN, 0}, {gameListener, POLLIN, 0}};
        std::vector<Link*> owners;
        for (auto& link : links) {
            const bool moving = !link->held && !link->cut;
            // POLLOUT is asked for only while something waits to be sent; an idle socket is nearly
            // always writable, and poll would return at once, over and over.
            const bool forClient = moving && (!link->toClient.empty() || link->flood > 0);
            watched.push_back({link->client, static_cast<short>(POLLIN | (forClient ? POLLOUT : 0)), 0});
            owners.push_back(link.get());
            if (link->server < 0) continue;
            const bool forServer = moving && !link->toServer.empty();
            watched.push_back({link->server, static_cast<short>(POLLIN | (forServer ? POLLOUT : 0)), 0});
            owners.push_back(link.get());
        }
        // The lock is let go during the wait alone, so the test's thread can call in. What it
        // changed meanwhile is why flags such as `cut` and `held` are read again below.
        guard.unlock();
        const int ready = ::poll(watched.data(), watched.size(), -1);
        guard.lock();
        // An interrupted poll leaves nothing to trust in `revents`, so the round starts over; when
        // stopping, the loop's condition ends it.
        if (ready < 0 || stopping) continue;
        if (watched[0].revents != 0) {
            char drained[64];
            [[maybe_unused]] const ssize_t read = ::read(wake[0], drained, sizeof drained);
        }
        if (watched[1].revents & POLLIN) Accept(loginListener, Side::Login);
        if (watched[2].revents & POLLIN) Accept(gameListener, Side::Game);
        // Links accepted just above are not in `watched` yet and wait for the next round. `owners`
        // stays valid as `links` grows, since each Link lives on the heap.
        for (std::size_t i = 3; i < watched.size(); ++i) {
            Link& link = *owners[i - 3];
            const int fd = watched[i].fd;
            // A socket closed earlier in this round has been set to -1 in its link, so its old
            // entry matches neither side and is skipped.
            if (link.cut || link.closed || (fd != link.client && fd != link.server)) continue;
            char bytes[16384];
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    // Nothing after all.
                } else if (fd == link.client) {
                    // The game hung up or its connection broke. If flood bytes were still to come,
                    // that counts as the flood cut short.
                    if (got <= 0) {
                        if (link.flood > 0) floodCutShort = true;
                        Close(link);
                        continue;
                    }
                    heard = true;
                    // Without a real server behind the link, what the game says is noted in
                    // `heard` and dropped.
                    if (link.server >= 0) link.toServer.append(bytes, got);
                } else if (got <= 0) {
                    // The real server hung up: what it said still goes to the game.
                    ::close(link.server);
                    link.server = -1;
                    link.serverGone = true;
                    if (!link.unit.empty()) Pass(link, std::exchange(link.unit, {}));
                } else {
                    Hear(link, std::string_view(bytes, got));
                }
            }
            // The descriptor is compared anew, because the branch above may have closed the
            // server's side.
            if ((watched[i].revents & POLLOUT) && !link.held) {
                if (fd == link.client) {
                    Write(link, fd, link.toClient);
                } else if (fd == link.server) {
                    Write(link, fd, link.toServer);
                }
            }
        }
        for (auto& link : links) {
            if (link->cut) Close(*link);
            // A server that said all it had to say closes the game's connection too, unless the game was to get
            // less: then the line stays silent.
            if (link->serverGone && link->toClient.empty() && link->budget > 0) Close(*link);
        }
        // Closed links are forgotten here, after the loop, because `owners` points at them until
        // then.
        std::erase_if(links, [](const auto& link) { return link->closed; });
    }
}

void FaultyServer::Accept(int listener, Side side) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (fd < 0) return;
    // Counted before the real server is tried, so an attempt made while that one is down counts
    // too.
    ++accepted[Index(side)];
    auto link = std::make_unique<Link>();
    link->side = side;
    link->client = fd;
    if (alone) {
        link->toClient = greeting;
    } else if (side == Side::Login && flood > 0) {
        link->flood = flood;
    } else {
        link->budget = answerOnly[Index(side)];
        link->whole = answerWhole[Index(side)];
        link->server = Connect(side == Side::Login ? upstreamLogin : upstreamGame);
        if (link->server < 0) {
            // The real server is down; so is this one for the game.
            ::close(fd);
            return;
        }
    }
    links.push_back(std::move(link));
}

void FaultyServer::Hear(Link& link, std::string_view bytes) {
    link.unit += bytes;
    // One read may bring several units or a part of one. Each whole unit is passed on, and the
    // rest stays in `unit` for the next read.
    while (true) {
        std::size_t whole = 0;
        if (link.side == Side::Login) {
            const auto newline = link.unit.find('\n');
            if (newline == std::string::npos) return;
            whole = newline + 1;
        } else {
            // The authentication's answer and every frame after it: two length bytes, then as many bytes.
            if (link.unit.size() < 2) return;
            // The high byte comes first: length bytes 0x01 0x02 mean 258 bytes, so the frame takes
            // 260 with its prefix.
            whole = 2 + (std::size_t{static_cast<std::uint8_t>(link.unit[0])} << 8 |
                         static_cast<std::uint8_t>(link.unit[1]));
            if (link.unit.size() < whole) return;
        }
        std::string piece = link.unit.substr(0, whole);
        link.unit.erase(0, whole);
        // The address is replaced before Pass counts, so budget and withheld bytes measure the
        // line the game would get.
        Pass(link, link.side == Side::Login ? Renamed(piece) : std::move(piece));
    }
}

// Whole units are spent first, then the byte budget. With `whole` 1 and `budget` 10, units of 30
// and 25 bytes give the game 30 and then 10; 15 are withheld, as is all that follows. A budget of
// Everything is never reduced.
void FaultyServer::Pass(Link& link, std::string bytes) {
    if (link.whole > 0) {
        --link.whole;
        link.toClient += bytes;
        return;
    }
    const std::size_t through = std::min(link.budget, bytes.size());
    link.toClient.append(bytes, 0, through);
    if (link.budget != Everything) link.budget -= through;
    withheld[Index(link.side)] += bytes.size() - through;
}

std::string FaultyServer::Renamed(const std::string& line) const {
    if (!line.starts_with("200 ")) return line;
    try {
        // Leaves out the four characters of "200 " and the closing newline, five in all.
        const auto decoded = SkynetCrypt::Base64Decode(std::string_view(line).substr(4, line.size() - 5));
        std::string result(decoded.begin(), decoded.end());
        const auto at = result.rfind('@');
        if (result.starts_with("!!!") || at == std::string::npos) return line;
        result = result.substr(0, at + 1) + "127.0.0.1:" + std::to_string(gamePort);
        return "200 " + SkynetCrypt::Base64Encode(result) + "\n";
    } catch (const std::invalid_argument&) {
        return line;
    }
}

void FaultyServer::Write(Link& link, int fd, std::string& pending) {
    static const std::string text(65536, 'A');
    // Queued bytes go first, then the flood in pieces of up to 65536 bytes. When the socket takes
    // no more, the rest waits for the next POLLOUT.
    while (!pending.empty() || (fd == link.client && link.flood > 0)) {
        const bool flooding = pending.empty();
        const std::size_t size = flooding ? std::min(link.flood, text.size()) : pending.size();
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the test program.
        const ssize_t sent = ::send(fd, flooding ? text.data() : pending.data(), size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (sent <= 0) {
            if (fd == link.client && link.flood > 0) floodCutShort = true;
            Close(link);
            return;
        }
        if (flooding) {
            link.flood -= static_cast<std::size_t>(sent);
            flooded += static_cast<std::size_t>(sent);
        } else {
            pending.erase(0, static_cast<std::size_t>(sent));
        }
    }
}

// May be called again on a closed link. It only marks the link, which Serve removes at the end of
// its round, so references held during the round stay good.
void FaultyServer::Close(Link& link) {
    if (link.closed) return;
    link.closed = true;
    if (link.client >= 0) ::close(link.client);
    if (link.server >= 0) ::close(link.server);
    link.client = link.server = -1;
}

}  // namespace Vorn::Testing
