// The login's handshake through real sockets: the reference login replayed by a scripted server whose every line
// is cut at every byte, the refusals, and a game that closes while the network still keeps it waiting.

#include "net/login_client.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "net/asynchronous_tcp_client.h"
#include "net/network_service.h"
#include "protocol/messages/kick.h"
#include "sandbox/handlers.h"
#include "sandbox_fixture.h"
#include "support/base/test_data.h"
#include "support/game/faulty_server.h"

namespace Vorn {
namespace {

using Error = LoginException::Error;
using namespace std::chrono_literals;

/// A listening socket on a free loopback port.
class Listener {
public:
    // The address is left with port 0, so the system picks a free port, and getsockname reads back
    // which one it was. A small backlog lets a test make further connects wait.
    explicit Listener(int backlog = 8) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, backlog);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // Closes the listening socket alone; connections from Accept belong to the caller, who must
    // close them.
    ~Listener() { ::close(fd); }

    // Blocks until a client connects. Without TCP_NODELAY the system could hold a small write back
    // and join it to the next one, which would undo the cuts that the tests make.
    int Accept() const {
        const int connection = ::accept(fd, nullptr, nullptr);
        const int one = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return connection;
    }

    int fd;
    int port;
};

/// Connections that fill a listener's backlog, so that the next connect waits.
std::vector<int> FillBacklog(const Listener& listener) {
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because these connects are meant to get stuck: a blocking one would hold
        // the test itself once the queue is full. The caller closes the descriptors when done.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(listener.port));
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    return fillers;
}

/// Reads one line without its newline, or nothing when the peer closed first.
std::optional<std::string> ReadLine(int fd) {
    std::string line;
    char c;
    // Reads one byte at a time, so that nothing of the following line is taken from the socket and
    // lost between calls.
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') return line;
        line += c;
    }
    return std::nullopt;
}

// A write may take only part of the bytes, so the rest is tried again. An error ends it silently,
// as when the client has already hung up; the test then sees the failure in the client's outcome.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

nlohmann::json ReferenceHandshake() {
    std::ifstream file(Testing::DataPath("net/data/login.json"));
    return nlohmann::json::parse(file)["handshake"];
}

