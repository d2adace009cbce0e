// What a device tells the sandbox of itself is kept with the account, and nothing is answered or refused.

#include <gtest/gtest.h>

#include "../castle/played_sandbox.h"
#include "protocol/messages/update_client_local_info.h"
#include "protocol/messages/update_fcm_registration_token.h"
#include "sandbox/store.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

using DeviceInfo = PlayedSandbox;

TEST_F(DeviceInfo, ThePushTokenAndTheLocaleAreKeptWithTheLatestWordOfEach) {
    Testing::LogCapture log;
    UpdateFCMRegistrationToken::request token;
    token.set_token("first");
    player->client->Sender.Send(token, nullptr);
    token.set_token("second");
    player->client->Sender.Send(token, nullptr);
    UpdateClientLocalInfo::request locale;
    locale.set_offset(60);
    locale.set_lang("vi");
    player->client->Sender.Send(locale, nullptr);
    // The server handles a connection's messages in order: once a later call is answered, these are in.
    Load();
    const std::string account = player->login.uid;
    Stop();

    Sandbox::Store store((folder / "accounts.sqlite").string());
    const auto keptToken = store.LoadRecord("push_token", account);
    ASSERT_TRUE(keptToken.has_value());
    UpdateFCMRegistrationToken::request readToken;
    readToken.DecodeAt(*keptToken);
    EXPECT_EQ(readToken.token(), "second");
    const auto keptLocale = store.LoadRecord("device_locale", account);
    ASSERT_TRUE(keptLocale.has_value());
    UpdateClientLocalInfo::request readLocale;
    readLocale.DecodeAt(*keptLocale);
    EXPECT_EQ(readLocale.offset(), 60);
    EXPECT_EQ(readLocale.lang(), "vi");
    EXPECT_FALSE(log.Has(Engine::LogLevel::Warning, "refused")) << "a one-way message is taken, not refused";
}

}  // namespace
}  // namespace Vorn
