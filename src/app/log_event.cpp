#include "app/log_event.h"

#include <exception>
#include <optional>

#include "engine/core/log.h"

namespace Vorn {

void LogEvent::Log(std::string_view eventName, const std::vector<Parameter>& parameters) const {
    std::optional<EventParameters> map;
    if (!parameters.empty()) {
        map.emplace();
        for (const auto& parameter : parameters) (*map)[parameter.Key] = parameter.Value;
    }
    for (auto* sink : sinks) {
        if (!sink) continue;
        try {
            sink->Send(eventName, map);
        } catch (const std::exception& error) {
            Engine::Log::Warning("[LogEvent] error by {}: {}.\n{}", sink->Label(), eventName, error.what());
        } catch (...) {
            Engine::Log::Warning("[LogEvent] error by {}: {}.\n{}", sink->Label(), eventName, "null");
        }
    }
}

}  // namespace Vorn
