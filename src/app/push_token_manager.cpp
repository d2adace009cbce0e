/*
 * Brings together a device token and the game's readiness, which may come in either order. Each of
 * the two events calls UpdateTokenToServer, which sends only when both are there.
 */
#include "app/push_token_manager.h"

#include "app/game_loader.h"
#include "engine/platform/push_messaging.h"
#include "protocol/i_game_service.h"

namespace Vorn {

PushTokenManager::PushTokenManager(Engine::PushMessaging& push, IGameService& gameService,
                                   Engine::ReadOnlyReactiveProperty<bool> ready)
    : push(push), gameService(gameService), ready(std::move(ready)) {}

PushTokenManager::~PushTokenManager() { Dispose(); }

void PushTokenManager::Initialize(Engine::CompositeDisposable& group) {
    std::weak_ptr<bool> owner = alive;
    try {
        push.CheckAvailability([this, owner](Engine::PushAvailability availability) {
            // The answer may come after this object is gone, so the owner is tested before any
            // member is read. An answer after a completed setup does not listen twice.
            if (!owner.lock() || setUp || availability != Engine::PushAvailability::Available) return;
            push.Listen([this](const std::string& received) { OnTokenReceived(received); },
                        [this](const std::string& message) { OnMessageReceived(message); });
            push.RequestPermission([](bool) {});
            setUp = true;
        });
    } catch (...) {
        // Without push messages the game runs all the same.
    }
    group.Add(WhenTrue(ready, [this] { OnReady(); }));
}

void PushTokenManager::Dispose() {
    disposables.Dispose();
    // From here on a late availability answer finds no owner and does nothing.
    alive.reset();
    // The destructor calls Dispose again; clearing the flag makes StopListening run once, and only
    // if listening began.
    if (setUp) {
        setUp = false;
        push.StopListening();
    }
}

void PushTokenManager::OnTokenReceived(std::string received) {
    token = std::move(received);
    UpdateTokenToServer();
}

void PushTokenManager::OnMessageReceived(const std::string&) {}

void PushTokenManager::UpdateTokenToServer() {
    // A token that arrives early stays stored, and OnReady sends it later.
    if (ready.Value() && !token.empty()) gameService.UpdateFCMRegistrationToken(token);
}

}  // namespace Vorn
