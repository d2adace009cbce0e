/*
 * Drives the HTTP client over a real loopback socket. A small server accepts one connection on its
 * own thread, records the request and answers with a chosen status, and the tests compare that
 * record and the response. The blocking call is tested for encoding and for failures; the
 * asynchronous one is tested for handing its answer to the main-thread queue, which the test has
 * to run itself.
 */
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/main_thread.h"
#include "engine/platform/http_client.h"

namespace Vorn::Engine {
namespace {

/// A server on loopback that answers each request with one status and keeps what it was sent.
class OneAnswerServer {
public:
    explicit OneAnswerServer(int status) : _status(status) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so bind picks a free one and parallel runs do not collide;
        // getsockname then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 4);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener and the status from its first line on.
        _thread = std::thread([this] { Serve(); });
    }
    ~OneAnswerServer() {
        // If no client came, Serve is still blocked in accept. Shutting the listener down makes
        // that accept fail on Linux, so Serve returns and the join can end.
        shutdown(_listener, SHUT_RDWR);
        close(_listener);
        _thread.join();
    }

    std::string Address(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }
    const std::string& Received() const { return _received; }

private:
    void Serve() {
        const int connection = accept(_listener, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        for (;;) {
            const ssize_t count = read(connection, buffer, sizeof buffer);
            if (count <= 0) break;
            _received.append(buffer, std::size_t(count));
            const std::size_t headersEnd = _received.find("\r\n\r\n");
            const std::size_t lengthAt = _received.find("Content-Length: ");
            // A request may arrive in several reads, so it is whole only once the body has the
            // announced length. 4 is the size of the blank line's marker and 16 that of
            // "Content-Length: ": with headers ending at 150 and a length of 40, reading stops at
            // 194 bytes. Without that header it goes on until the client closes.
            if (headersEnd != std::string::npos && lengthAt != std::string::npos &&
                _received.size() >= headersEnd + 4 + std::stoul(_received.substr(lengthAt + 16))) {
                break;
            }
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(_status) + " Whatever\r\nContent-Length: 2\r\n" +
                                   "Connection: close\r\n\r\nok";
        (void)!write(connection, answer.data(), answer.size());
        close(connection);
    }

    int _status;
    int _listener = -1;
    int _port = 0;
    std::string _received;
    std::thread _thread;
};

// The values hold what a form must escape: separators, a percent sign, spaces, a line break and
// characters of several bytes.
const FormFields ErrorReport = {{"uid", "unknown"},
                                {"type", "Error"},
                                {"logString", "A & B = 100% sure?"},
                                {"stackTrace", "at Castle::Build\nat 城堡"},
                                {"version", "0.7.10423291"}};

TEST(PlatformHttp, AFormArrivesInOrderAndEncodedAndAnyStatusCountsAsDelivered) {
    std::string received;
    {
        // A 500 is still an answer: delivered tells that the server replied, not that it was
        // content.
        OneAnswerServer server(500);
        const HttpResponse response = HttpClient::PostFormNow(server.Address("/log/upload"), ErrorReport);
        EXPECT_TRUE(response.delivered);
        EXPECT_EQ(response.status, 500);
        EXPECT_EQ(response.body, "ok");
        received = server.Received();
    }
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(received.rfind("POST /log/upload HTTP/1.1\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    const std::string body = received.substr(received.find("\r\n\r\n") + 4);
    // A space becomes a plus, the line break %0A, and 城 its three UTF-8 bytes, %E5%9F%8E.
    EXPECT_EQ(body,
              "uid=unknown&type=Error&logString=A+%26+B+%3D+100%25+sure%3F"
              "&stackTrace=at+Castle%3A%3ABuild%0Aat+%E5%9F%8E%E5%A0%A1&version=0.7.10423291");
}

TEST(PlatformHttp, NoAnswerIsNotDelivered) {
    int port = 0;
    {
        OneAnswerServer closed(200);
        port = std::stoi(closed.Address("").substr(17));
        // Take its one connection, so the port is closed afterwards.
        HttpClient::PostFormNow(closed.Address("/"), {});
    }
    // In turn: a port whose listener is closed, a scheme other than HTTP, text with no scheme, and
    // an address with an empty host.
    for (const std::string& address : {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("ftp://example/"),
                                       std::string("no address"), std::string("http:///path")}) {
        const HttpResponse response = HttpClient::PostFormNow(address, ErrorReport, std::chrono::seconds(2));
        EXPECT_FALSE(response.delivered) << address;
        EXPECT_FALSE(response.error.empty()) << address;
    }
}

TEST(PlatformHttp, AnswersOfPostsOnTheWorkerReachTheMainThread) {
    MainThread::BindToThisThread();
    OneAnswerServer server(200);
    HttpClient client;
    std::optional<HttpResponse> answer;
    bool onMainThread = false;
    client.PostForm(server.Address("/"), ErrorReport, [&](const HttpResponse& response) {
        answer = response;
        onMainThread = MainThread::IsCurrent();
    });
    // Waits at most 500 times 10 ms, about five seconds. The callback runs inside RunPending, so
    // sleeping alone would never bring the answer.
    for (int wait = 0; wait < 500 && !answer; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainThread::RunPending();
    }
    // Stops the test here if nothing came, before the empty optional is dereferenced.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->delivered);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(onMainThread);
}

}  // namespace
}  // namespace Vorn::Engine
