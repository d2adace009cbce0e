// The whole game against servers that misbehave on purpose: a line of our own on loopback between the game and the
// local server goes silent part-way through the start-up or the loading, floods the login with a line that never ends,
// slips garbled frames into the castle's, and holds the castle's line silent until it comes back or breaks. Each
// start-up that cannot go on shows its failure with its code and tries again; the castle plays on where the line lets
// it. The handshake's clock is the test's own, so a silence lasts exactly as long as the test turns it.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "loading_game.h"
#include "protocol/messages/kick.h"
#include "records/package.h"
#include "sandbox/handlers.h"
#include "support/game/faulty_server.h"
#include "wire/packing.h"
#include "wire/stream.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;
using Side = Testing::FaultyServer::Side;

std::string WithCode(const std::string& code) { return "Login failed (error " + code + "). Trying again..."; }

/// A frame as the game server sends it: two length bytes, then the zero-packed message.
std::string Frame(const Wire::Bytes& packed) {
    return std::string{static_cast<char>(packed.size() >> 8), static_cast<char>(packed.size() & 0xff)} +
           std::string(packed.begin(), packed.end());
}

/// A frame whose message is these bytes, packed as the server packs a message.
std::string PackedFrame(const Wire::Bytes& message) {
    Wire::Bytes packed;
    Wire::Pack(message, packed);
    return Frame(packed);
}

class FaultyServerPlay : public Testing::LoadingGame {
protected:
    void SetUp() override {
        LoadingGame::SetUp();
        handshakeClock = [this] { return handshakeNow; };
        line = std::make_unique<Testing::FaultyServer>(server->LoginPort(), server->GamePort());
    }

    /// The game, signing in through the line.
    void StartGame() {
        LoadingGame::StartGame(static_cast<std::uint16_t>(line->Port()));
        game->onReady = [this] {
            ++readyCount;
            readyAt = app.Clock().Now();
        };
    }
    /// Plays until the game's clock reads this many seconds after the last start-up was done.
    void PlayUntilAfterReady(double seconds) {
        app.RunFor(std::chrono::duration<double>(readyAt + seconds - app.Clock().Now()));
    }

    bool SignShown() { return app.IsShown("WeakConnectionDialog/Sign"); }

    std::unique_ptr<Testing::FaultyServer> line;
    double handshakeNow = 0;
    double readyAt = 0;
};

