#pragma once
/// Shows the player's clan name on the label of its own object, following every change of it. The name is a
/// player's own words, so it is shown as written, never read as tags.

#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn {

class GameInfo;

class PlayerClanName : public Engine::Component {
private:
    void OnStart() override;
    void OnDestroy() override;

    Engine::Inject<GameInfo> _gameInfo;
    Engine::CompositeDisposable subscriptions;
};

}  // namespace Vorn
