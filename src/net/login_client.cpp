#include "net/login_client.h"

#include <atomic>
#include <mutex>
#include <regex>

#include <sys/random.h>

#include "engine/core/log.h"
#include "net/asynchronous_tcp_client.h"
#include "net/byte_buffer.h"
#include "protocol/login_exception.h"

namespace Vorn {

using Engine::Log::Info;
using Error = LoginException::Error;

namespace {

/// One login: its connection, its ring and where the handshake stands. Lives while the connection does.
struct Handshake : std::enable_shared_from_this<Handshake> {
    Handshake(LoginIdentity identity, Key8 clientKey, Engine::Observer<LoginInfo> observer)
        : identity(std::move(identity)), clientKey(clientKey), observer(std::move(observer)) {}

    LoginIdentity identity;
    Key8 clientKey;
    Engine::Observer<LoginInfo> observer;
    std::shared_ptr<AsynchronousTcpClient> connectionHandle =
        std::make_shared<AsynchronousTcpClient>([](std::exception_ptr) {});
    AsynchronousTcpClient& connection = *connectionHandle;
    ByteBuffer ring;
    LoginClient::Status status = LoginClient::Status::WAIT_CHALLENGE;
    std::vector<std::uint8_t> challenge;
    Key8 secret{};
    std::atomic<bool> finished = false;

    void Fail(LoginException error) {
        if (finished.exchange(true)) return;
        status = LoginClient::Status::NONE;
        connection.Disconnect();
        observer.OnError(std::make_exception_ptr(std::move(error)));
    }

    void Succeed(LoginInfo info) {
        if (finished.exchange(true)) return;
        status = LoginClient::Status::NONE;
        connection.Disconnect();
        observer.OnNext(info);
        observer.OnCompleted();
    }

    void SendLine(const std::string& line) {
        const std::string withNewline = line + "\n";
        connection.SendAsync(std::span(reinterpret_cast<const std::uint8_t*>(withNewline.data()), withNewline.size()));
    }

    void OnChunk(const FillOperation& fill) {
        fill(ring);
        try {
            while (auto line = ring.Readline(LoginClient::MaxLineLength)) {
                if (finished) return;
                OnStringReceived(*line);
            }
        } catch (...) {
            Fail(LoginException(Error::LOGIN_HANDSHAKE_ERROR, std::current_exception()));
        }
    }

    void OnStringReceived(const std::string& line) {
        Info("--> login client received string {}", line);
        static const std::regex refusal(R"(4\d\d\s\S+)");
        if (std::regex_search(line, refusal)) {
            Info("--> login failed: {}", line);
            Fail(LoginException(Error::LOGIN_HANDSHAKE_ERROR, line));
            return;
        }
        switch (status) {
            case LoginClient::Status::WAIT_CHALLENGE: AnswerChallenge(line); break;
            case LoginClient::Status::WAIT_SERVER_KEY: ProveSecret(line); break;
            case LoginClient::Status::WAIT_LOGIN_RESULT: ReadResult(line); break;
            case LoginClient::Status::NONE: break;
        }
    }

    void AnswerChallenge(const std::string& line) {
        challenge = SkynetCrypt::Base64Decode(line);
        SkynetCrypt::ToKey(challenge);
        const auto publicKey = SkynetCrypt::dhexchange(clientKey);
        if (!publicKey) throw std::invalid_argument("The client's key is 0");
        SendLine(SkynetCrypt::Base64Encode(*publicKey));
        status = LoginClient::Status::WAIT_SERVER_KEY;
    }

    void ProveSecret(const std::string& line) {
        const auto shared = SkynetCrypt::dhsecret(SkynetCrypt::ToKey(SkynetCrypt::Base64Decode(line)), clientKey);
        if (!shared) throw std::invalid_argument("The server's key is 0");
        secret = *shared;
        SendLine(SkynetCrypt::Base64Encode(SkynetCrypt::hmac64(SkynetCrypt::ToKey(challenge), secret)));
        SendLine(SkynetCrypt::Base64Encode(SkynetCrypt::desencode(secret, LoginClient::Token(identity))));
        status = LoginClient::Status::WAIT_LOGIN_RESULT;
    }

