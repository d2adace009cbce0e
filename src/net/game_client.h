#pragma once
/// The connection to the game server for one login: it connects, authenticates with one frame keyed by the login's
/// secret, then runs the receive pump on the main thread. When the connection is lost it says so once through
/// `onLost`; a disposed client says nothing. It is never reconnected: a new session makes a new client.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "net/net_channel.h"
#include "net/skynet_crypt.h"

namespace Vorn {

class AsynchronousTcpClient;
class ByteBuffer;

class GameClient final : public ISprotoCore {
public:
    /// `onLost` may be called on a network thread.
    explicit GameClient(std::function<void()> onLost = {});
    ~GameClient() override;

    GameClient& SetInfo(std::string host, int port, std::string uid, std::string subid, Key8 secret);
    /// Cold; the subscribing thread blocks while it connects and reads the answer. Yields true once the server
    /// accepted the authentication; fails with a LoginException otherwise.
    Engine::Observable<bool> ConnectAndAuth();
    bool IsAuthed() const { return authed; }
    std::string ServerName() const;
    /// Starts the receive pump when authenticated, and answers whether it is.
    bool BeginReceive();
    /// Gives the connection up as lost: closes it and says so through `onLost`, as a line that broke does.
    void Abandon() { OnLost(); }
    void Dispose();

    /// The authentication text: ids in Base64, the connect index, and the keyed hash of both with the secret.
    static std::string AuthText(const std::string& uid, const std::string& subid, int index, const Key8& secret);

    void Send(std::span<const std::uint8_t> frame) override;
    void SetSession(std::int64_t session, Protocol::Decoder decoder) override;
    Protocol::Decoder GetSession(std::int64_t session) override;

    NetSender Sender{*this};
    NetReceiver Receiver{*this, Sender};

private:
    Engine::Observable<bool> Connect();
    bool Authenticate();
    std::optional<std::string> ReadAuthAnswer();
    void OnLost();

    std::function<void()> onLost;
    std::shared_ptr<AsynchronousTcpClient> tcpClient;
    std::mutex tcpLock;
    bool disposed = false;
    std::unordered_map<std::int64_t, Protocol::Decoder> sessionDict;
    int index = 0;
    std::string host, uid, subid;
    int port = 0;
    Key8 secret{};
    std::atomic<bool> authed = false;
    std::vector<std::uint8_t> authExtraBytes;
    std::unique_ptr<ByteBuffer> ring;
    Engine::CompositeDisposable disposables;
    /// Held while the receive pump may run; work posted to the main thread checks it first.
    std::shared_ptr<bool> pumpAlive = std::make_shared<bool>(true);
};

}  // namespace Vorn
