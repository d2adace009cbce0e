#pragma once
/// Usage events with named parameters, for the analytics service. The desktop's stand-in writes each event to the
/// log, which is all it can do with one.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Vorn::Engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class Analytics {
public:
    virtual ~Analytics() = default;
    /// Null parameters send the event with no parameter map at all, which services tell apart from an empty one.
    virtual void LogEvent(std::string_view name, const AnalyticsParameters* parameters) = 0;
};

/// "name key=value key=value", parameters by name, floats with at most 7 significant digits.
std::string DescribeEvent(std::string_view name, const AnalyticsParameters* parameters);

class LogAnalytics : public Analytics {
public:
    void LogEvent(std::string_view name, const AnalyticsParameters* parameters) override;
};

}  // namespace Vorn::Engine
