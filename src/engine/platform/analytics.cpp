/*
 * Turns an event and its parameters into one line of text and writes it to the log; a null map
 * gives the bare name.
 */
#include "engine/platform/analytics.h"

#include "engine/core/log.h"

namespace Vorn::Engine {

std::string DescribeEvent(std::string_view name, const AnalyticsParameters* parameters) {
    std::string text(name);
    if (parameters == nullptr) return text;
    for (const auto& [key, value] : *parameters) {
        text += ' ' + key + '=';
        // The variant holds one alternative, so one of these three tests appends: level = 3 gives
        // "start level=3".
        if (const auto* words = std::get_if<std::string>(&value)) text += *words;
        if (const auto* number = std::get_if<std::int64_t>(&value)) text += std::to_string(*number);
        if (const auto* real = std::get_if<double>(&value)) text += fmt::format("{:.7g}", *real);
    }
    return text;
}

void LogAnalytics::LogEvent(std::string_view name, const AnalyticsParameters* parameters) {
    Log::Info("[analytics] {}", DescribeEvent(name, parameters));
}

}  // namespace Vorn::Engine