// Two hex digits make one byte, the first pair being byte 0: "0a1b..." gives 0x0a, then 0x1b.
// Fewer than 16 digits throw.
Key8 KeyOf(const std::string& hex) {
    Key8 key{};
    for (std::size_t i = 0; i < 8; ++i)
        key[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return key;
}

/// Plays the server's side of the reference login on one connection, writing the server line `cutLine` in two
/// pieces split at byte `cutAt`; answers the lines that the client sent.
std::vector<std::string> PlayServer(const Listener& listener, const nlohmann::json& lines, std::size_t cutLine,
                                    std::size_t cutAt) {
    const int fd = listener.Accept();
    std::vector<std::string> heard;
    // Counts the server's lines alone, so `cutLine` is an index among those and not among the
    // lines of the whole conversation.
    std::size_t serverLine = 0;
    for (const auto& [from, text] : lines.get<std::vector<std::pair<std::string, std::string>>>()) {
        if (from == "client") {
            // A client that hangs up early leaves its line out, so the comparison with the
            // expected lines fails instead of the script waiting.
            if (auto line = ReadLine(fd)) heard.push_back(*line);
            continue;
        }
        const std::string bytes = text + "\n";
        // A line that is not to be cut gets its full length here, and the second write below has
        // nothing to send.
        const std::size_t at = serverLine++ == cutLine ? std::min(cutAt, bytes.size()) : bytes.size();
        WriteAll(fd, std::string_view(bytes).substr(0, at));
        // Gives the client time to read the first piece by itself; written back to back, both
        // could arrive in one read.
        std::this_thread::sleep_for(1ms);
        WriteAll(fd, std::string_view(bytes).substr(at));
    }
    ::close(fd);
    return heard;
}

TEST(LoginClient, ReplaysTheReferenceLoginWhereverItsLinesAreCut) {
    const auto handshake = ReferenceHandshake();
    const LoginClient client({handshake["userId"], handshake["deviceId"], handshake["os"], handshake["tokenPassword"]},
                             [&] { return KeyOf(handshake["clientKey"]); });
    std::vector<std::string> expected;
    std::vector<std::size_t> serverLengths;
    for (const auto& [from, text] : handshake["lines"].get<std::vector<std::pair<std::string, std::string>>>()) {
        if (from == "client") {
            expected.push_back(text);
        } else {
            // The newline counts as well, since a cut just before it is one of the places to try.
            serverLengths.push_back(text.size() + 1);
        }
    }

    Listener listener;
    for (std::size_t line = 0; line < serverLengths.size(); ++line) {
        // Runs from 1 to the length less 1, so both pieces hold at least one byte. A line of 4
        // characters with its newline is cut at 1, 2, 3 and 4.
        for (std::size_t at = 1; at < serverLengths[line]; ++at) {
            auto server =
                std::async(std::launch::async, [&] { return PlayServer(listener, handshake["lines"], line, at); });
            const auto outcome = Await(client.Login("127.0.0.1", listener.port));
            // Waiting for the server first also ends its use of `line` and `at`, which it holds by
            // reference, before the loop changes them.
            EXPECT_EQ(server.get(), expected) << "line " << line << " cut at " << at;
            ASSERT_TRUE(outcome.value) << "line " << line << " cut at " << at << ": " << outcome.detail;
            EXPECT_EQ(outcome.value->uid, "u1042");
            EXPECT_EQ(outcome.value->subid, "17");
            EXPECT_EQ(outcome.value->server, "127.0.0.1");
            EXPECT_EQ(outcome.value->port, 8888);
            EXPECT_EQ(outcome.value->secret, KeyOf(handshake["secret"]));
        }
    }
}

/// Sends these lines to one connection, each after the client's answer to the one before.
std::future<void> ServeLines(const Listener& listener, std::vector<std::string> serverLines) {
    // The lines are moved into the task, but the listener is held by reference and must live until
    // the future is done.
    return std::async(std::launch::async, [&listener, serverLines = std::move(serverLines)] {
        const int fd = listener.Accept();
        for (std::size_t i = 0; i < serverLines.size(); ++i) {
            WriteAll(fd, serverLines[i] + "\n");
            // The client answers the challenge with one line and the key with two.
            const std::size_t answers = i == 0 ? 1 : i == 1 ? 2 : 0;
            // Nothing is read after the last line, since the client may have given up by then and
            // would send no answer.
            for (std::size_t read = 0; read < answers && i + 1 < serverLines.size(); ++read) ReadLine(fd);
        }
        // Closing while the client's bytes lie unread resets the connection, which can throw away
        // a line that is still on its way. The pause lets the client take it first.
        std::this_thread::sleep_for(20ms);
        ::close(fd);
    });
}

/// The outcome of a login against a server that sends these lines, one after each line of the client.
Outcome<LoginInfo> LoginAgainst(const std::vector<std::string>& serverLines) {
    Listener listener;
    auto server = ServeLines(listener, serverLines);
    // No key source is given here, unlike in the replay: the refusals do not depend on which key
    // the client draws.
    const LoginClient client({"u", "d", "os", "password-password-passw!"});
    auto outcome = Await(client.Login("127.0.0.1", listener.port));
    // The script must end before the listener goes out of scope, as it still uses it.
    server.get();
    return outcome;
}

// A result line as the login server sends it. Refusals such as "!!!halt" travel in it too, so a
// leading 200 does not yet mean that the player is in.
std::string Result(const std::string& text) { return "200 " + SkynetCrypt::Base64Encode(text); }

TEST(LoginClient, TurnsEachRefusalIntoItsCode) {
    const std::string challenge = SkynetCrypt::Base64Encode(SkynetCrypt::FromNumber(0x1122334455667788));
    const std::string key = SkynetCrypt::Base64Encode(*SkynetCrypt::dhexchange(SkynetCrypt::FromNumber(99)));
    struct Case {
        std::vector<std::string> lines;
        Error error;
        std::string detail;
    };
    // A status line other than 200 fails the handshake and is passed on as the detail. Behind a
    // 200, "!!!" marks a refusal: in_battle and halt have codes of their own, and another word or
    // none is a server error. The rest are malformed: an address without its "@", a port that is
    // no number, text that is not base64, keys that do not decode to eight bytes, a server that
    // closes after the challenge, and a line one byte over the limit.
    const Case cases[] = {
        {{"403 Forbidden"}, Error::LOGIN_HANDSHAKE_ERROR, "403 Forbidden"},
        {{challenge, key, "401 Unauthorized"}, Error::LOGIN_HANDSHAKE_ERROR, "401 Unauthorized"},
        {{challenge, key, Result("!!!in_battle")}, Error::PLAYER_IN_BATTLE, ""},
        {{challenge, key, Result("!!!halt")}, Error::SERVER_HALTED, ""},
        {{challenge, key, Result("!!!")}, Error::SERVER_ERROR, ""},
        {{challenge, key, Result("!!!busy")}, Error::SERVER_ERROR, ""},
        {{challenge, key, Result("u1#17 127.0.0.1:8888")},
         Error::LOGIN_HANDSHAKE_ERROR,
         "login server return parse error."},
        {{challenge, key, Result("u1#17@127.0.0.1:port")},
         Error::LOGIN_HANDSHAKE_ERROR,
         "login server return parse error."},
        {{"not base64!"}, Error::LOGIN_HANDSHAKE_ERROR, ""},
        {{SkynetCrypt::Base64Encode("seven b")}, Error::LOGIN_HANDSHAKE_ERROR, ""},
        {{challenge, SkynetCrypt::Base64Encode("nine bytes")}, Error::LOGIN_HANDSHAKE_ERROR, ""},
        {{challenge, SkynetCrypt::Base64Encode(Key8{})}, Error::LOGIN_HANDSHAKE_ERROR, ""},
        {{challenge}, Error::LOGIN_HANDSHAKE_ERROR, ""},
        {{challenge, key, std::string(LoginClient::MaxLineLength + 1, 'a')}, Error::LOGIN_HANDSHAKE_ERROR, ""},
    };
    for (const auto& c : cases) {
        const auto outcome = LoginAgainst(c.lines);
        EXPECT_EQ(outcome.error, c.error) << c.lines.back();
        // An empty detail in a case means that the text is not checked, not that it must be empty.
        if (!c.detail.empty()) {
            EXPECT_EQ(outcome.detail, c.detail) << c.lines.back();
        }
    }
    // Four digits and a word are no refusal, nor is a code without a word behind it.
    const auto accepted = LoginAgainst({challenge, key, "4031", "403 ", Result("u1#17@127.0.0.1:8888"), "403 Late"});
    // "4031" and "403 " are passed over while the client waits for its result, and "403 Late"
    // arrives after the result has settled the login.
    ASSERT_TRUE(accepted.value) << accepted.detail;
    EXPECT_EQ(accepted.value->port, 8888);
}

TEST(LoginClient, DrawsEachKeyAnewFromTheSystemsRandomSource) {
    std::set<Key8> keys;
    for (int i = 0; i < 64; ++i) {
        const Key8 key = LoginClient::SystemRandomKey();
        EXPECT_NE(SkynetCrypt::ToNumber(key), 0u);
        keys.insert(key);
    }
    // With 64 random bits to a key, a repeat among 64 draws is so unlikely that one points to a
    // broken source rather than to chance.
    EXPECT_EQ(keys.size(), 64u);
}

TEST(AsynchronousTcpClient, ADisconnectEndsAConnectThatWaits) {
    // With no backlog and nobody accepting, the few filling connections take up the queue, and the
    // client's connect gets no answer.
    Listener listener(0);
    const auto fillers = FillBacklog(listener);
    AsynchronousTcpClient client;
    const auto started = std::chrono::steady_clock::now();
    auto connect = std::async(std::launch::async, [&] { return Await(client.Connect("127.0.0.1", listener.port)); });
    std::this_thread::sleep_for(100ms);
    // Without this check the test would also pass for a connect that had ended by itself, and
    // would say nothing about Disconnect.
    ASSERT_EQ(connect.wait_for(0s), std::future_status::timeout) << "the connect did not wait";
    client.Disconnect();
    const auto outcome = connect.get();
    // The bound lies well below the time that the system itself spends on an unanswered connect,
    // so it is the disconnect that ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(client.Connected());
    // What is required is that the waiting caller gets an outcome at all.
    EXPECT_TRUE(outcome.done);
    for (int fd : fillers) ::close(fd);
}

// What was handed over for sending before a disconnect still reaches the peer, whole and in order, and the line then
// closes: a player's last move, sent just before the game quits, is not lost on the way out. A write that ends while
// the disconnect takes the socket is the narrow case, so the round is played many times.
TEST(AsynchronousTcpClient, SendsMadeBeforeADisconnectStillGoOut) {
    Listener listener;
    for (int round = 0; round < 40; ++round) {
        AsynchronousTcpClient client;
        auto connect =
            std::async(std::launch::async, [&] { return Await(client.Connect("127.0.0.1", listener.port)); });
        // Accepting here, on the test's thread, gives the peer's end of the line; the connect runs
        // beside it.
        const int peer = listener.Accept();
        ASSERT_TRUE(connect.get().done);
        ASSERT_TRUE(client.Connected());
        // A line that never closes fails the round rather than holding the test.
        const timeval patience{10, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::vector<std::uint8_t> sent;
        for (int frame = 0; frame < 300; ++frame) {
            // The frames of a round add up to 300 * 700 = 210,000 bytes. Each is filled with its
            // own number, wrapping after 255, so neighbours differ and a swap or a gap shows in
            // the comparison.
            std::vector<std::uint8_t> bytes(700, static_cast<std::uint8_t>(frame));
            client.SendAsync(bytes);
            sent.insert(sent.end(), bytes.begin(), bytes.end());
        }
        // The peer has read nothing so far, so whatever the system has not yet taken still waits
        // in the client at this moment.
        client.Disconnect();
        EXPECT_FALSE(client.Connected());
        std::vector<std::uint8_t> received;
        std::array<std::uint8_t, 4096> chunk{};
        ssize_t count = 0;
        while ((count = ::recv(peer, chunk.data(), chunk.size(), 0)) > 0) {
            received.insert(received.end(), chunk.begin(), chunk.begin() + count);
        }
        // Kept at once, because the close below may overwrite errno before the message is built.
        const int why = errno;
        ::close(peer);
        // 0 is an orderly close by the client. A negative count is a reset or the ten seconds of
        // patience running out, and either means that the line did not end as it should.
        ASSERT_EQ(count, 0) << "round " << round << ": the line did not close after " << received.size() << " of "
                            << sent.size() << " bytes (" << std::strerror(why) << ")";
        ASSERT_EQ(received.size(), sent.size()) << "round " << round;
        ASSERT_TRUE(received == sent) << "round " << round << ": the frames came out of order or damaged";
    }
}

TEST(NetworkService, AResetEndsAStepThatStillConnects) {
    Listener listener(0);
    const auto fillers = FillBacklog(listener);
    NetworkService network({[&] { return "127.0.0.1:" + std::to_string(listener.port); },
                            [] {
                                return LoginIdentity{"new", "d", "os", TokenPassword};
                            },
                            [] {}});
    const auto started = std::chrono::steady_clock::now();
    auto step = std::async(std::launch::async, [&] { return Await(network.Load()); });
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(step.wait_for(0s), std::future_status::timeout) << "the login did not wait";
    // Comes from another thread than the one waiting in Load, as when the game closes during its
    // login.
    network.Reset();
    EXPECT_EQ(step.get().error, Error::LOGIN_CONNECT_ERROR);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // A step that was cut short must not leave a half-made client behind for others to use.
    EXPECT_EQ(network.Client(), nullptr);
    for (int fd : fillers) ::close(fd);
}

// A server that stays silent, at the login or at the authentication, also one that stops half-way through a line or
// a frame, fails the step with the code of the silent stage once its clock has passed the time-out, and not a
// frame earlier.
TEST(NetworkService, AServerThatStaysSilentFailsTheStepWithTheCodeOfItsStage) {
    const std::string challenge = SkynetCrypt::Base64Encode(SkynetCrypt::FromNumber(0x1122334455667788));
    const std::string key = SkynetCrypt::Base64Encode(*SkynetCrypt::dhexchange(SkynetCrypt::FromNumber(99)));
    struct Case {
        const char* what;
        // Chooses the stage that falls silent. When false, the silent server itself takes the
        // login's place; when true, a scripted login succeeds and sends the client on to the
        // silent server as its game server.
        bool loginAnswers;
        std::string greeting;
        Error error;
    };
    // The greeting is what the server still sends before it falls silent: five characters of a
    // challenge without a newline, or a frame that announces 6 bytes and brings 2.
    const Case cases[] = {
        {"a silent login server", false, "", Error::LOGIN_HANDSHAKE_ERROR},
        {"a challenge cut off", false, challenge.substr(0, 5), Error::LOGIN_HANDSHAKE_ERROR},
        {"a silent game server", true, "", Error::GAMESERVER_AUTH_ERROR},
        {"an answer cut off", true, std::string{0, 6} + "20", Error::GAMESERVER_AUTH_ERROR},
    };
    constexpr double patience = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::FaultyServer silent(c.greeting);
        Listener login;
        std::future<void> script;
        std::string loginServer = silent.Address();
        if (c.loginAnswers) {
            // The result names the silent server's port, so the client's next connection goes
            // there.
            script = ServeLines(login, {challenge, key, Result("u1#17@127.0.0.1:" + std::to_string(silent.Port()))});
            loginServer = "127.0.0.1:" + std::to_string(login.port);
        }
        // The service reads its time from this variable, so ten seconds pass by adding to it and
        // the test does not have to wait.
        double now = 100;
        NetworkService network(
            {[&] { return loginServer; }, [] { return TestIdentity("new"); }, [] {}, [&] { return now; }, patience});
        auto step = std::async(std::launch::async, [&] { return Await(network.Load()); });
        // Time is moved on only after the silent server has the connection; otherwise the time-out
        // could strike an earlier stage and bring that stage's code.
        ASSERT_TRUE(PumpUntil([&] { return silent.Accepted() == 1; }));
        network.Tick();
        now += patience - 0.1;
        network.Tick();
        // At 9.9 seconds the step must still be waiting. The tick after the next 0.1 reaches the
        // limit of 10 and ends it.
        ASSERT_EQ(step.wait_for(50ms), std::future_status::timeout) << "it gave up before its time";
        now += 0.1;
        network.Tick();
        const auto outcome = step.get();
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_NE(outcome.detail.find("no answer within 10 s"), std::string::npos) << outcome.detail;
        EXPECT_EQ(network.Client(), nullptr);
        // The future is empty in the cases without a scripted login, and calling get on it would
        // be an error.
        if (script.valid()) script.get();
    }
}

TEST_F(SandboxTest, DisposingTheClientEndsAnAuthenticationThatWaits) {
    const auto login = PlayerSession::LogIn(*server, "new");
    ASSERT_TRUE(login.value);
    // The login needs a server that answers, so the stall begins after it and holds up the
    // authentication alone.
    server->SetStalled(true);
    GameClient client;
    client.SetInfo("127.0.0.1", server->GamePort(), login.value->uid, login.value->subid, login.value->secret);
    auto auth = std::async(std::launch::async, [&] { return Await(client.ConnectAndAuth()); });
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(auth.wait_for(0s), std::future_status::timeout) << "the authentication did not wait";
    // Disposing from this thread must release the one that waits for the answer, which then
    // reports a failed authentication and not a hang.
    client.Dispose();
    const auto outcome = auth.get();
    EXPECT_EQ(outcome.error, Error::GAMESERVER_AUTH_ERROR);
    EXPECT_EQ(outcome.detail, "auth response from server error");
}

/// A push as the game server frames it.
std::string PushFrame(const kick::request& push) {
    const Wire::Bytes packed = Sandbox::PackMessage(kick::Tag, std::nullopt, &push);
    // The length goes in front as two bytes, high byte first: a message of 300 bytes starts with 1
    // and 44.
    return std::string{static_cast<char>(packed.size() >> 8), static_cast<char>(packed.size() & 0xff)} +
           std::string(packed.begin(), packed.end());
}

/// Reads the authentication frame; answers its text.
std::string ReadAuthFrame(int fd) {
    std::uint8_t length[2];
    if (::read(fd, length, 2) != 2) return {};
    std::string text(std::size_t{length[0]} << 8 | length[1], '\0');
    std::size_t got = 0;
    // The text may arrive in several pieces, so reading goes on until the announced length is
    // there. A line that closes earlier gives an empty text, which fails the caller's comparison.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n <= 0) return {};
        got += static_cast<std::size_t>(n);
    }
    return text;
}

