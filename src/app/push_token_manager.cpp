#include "app/push_token_manager.h"

#include "app/app_platform.h"
#include "engine/core/main_thread.h"
#include "protocol/i_game_service.h"

namespace Vorn {

PushTokenManager::PushTokenManager(IPushService& push, IGameService& gameService,
                                   Engine::ReadOnlyReactiveProperty<bool> ready)
    : push(push), gameService(gameService), ready(std::move(ready)) {}

PushTokenManager::~PushTokenManager() { Dispose(); }

void PushTokenManager::Initialize(Engine::CompositeDisposable& group) {
    std::weak_ptr<bool> owner = alive;
    try {
        push.CheckDependencies([this, owner](bool available) {
            if (!available) return;
            // The check answers on the service's thread; setting up and the token belong to the main thread.
            Engine::MainThread::Post([this, owner] {
                if (!owner.lock() || setUp) return;
                push.Register(
                    [this, owner](std::string received) {
                        Engine::MainThread::Post([this, owner, received = std::move(received)] {
                            if (owner.lock()) OnTokenReceived(received);
                        });
                    },
                    [](std::string) {});
                push.RequestPermission();
                setUp = true;
            });
        });
    } catch (...) {
        // Without push messages the game runs all the same.
    }
    group.Add(ready.Where([](bool value) { return value; }).Subscribe([this] { OnReady(); }));
}

void PushTokenManager::Dispose() {
    disposables.Dispose();
    alive.reset();
    if (setUp) {
        setUp = false;
        push.Unregister();
    }
}

void PushTokenManager::OnTokenReceived(std::string received) {
    token = std::move(received);
    UpdateTokenToServer();
}

void PushTokenManager::OnMessageReceived(const std::string&) {}

void PushTokenManager::UpdateTokenToServer() {
    if (ready.Value() && !token.empty()) gameService.UpdateFCMRegistrationToken(token);
}

}  // namespace Vorn
