#pragma once
/// Reports the errors and exceptions that the app writes to its log: at once to the game server, and through a
/// store-and-forward queue to the error-log collection endpoint. Each error is first written to a file of its own
/// in the log folder, so that it survives a crash or a missing network and is sent at the next start; a sent file
/// moves to the folder's "c" subfolder. The upload is off while the endpoint's address is empty.
///
/// The queue and the sender live on the main thread: an error logged on another thread is handed over to it. An
/// error that arises while an error is being reported is not reported again.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/inject/lifecycle.h"

namespace Vorn {

class GameInfo;
class IGameService;
namespace Engine {
class Clock;
class HttpClient;
}  // namespace Engine
struct BasicSettings;

class ExceptionCatcher final : public Engine::IInitializable, public Engine::ITickable, public Engine::IDisposable {
public:
    struct ErrorLogData {
        std::string uid;
        std::string logString;
        std::string type;
        std::string stackTrace;
        std::string version;
        std::string logFilePath;

        std::string ToJson() const;
        /// Throws std::runtime_error for text that is not such a record.
        static ErrorLogData FromJson(const std::string& text);
    };

    static constexpr double RetryDelaySeconds = 30.0;

    /// The settings, the game service, the player, the clock and the HTTP client must outlive the reporter.
    ExceptionCatcher(const BasicSettings& settings, IGameService& gameService, const GameInfo& player,
                     const Engine::Clock& clock, Engine::HttpClient& http, std::filesystem::path dataFolder);
    ~ExceptionCatcher() override;

    std::filesystem::path LogDirectory() const { return dataFolder / "log"; }
    std::filesystem::path LogUploadedDirectory() const { return LogDirectory() / "c"; }
    /// The endpoint: the settings' address without surrounding blanks and slashes.
    std::string Url() const;

    /// "yyyyMMddhhmmss_1n": local time on the 12-hour clock and the random number after a 1.
    static std::string FileName(const std::tm& localTime, std::uint32_t random);

    void Initialize() override;
    /// Reads one stored file per frame and moves the sender on.
    void Tick() override;
    void Dispose() override;

    /// The records waiting to be sent, oldest first.
    const std::deque<ErrorLogData>& Pending() const { return pending; }

private:
    void LogCallback(const Engine::LogEntry& entry);
    void Report(Engine::LogLevel level, const std::string& message);
    std::string SaveLogData(const ErrorLogData& record);
    void LoadLogData();
    void Enqueue(ErrorLogData record);
    void PostLog();
    void Finish(const ErrorLogData& record);

    const BasicSettings& settings;
    IGameService& gameService;
    const GameInfo& player;
    const Engine::Clock& clock;
    Engine::HttpClient& http;
    std::filesystem::path dataFolder;

    int listener = 0;
    bool reporting = false;
    std::optional<std::pair<Engine::LogLevel, std::string>> lastAccepted;
    std::deque<ErrorLogData> pending;
    std::vector<std::filesystem::path> storedFiles;
    std::size_t nextStoredFile = 0;
    bool loading = false;

    bool senderRunning = false;
    bool inFlight = false;
    std::optional<double> retryAt;
    // Work posted to the main thread, and answers of the HTTP client, find the reporter through this.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Vorn
