#pragma once
/// The notices that end a session, as they travel on the app's message bus. Each may be published on any thread;
/// whoever acts on one moves to the main thread first.

#include <memory>
#include <optional>
#include <string>

#include "engine/reactive/subject.h"

namespace Vorn {

/// The game-server connection was lost.
struct NetworkDisconnectedEvent {};

/// A newer client exists. A forced update carries no answer stream; an optional one hears the player's choice:
/// true to update, false to go on playing.
struct NewVersionAvailableEvent {
    std::shared_ptr<Engine::Subject<bool>> update;
    bool force = false;

    void SetUpdate(bool choice) const {
        if (update) update->OnNext(choice);
    }
};

/// The player chose a social-network login that belongs to another account.
struct ReloginEvent {
    std::string WithUserId;
};

}  // namespace Vorn
