/*
 * Plays a social network locally: initialisation and login change their state inside tasks queued
 * by Later, just before the callback runs, while app events go straight to the log.
 */
#include "engine/platform/social_network.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace Vorn::Engine {

void DesktopSocialNetwork::Later(std::function<void()> answer) {
    // Queued answers capture this; the weak reference lets them lapse once the object is
    // destroyed.
    MainThread::Post([alive = std::weak_ptr<int>(_alive), answer = std::move(answer)] {
        if (alive.lock()) answer();
    });
}

void DesktopSocialNetwork::Initialize(std::function<void()> done) {
    // IsInitialized still answers false until this task has run.
    Later([this, done = std::move(done)] {
        _initialized = true;
        if (done) done();
    });
}

void DesktopSocialNetwork::LogIn(std::vector<std::string> readPermissions,
                                 std::function<void(const SocialLogin&)> done) {
    std::string asked;
    for (const std::string& permission : readPermissions) asked += (asked.empty() ? "" : ", ") + permission;
    Later([this, asked = std::move(asked), done = std::move(done)] {
        // At most eight characters of the device's identifier are used: "0123456789" gives
        // "desktop-01234567", and a shorter one is taken whole.
        _accountId = "desktop-" + _deviceId.substr(0, 8);
        Log::Info("[social] logged in locally as {} (asked to read: {})", _accountId,
                  asked.empty() ? "nothing" : asked);
        if (done) done({.succeeded = true, .accountId = _accountId});
    });
}

void DesktopSocialNetwork::ActivateApp() { Log::Info("[social] app activated"); }

void DesktopSocialNetwork::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                       const AnalyticsParameters* parameters) {
    // A value of 2.5 gives " (value 2.5)"; no value adds nothing.
    const std::string sum = valueToSum ? fmt::format(" (value {:.7g})", *valueToSum) : "";
    Log::Info("[social] app event {}{}", DescribeEvent(name, parameters), sum);
}

}  // namespace Vorn::Engine