// The answer to the authentication and the first frame behind it, cut at every byte: the answer is assembled before
// it is judged, and what came with it reaches the channel before anything later.
TEST(GameClient, AuthenticatesAndKeepsWhatArrivedBehindTheAnswerWhereverItIsCut) {
    // Pushes are handled on the main thread, so this thread takes that part and runs the handlers
    // while it pumps.
    Engine::MainThread::BindToThisThread();
    const Key8 secret = SkynetCrypt::FromNumber(0x0123456789abcdef);
    // The frame holds its length, 6, in two bytes and then the text, 8 bytes together.
    const std::string answer = std::string{0, 6} + "200 OK";
    auto first = std::make_shared<kick::request>(), second = std::make_shared<kick::request>();
    first->set_code(1);
    second->set_code(2);
    Listener listener;
    const std::string pushes = PushFrame(*first) + PushFrame(*second);
    const std::string stream = answer + pushes;
    // Cuts 1 to 7 split the answer, cut 8 falls exactly between the answer and the first push, and
    // later ones split the pushes or part them from each other.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        auto server = std::async(std::launch::async, [&] {
            const int fd = listener.Accept();
            const std::string text = ReadAuthFrame(fd);
            WriteAll(fd, std::string_view(stream).substr(0, cut));
            std::this_thread::sleep_for(2ms);
            WriteAll(fd, std::string_view(stream).substr(cut));
            // Leaves the client time to read the last piece before the line closes.
            std::this_thread::sleep_for(20ms);
            ::close(fd);
            return text;
        });
        GameClient client;
        client.SetInfo("127.0.0.1", listener.port, "u1042", "17", secret);
        std::vector<std::int64_t> codes;
        // The handler is in place before the connection is made, so a push that arrives together
        // with the answer finds it.
        client.Receiver.AddHandler(kick::Tag, [&](std::shared_ptr<Wire::Record> push) {
            codes.push_back(std::static_pointer_cast<kick::request>(push)->code());
            return nullptr;
        });
        const auto authed = Await(client.ConnectAndAuth());
        ASSERT_EQ(authed.value, true) << "cut at " << cut << ": " << authed.detail;
        // Receiving is a step of its own after the authentication. Bytes that were read along with
        // the answer must be kept until now and handed on first, or code 1 would be missing or
        // come after code 2.
        ASSERT_TRUE(client.BeginReceive());
        EXPECT_TRUE(PumpUntil([&] { return codes.size() == 2; })) << "cut at " << cut;
        EXPECT_EQ(codes, (std::vector<std::int64_t>{1, 2})) << "cut at " << cut;
        // Also waits for the server's task, which refers to `cut` and must be done before the next
        // round.
        EXPECT_EQ(server.get(), GameClient::AuthText("u1042", "17", 1, secret));
        client.Dispose();
        // Runs what the client left queued while `codes` still exists, so that nothing of this
        // round reaches the next.
        Engine::MainThread::RunPending();
    }
}

