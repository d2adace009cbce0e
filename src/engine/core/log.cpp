/*
 * Hands each entry to standard error and then to the registered listeners, on the thread that
 * writes it. The listener list and the echo flag are shared by all threads under one mutex, while
 * each thread keeps its own list of listeners that are busy.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace Vorn::Engine {

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "unknown";
}

namespace {

struct Registration {
    int handle;
    std::shared_ptr<Log::Listener> listener;
};

struct Listeners {
    std::mutex mutex;
    std::vector<Registration> registrations;
    int nextHandle = 1;
    bool echo = true;
};

Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

// A listener that logs while it handles an entry would otherwise hear its own entry, and so on without end.
thread_local std::vector<const Log::Listener*> busy;

}  // namespace

namespace Log {

void Write(LogLevel level, std::string message) {
    auto& listeners = TheListeners();
    std::vector<Registration> registrations;
    bool echo;
    {
        // Only the copying happens under the lock, so a listener may itself log, add or remove
        // listeners without deadlock. One removed after this point can still hear the entry; the
        // copied shared_ptr keeps it alive.
        std::lock_guard lock(listeners.mutex);
        registrations = listeners.registrations;
        echo = listeners.echo;
    }
    if (echo) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     message.c_str());
    }
    LogEntry entry{level, std::move(message)};
    for (auto& registration : registrations) {
        // The address identifies a listener across copies of the list. If A logs while handling an
        // entry, the nested call skips A but still reaches B.
        const Listener* listener = registration.listener.get();
        if (std::find(busy.begin(), busy.end(), listener) != busy.end()) continue;
        busy.push_back(listener);
        try {
            (*listener)(entry);
        } catch (...) {
            // Left in the list, the listener would hear nothing more on this thread. The exception
            // goes on to the writer, and later listeners miss this entry.
            busy.pop_back();
            throw;
        }
        busy.pop_back();
    }
}

int AddListener(Listener listener) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    int handle = listeners.nextHandle++;
    listeners.registrations.push_back({handle, std::make_shared<Listener>(std::move(listener))});
    return handle;
}

void RemoveListener(int handle) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.registrations, [handle](const Registration& r) { return r.handle == handle; });
}

void SetEcho(bool echo) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    listeners.echo = echo;
}

}  // namespace Log
}  // namespace Vorn::Engine
