/*
 * Forwards battle messages, stamped with the current frame, to one process-wide sink, and does
 * nothing while none is installed.
 */
#include "battle/battle_debug.h"

#include <fmt/format.h>

#include "battle/contexts.h"

namespace Vorn {

namespace {

// The function-local static is built on first use, so a logger can be set at any point of
// start-up.
std::shared_ptr<BattleDebug::ILogger>& Sink() {
    static std::shared_ptr<BattleDebug::ILogger> sink;
    return sink;
}

}  // namespace

void BattleDebug::SetLogger(std::shared_ptr<ILogger> logger) { Sink() = std::move(logger); }

bool BattleDebug::HasLogger() { return Sink() != nullptr; }

void BattleDebug::Log(Contexts& contexts, std::string_view message) { Log(contexts.battle, message); }

void BattleDebug::Log(BattleContext& battle, std::string_view message) {
    if (!Sink()) return;
    // Frame 0 is printed while the battle has no frame component yet.
    const std::int32_t frame =
        battle.HasUnique<BattleFrameComponent>() ? battle.Unique<BattleFrameComponent>().value : 0;
    Sink()->Log(fmt::format("--> [frame {}] {}", frame, message));
}

void BattleDebug::Assert(bool condition, const std::string& message) {
    if (Sink()) Sink()->Assert(condition, message);
}

std::string FloatText(float value) { return fmt::format("{:.7g}", value); }

}  // namespace Vorn
