#pragma once
/// Collects what the process log hears while it lives, and keeps it off standard error. Any thread may log meanwhile.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Vorn::Testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;

    /// What was heard so far, copied, since other threads may still be logging.
    std::vector<Engine::LogEntry> Entries() const;
    /// The messages of one level, in order.
    std::vector<std::string> Messages(Engine::LogLevel level) const;
    /// Whether some entry of that level contains `text`.
    bool Has(Engine::LogLevel level, const std::string& text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Engine::LogEntry> _entries;
    int _handle;
};

}  // namespace Vorn::Testing
