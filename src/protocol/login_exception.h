#pragma once
/// The failure of a login at the login server or of the authentication at the game server. The loading screen shows
/// its code to the player and tries again.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vorn {

class LoginException : public std::runtime_error {
public:
    enum class Error {
        LOGIN_CONNECT_ERROR = 101,
        LOGIN_HANDSHAKE_ERROR = 102,
        LOGIN_ERROR = 103,
        GAMESERVER_CONNECT_ERROR = 201,
        GAMESERVER_AUTH_ERROR = 202,
        PLAYER_IN_BATTLE = 301,
        SERVER_HALTED = 302,
        SERVER_ERROR = 303,
        UNKNOWN = 1001,
    };

    explicit LoginException(Error error);
    /// The cause is kept as the inner exception.
    LoginException(Error error, std::exception_ptr cause);
    /// The detail becomes an inner exception with that text, such as the refusal line of the login server.
    LoginException(Error error, std::string_view detail);

    Error error() const { return _error; }
    /// The cause or the detail; null when there is none.
    std::exception_ptr inner() const { return _inner; }
    /// The text of the inner exception, empty when there is none.
    std::string InnerMessage() const;

    /// The code of a refused login by the reason the login server names: "in_battle" and "halt" have their own codes,
    /// anything else, also no reason at all, is a server error.
    static Error ParseServerError(std::string_view reason);

private:
    Error _error;
    std::exception_ptr _inner;
};

}  // namespace Vorn