    void ReadResult(const std::string& line) {
        if (!line.starts_with("200 ")) return;
        const auto decoded = SkynetCrypt::Base64Decode(std::string_view(line).substr(4));
        const std::string result(decoded.begin(), decoded.end());
        if (result.starts_with("!!!")) {
            Fail(LoginException(LoginException::ParseServerError(std::string_view(result).substr(3))));
            return;
        }
        static const std::regex shape("([^#]+)#([^@]+)@([^:]+):(.+)");
        std::smatch parts;
        int port = 0;
        if (!std::regex_match(result, parts, shape) || !ParsePort(parts[4].str(), port)) {
            Fail(LoginException(Error::LOGIN_HANDSHAKE_ERROR, "login server return parse error."));
            return;
        }
        Succeed(LoginInfo{parts[1].str(), parts[2].str(), parts[3].str(), port, secret});
    }

    static bool ParsePort(const std::string& text, int& port) {
        static const std::regex number(R"([+-]?\d{1,10})");
        if (!std::regex_match(text, number)) return false;
        const long long value = std::stoll(text);
        if (value < INT32_MIN || value > INT32_MAX) return false;
        port = static_cast<int>(value);
        return true;
    }
};

}  // namespace

/// The connection of the login that runs now, so that Cancel can reach it from another thread.
struct LoginClient::Running {
    std::mutex lock;
    std::weak_ptr<AsynchronousTcpClient> connection;
    bool cancelled = false;
};

LoginClient::LoginClient(LoginIdentity identity, KeySource drawKey)
    : identity(std::move(identity)),
      drawKey(drawKey ? std::move(drawKey) : KeySource(&LoginClient::SystemRandomKey)),
      running(std::make_shared<Running>()) {}

void LoginClient::Cancel() const {
    std::shared_ptr<AsynchronousTcpClient> connection;
    {
        std::lock_guard guard(running->lock);
        running->cancelled = true;
        connection = running->connection.lock();
    }
    if (connection) connection->Disconnect();
}

std::string LoginClient::Token(const LoginIdentity& identity) {
    return SkynetCrypt::Base64Encode(identity.userId) + "#" + SkynetCrypt::Base64Encode(identity.deviceId) + "#" +
           SkynetCrypt::Base64Encode(identity.os) + "#" + SkynetCrypt::Base64Encode(identity.tokenPassword);
}

Key8 LoginClient::SystemRandomKey() {
    Key8 key{};
    while (SkynetCrypt::ToNumber(key) == 0) {
        std::size_t filled = 0;
        while (filled < key.size()) {
            const ssize_t got = getrandom(key.data() + filled, key.size() - filled, 0);
            if (got > 0) filled += static_cast<std::size_t>(got);
        }
    }
    return key;
}

Engine::Observable<LoginInfo> LoginClient::Login(std::string host, int port) const {
    return Engine::Observable<LoginInfo>::Create([identity = identity, drawKey = drawKey, running = running, host,
                                                  port](const Engine::Observer<LoginInfo>& observer) {
        auto login = std::make_shared<Handshake>(identity, drawKey(), observer);
        {
            std::lock_guard guard(running->lock);
            if (running->cancelled) {
                login->Fail(LoginException(Error::LOGIN_CONNECT_ERROR, "The login was cancelled."));
                return Engine::Disposable();
            }
            running->connection = login->connectionHandle;
        }
        bool connected = false;
        std::exception_ptr failure;
        login->connection.Connect(host, port)
            .Subscribe([&](bool) { connected = true; }, [&](std::exception_ptr error) { failure = error; });
        if (!connected) {
            login->Fail(LoginException(Error::LOGIN_CONNECT_ERROR, failure));
            return Engine::Disposable();
        }
        Info("--> login client OnConnected");
        login->connection.BeginReceive().Subscribe(
            [login](const FillOperation& fill) { login->OnChunk(fill); },
            [login](std::exception_ptr error) { login->Fail(LoginException(Error::LOGIN_HANDSHAKE_ERROR, error)); },
            [login] { login->Fail(LoginException(Error::LOGIN_HANDSHAKE_ERROR)); });
        return Engine::Disposable::Create([login] { login->connection.Disconnect(); });
    });
}

}  // namespace Vorn
