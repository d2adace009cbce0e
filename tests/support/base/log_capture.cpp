/*
 * Gathers log entries through a listener that stores them under a mutex, while the echo is off
 * from construction to destruction. The readers take the same mutex and answer with copies, so a
 * thread may log while a test looks.
 */
#include "support/base/log_capture.h"

namespace Vorn::Testing {

LogCapture::LogCapture() {
    Engine::Log::SetEcho(false);
    _handle = Engine::Log::AddListener([this](const Engine::LogEntry& entry) {
        const std::lock_guard lock(_mutex);
        _entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    // The listener captures `this`, so it is removed before the members it writes to are
    // destroyed.
    Engine::Log::RemoveListener(_handle);
    Engine::Log::SetEcho(true);
}

std::vector<Engine::LogEntry> LogCapture::Entries() const {
    const std::lock_guard lock(_mutex);
    return _entries;
}

void LogCapture::Clear() {
    const std::lock_guard lock(_mutex);
    _entries.clear();
}

std::vector<std::string> LogCapture::Messages(Engine::LogLevel level) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& entry : _entries) {
        if (entry.level == level) messages.push_back(entry.message);
    }
    return messages;
}

bool LogCapture::Has(Engine::LogLevel level, const std::string& text) const {
    const std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Vorn::Testing
