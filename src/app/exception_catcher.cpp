/*
 * Listens to the app's log and carries errors to two places: the game service, and a queue that is
 * posted to the collection endpoint. A logged error goes through LogCallback to Report, which
 * saves it to a file and puts it in pending; Initialize lists the files of earlier runs, and Tick
 * reads them into the same queue. Tick also drives PostLog, which sends one record at a time from
 * the front and, after delivery, has Finish move its file. The queue and its flags have no lock,
 * so they are touched on the main thread alone.
 */
#include "app/exception_catcher.h"

#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_info.h"
#include "app/settings.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/platform/http_client.h"
#include "protocol/game_version.h"
#include "protocol/i_game_service.h"

namespace Vorn {

namespace {

// Text made up wholly of the given characters comes back empty; that case must leave before the
// substr, whose start would otherwise be npos.
std::string Trimmed(std::string text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

std::string_view TypeName(Engine::LogLevel level) {
    return level == Engine::LogLevel::Exception ? "Exception" : "Error";
}

std::uint32_t RandomFileNumber() {
    // One generator per thread, seeded on first use, so that concurrent callers share no state.
    static thread_local std::mt19937 random(std::random_device{}());
    return std::uniform_int_distribution<std::uint32_t>(1, 999'999'999)(random);
}

}  // namespace

std::string ExceptionCatcher::ErrorLogData::ToJson() const {
    nlohmann::ordered_json json;
    json["uid"] = uid;
    json["logString"] = logString;
    json["type"] = type;
    json["stackTrace"] = stackTrace;
    json["version"] = version;
    json["logFilePath"] = logFilePath;
    return json.dump();
}

ExceptionCatcher::ErrorLogData ExceptionCatcher::ErrorLogData::FromJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object either, so broken JSON and a bare number or array end in the same throw.
    if (!json.is_object()) throw std::runtime_error("an error record is a JSON object");
    auto field = [&json](const char* name) {
        const auto found = json.find(name);
        // A missing or null field reads as empty text; only a value of another type rejects the
        // record.
        if (found == json.end() || found->is_null()) return std::string();
        if (!found->is_string()) throw std::runtime_error(fmt::format("the field {} is not a text", name));
        return found->get<std::string>();
    };
    // The path stays empty even if the text holds one; LoadLogData fills in the place the file was
    // really read from.
    return {field("uid"), field("logString"), field("type"), field("stackTrace"), field("version"), {}};
}

ExceptionCatcher::ExceptionCatcher(const BasicSettings& settings, IGameService& gameService, const GameInfo& player,
                                   const Engine::Clock& clock, Engine::HttpClient& http,
                                   std::filesystem::path dataFolder)
    : settings(settings),
      gameService(gameService),
      player(player),
      clock(clock),
      http(http),
      dataFolder(std::move(dataFolder)) {}

ExceptionCatcher::~ExceptionCatcher() { Dispose(); }

// Blanks go first, because a slash followed by a blank is not yet at the end: " host/log/ "
// becomes "host/log/" and then "host/log".
std::string ExceptionCatcher::Url() const { return Trimmed(Trimmed(settings.ErrorLogServer, " \t\r\n"), "/"); }

std::string ExceptionCatcher::FileName(const std::tm& local, std::uint32_t random) {
    // Hour 15 gives 3, written 03; hours 0 and 12 both leave remainder 0 and are written 12.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}_1{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       hour12, local.tm_min, local.tm_sec, random);
}

void ExceptionCatcher::Initialize() {
    try {
        // Creating the subfolder creates the log folder above it too, which the directory iterator
        // needs to exist.
        std::filesystem::create_directories(LogUploadedDirectory());
        for (const auto& entry : std::filesystem::directory_iterator(LogDirectory())) {
            if (!entry.is_directory()) storedFiles.push_back(entry.path());
        }
        std::sort(storedFiles.begin(), storedFiles.end());
        // LoadLogData indexes storedFiles without a check, so loading may be true only while an
        // unread file is left.
        loading = !storedFiles.empty();
    } catch (const std::exception& error) {
        Engine::Log::Info("The error log folder cannot be read: {}", error.what());
    }
    // Posted work and HTTP answers can arrive after this object is gone. They hold only a weak
    // pointer and must lock it before they touch a member.
    std::weak_ptr<bool> owner = alive;
    listener = Engine::Log::AddListener([this, owner](const Engine::LogEntry& entry) {
        if (entry.level != Engine::LogLevel::Error && entry.level != Engine::LogLevel::Exception) return;
        if (Engine::MainThread::IsCurrent()) {
            LogCallback(entry);
            return;
        }
        // The queue belongs to the main thread.
        Engine::MainThread::Post([this, owner, entry] {
            if (owner.lock()) LogCallback(entry);
        });
    });
}

// May run twice, by hand and again from the destructor: the exchange leaves 0, so the listener is
// removed once. Resetting alive turns callbacks still on their way into no-ops.
void ExceptionCatcher::Dispose() {
    if (listener != 0) Engine::Log::RemoveListener(std::exchange(listener, 0));
    alive.reset();
}

void ExceptionCatcher::LogCallback(const Engine::LogEntry& entry) {
    // Reporting may itself log an error and come back here on the same thread; without the flag
    // that would recurse. Failures in this class are logged as Info, which the listener filters
    // out.
    if (reporting) return;
    reporting = true;
    try {
        Report(entry.level, entry.message);
    } catch (const std::exception& error) {
        Engine::Log::Info("An error could not be reported: {}", error.what());
    }
    reporting = false;
}

void ExceptionCatcher::Report(Engine::LogLevel level, const std::string& message) {
    // Drops only a direct repeat of the same level and message: A, A, B, A is reported as A, B, A.
    if (lastAccepted && lastAccepted->first == level && lastAccepted->second == message) return;
    lastAccepted.emplace(level, message);

    const std::string version(GameVersion::VersionFull);
    try {
        gameService.ClientException(version, std::string(TypeName(level)), message, "");
    } catch (...) {
        // The game server's copy is a courtesy; the file and the endpoint carry the error.
    }
    const std::string& uid = player.UserId.Value();
    ErrorLogData record{uid.empty() ? "unknown" : uid, message, std::string(TypeName(level)), "", version, ""};
    // The path is known only after saving, so the JSON in the file carries an empty logFilePath
    // while the queued record has the real one.
    record.logFilePath = SaveLogData(record);
    Enqueue(std::move(record));
}

std::string ExceptionCatcher::SaveLogData(const ErrorLogData& record) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto path = LogDirectory() / FileName(local, RandomFileNumber());
    std::ofstream file(path, std::ios::binary);
    file << record.ToJson();
    file.close();
    if (!file) Engine::Log::Info("The error file {} cannot be written", path.string());
    return path.string();
}

