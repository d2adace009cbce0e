#pragma once
/// Runs game code where a failure must not stop the frame: what it throws is logged as an exception and swallowed.

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace Vorn::Engine {

/// Calls `work`; answers false (after logging "`what` failed: reason") when it threw.
template <typename Work>
bool Guard(std::string_view what, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& error) {
        Log::Exception("{} failed: {}", what, error.what());
    } catch (...) {
        Log::Exception("{} failed", what);
    }
    return false;
}

}  // namespace Vorn::Engine
