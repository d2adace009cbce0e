#pragma once
/// Registers the device with the push-messaging service and hands its token to the game server after every
/// completed start-up, and again whenever the service hands over a new token while the game is ready.
/// The service answers on the main thread.

#include <memory>
#include <string>

#include "app/initializable_disposable_object.h"
#include "engine/reactive/reactive_property.h"

namespace Vorn {

class IGameService;
namespace Engine {
class PushMessaging;
}

class PushTokenManager final : public InitializableDisposableObject {
public:
    /// `ready` turns true each time the start-up chain has completed.
    PushTokenManager(Engine::PushMessaging& push, IGameService& gameService,
                     Engine::ReadOnlyReactiveProperty<bool> ready);
    ~PushTokenManager() override;

    void Dispose() override;
    void OnTokenReceived(std::string token);
    void OnMessageReceived(const std::string& message);
    void OnReady() { UpdateTokenToServer(); }
    void UpdateTokenToServer();

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    Engine::PushMessaging& push;
    IGameService& gameService;
    Engine::ReadOnlyReactiveProperty<bool> ready;
    std::string token;
    bool setUp = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Vorn
