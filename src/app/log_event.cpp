/*
 * Builds one parameter map for an event and hands the same pointer to both sinks, each through its
 * own guarded call. The map is a local of Log, so the pointer holds only until the call returns.
 */
#include "app/log_event.h"

#include <exception>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/social_network.h"

namespace Vorn {

namespace {

/// Runs one sink's send; what it throws becomes a warning, so that the other sink still hears the event.
void SendTo(std::string_view label, std::string_view eventName, const std::function<void()>& send) {
    try {
        send();
    } catch (const std::exception& error) {
        Engine::Log::Warning("[LogEvent] error by {}: {}.\n{}", label, eventName, error.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no message to read, so the word
        // "null" stands in its place.
        Engine::Log::Warning("[LogEvent] error by {}: {}.\n{}", label, eventName, "null");
    }
}

}  // namespace

void LogEvent::Log(std::string_view eventName, const std::vector<Parameter>& parameters) const {
    std::optional<Engine::AnalyticsParameters> map;
    if (!parameters.empty()) {
        map.emplace();
        for (const auto& parameter : parameters) (*map)[parameter.Key] = parameter.Value;
    }
    // The sinks tell "no parameters" by a null pointer, not by an empty map.
    const Engine::AnalyticsParameters* sent = map ? &*map : nullptr;
    if (analytics) SendTo("analytics", eventName, [&] { analytics->LogEvent(eventName, sent); });
    if (social) SendTo("social network", eventName, [&] { social->LogAppEvent(eventName, std::nullopt, sent); });
}

}  // namespace Vorn
