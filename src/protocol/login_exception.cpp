/*
 * Builds the login failure's text from its numeric code alone and keeps the cause beside it as an
 * exception_ptr, which InnerMessage rethrows to get its text.
 */
#include "protocol/login_exception.h"

#include <fmt/core.h>

namespace Vorn {
namespace {

// The text ends with a blank: log lines append the inner message to it.
std::string MessageOf(LoginException::Error error) {
    // PLAYER_IN_BATTLE, for example, gives "Login Exception. Error(301). ".
    return fmt::format("Login Exception. Error({}). ", static_cast<int>(error));
}

}  // namespace

LoginException::LoginException(Error error) : std::runtime_error(MessageOf(error)), _error(error) {}

LoginException::LoginException(Error error, std::exception_ptr cause)
    : std::runtime_error(MessageOf(error)), _error(error), _inner(std::move(cause)) {}

LoginException::LoginException(Error error, std::string_view detail)
    : std::runtime_error(MessageOf(error)),
      _error(error),
      _inner(std::make_exception_ptr(std::runtime_error(std::string(detail)))) {}

std::string LoginException::InnerMessage() const {
    // Rethrowing a null exception_ptr is undefined, so a failure without a cause has to leave
    // here.
    if (!_inner) return {};
    try {
        std::rethrow_exception(_inner);
    } catch (const std::exception& cause) {
        return cause.what();
    } catch (...) {
        // A cause not derived from std::exception has no what() to ask.
        return "unknown cause";
    }
}

LoginException::Error LoginException::ParseServerError(std::string_view reason) {
    if (reason == "in_battle") return Error::PLAYER_IN_BATTLE;
    if (reason == "halt") return Error::SERVER_HALTED;
    return Error::SERVER_ERROR;
}

}  // namespace Vorn
