// The game killed with SIGKILL at random moments while a random player plays it, then started again on the same data
// folder: every start must reach the castle, on the same account, with everything the server had taken.
//
// The test runs the player in a child process (`long_play --until-killed`, beside this program) and kills it; the
// server lives in the test's own process, or in the child's, where the kill takes it down too. The castle held to the
// server's file is the one that the start loaded, before the game's own time moved it on: how many seconds a start
// takes depends on the machine, and an upgrade that falls due meanwhile ends at once.
// VORN_LONG_PLAY_KILLS=50 kills as often as asked.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "long_play_player.h"
#include "sandbox/store.h"

extern char** environ;

namespace Vorn {
namespace {

using Testing::LongPlayer;

/// One run of the child, with its standard output read line by line.
class Child {
public:
    Child(const std::filesystem::path& folder, std::uint16_t loginPort, std::uint64_t seed) {
        int pipes[2];
        if (::pipe(pipes) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipes[0]);
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "long_play").string();
        std::vector<std::string> arguments = {program, "--until-killed", folder.string(), std::to_string(loginPort),
                                              std::to_string(seed)};
        std::vector<std::string> environment;
        for (char** each = environ; *each; ++each) environment.emplace_back(*each);
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> out;
            for (auto& text : texts) out.push_back(text.data());
            out.push_back(nullptr);
            return out;
        };
        auto argv = pointers(arguments);
        auto envp = pointers(environment);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipes[1]);
        output = pipes[0];
        if (spawned != 0) throw std::runtime_error("the child did not start");
    }
    ~Child() {
        Kill();
        ::close(output);
    }

    /// The next line that starts with `word`, within `seconds`; nullopt when none came. The lines before it go to
    /// `before` when it is given.
    std::optional<std::string> AwaitLine(const std::string& word, double seconds,
                                         std::vector<std::string>* before = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (line.starts_with(word)) return line;
                if (before) before->push_back(std::move(line));
            }
            pollfd wait{output, POLLIN, 0};
            if (::poll(&wait, 1, 50) <= 0) continue;
            char chunk[4096];
            const auto got = ::read(output, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        return std::nullopt;
    }

    /// False when the child had ended by itself before the kill: its play stopped on a fault it found.
    bool Kill() {
        if (pid <= 0) return true;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// What the child printed and was not read yet, once it is gone.
    std::string Rest() {
        char chunk[4096];
        for (ssize_t got; (got = ::read(output, chunk, sizeof chunk)) > 0;)
            buffer.append(chunk, static_cast<std::size_t>(got));
        return std::exchange(buffer, {});
    }

private:
    pid_t pid = -1;
    int output = -1;
    std::string buffer;
};

class KilledGame : public LongPlayer {
protected:
    void SetUp() override {
        // The child's game runs at the real pace, so the server here keeps real time.
        const auto start = std::chrono::steady_clock::now();
        serverClock = [start] {
            return ServerStart +
                   std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        };
        LongPlayer::SetUp();
    }

    /// The castle as the server keeps it, read from its file once nothing is writing it; empty when it has none.
    std::map<std::string, std::string> StoredCastle(const std::filesystem::path& store, const std::string& account) {
        Sandbox::Store file(store.string());
        const auto bytes = file.LoadGameData(account);
        if (!bytes) return {};
        GameData data;
        data.DecodeAt(*bytes);
        return Testing::LoadedCastle(data);
    }

    /// Whether the server has seen every line of the killed game close, within a minute.
    bool LinesClosed() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (server->OpenConnections() != 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// The castle that the child printed line by line before its "Ready".
    static std::map<std::string, std::string> PrintedCastle(const std::vector<std::string>& lines) {
        std::map<std::string, std::string> castle;
        for (const auto& line : lines) {
            constexpr std::string_view Word = "Castle ";
            const auto colon = line.find(": ");
            if (!line.starts_with(Word) || colon == std::string::npos) continue;
            castle[line.substr(Word.size(), colon - Word.size())] = line.substr(colon + 2);
        }
        return castle;
    }

    /// Kills the playing child at random moments, `kills` times, and checks each start after a kill.
    void KillRepeatedly(int kills, bool serverInChild) {
        const std::filesystem::path client = dataFolder / "client";
        const std::filesystem::path store =
            (serverInChild ? client / "sandbox" : dataFolder / "sandbox") / "accounts.sqlite";
        std::mt19937_64 random(kills * 2 + serverInChild);
        std::string account;
        std::optional<std::map<std::string, std::string>> stored;
        int duringStartUp = 0;
        for (int round = 0; round <= kills; ++round) {
            SCOPED_TRACE(fmt::format("start {} of {}", round + 1, kills + 1));
            Child child(client, serverInChild ? 0 : loginPort, random());
            // Every third kill falls inside the start-up; the others after the castle came up.
            const bool early = round < kills && round % 3 == 2;
            if (early) {
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(std::uniform_real_distribution<double>(0.0, 1.5)(random)));
                ++duringStartUp;
            } else {
                std::vector<std::string> printed;
                const auto ready = child.AwaitLine("Ready ", 60, &printed);
                ASSERT_TRUE(ready) << "the game never reached its castle";
                std::istringstream words(*ready);
                std::string word, id;
                words >> word >> id;
                if (account.empty()) account = id;
                EXPECT_EQ(id, account) << "the game came up on another account";
                if (stored) {
                    const std::string difference = Testing::CastleDifference(PrintedCastle(printed), *stored);
                    EXPECT_TRUE(difference.empty())
                        << "the castle that the game loaded is not the one the server had taken (the client is what "
                           "the game loaded, the server its file after the kill):\n"
                        << difference;
                }
                if (round == kills) break;
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(std::uniform_real_distribution<double>(0.0, 4.0)(random)));
            }
            ASSERT_TRUE(child.Kill()) << "the game stopped before the kill:\n" << child.Rest();
            // A server in the game went down with it. This one has handled all that the game sent once it has seen
            // the game's lines close behind it.
            if (!serverInChild) {
                ASSERT_TRUE(LinesClosed()) << "the server never saw the killed game's lines close";
            }
            if (!account.empty()) stored = StoredCastle(store, account);
        }
        std::printf("%d kills, %d of them during the start-up, on account %s\n", kills, duringStartUp, account.c_str());
    }

    int Kills(int fallback) {
        const char* asked = std::getenv("VORN_LONG_PLAY_KILLS");
        return asked ? std::atoi(asked) : fallback;
    }
};

TEST_F(KilledGame, EachStartAfterAKillReachesTheSameCastleOnAServerOfItsOwn) { KillRepeatedly(Kills(3), false); }

TEST_F(KilledGame, EachStartAfterAKillReachesTheSameCastleWithTheServerInTheGame) { KillRepeatedly(Kills(2), true); }

}  // namespace
}  // namespace Vorn
