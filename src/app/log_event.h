#pragma once
/// Usage events with optional parameters, sent to the analytics service and, with the same name and parameters,
/// to the social network's app-event log. The two sinks are independent: a failure of one is a warning and never
/// stops the other. Nothing is retried or stored. Main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/analytics.h"

namespace Vorn {

namespace Engine {
class SocialNetwork;
}

class LogEvent {
public:
    struct Parameter {
        Parameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
        Parameter(std::string key, const char* value) : Key(std::move(key)), Value(std::string(value)) {}
        Parameter(std::string key, std::int64_t value) : Key(std::move(key)), Value(value) {}
        Parameter(std::string key, std::int32_t value) : Key(std::move(key)), Value(std::int64_t{value}) {}
        Parameter(std::string key, double value) : Key(std::move(key)), Value(value) {}

        std::string Key;
        Engine::AnalyticsValue Value;
    };

    /// The services must outlive this; either may be null.
    LogEvent(Engine::Analytics* analytics, Engine::SocialNetwork* social) : analytics(analytics), social(social) {}

    void Log(std::string_view eventName) const { Log(eventName, std::vector<Parameter>{}); }
    /// A later parameter of the same name replaces the earlier value; no parameters send no map at all.
    void Log(std::string_view eventName, const std::vector<Parameter>& parameters) const;
    template <typename Value>
    void Log(std::string_view eventName, std::string paramName, Value value) const {
        Log(eventName, std::vector<Parameter>{Parameter(std::move(paramName), value)});
    }

    void TutorialStart(const std::string& tutorialId) const { Log("tutorial_start", "tutorial_id", tutorialId); }
    void TutorialComplete(const std::string& tutorialId) const { Log("tutorial_complete", "tutorial_id", tutorialId); }
    void TutorialStep(const std::string& tutorialId, std::int32_t stepIndex) const {
        Log("tutorial_step", {Parameter("tutorial_id", tutorialId), Parameter("step_index", stepIndex)});
    }

private:
    Engine::Analytics* analytics;
    Engine::SocialNetwork* social;
};

}  // namespace Vorn
