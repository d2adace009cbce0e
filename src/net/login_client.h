#pragma once
/// The handshake with the login server. Both sides agree on a 64-bit secret by a Diffie-Hellman exchange, the
/// client proves it holds the secret and sends its identity encrypted with it, and the server answers with the game
/// server to use. Every line ends with a newline. Server: challenge, its public number, the result. Client: its public
/// number, then the proof and the encrypted token.
///
/// The lines of one login are handled in the order they arrived, one chunk after another on the connection's strand.
/// Neither the token, its password nor the secret is ever written to the log.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/reactive/observable.h"
#include "net/skynet_crypt.h"

namespace Vorn {

struct LoginInfo {
    std::string uid;
    std::string subid;
    std::string server;
    int port = 0;
    Key8 secret{};
};

/// The identity that a login carries, and the password that the login server's operator agreed on.
struct LoginIdentity {
    std::string userId;
    std::string deviceId;
    std::string os;
    std::string tokenPassword;
};

class LoginClient {
public:
    enum class Status { NONE = 0, WAIT_CHALLENGE = 1, WAIT_SERVER_KEY = 2, WAIT_LOGIN_RESULT = 3 };

    /// The longest line the login server may send. Its longest real line, the result naming the game server, takes
    /// a few hundred bytes; a longer one fails the login as a broken handshake.
    static constexpr std::size_t MaxLineLength = 4096;

    /// Draws the private number of one login; the system's random source unless a test fixes it.
    using KeySource = std::function<Key8()>;

    explicit LoginClient(LoginIdentity identity, KeySource drawKey = {});

    /// Cold: each subscription runs one whole login on a connection of its own, blocking the subscribing thread while
    /// it connects. It yields one LoginInfo and completes, or fails with a LoginException.
    Engine::Observable<LoginInfo> Login(std::string host, int port) const;

    /// Ends the login that runs now, also one that is still connecting: it fails, and its thread goes free.
    void Cancel() const;

    /// The token of the identity, before encryption.
    static std::string Token(const LoginIdentity& identity);
    /// Eight fresh bytes from the system's random source, never all zero.
    static Key8 SystemRandomKey();

    struct Running;

private:
    LoginIdentity identity;
    KeySource drawKey;
    std::shared_ptr<Running> running;
};

}  // namespace Vorn
