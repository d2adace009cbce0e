#pragma once
/// Push notifications: whether the service can run here, the device's token for the game server, and incoming
/// messages. Every answer reaches its callback on the main thread, later than the call that asked.

#include <functional>
#include <memory>
#include <string>

namespace Vorn::Engine {

enum class PushAvailability { Available, Unavailable };

class PushMessaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const std::string& message)>;

    virtual ~PushMessaging() = default;
    virtual void CheckAvailability(std::function<void(PushAvailability)> done) = 0;
    /// The token listener hears the current token once the service has one, and every new one after.
    virtual void Listen(TokenListener onToken, MessageListener onMessage) = 0;
    virtual void StopListening() = 0;
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
};

/// The desktop's stand-in: available, permitted, with a token made from the device's identifier. Nothing is ever
/// pushed to a desktop, so no message arrives.
class DesktopPushMessaging : public PushMessaging {
public:
    explicit DesktopPushMessaging(std::string deviceId) : _deviceId(std::move(deviceId)) {}

    void CheckAvailability(std::function<void(PushAvailability)> done) override;
    void Listen(TokenListener onToken, MessageListener onMessage) override;
    void StopListening() override;
    void RequestPermission(std::function<void(bool granted)> done) override;

    std::string Token() const;

private:
    void Later(std::function<void()> answer);

    std::string _deviceId;
    TokenListener _onToken;
    MessageListener _onMessage;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vorn::Engine
