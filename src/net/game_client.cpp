#include "net/game_client.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "net/asynchronous_tcp_client.h"
#include "net/byte_buffer.h"
#include "protocol/login_exception.h"

namespace Vorn {

using Error = LoginException::Error;

GameClient::GameClient(std::function<void()> onLost) : onLost(std::move(onLost)) {}

GameClient::~GameClient() { Dispose(); }

GameClient& GameClient::SetInfo(std::string toHost, int toPort, std::string userId, std::string subId, Key8 key) {
    host = std::move(toHost);
    port = toPort;
    uid = std::move(userId);
    subid = std::move(subId);
    secret = key;
    return *this;
}

std::string GameClient::ServerName() const { return host + ":" + std::to_string(port); }

std::string GameClient::AuthText(const std::string& uid, const std::string& subid, int index, const Key8& secret) {
    const std::string text =
        SkynetCrypt::Base64Encode(uid) + "#" + SkynetCrypt::Base64Encode(subid) + ":" + std::to_string(index);
    return text + ":" + SkynetCrypt::Base64Encode(SkynetCrypt::hmac64(SkynetCrypt::hashkey(text), secret));
}

Engine::Observable<bool> GameClient::Connect() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        authed = false;
        auto client = std::make_shared<AsynchronousTcpClient>([this](std::exception_ptr error) {
            Engine::Log::Error("GameClient send error: {}", Engine::ErrorMessage(error));
            OnLost();
        });
        client->SetSendTimeout(10'000);
        bool open = false;
        {
            std::lock_guard guard(tcpLock);
            // A client disposed before its connect began stays closed.
            open = !disposed;
            if (open) tcpClient = client;
        }
        if (!open) {
            observer.OnError(std::make_exception_ptr(LoginException(Error::GAMESERVER_CONNECT_ERROR)));
            return Engine::Disposable();
        }
        bool connected = false;
        client->Connect(host, port).Subscribe([&](bool) { connected = true; }, [](std::exception_ptr) {});
        if (!connected) {
            observer.OnError(std::make_exception_ptr(LoginException(Error::GAMESERVER_CONNECT_ERROR)));
            return Engine::Disposable();
        }
        ++index;
        observer.OnNext(true);
        observer.OnCompleted();
        return Engine::Disposable();
    });
}

Engine::Observable<bool> GameClient::ConnectAndAuth() {
    return Engine::Observable<bool>::Create([this](const Engine::Observer<bool>& observer) {
        std::exception_ptr failure;
        bool connected = false;
        Connect().Subscribe([&](bool value) { connected = value; }, [&](std::exception_ptr error) { failure = error; });
        if (failure) {
            observer.OnError(failure);
            return Engine::Disposable();
        }
        if (!connected) {
            observer.OnNext(false);
            observer.OnCompleted();
            return Engine::Disposable();
        }
        try {
            if (!Authenticate()) {
                observer.OnNext(false);
                observer.OnCompleted();
                return Engine::Disposable();
            }
        } catch (...) {
            observer.OnError(std::current_exception());
            return Engine::Disposable();
        }
        observer.OnNext(true);
        observer.OnCompleted();
        return Engine::Disposable();
    });
}

bool GameClient::Authenticate() {
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        std::lock_guard guard(tcpLock);
        client = tcpClient;
    }
    if (!client || !client->Connected()) return false;
    const std::string line = AuthText(uid, subid, index, secret);
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(line.size() >> 8),
                                    static_cast<std::uint8_t>(line.size() & 0xff)};
    frame.insert(frame.end(), line.begin(), line.end());
    client->SendAsync(frame);
    const auto answer = ReadAuthAnswer();
    if (answer && answer->starts_with("200")) {
        authed = true;
        return true;
    }
    throw LoginException(Error::GAMESERVER_AUTH_ERROR, answer ? *answer : "auth response from server error");
}

std::optional<std::string> GameClient::ReadAuthAnswer() {
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        std::lock_guard guard(tcpLock);
        client = tcpClient;
    }
    if (!client) return std::nullopt;
    ByteBuffer answerRing;
    std::array<std::uint8_t, 1024> buffer{};
    try {
        while (true) {
            const std::size_t count = client->Receive(buffer);
            if (count == 0) return std::nullopt;
            answerRing.Enqueue(std::span(buffer.data(), count));
            if (auto text = answerRing.ReadLuaPackedString()) {
                authExtraBytes.resize(answerRing.Length());
                answerRing.Dequeue(authExtraBytes);
                return text;
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return std::nullopt;
    }
}

bool GameClient::BeginReceive() {
    if (!authed) return false;
    ring = std::make_unique<ByteBuffer>();
    if (!authExtraBytes.empty()) {
        ring->Enqueue(authExtraBytes);
        authExtraBytes.clear();
        // What came with the answer may be whole frames that nothing later will follow; they go first.
        Engine::MainThread::Post([this, alive = std::weak_ptr(pumpAlive)] {
            if (alive.lock()) Receiver.OnDataReceived(*ring);
        });
    }
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        std::lock_guard guard(tcpLock);
        client = tcpClient;
    }
    if (!client) return true;
    disposables.Add(client->BeginReceive().ObserveOnMainThread().Subscribe(
        [this](const FillOperation& fill) {
            fill(*ring);
            Receiver.OnDataReceived(*ring);
        },
        [this](std::exception_ptr error) {
            Engine::Log::Error("GameClient receive error: {}", Engine::ErrorMessage(error));
            OnLost();
        },
        [this] { OnLost(); }));
    return true;
}

void GameClient::OnLost() {
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        // Testing for the socket and dropping it is one step: a send failure and the end of the receive stream may
        // be reported on two threads at once, and one connection is lost only once.
        std::lock_guard guard(tcpLock);
        client = std::move(tcpClient);
    }
    if (!client) return;
    client->Disconnect();
    if (onLost) onLost();
}

void GameClient::Dispose() {
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        std::lock_guard guard(tcpLock);
        disposed = true;
        client = std::move(tcpClient);
    }
    if (client) client->Disconnect();
    disposables.Dispose();
    pumpAlive.reset();
    authed = false;
}

void GameClient::Send(std::span<const std::uint8_t> frame) {
    std::shared_ptr<AsynchronousTcpClient> client;
    {
        std::lock_guard guard(tcpLock);
        client = tcpClient;
    }
    if (client && client->Connected()) client->SendAsync(frame);
}

void GameClient::SetSession(std::int64_t session, Protocol::Decoder decoder) { sessionDict[session] = decoder; }

Protocol::Decoder GameClient::GetSession(std::int64_t session) {
    const auto found = sessionDict.find(session);
    if (found == sessionDict.end()) return nullptr;
    const auto decoder = found->second;
    sessionDict.erase(found);
    return decoder;
}

}  // namespace Vorn
