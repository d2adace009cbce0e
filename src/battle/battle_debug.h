#pragma once
/// The battle log. Each line reads "--> [frame F] message"; without an installed sink nothing is written. The sink
/// slot is one for the whole process, and a second installation replaces the first.

#include <memory>
#include <string>
#include <string_view>

namespace Vorn {

struct Contexts;
struct BattleTraits;

namespace Engine::Ecs {
template <typename Traits>
class Context;
}

class BattleDebug {
public:
    class ILogger {
    public:
        virtual ~ILogger() = default;
        virtual void Log(const std::string& message) = 0;
        virtual void Assert(bool condition, const std::string& message) = 0;
    };

    static void SetLogger(std::shared_ptr<ILogger> logger);
    static bool HasLogger();

    static void Log(Contexts& contexts, std::string_view message);
    static void Log(Engine::Ecs::Context<BattleTraits>& battle, std::string_view message);
    static void Assert(bool condition, const std::string& message);

    /// Whether a line is worth formatting: callers skip the work when nobody listens.
    static bool Enabled() { return HasLogger(); }
};

/// A float in at most seven significant digits, as the log and the hashes print them.
std::string FloatText(float value);

}  // namespace Vorn
