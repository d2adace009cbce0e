#pragma once
/// Reports the errors and exceptions that the app writes to its log: at once to the game server, and through a
/// store-and-forward queue to the error-log collection endpoint. Each error is first written to a file of its own
/// in the log folder, so that it survives a crash or a missing network and is sent at the next start; a sent file
/// moves to the folder's "c" subfolder. The upload is off while the endpoint's address is empty.
///
/// The queue and the sender live on the main thread: an error logged on another thread is handed over to it. An
/// error that arises while an error is being reported is not reported again.

#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/inject/lifecycle.h"

namespace Vorn {

class IGameService;
class IRealTime;
struct BasicSettings;

/// Posts a form; answers whether a response came back at all (any status), false for a failed connection.
class IFormPoster {
public:
    struct Field {
        std::string name;
        std::string value;
    };
    virtual ~IFormPoster() = default;
    virtual bool Post(const std::string& url, const std::vector<Field>& form) = 0;
};

/// Posts over HTTP, form-encoded; "http://host:port/path" or "https://...".
class HttpFormPoster final : public IFormPoster {
public:
    bool Post(const std::string& url, const std::vector<Field>& form) override;
};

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

    static constexpr std::chrono::seconds RetryDelay{30};

    ExceptionCatcher(const BasicSettings& settings, IGameService& gameService, const IRealTime& realTime,
                     std::filesystem::path dataFolder, std::shared_ptr<IFormPoster> poster);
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
    void OnLog(const Engine::LogEntry& entry);
    void Report(Engine::LogLevel level, const std::string& message);
    std::string SaveLogData(const ErrorLogData& record);
    void LoadNextFile();
    void Enqueue(ErrorLogData record);
    void RunSender();
    void Finish(const ErrorLogData& record);

    const BasicSettings& settings;
    IGameService& gameService;
    const IRealTime& realTime;
    std::filesystem::path dataFolder;
    std::shared_ptr<IFormPoster> poster;

    int listener = 0;
    bool reporting = false;
    std::optional<std::pair<Engine::LogLevel, std::string>> lastAccepted;
    std::deque<ErrorLogData> pending;
    std::vector<std::filesystem::path> storedFiles;
    std::size_t nextStoredFile = 0;
    bool loading = false;

    bool senderRunning = false;
    std::optional<std::future<bool>> inFlight;
    std::optional<std::chrono::nanoseconds> retryAt;
    // The posted records' owner outlives every queued piece of main-thread work that refers to it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Vorn
