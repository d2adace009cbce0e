#pragma once
/// The social network: initialisation at start and on resume, a login with read permissions, the account it gave,
/// and app events beside analytics. Answers reach their callbacks on the main thread, later than the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/analytics.h"

namespace Vorn::Engine {

struct SocialLogin {
    bool succeeded = false;
    bool cancelled = false;
    std::string accountId;
    std::string error;
};

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    /// The logged-in account, empty when there is none.
    virtual std::string AccountId() const = 0;
    virtual void LogIn(std::vector<std::string> readPermissions, std::function<void(const SocialLogin&)> done) = 0;
    /// Tells the network that the app came to the front.
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                             const AnalyticsParameters* parameters) = 0;
};

/// The desktop's stand-in: a login always succeeds with a local account made from the device's identifier, and
/// app events are written to the log.
class DesktopSocialNetwork : public SocialNetwork {
public:
    explicit DesktopSocialNetwork(std::string deviceId) : _deviceId(std::move(deviceId)) {}

    void Initialize(std::function<void()> done) override;
    bool IsInitialized() const override { return _initialized; }
    std::string AccountId() const override { return _accountId; }
    void LogIn(std::vector<std::string> readPermissions, std::function<void(const SocialLogin&)> done) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const AnalyticsParameters* parameters) override;

private:
    void Later(std::function<void()> answer);

    std::string _deviceId;
    bool _initialized = false;
    std::string _accountId;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vorn::Engine