// A server silent at each stage of the start-up, or one that stops half-way through a line or the authentication's
// answer, fails the start-up with the code of that stage once the handshake has waited its time, and not before;
// the loading screen says so, and its retry gets through once the line is well again.
TEST_F(FaultyServerPlay, ASilentStartUpFailsWithTheCodeOfItsStageAndTheRetryGetsThrough) {
    struct Case {
        const char* what;
        Side side;
        std::size_t answered;
        std::string code;
    };
    const Case cases[] = {
        {"a login server that never answers", Side::Login, 0, "102"},
        {"a challenge that stops half-way", Side::Login, 6, "102"},
        {"a game server that never answers the authentication", Side::Game, 0, "202"},
        {"an authentication answer that stops half-way", Side::Game, 4, "202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line->AnswerOnly(c.side, c.answered);
        const std::size_t withheld = line->Withheld(c.side);
        const int logins = line->Accepted(Side::Login);
        app.ExpectLogError("GameBootstrap error");
        app.ExpectLogError("GameClient is null");
        StartGame();
        // The server has spoken, and the line kept what the game was not to hear.
        ASSERT_TRUE(PumpUntil([&] { return line->Withheld(c.side) > withheld; }));
        app.RunFrames(1);
        handshakeNow += Service<BasicSettings>().HandshakeTimeout - 0.1;
        app.RunFor(2s);
        EXPECT_EQ(Notice(), nullptr) << "the handshake gave up before its time";
        EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
        handshakeNow += 0.1;
        ASSERT_TRUE(AwaitNotice());
        EXPECT_EQ(NoticeText(), WithCode(c.code));
        EXPECT_EQ(ConfirmLabel(), "Log in");
        EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
        if (c.side == Side::Game && c.answered == 0) app.SaveShot("faulty_server/silent_authentication");
        app.CheckLog();
        ASSERT_TRUE(PumpUntil([&] { return line->Open(c.side) == 0; })) << "the game kept the silent line open";

        line->Heal();
        ASSERT_TRUE(Confirm());
        ASSERT_TRUE(ReachHome());
        EXPECT_EQ(readyCount, 1);
        EXPECT_EQ(line->Accepted(Side::Login), logins + 2) << "the retry did not log in through the line";
        game.reset();
        readyCount = 0;
    }
}

// A game server whose answer stops half-way after the authentication, while the loading waits on it, loses the
// line once the handshake's time has passed with nothing more, and not before: the loading screen shows the notice
// that a line cut at the same point shows, and its button loads the game again through a line that is well.
TEST_F(FaultyServerPlay, AnAnswerThatStopsHalfWayDuringTheLoadingEndsOnTheLostLinesNotice) {
    struct Case {
        const char* what;
        bool cut;
    };
    for (const Case c : {Case{"a line cut there", true}, Case{"a line gone silent there", false}}) {
        SCOPED_TRACE(c.what);
        // The authentication's answer comes whole, and three bytes of the first answer of the loading.
        line->AnswerOnly(Side::Game, 3, 1);
        const std::size_t withheld = line->Withheld(Side::Game);
        StartGame();
        ASSERT_TRUE(PumpUntil([&] { return line->Withheld(Side::Game) > withheld; }));
        app.RunFrames(1);
        const float bar = Bar();
        if (c.cut) {
            line->Cut();
        } else {
            handshakeNow += Service<BasicSettings>().HandshakeTimeout - 0.1;
            app.RunFor(2s);
            EXPECT_EQ(Notice(), nullptr) << "the loading gave up before its time";
            EXPECT_EQ(Bar(), bar);
            handshakeNow += 0.1;
        }
        ASSERT_TRUE(AwaitNotice());
        EXPECT_EQ(NoticeText(), "The connection to the server was lost.");
        EXPECT_EQ(ConfirmLabel(), "Reconnect");
        EXPECT_FALSE(CancelShown());
        EXPECT_EQ(ActiveScene(), Scenes::LOADING_SCENE);
        if (!c.cut) app.SaveShot("faulty_server/silent_loading");
        ASSERT_TRUE(PumpUntil([&] { return line->Open(Side::Game) == 0; })) << "the game kept the silent line open";

        line->Heal();
        const int logins = line->Accepted(Side::Login);
        ASSERT_TRUE(Confirm());
        ASSERT_TRUE(ReachHome());
        EXPECT_EQ(readyCount, 1);
        EXPECT_EQ(line->Accepted(Side::Login), logins + 1) << "the reload did not log in again";
        app.CheckLog();
        game.reset();
        readyCount = 0;
    }
}

// A login line of 64 MiB with no end is cut off after a few thousand bytes: the login fails at once with its code,
// without waiting for the handshake's time, the game hangs up long before the flood is through, and the retry gets
// in.
TEST_F(FaultyServerPlay, ALoginLineWithoutEndIsCutOffAndTheLoginFailsWithItsCode) {
    constexpr std::size_t flood = std::size_t{64} << 20;
    line->Flood(flood);
    app.ExpectLogError("GameBootstrap error");
    app.ExpectLogError("GameClient is null");
    StartGame();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), WithCode("102"));
    ASSERT_TRUE(PumpUntil([&] { return line->FloodCutShort(); })) << "the game never hung up";
    // What the game took is what it read and what the sockets held for it on the way.
    EXPECT_LT(line->Flooded(), flood / 8);
    app.CheckLog();

    line->Heal();
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(ReachHome());
    EXPECT_EQ(readyCount, 1);
}

