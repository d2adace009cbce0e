/*
 * Names each kind of vibration and writes the name to the log in place of playing it.
 */
#include "engine/platform/haptics.h"

#include "engine/core/log.h"

namespace Vorn::Engine {

std::string_view ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection: return "selection";
        case HapticKind::Light: return "light";
        case HapticKind::Medium: return "medium";
        case HapticKind::Heavy: return "heavy";
        case HapticKind::Success: return "success";
        case HapticKind::Warning: return "warning";
        case HapticKind::Failure: return "failure";
    }
    // Reached only by a value outside the enumeration; with no default case, compilers can warn of
    // a kind left out.
    return "selection";
}

void LogHaptics::Play(HapticKind kind) { Log::Info("[haptics] {}", ToString(kind)); }

}  // namespace Vorn::Engine