TEST_F(SandboxTest, TheLoginServerCutsOffALineWithoutEnd) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server->LoginPort());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const timeval patience{2, 0};  // a server that keeps reading leaves this read with nothing after two seconds
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // The server speaks first; its challenge is read away so that the read further down can meet
    // only the end of the connection.
    ASSERT_TRUE(ReadLine(fd));
    // Ten thousand bytes without a newline: a server that went on waiting for the end of the line
    // would have to keep them all.
    WriteAll(fd, std::string(10'000, 'a'));
    // Closed or reset; a read that only timed out means the server is still reading.
    char byte;
    const ssize_t got = ::read(fd, &byte, 1);
    EXPECT_TRUE(got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) << "the connection was not closed";
    ::close(fd);
}

TEST(AsynchronousTcpClient, TellsAddressesFromNames) {
    for (const char* address : {"192.168.0.1", "10.0.0.010", "0.0.0.0", "255.255.255.255"}) {
        EXPECT_TRUE(AsynchronousTcpClient::IsIP(address)) << address;
    }
    // A part above 255, or more or fewer than four parts, makes the text a name rather than an
    // address.
    for (const char* name : {"256.1.1.1", "1.2.3", "01.2.3.4", "localhost", "1.2.3.4.5"}) {
        EXPECT_FALSE(AsynchronousTcpClient::IsIP(name)) << name;
    }
}

}  // namespace
}  // namespace Vorn
