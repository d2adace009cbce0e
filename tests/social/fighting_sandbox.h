#pragma once
// A sandbox on its own copy of the shipped rules and the battle's table, for tests in which the server fights battles
// that the client's simulation then plays again on the test's thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/main_thread.h"
#include "records/data_helper.h"
#include "social_client.h"
#include "support/game/fight_replay.h"

namespace Vorn::Testing {

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

inline void WriteJson(const std::filesystem::path& path, const nlohmann::json& json) {
    std::ofstream(path) << json.dump(1);
}

class FightingSandbox : public ::testing::Test {
protected:
    /// `name` tells the test's folder apart from other tests' (and other processes').
    FightingSandbox(const std::string& name, std::int64_t start)
        : folder(std::filesystem::temp_directory_path() /
                 ("vorn-" + name + "-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          now(start) {}

    /// The shipped rules, copied alone under the test's folder for the test to change; answers the copy. The
    /// battle's table stays where the game keeps it, and the server is told where.
    std::filesystem::path CopyContent() {
        namespace fs = std::filesystem;
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(SandboxContent(), folder / "sandbox", fs::copy_options::recursive);
        return folder / "sandbox";
    }

    /// Starts the server on the copy; the client replays on this thread, with the game's animation table.
    void StartServer() {
        Engine::MainThread::BindToThisThread();
        const auto options = ClockedSandboxOptions(now, {}, folder / "sandbox");
        server = std::make_unique<Sandbox::Server>(options);
        server->Start();
        InstallAnimationTable(options.animationTable);
    }

    void TearDown() override {
        if (server) server->Stop();
        InstallAnimationTable({});
        DataHelper::LoadSettings({}, {}, nullptr);
        Engine::MainThread::RunPending();
        Engine::MainThread::Clear();
        std::filesystem::remove_all(folder);
    }

    /// A player signed in with the rules, so that the client can play a fight again.
    std::unique_ptr<SocialClient> SignIn(const std::string& id) {
        auto client = std::make_unique<SocialClient>(*server, id);
        client->withRules = true;
        EXPECT_TRUE(client->StartUp());
        return client;
    }

    const std::filesystem::path folder;
    std::atomic<std::int64_t> now;
    std::unique_ptr<Sandbox::Server> server;
};

}  // namespace Vorn::Testing
