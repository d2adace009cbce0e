/*
 * Follows a logged error through ExceptionCatcher: to the game service, into a file, as a form
 * posted to an endpoint, and on to the folder of uploaded files. A real HTTP server on loopback
 * receives the posts, while a virtual clock controls the wait after a failed connection. Each test
 * prepares its settings and stored files, calls Start, logs errors, and then runs frames so that
 * queued main-thread work and the catcher's Tick can carry the sending forward.
 */
#include "app/exception_catcher.h"

#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "app/game_info.h"
#include "app/settings.h"
#include "app_fakes.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/platform/http_client.h"
#include "silent_game_service.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;

class ReportingGameService final : public Testing::SilentGameService {
public:
    // The report is noted before the nested error is logged, so a catcher that reported its own
    // complaint would leave a second entry here.
    void ClientException(std::string version, std::string severity, std::string text, std::string) override {
        reports.push_back(severity + ":" + text);
        // Offline, the connection's own complaint comes back as an error of its own.
        if (offline) Engine::Log::Error("cannot send while disconnected");
        (void)version;
    }
    std::vector<std::string> reports;
    bool offline = false;
};

/// An endpoint on loopback that notes every form it receives, and can drop connections instead.
class LoopbackEndpoint {
public:
    // The system picks a free port, and binding happens before the thread starts, so the port is
    // known by the time Url is called. The handler runs on the server's threads, hence the lock
    // around the forms. Waiting for is_running ensures that posts are accepted, and that stop has
    // a running server to end, once the constructor returns.
    LoopbackEndpoint() {
        server.Post("/errors", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            forms.push_back(request.body);
            response.status = status;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    ~LoopbackEndpoint() {
        server.stop();
        thread.join();
    }
    // The surrounding spaces and the trailing slash are on purpose. The route is registered as
    // /errors, so a post only arrives if the catcher tidies the address first.
    std::string Url() const { return fmt::format("  http://127.0.0.1:{}/errors/ ", port); }
    // Hands out a copy made under the lock, so a test can inspect it while the server goes on
    // receiving.
    std::vector<std::string> Forms() {
        std::lock_guard lock(mutex);
        return forms;
    }

    // Tests write this without the lock, so set it before the catcher can post.
    int status = 200;

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> forms;
    int port = 0;
};

class ExceptionCatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the test's thread the main thread, which decides whether an error is reported
        // directly or queued. Clear then drops work left by an earlier test.
        Engine::MainThread::BindToThisThread();
        Engine::MainThread::Clear();
        Engine::Log::SetEcho(false);
        // The test name and process id keep tests that run side by side out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 fmt::format("vorn_errors_{}_{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                             static_cast<long>(getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        // The catcher goes first, so that it no longer exists when its folder is deleted.
        catcher.reset();
        Engine::Log::SetEcho(true);
        std::filesystem::remove_all(folder);
    }

    void Start() {
        catcher = std::make_unique<ExceptionCatcher>(settings, gameService, player, realTime, http, folder);
        catcher->Initialize();
    }

    // Queued work runs before the Tick, so the catcher sees its results in the same frame. The
    // sleep gives the network threads real time, which the virtual clock does not.
    void Frame() {
        Engine::MainThread::RunPending();
        catcher->Tick();
        std::this_thread::sleep_for(2ms);
    }

    /// Frames until the endpoint has the forms or the time is up.
    void RunUntilSent(int forms) {
        for (int frame = 0; frame < 500 && (int)endpoint.Forms().size() < forms; ++frame) Frame();
        // The extra frames let the catcher handle the answer and move the file, and give a wrongly
        // repeated post time to show up.
        for (int frame = 0; frame < 50; ++frame) Frame();
    }

    // Looks at one level only, so files already moved to the uploaded folder inside the log folder
    // are not counted. The path must exist, or the iterator throws.
    std::size_t FilesIn(const std::filesystem::path& path) const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path)) count += entry.is_regular_file();
        return count;
    }

    LoopbackEndpoint endpoint;
    BasicSettings settings;
    ReportingGameService gameService;
    GameInfo player;
    Engine::VirtualClock realTime;
    Engine::HttpClient http;
    std::filesystem::path folder;
    // Declared last, so the settings, service, clock and client it was built with outlive it.
    std::unique_ptr<ExceptionCatcher> catcher;
};

