// Whole sessions against the sandbox over real sockets: login, authentication, calls, pushes and failures.

#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "net/skynet_crypt.h"
#include "protocol/messages/check_version.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/kick.h"
#include "protocol/messages/set_battle_server_config.h"
#include "records/game_data.h"
#include "records/player.h"
#include "sandbox_fixture.h"

namespace Vorn {
namespace {

using Error = LoginException::Error;

// Loads the account twice over one connection. The server answers newAccount as true the first
// time and false the second, so the flag marks the first load and not the login, which is the same
// for both.
TEST_F(SandboxTest, ANewPlayerLogsInAndLoadsAFreshAccountOnce) {
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    EXPECT_EQ(player.login.uid, "u1");

    const auto first = player.Call<GetGameData>({});
    ASSERT_TRUE(first && first->gameData());
    const auto& gameData = *first->gameData();
    // Presence is asked beside the value, so a field that was sent as 0 is told apart from one
    // that was left out.
    EXPECT_TRUE(gameData.HasCompletedMission());
    EXPECT_EQ(gameData.completedMission(), 0);
    EXPECT_EQ(gameData.initVersion(), "0.7");
    EXPECT_TRUE(gameData.pvpSearchCost() != nullptr);
    EXPECT_TRUE(gameData.chapterQuestData().empty());
    EXPECT_TRUE(gameData.newAccount());
    EXPECT_EQ(gameData.player()->id(), "u1");

    const auto second = player.Call<GetGameData>({});
    EXPECT_FALSE(second->gameData()->newAccount());
    EXPECT_GE(second->gameData()->time(), gameData.time());
    // Each call takes the next session number, counted from 1, so two loads leave the sender at 2.
    EXPECT_EQ(player.client->Sender.LastSession(), 2);
}

TEST_F(SandboxTest, AnswersCallsInOrderAndRefusesWhatItDoesNotKnow) {
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    heartbeat::request beat;
    beat.set_beat(7);
    beat.set_interval(30);
    const auto echo = player.Call<heartbeat>(beat);
    EXPECT_EQ(echo->beat(), 7);
    EXPECT_EQ(echo->interval(), 30);

    // A message the sandbox has no answer of its own for still gets a reply, with result 1, so the
    // caller is not left waiting.
    const auto unknown = player.Call<SetBattleServerConfig>({});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->result(), 1);

    // From here on the same request that was echoed with beat 7 comes back as an answer without a
    // beat. The non-null check shows that a refusal is a reply and not silence.
    server->Refuse(heartbeat::Tag);
    const auto refused = player.Call<heartbeat>(beat);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->HasBeat());

    server->SetUpdateRequired(true);
    CheckVersion::request version;
    version.set_version("0.7.10423291");
    EXPECT_TRUE(player.Call<CheckVersion>(version)->needUpdate());
}

// The server's state builds up through this test: the halt has to be lifted before the stop, and
// the stop comes last because the server is not started again.
TEST_F(SandboxTest, EachFailureOfTheLoginHasItsCode) {
    EXPECT_EQ(PlayerSession::LogIn(*server, "new", "wrong-password").error, Error::LOGIN_HANDSHAKE_ERROR);
    EXPECT_EQ(PlayerSession::LogIn(*server, "new", "wrong-password").detail, "401 Unauthorized");

    server->SetHalted(true);
    EXPECT_EQ(PlayerSession::LogIn(*server, "new").error, Error::SERVER_HALTED);
    server->SetHalted(false);

    // With nothing listening on the login port the attempt fails while connecting, before any
    // handshake, which is why the code differs from the one for a wrong password.
    server->Stop();
    EXPECT_EQ(PlayerSession::LogIn(*server, "new").error, Error::LOGIN_CONNECT_ERROR);
}

