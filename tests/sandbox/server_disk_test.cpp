// The sandbox on a small file system of its own that fills up, or that cannot be written: what it cannot keep is
// refused and said once, what it kept stays as it was, and it goes on as soon as it can.

#include <sys/mount.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/sandbox_fixture.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/update_facebook_id.h"
#include "sandbox/store.h"
#include "support/base/log_capture.h"

namespace Vorn {
namespace {

/// A tmpfs of a given size, mounted in a mount namespace that this thread (and the threads it starts) alone sees, so
/// that nothing of it outlives the test. It needs the right to mount, which a root CI machine has.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes)
        : folder(std::filesystem::temp_directory_path() / ("vorn-disk-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        const std::string size = "size=" + std::to_string(bytes);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("vorn-disk", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            why = std::string("a small file system cannot be mounted here (it takes the right to mount, as root has): ") +
                  std::strerror(errno);
            return;
        }
        mounted = true;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
        std::filesystem::remove_all(folder);
    }

    bool Mounted() const { return mounted; }
    const std::string& Why() const { return why; }
    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    /// Writes a file until the disk takes no more.
    void Fill() {
        std::ofstream filler(Path("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void Free() { std::filesystem::remove(Path("filler")); }
    bool MakeReadOnly() {
        return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path folder;
    bool mounted = false;
    std::string why;
};

/// The sandbox on the disk, its notices collected.
class SandboxOnASmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        Engine::MainThread::BindToThisThread();
    }
    void TearDown() override {
        if (server) server->Stop();
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
    }

    void StartServer() {
        auto options = SandboxOptions(disk.Path("sandbox").string());
        options.onStoreTrouble = [this](const std::string& message) {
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
        return Sandbox::Store::CopyInMemory(disk.Path("sandbox/accounts.sqlite").string());
    }
    std::shared_ptr<UpdateFacebookId::response> Link(PlayerSession& player, const std::string& id) {
        UpdateFacebookId::request request;
        request.set_facebookId(id);
        return player.Call<UpdateFacebookId>(request);
    }

    SmallDisk disk{1 << 20};
    Testing::LogCapture log;
    std::unique_ptr<Sandbox::Server> server;
    std::mutex lock;
    std::vector<std::string> told;
};

int Count(const std::vector<std::string>& messages, const std::string& text) {
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.find(text) != m.npos; }));
}

TEST_F(SandboxOnASmallDisk, AFullDiskRefusesTheCallsSaysSoOnceAndDamagesNothing) {
    StartServer();
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, "new"));
    ASSERT_TRUE(player.Call<GetGameData>({}));
    const auto before = Stored();
    const auto account = before->LoadGameData(player.login.uid);
    ASSERT_TRUE(account);

    disk.Fill();
    for (const char* id : {"fb-1", "fb-2"}) {
        const auto refused = Link(player, id);
        ASSERT_TRUE(refused) << "no answer on a full disk";
        EXPECT_FALSE(refused->HasSwitchUserId()) << id;
    }
    EXPECT_EQ(player.lost, 0) << "the connection did not survive the full disk";
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("The disk is full"), std::string::npos) << Told()[0];
    EXPECT_EQ(Count(log.Messages(Engine::LogLevel::Error), "The disk is full"), 1);
    const auto during = Stored();
    EXPECT_EQ(during->LoadGameData(player.login.uid), account);
    EXPECT_EQ(during->LoadRecord("social_link", "fb-1"), std::nullopt);
    EXPECT_EQ(during->Value("last_time", 0), before->Value("last_time", 0));

    disk.Free();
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
    server->Stop();
    const auto account = Stored()->LoadGameData(uid);
    ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);

    StartServer();
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_NE(Told()[0].find("cannot be written"), std::string::npos) << Told()[0];
    PlayerSession player;
    ASSERT_TRUE(player.Connect(*server, uid));
    EXPECT_EQ(player.login.uid, uid) << "the stored account was not found";
    for (const char* id : {"fb-1", "fb-2"}) EXPECT_EQ(Link(player, id)->switchUserId(), uid) << id;
    EXPECT_EQ(Told().size(), 1u);
    EXPECT_EQ(Count(log.Messages(Engine::LogLevel::Error), "cannot be written"), 1);
    EXPECT_EQ(Stored()->LoadGameData(uid), account);
    EXPECT_EQ(Stored()->LoadRecord("social_link", "fb-1"), std::nullopt);
}

}  // namespace
}  // namespace Vorn
