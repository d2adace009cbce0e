#pragma once
/// Short vibrations that confirm a touch, such as picking up a dweller. The desktop cannot vibrate; its stand-in
/// writes what it would have played to the log.

#include <string_view>

namespace Vorn::Engine {

enum class HapticKind { Selection, Light, Medium, Heavy, Success, Warning, Failure };
std::string_view ToString(HapticKind kind);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticKind kind) = 0;
};

class LogHaptics : public Haptics {
public:
    void Play(HapticKind kind) override;
};

}  // namespace Vorn::Engine
