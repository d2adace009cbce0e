/*
 * Holds the login's cryptography to results kept in a JSON file, first function by function and
 * then as one whole handshake. The helpers turn the file's hex text into keys and byte lists, so
 * that both sides of a comparison have the same type. The remaining tests cover input that must be
 * refused: zero numbers give an empty result, while malformed Base64 throws.
 */
#include "net/skynet_crypt.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "net/game_client.h"
#include "net/login_client.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

// Reads the file anew on each call. If it is missing or malformed the parser throws, which fails
// the calling test.
nlohmann::json Reference() {
    std::ifstream file(Testing::DataPath("net/data/login.json"));
    return nlohmann::json::parse(file);
}

// Takes two digits at a time, so "0aff" gives 10 and 255. A last digit without a partner is
// dropped: "0af" gives only 10.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

Key8 Key(const nlohmann::json& hex) { return SkynetCrypt::ToKey(FromHex(hex.get<std::string>())); }

std::vector<std::uint8_t> Bytes(const Key8& key) { return {key.begin(), key.end()}; }

TEST(SkynetCrypt, MatchesTheReferenceResults) {
    const auto reference = Reference();
    for (const auto& c : reference["dhexchange"]) {
        // The optional result is dereferenced unchecked, so the reference numbers must not be
        // zero.
        EXPECT_EQ(Bytes(*SkynetCrypt::dhexchange(Key(c["x"]))), FromHex(c["result"])) << c;
    }
    for (const auto& c : reference["dhsecret"]) {
        EXPECT_EQ(Bytes(*SkynetCrypt::dhsecret(Key(c["a"]), Key(c["b"]))), FromHex(c["result"])) << c;
    }
    for (const auto& c : reference["hmac64"]) {
        EXPECT_EQ(Bytes(SkynetCrypt::hmac64(Key(c["x"]), Key(c["y"]))), FromHex(c["result"])) << c;
    }
    for (const auto& c : reference["hashkey"]) {
        EXPECT_EQ(Bytes(SkynetCrypt::hashkey(c["text"].get<std::string>())), FromHex(c["result"])) << c;
    }
    for (const auto& c : reference["desencode"]) {
        EXPECT_EQ(SkynetCrypt::desencode(Key(c["key"]), c["text"].get<std::string>()), FromHex(c["result"])) << c;
    }
}

TEST(SkynetCrypt, RefusesZeroNumbers) {
    const Key8 zero{}, one = SkynetCrypt::FromNumber(1);
    EXPECT_EQ(SkynetCrypt::dhexchange(zero), std::nullopt);
    EXPECT_EQ(SkynetCrypt::dhsecret(zero, one), std::nullopt);
    EXPECT_EQ(SkynetCrypt::dhsecret(one, zero), std::nullopt);
}

TEST(SkynetCrypt, RefusesTextThatIsNotBase64) {
    // One text for each kind of fault: a length that is not a multiple of four, a character
    // outside the alphabet, and padding in front of further data.
    for (const char* text : {"abc", "a!cd", "ab=c"}) {
        EXPECT_THROW(SkynetCrypt::Base64Decode(text), std::invalid_argument) << text;
    }
    EXPECT_EQ(SkynetCrypt::Base64Decode("YWJj"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
}

// Every line of the reference login, computed from its keys: the two public numbers, the proof, the token and the
// game server's authentication text.
TEST(SkynetCrypt, ReproducesTheReferenceLogin) {
    // This has to be a copy: Reference() returns a temporary, and a reference into it would dangle
    // after this statement.
    const auto handshake = Reference()["handshake"];
    const auto& lines = handshake["lines"];
    const Key8 clientKey = Key(handshake["clientKey"]), serverKey = Key(handshake["serverKey"]);
    const auto challenge = SkynetCrypt::ToKey(SkynetCrypt::Base64Decode(lines[0][1].get<std::string>()));

    EXPECT_EQ(SkynetCrypt::Base64Encode(*SkynetCrypt::dhexchange(clientKey)), lines[1][1]);
    EXPECT_EQ(SkynetCrypt::Base64Encode(*SkynetCrypt::dhexchange(serverKey)), lines[2][1]);
    // Combines the server's public number with the client's private key, as the client does. The
    // result then keys both the proof and the token's encryption below.
    const auto secret = *SkynetCrypt::dhsecret(*SkynetCrypt::dhexchange(serverKey), clientKey);
    EXPECT_EQ(secret, Key(handshake["secret"]));
    EXPECT_EQ(SkynetCrypt::Base64Encode(SkynetCrypt::hmac64(challenge, secret)), lines[3][1]);

    const LoginIdentity identity{handshake["userId"], handshake["deviceId"], handshake["os"],
                                 handshake["tokenPassword"]};
    EXPECT_EQ(SkynetCrypt::Base64Encode(SkynetCrypt::desencode(secret, LoginClient::Token(identity))), lines[4][1]);
    EXPECT_EQ(GameClient::AuthText("u1042", "17", 1, secret), handshake["gameServerAuthText"]);
}

}  // namespace
}  // namespace Vorn