// One login supplies the ticket for every attempt below. The three refusals come before the good
// attempt, so that attempt also shows that a refused one does not use the ticket up.
TEST_F(SandboxTest, TheGameServerChecksTheTicket) {
    const auto login = PlayerSession::LogIn(*server, "new");
    ASSERT_TRUE(login.value);

    struct Case {
        const char* what;
        std::string uid, subid;
        Key8 secret;
        Error error;
    };
    // Flipping the lowest bit of the first byte gives a key that is certain to differ, and by one
    // bit only: 0x40 would become 0x41.
    Key8 otherSecret = login.value->secret;
    otherSecret[0] ^= 1;
    // Each case changes one of user, ticket and secret and keeps the other two from the real
    // login, so a refusal can be traced to that one value.
    const Case cases[] = {
        {"a wrong secret", login.value->uid, login.value->subid, otherSecret, Error::GAMESERVER_AUTH_ERROR},
        {"another user", "u9", login.value->subid, login.value->secret, Error::GAMESERVER_AUTH_ERROR},
        {"an unknown ticket", login.value->uid, "999", login.value->secret, Error::GAMESERVER_AUTH_ERROR},
    };
    for (const auto& c : cases) {
        GameClient client;
        client.SetInfo("127.0.0.1", server->GamePort(), c.uid, c.subid, c.secret);
        const auto outcome = Await(client.ConnectAndAuth());
        EXPECT_EQ(outcome.error, c.error) << c.what;
        EXPECT_EQ(outcome.detail, "401 Unauthorized") << c.what;
    }

    GameClient good;
    good.SetInfo("127.0.0.1", server->GamePort(), login.value->uid, login.value->subid, login.value->secret);
    EXPECT_EQ(Await(good.ConnectAndAuth()).value, true);

    // A ticket serves once.
    GameClient again;
    again.SetInfo("127.0.0.1", server->GamePort(), login.value->uid, login.value->subid, login.value->secret);
    EXPECT_EQ(Await(again.ConnectAndAuth()).error, Error::GAMESERVER_AUTH_ERROR);

    // The port is read while the server still runs, because the last client needs it after the
    // stop.
    const std::uint16_t gamePort = server->GamePort();
    server->Stop();
    GameClient nowhere;
    // The ticket is already spent, but that does not matter here: the connection fails before the
    // server could look at it.
    nowhere.SetInfo("127.0.0.1", gamePort, login.value->uid, login.value->subid, login.value->secret);
    EXPECT_EQ(Await(nowhere.ConnectAndAuth()).error, Error::GAMESERVER_CONNECT_ERROR);
}

TEST_F(SandboxTest, ASecondLoginKicksTheFirst) {
    PlayerSession first;
    ASSERT_TRUE(first.Connect(*server, "new"));
    std::vector<std::int64_t> kicks;
    // The cast is unchecked, so the handler must be registered under the tag whose request type it
    // casts to. It returns null because a kick gets no answer.
    first.client->Receiver.AddHandler(kick::Tag, [&](std::shared_ptr<Wire::Record> push) {
        kicks.push_back(std::static_pointer_cast<kick::request>(push)->code());
        return nullptr;
    });

    PlayerSession second;
    // Logging in with the uid that the first login received reaches the same account, where "new"
    // would open another one.
    ASSERT_TRUE(second.Connect(*server, first.login.uid));
    // The kick is handled before the loss is reported, so once the loss is seen the list of codes
    // can be checked without waiting again.
    ASSERT_TRUE(PumpUntil([&] { return first.lost > 0; }));
    EXPECT_EQ(kicks, std::vector<std::int64_t>{3});
    EXPECT_EQ(first.lost, 1);
    EXPECT_TRUE(second.Call<GetGameData>({})->gameData() != nullptr);
}

TEST_F(SandboxTest, KicksAndDroppedLinesReachTheClientOnce) {
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    std::vector<std::int64_t> kicks;
    player.client->Receiver.AddHandler(kick::Tag, [&](std::shared_ptr<Wire::Record> push) {
        kicks.push_back(std::static_pointer_cast<kick::request>(push)->code());
        return nullptr;
    });
    server->Kick(2);
    ASSERT_TRUE(PumpUntil([&] { return !kicks.empty(); }));
    EXPECT_EQ(kicks, std::vector<std::int64_t>{2});

    server->DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return player.lost > 0; }));
    // Sends after the loss go nowhere and report nothing.
    player.client->Sender.Send<heartbeat::request>({}, [](std::shared_ptr<Wire::Record>) {});
    // Gives a second report of the loss time to arrive. Without this wait the count of 1 would be
    // checked too early to notice a duplicate.
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(player.lost, 1);
}

