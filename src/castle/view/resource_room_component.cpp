/*
 * Puts the collect marker over a production room and keeps its visibility in step with the room's
 * production and the layout editor. The opening state comes from the record's holding; after that,
 * production signals and changes of edit mode drive it. Both paths end in `SetShown`, and coming
 * into view is announced through the publisher. The subscriptions capture `this`, so they are held
 * in `_subscriptions` and disposed of with the component.
 */
#include "castle/view/resource_room_component.h"

#include "app/events.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/production_manager.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/room_indicator_view.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/reactive/observable.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "kit/home_scene_object_indicator.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/room_production_holding.h"

namespace Vorn {

void ResourceRoomComponent::OnStart() {
    if (!_gameManager->IsNormal()) return;
    CreateIndicator();
    // Without a marker nothing below is subscribed, so a room whose template is absent stays
    // silent.
    if (!_indicator) return;
    const auto& holding = RoomData()->productionHolding();
    if (HoldingShowsIndicator()) {
        // `holding` may be null; `HoldingShowsIndicator` has just ruled that out. The record path
        // passes false for a full store, and a later signal brings the real value.
        _indicator->Set(false, static_cast<ResourceType>(holding->resourceType()));
        SetShown(true);
        if (!Editing()) AnnounceProduce();
    } else {
        SetShown(false);
    }
    _productionManager->GetProductionObservable(RoomData()->RoomId())
        .Subscribe([this](const ProductionManager::Signal& signal) {
            const bool shown = signal.showMarker && !Editing();
            SetShown(shown);
            if (shown) _publisher->Publish(ResourceProductionEvent{signal.type});
            // The marker takes the type and fullness even while the editor hides it, so it is up
            // to date when it returns.
            if (_indicator) _indicator->Set(signal.storageFull, signal.type);
        })
        .AddTo(_subscriptions);
    if (_homeUIController) {
        _homeUIController->IsEditMode
            .Subscribe([this](bool editing) {
                if (editing) {
                    SetShown(false);
                } else if (HoldingShowsIndicator()) {
                    // Back from the editor, a marker that comes into view again tells of its produce.
                    const bool hidden = _indicator && !_indicator->Object().ActiveSelf();
                    // `hidden` has to be read before this call, since afterwards the marker is
                    // active either way. A marker that was already up is not announced again.
                    SetShown(true);
                    if (hidden) AnnounceProduce();
                }
            })
            .AddTo(_subscriptions);
    }
}

void ResourceRoomComponent::CreateIndicator() {
    const auto found = _assetsBinding->views.find("ResourceCollectableView");
    if (found == _assetsBinding->views.end()) {
        Engine::Log::Error("no template for the view ResourceCollectableView");
        return;
    }
    // The scope has to be open while the template is instantiated, so that the new components can
    // take their injections from this container.
    Engine::InjectionScope scope(*_container);
    Engine::GameObject& made = _templates->Instantiate(found->second, Object());
    // Over the room and a little in front of it, moving and going with it.
    made.Transform().SetPosition(View().Transform().Position() +
                                 MarkerOffset(HomeSceneIndicatorManager::RESOURCE_COLLECTABLE_OFFSET_Z));
    if (auto* frame = made.GetComponent<RoomIndicatorView>()) frame->SetSize(View().Size());
    _indicator = Engine::Ref<ResourceCollectableIndicator>(made.GetComponent<ResourceCollectableIndicator>());
    if (_indicator) _indicator->RoomId = RoomData()->RoomId();
}

bool ResourceRoomComponent::HoldingShowsIndicator() const {
    const auto& holding = RoomData()->productionHolding();
    // A holding that lacks the flag counts as not asking for the marker, the same as no holding.
    return holding && holding->HasShowIndicator() && holding->showIndicator();
}

bool ResourceRoomComponent::Editing() const { return _homeUIController && _homeUIController->IsEditMode.Value(); }

void ResourceRoomComponent::AnnounceProduce() {
    const auto& holding = RoomData()->productionHolding();
    if (holding) _publisher->Publish(ResourceProductionEvent{static_cast<ResourceType>(holding->resourceType())});
}

void ResourceRoomComponent::SetShown(bool shown) {
    if (_indicator) _indicator->Object().SetActive(shown);
}

}  // namespace Vorn
