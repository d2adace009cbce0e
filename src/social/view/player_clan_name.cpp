/*
 * Ties the label on the component's own object to the clan name; with no label there, it logs an
 * error and subscribes to nothing.
 */
#include "social/view/player_clan_name.h"

#include "app/game_info.h"
#include "engine/core/log.h"
#include "engine/reactive/observable.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

namespace Vorn {

void PlayerClanName::OnStart() {
    auto* label = GetComponent<Engine::Label>();
    if (!label) {
        Engine::Log::Error("PlayerClanName: no label on {}", Object().Name());
        return;
    }
    _gameInfo->ClanName.ObserveOnMainThread()
        .Subscribe([label = Engine::Ref<Engine::Label>(label)](const std::string& name) {
            // The label is held by Ref and tested, as it may be gone when a name arrives.
            if (label) label->SetPlainText(name);
        })
        .AddTo(subscriptions);
}

void PlayerClanName::OnDestroy() { subscriptions.Dispose(); }

}  // namespace Vorn
