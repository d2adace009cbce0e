#pragma once
/// The behaviour of a production room: in the player's own castle it carries the marker of what the room has
/// produced, shown while the room's production says so and the layout editor is closed, and tapped to collect.
/// Each time the marker comes into view outside the editor, `ResourceProductionEvent` tells of the produce.

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class GameManager;
class IHomeScreen;
class ProductionManager;
class Publisher;
class ResourceCollectableIndicator;

class ResourceRoomComponent : public RoomComponent {
public:
    /// Null until the first frame, and in a visited castle.
    ResourceCollectableIndicator* Indicator() const { return _indicator.Get(); }

private:
    void OnStart() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    void CreateIndicator();
    /// Whether the record's holding asks for the marker.
    bool HoldingShowsIndicator() const;
    bool Editing() const;
    /// Tells that the marker of the room's holding has come into view.
    void AnnounceProduce();
    void SetShown(bool shown);

    Engine::Ref<ResourceCollectableIndicator> _indicator;
    Engine::CompositeDisposable _subscriptions;
    Engine::Inject<ProductionManager> _productionManager;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<Engine::Container> _container;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::Inject<GameManager> _gameManager;
    Engine::InjectOptional<IHomeScreen> _homeUIController;
    Engine::Inject<Publisher> _publisher;
};

}  // namespace Vorn
