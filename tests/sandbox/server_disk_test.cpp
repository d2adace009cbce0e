// The sandbox on a small file system of its own that fills up, or that cannot be written: what it cannot keep is
// refused and said once, what it kept stays as it was, and it goes on as soon as it can.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/sandbox_fixture.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/update_facebook_id.h"
#include "sandbox/store.h"
#include "support/base/log_capture.h"
#include "support/base/small_disk.h"

namespace Vorn {
namespace {

/// The sandbox on the disk, its notices collected.
class SandboxOnASmallDisk : public ::testing::Test {
protected:
    // A failed fatal assertion here makes gtest skip the test body but still run TearDown, so no
    // test starts a server on a disk that did not mount.
    void SetUp() override {
        ASSERT_TRUE(disk.Mounted()) << disk.Why();
        Engine::MainThread::BindToThisThread();
    }
    void TearDown() override {
        // Null when the disk did not mount or the test ended before StartServer. The stop comes
        // while the fixture's members, which the notice callback uses, are still alive.
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }

    // A test may start a second server in the same folder. The new one is constructed before the
    // assignment destroys the old one, so the test stops the old one first. The notices in told
    // carry over from one server to the next.
    void StartServer() {
        auto options = SandboxOptions(disk.Path("sandbox").string());
        options.onStoreTrouble = [this](const std::string& message) {
            // The server may report from a thread other than the test's, so writing here and
            // copying in Told take the same lock.
            std::lock_guard guard(lock);
            told.push_back(message);
        };
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
    }
    std::vector<std::string> Told() {
        std::lock_guard guard(lock);
        return told;
    }
    /// What the accounts' file holds now, read beside the server.
    std::unique_ptr<Sandbox::Store> Stored() {
        // Each call opens the file afresh, so the tests can hold one store taken before a change
        // against another taken after it.
        return Sandbox::Store::CopyInMemory(disk.Path("sandbox/accounts.sqlite").string());
    }
    std::shared_ptr<UpdateFacebookId::response> Link(PlayerSession& player, const std::string& id) {
        UpdateFacebookId::request request;
        request.set_facebookId(id);
        return player.Call<UpdateFacebookId>(request);
    }

    // Declared first and so destroyed last, after the server whose files lie on it.
    Testing::SmallDisk disk{1 << 20};
    Testing::LogCapture log;
    std::unique_ptr<Sandbox::Server> server;
    std::mutex lock;
    std::vector<std::string> told;
};

// Counts messages, not occurrences: one that holds the text twice still counts once.
int Count(const std::vector<std::string>& messages, const std::string& text) {
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.find(text) != m.npos; }));
}

TEST_F(SandboxOnASmallDisk, AFullDiskRefusesTheCallsSaysSoOnceAndDamagesNothing) {
    StartServer();
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    ASSERT_TRUE(player.Call<GetGameData>({}));
    // Taken while the disk still has room, as the state that the refused calls must leave alone.
    const auto before = Stored();
    const auto account = before->LoadGameData(player.login.uid);
    ASSERT_TRUE(account);

    disk.Fill();
    // Two refusals, so that the single notice expected below shows the second one was not reported
    // again.
    for (const char* id : {"fb-1", "fb-2"}) {
        const auto refused = Link(player, id);
        ASSERT_TRUE(refused) << "no answer on a full disk";
        // A refusal is still an answer, only one without the user id that an accepted link
        // returns.
        EXPECT_FALSE(refused->HasSwitchUserId()) << id;
    }
    EXPECT_EQ(player.lost, 0) << "the connection did not survive the full disk";
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("The disk is full"), std::string::npos) << Told()[0];
    EXPECT_EQ(Count(log.Messages(Engine::LogLevel::Error), "The disk is full"), 1);
    const auto during = Stored();
    EXPECT_EQ(during->LoadGameData(player.login.uid), account);
    EXPECT_EQ(during->LoadRecord("social_link", "fb-1"), std::nullopt);
    // The stored time is compared too, as a refused call must not leave even that behind.
    EXPECT_EQ(during->Value("last_time", 0), before->Value("last_time", 0));

    disk.Free();
    // The id refused above is accepted now on the same connection, and the count of notices stays
    // at one.
    const auto kept = Link(player, "fb-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->switchUserId(), player.login.uid);
    EXPECT_TRUE(Stored()->LoadRecord("social_link", "fb-1"));
    EXPECT_EQ(Told().size(), 1u);
}

TEST_F(SandboxOnASmallDisk, AFolderThatCannotBeWrittenIsPlayedFromACopyAndSaysSoOnce) {
    StartServer();
    std::string uid;
    {
        PlayerSession player;
        ASSERT_TRUE(player.Connect(*server, "new"));
        ASSERT_TRUE(player.Call<GetGameData>({}));
        uid = player.login.uid;
    }
    // The server is stopped and the account read before the folder turns read-only, so the second
    // server finds a finished file.
    server->Stop();
    const auto account = Stored()->LoadGameData(uid);
    ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);

    StartServer();
    // The notice is due at the start, before a player connects, and it is the first one: the
    // writable run added none.
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("cannot be written"), std::string::npos) << Told()[0];
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, uid));
    EXPECT_EQ(player.login.uid, uid) << "the stored account was not found";
    for (const char* id : {"fb-1", "fb-2"}) EXPECT_EQ(Link(player, id)->switchUserId(), uid) << id;
    EXPECT_EQ(Told().size(), 1u);
    EXPECT_EQ(Count(log.Messages(Engine::LogLevel::Error), "cannot be written"), 1);
    // The links answered above lived only in the copy; the file still holds the old account and no
    // link.
    EXPECT_EQ(Stored()->LoadGameData(uid), account);
    EXPECT_EQ(Stored()->LoadRecord("social_link", "fb-1"), std::nullopt);
}

}  // namespace
}  // namespace Vorn
