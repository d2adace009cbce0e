#pragma once
/// The few things the app's services ask of the device: a preference store, the real time since the app started,
/// the device's identity and language, and the analytics, social-network and push services. The platform layer
/// provides them; tests hand in their own.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Vorn {

/// Values kept on the device between runs.
class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
};

/// The device's monotonic clock, counted from the start of the app.
class IRealTime {
public:
    virtual ~IRealTime() = default;
    virtual std::chrono::nanoseconds SinceStart() const = 0;
};

struct DeviceInfo {
    std::string id;
    std::string os;
    /// The system language as an English name or a code: "Vietnamese", "ChineseSimplified", "zh-TW", "en".
    std::string language;
};

/// The value of one analytics parameter.
using EventValue = std::variant<std::string, std::int64_t, double>;
/// Parameters by name; absent for an event that has none.
using EventParameters = std::map<std::string, EventValue>;

/// An analytics or app-event sink. Either may throw; the caller carries on.
class IEventSink {
public:
    virtual ~IEventSink() = default;
    /// Names the sink in warnings.
    virtual std::string_view Label() const = 0;
    virtual void Send(std::string_view eventName, const std::optional<EventParameters>& parameters) = 0;
};

/// The push-messaging service. Its callbacks arrive on threads of its own.
class IPushService {
public:
    virtual ~IPushService() = default;
    /// Checks that the service can run on this device; the answer is true when it is available.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    virtual void Register(std::function<void(std::string token)> onToken,
                          std::function<void(std::string message)> onMessage) = 0;
    virtual void Unregister() = 0;
    virtual void RequestPermission() = 0;
};

}  // namespace Vorn