TEST_F(ExceptionCatcherTest, AnErrorReachesTheServerAFileAndTheEndpointOnce) {
    settings.ErrorLogServer = endpoint.Url();
    Start();
    Engine::Log::Warning("not an error");
    Engine::Log::Error("castle on fire");
    Engine::Log::Error("castle on fire");
    // No frame has run yet: the report and the file are both made during the log call itself. The
    // warning and the immediate repeat add nothing.
    EXPECT_EQ(gameService.reports, std::vector<std::string>{"Error:castle on fire"});
    EXPECT_EQ(FilesIn(catcher->LogDirectory()), 1u);

    RunUntilSent(1);
    const auto forms = endpoint.Forms();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_TRUE(forms[0].starts_with("uid=")) << forms[0];
    // The text is form-encoded, with spaces as plus signs, and an empty stack trace is still sent
    // as a field.
    EXPECT_NE(forms[0].find("&type=Error&logString=castle+on+fire&stackTrace=&version="), std::string::npos)
        << forms[0];
    EXPECT_EQ(FilesIn(catcher->LogDirectory()), 0u);
    EXPECT_EQ(FilesIn(catcher->LogUploadedDirectory()), 1u);

    Engine::Log::Error("moat dry");
    Engine::Log::Error("castle on fire");
    EXPECT_EQ(gameService.reports.size(), 3u) << "the same error after another is reported again";
}

TEST_F(ExceptionCatcherTest, OfflineTheReportsOwnErrorIsNotReportedAgain) {
    gameService.offline = true;
    Start();
    Engine::Log::Error("first");
    EXPECT_EQ(gameService.reports, std::vector<std::string>{"Error:first"});
    // The nested complaint is not queued for the endpoint either.
    EXPECT_EQ(catcher->Pending().size(), 1u);
}

TEST_F(ExceptionCatcherTest, AnErrorOfAnotherThreadIsReportedOnTheMainThread) {
    Start();
    // Joined before the check, so the error is certainly queued by then, and the empty report list
    // shows that it waits for RunPending.
    std::thread([] { Engine::Log::Exception("worker failed"); }).join();
    EXPECT_TRUE(gameService.reports.empty());
    Engine::MainThread::RunPending();
    EXPECT_EQ(gameService.reports, std::vector<std::string>{"Exception:worker failed"});
}

TEST_F(ExceptionCatcherTest, WithoutAnAddressNothingIsPostedButTheFileStays) {
    Start();
    Engine::Log::Error("kept");
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_TRUE(endpoint.Forms().empty());
    EXPECT_EQ(FilesIn(catcher->LogDirectory()), 1u);
    EXPECT_EQ(gameService.reports.size(), 1u);
}

TEST_F(ExceptionCatcherTest, StoredErrorsAreSentAtTheNextStartAndACorruptFileStays) {
    std::filesystem::create_directories(folder / "log");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start reads the folder.
    std::ofstream(folder / "log" / "20240703030405_142")
        << ExceptionCatcher::ErrorLogData{"u1", "old", "Error", "", "0.7", ""}.ToJson();
    std::ofstream(folder / "log" / "20240703030406_17") << "{ not json";
    endpoint.status = 500;
    settings.ErrorLogServer = endpoint.Url();
    Start();
    RunUntilSent(1);
    ASSERT_EQ(endpoint.Forms().size(), 1u);
    EXPECT_NE(endpoint.Forms()[0].find("logString=old"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "log" / "c" / "20240703030405_142")) << "a 500 still counts as sent";
    EXPECT_TRUE(std::filesystem::exists(folder / "log" / "20240703030406_17"));
}

TEST_F(ExceptionCatcherTest, AFailedConnectionWaitsThirtySecondsBeforeTryingAgain) {
    settings.ErrorLogServer = "http://127.0.0.1:1/errors";
    Start();
    Engine::Log::Error("unsent");
    for (int frame = 0; frame < 100; ++frame) Frame();
    ASSERT_EQ(catcher->Pending().size(), 1u);
    // A working address is put in while the wait lasts, so only the wait can be holding the post
    // back. The later success also shows that the address is read when sending, not just at Start.
    settings.ErrorLogServer = endpoint.Url();
    for (int frame = 0; frame < 50; ++frame) Frame();
    EXPECT_TRUE(endpoint.Forms().empty()) << "nothing is sent within the 30 s";
    // The clock has not moved since the failure, so exactly 30 seconds must be enough to allow the
    // next try.
    realTime.Advance(30.0);
    RunUntilSent(1);
    EXPECT_EQ(endpoint.Forms().size(), 1u);
    EXPECT_TRUE(catcher->Pending().empty());
}

// Hour 15 is written as 03 and midnight as 12. The number follows an underscore and a 1, so 42
// gives _142 and 7 gives _17. In std::tm months count from 0, which makes 6 July.
TEST(ExceptionCatcherNameTest, FilesAreNamedByTheLocalTimeOnTheTwelveHourClock) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 3;
    local.tm_hour = 15;
    local.tm_min = 4;
    local.tm_sec = 5;
    EXPECT_EQ(ExceptionCatcher::FileName(local, 42), "20240703030405_142");
    local.tm_hour = 0;
    EXPECT_EQ(ExceptionCatcher::FileName(local, 7), "20240703120405_17");
}

}  // namespace
}  // namespace Vorn