// Client and sandbox run in one process, so a single listener hears both sides. A refused login, a
// good one and a call are logged before the lines are searched.
TEST_F(SandboxTest, NeitherSideLogsThePasswordTheTokenOrTheSecret) {
    std::mutex lock;
    std::vector<std::string> lines;
    // Entries can come from whichever thread logs them, so the list is filled and later read under
    // the same mutex.
    const int listener = Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        std::lock_guard guard(lock);
        lines.push_back(entry.message);
    });
    const std::string wrongPassword = "wrong-wrong-wrong-wrong!";
    EXPECT_EQ(PlayerSession::LogIn(*server, "new", wrongPassword).error, Error::LOGIN_HANDSHAKE_ERROR);
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    ASSERT_TRUE(player.Call<GetGameData>({}));
    // The listener holds references to this test's locals, so it has to be removed before they go
    // out of scope.
    Engine::Log::RemoveListener(listener);

    const Key8& secret = player.login.secret;
    std::string secretHex;
    for (const std::uint8_t byte : secret) secretHex += fmt::format("{:02x}", byte);
    const std::string token = LoginClient::Token(TestIdentity("new"));
    // Each secret is looked for in the forms it could take in a log line: plain, in Base64, the
    // token as encrypted for sending, and the key as two hex digits a byte.
    const std::string hidden[] = {
        TokenPassword,
        wrongPassword,
        SkynetCrypt::Base64Encode(std::string_view(TokenPassword)),
        SkynetCrypt::Base64Encode(std::string_view(wrongPassword)),
        token,
        SkynetCrypt::Base64Encode(SkynetCrypt::desencode(secret, token)),
        SkynetCrypt::Base64Encode(secret),
        secretHex,
    };
    std::lock_guard guard(lock);
    // With no lines captured the loops below would pass without having checked anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        for (const std::string& word : hidden) EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
}

TEST_F(SandboxTest, DisposingTheClientSaysNothing) {
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    // Disposing comes before the connections are dropped, so the drop finds a client that must no
    // longer report a loss.
    player.client->Dispose();
    EXPECT_FALSE(player.client->IsAuthed());
    server->DropConnections();
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(player.lost, 0);
}

// Runs without the fixture because it needs two servers, one after the other, over one folder. It
// therefore binds and clears the main thread and removes the folder itself.
TEST(SandboxRestart, TheClientLogsInAgainToTheSameAccountAndTimeRunsOn) {
    Engine::MainThread::BindToThisThread();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-sandbox-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::int64_t clock = 5000;
    auto options = SandboxOptions(folder.string());
    // The clock is captured by reference, so setting the variable later moves the time of a server
    // built from these options.
    options.clock = [&clock] { return clock; };

    auto server = std::make_unique<Sandbox::Server>(options);
    server->Start();
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    EXPECT_EQ(player.Call<GetGameData>({})->gameData()->time(), 5000);
    const std::uint16_t loginPort = server->LoginPort(), gamePort = server->GamePort();

    server->Stop();
    ASSERT_TRUE(PumpUntil([&] { return player.lost == 1; }));

    // The same ports, the same accounts, and a clock that went back.
    clock = 4000;
    options.loginPort = loginPort;
    options.gamePort = gamePort;
    server = std::make_unique<Sandbox::Server>(options);
    server->Start();
    PlayerSession again;
    ASSERT_TRUE(again.Connect(*server, player.login.uid));
    const auto gameData = again.Call<GetGameData>({})->gameData();
    EXPECT_EQ(gameData->player()->id(), player.login.uid);
    EXPECT_FALSE(gameData->newAccount());
    // The new clock reads 4000, but the account was already given 5000, so the time stays at 5000
    // and does not run backwards across the restart.
    EXPECT_EQ(gameData->time(), 5000);
    server->Stop();
    Engine::MainThread::Clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Vorn