void ExceptionCatcher::LoadLogData() {
    // The index moves on before the read, so a file that throws is passed over instead of being
    // tried again on the next tick.
    const auto path = storedFiles[nextStoredFile++];
    try {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            std::ifstream file(path, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            auto record = ErrorLogData::FromJson(text.str());
            record.logFilePath = path.string();
            pending.push_back(std::move(record));
        }
    } catch (const std::exception& error) {
        Engine::Log::Info("The error file {} is skipped: {}", path.string(), error.what());
    }
    // Three stored files take three ticks, and the third starts the sender. A new error in the
    // meantime starts it earlier through Enqueue.
    if (nextStoredFile == storedFiles.size()) {
        loading = false;
        senderRunning = true;
    }
}

void ExceptionCatcher::Enqueue(ErrorLogData record) {
    pending.push_back(std::move(record));
    senderRunning = true;
}

void ExceptionCatcher::Tick() {
    if (loading) LoadLogData();
    if (senderRunning) PostLog();
}

void ExceptionCatcher::PostLog() {
    if (inFlight) return;
    if (retryAt) {
        // After a failure at clock time 100 the record stays at the front, and ticks return here
        // until 130.
        if (clock.Now() < *retryAt) return;
        retryAt.reset();
    }
    const std::string url = Url();
    if (url.empty() || pending.empty()) {
        // Without an address the records stay in pending and their files stay where they are; the
        // next Enqueue wakes the sender again.
        senderRunning = false;
        return;
    }
    const auto& record = pending.front();
    Engine::FormFields form{{"uid", record.uid},
                            {"type", record.type},
                            {"logString", record.logString},
                            {"stackTrace", record.stackTrace},
                            {"version", record.version}};
    // Set before the call: if the answer came before PostForm returned, setting it afterwards
    // would leave it true and block the sender for good.
    inFlight = true;
    std::weak_ptr<bool> owner = alive;
    http.PostForm(url, std::move(form), [this, owner](const Engine::HttpResponse& response) {
        if (!owner.lock()) return;
        inFlight = false;
        if (response.delivered) {
            // Finish works on a reference into the queue, so the pop has to come after it. New
            // records join at the back, so the front is still the one that was sent.
            Finish(pending.front());
            pending.pop_front();
        } else {
            retryAt = clock.Now() + RetryDelaySeconds;
        }
    });
}

void ExceptionCatcher::Finish(const ErrorLogData& record) {
    if (record.logFilePath.empty()) return;
    const std::filesystem::path from(record.logFilePath);
    std::error_code error;
    if (!std::filesystem::exists(from, error)) return;
    // The error_code overload keeps a failed move from throwing out of the HTTP callback; it is
    // only logged.
    std::filesystem::rename(from, LogUploadedDirectory() / from.filename(), error);
    if (error) Engine::Log::Info("The sent error file {} cannot be moved: {}", from.string(), error.message());
}

}  // namespace Vorn
