/*
 * Checks how a login exception exposes its code, a detail text or a wrapped cause, and how the
 * reason given for a refused login becomes an error code.
 */
#include "protocol/login_exception.h"

#include <gtest/gtest.h>

namespace Vorn {
namespace {

using Error = LoginException::Error;

TEST(LoginException, CarriesItsCodeInTheMessageAndKeepsTheCause) {
    const LoginException plain(Error::SERVER_HALTED);
    EXPECT_STREQ(plain.what(), "Login Exception. Error(302). ");
    EXPECT_EQ(plain.error(), Error::SERVER_HALTED);
    EXPECT_EQ(plain.inner(), nullptr);
    EXPECT_EQ(plain.InnerMessage(), "");

    // The detail stays out of what(), which carries only the code's number; callers who want the
    // text must ask InnerMessage().
    const LoginException refused(Error::LOGIN_HANDSHAKE_ERROR, "403 Forbidden");
    EXPECT_STREQ(refused.what(), "Login Exception. Error(102). ");
    EXPECT_EQ(refused.InnerMessage(), "403 Forbidden");

    // With a wrapped exception the inner message is that exception's own what() text, here
    // "refused".
    const LoginException lost(Error::LOGIN_CONNECT_ERROR, std::make_exception_ptr(std::runtime_error("refused")));
    EXPECT_EQ(lost.InnerMessage(), "refused");
}

TEST(LoginException, ReadsTheReasonOfARefusedLogin) {
    // The whole word has to match: "halt" means SERVER_HALTED, but "halted" falls back to
    // SERVER_ERROR like an unknown reason.
    const std::pair<std::string_view, Error> cases[] = {
        {"in_battle", Error::PLAYER_IN_BATTLE}, {"halt", Error::SERVER_HALTED},  {"", Error::SERVER_ERROR},
        {"maintenance", Error::SERVER_ERROR},   {"halted", Error::SERVER_ERROR},
    };
    for (const auto& [reason, error] : cases) EXPECT_EQ(LoginException::ParseServerError(reason), error) << reason;
}

}  // namespace
}  // namespace Vorn
