#include "support/base/log_capture.h"

namespace Vorn::Testing {

LogCapture::LogCapture() {
    Engine::Log::SetEcho(false);
    _handle = Engine::Log::AddListener([this](const Engine::LogEntry& entry) { _entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveListener(_handle);
    Engine::Log::SetEcho(true);
}

std::vector<std::string> LogCapture::Messages(Engine::LogLevel level) const {
    std::vector<std::string> messages;
    for (const auto& entry : _entries) {
        if (entry.level == level) messages.push_back(entry.message);
    }
    return messages;
}

bool LogCapture::Has(Engine::LogLevel level, const std::string& text) const {
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Vorn::Testing
