#pragma once
/// The one log of the process. Any thread may write to it; listeners hear every entry on the writing thread, and may
/// themselves write (their own entries reach every listener but the one that is still busy with an entry).

#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Vorn::Engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {

using Listener = std::function<void(const LogEntry&)>;

void Write(LogLevel level, std::string message);

/// Returns a handle for RemoveListener. Listeners are called in the order they were added.
int AddListener(Listener listener);
void RemoveListener(int handle);

/// Whether entries are also printed to standard error, which they are by default.
void SetEcho(bool echo);

inline void Info(std::string_view message) { Write(LogLevel::Info, std::string(message)); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, std::string(message)); }
inline void Error(std::string_view message) { Write(LogLevel::Error, std::string(message)); }
inline void Exception(std::string_view message) { Write(LogLevel::Exception, std::string(message)); }

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Exception(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Exception, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log
}  // namespace Vorn::Engine