// Frames that cannot be read, slipped in among the castle's, are dropped, each with a line in the log; frames that
// are whole but meant for nobody are dropped quietly. The frames behind them still reach the game: its calls are
// answered and its heartbeats too, so the castle plays on without a sign or a notice.
TEST_F(FaultyServerPlay, GarbledFramesInTheCastleAreDroppedWithALineInTheLogAndPlayGoesOn) {
    StartGame();
    ASSERT_TRUE(ReachHome());
    ASSERT_TRUE(ServerCaughtUp());

    kick::request kick;
    kick.set_code(2);
    Wire::Stream header;
    package push;
    push.set_type(kick::Tag);
    push.encode(header);
    Wire::Bytes kickWithJunk = header.Data();
    for (std::uint8_t junk : {0x07, 0x00, 0xff, 0xff, 0x01}) kickWithJunk.push_back(junk);
    struct Garbled {
        const char* what;
        std::string frame;
        bool logged;
    };
    const std::vector<Garbled> garbled = {
        {"packing cut off", Frame({0xff, 0x03, 0x01, 0x02, 0x03}), true},
        {"a header that cannot be read", PackedFrame({0x05, 0x00, 0x01}), true},
        {"a kick whose body cannot be read", PackedFrame(kickWithJunk), true},
        {"an empty frame", Frame({}), false},
        {"a push that nobody hears", Frame(Sandbox::PackMessage(0x7fff'fff0, std::nullopt, &kick)), false},
        {"an answer that nobody asked for", Frame(Sandbox::PackMessage(std::nullopt, 1'000'000, &kick)), false},
    };
    for (const Garbled& g : garbled) {
        SCOPED_TRACE(g.what);
        if (g.logged) app.ExpectLogError("A frame from the game server was dropped");
        line->Slip(g.frame);
        // The call's answer comes behind the slipped frame.
        ASSERT_TRUE(ServerCaughtUp());
        app.CheckLog();
    }

    // A minute and a half of play: two beats and their answers.
    for (int second = 0; second < 90; ++second) {
        app.RunFor(1s);
        ASSERT_TRUE(ServerCaughtUp());
        ASSERT_FALSE(SignShown()) << "a beat went unanswered after " << second << " s";
    }
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(readyCount, 1);
}

// A castle's line that goes silent without breaking shows the weak-connection sign once a beat has waited ten
// seconds, and nothing more; when the line comes back the beat's answer takes the sign away, and when it breaks
// the notice's button brings the castle back through a new line.
TEST_F(FaultyServerPlay, ALineGoneSilentInTheCastleShowsTheSignUntilItComesBackOrBreaks) {
    StartGame();
    ASSERT_TRUE(ReachHome());
    // The first beat is answered. The next goes out into the silence on the first of the clock's whole seconds
    // that is thirty seconds after the start, and the sign goes up on the first that is ten more after it.
    ASSERT_TRUE(ServerCaughtUp());
    ASSERT_LT(app.Clock().Now(), readyAt + 29);
    line->Hold();
    PlayUntilAfterReady(39.9);
    EXPECT_FALSE(SignShown()) << "the sign went up before the beat had waited ten seconds";
    PlayUntilAfterReady(42.1);
    EXPECT_TRUE(SignShown());
    EXPECT_EQ(Notice(), nullptr) << "a silent line is not a lost one";
    EXPECT_TRUE(AtHome());

    line->Release();
    ASSERT_TRUE(PumpUntil([this] { return !SignShown(); })) << "the answer that came late did not take the sign";
    EXPECT_EQ(Notice(), nullptr);

    line->Hold();
    app.RunFor(45s);
    EXPECT_TRUE(SignShown());
    line->Cut();
    ASSERT_TRUE(AwaitNotice());
    EXPECT_EQ(NoticeText(), "The connection to the server was lost.");
    EXPECT_EQ(ConfirmLabel(), "Reconnect");
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(PumpUntil([this] { return readyCount == 2 && AtHome(); }));
    EXPECT_EQ(line->Accepted(Side::Game), 2);
    ASSERT_TRUE(ServerCaughtUp());
    app.RunFor(2s);
    EXPECT_FALSE(SignShown());
}

}  // namespace
}  // namespace Vorn
