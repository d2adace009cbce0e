#pragma once
/// The behaviour of the equipment workshop on the home scene. In the player's own castle it follows the craft slot:
/// a count-down bar over the room while a craft runs, a claim marker once it has finished, neither once it is
/// claimed. The layout editor hides both and closing it shows whichever fits. A visited castle shows neither. While
/// the tutorial points at a room, a finished craft and the editor leave both as they are.

#include <memory>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_component.h"

namespace Vorn::Engine {
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class EquipementCraftClaimableIndicator;
class EquipmentCraftCountdownView;
class EquipmentCraftProgressData;
class EquipmentWorkshopManager;
class GameManager;
class IHomeScreen;
class ITutorialActions;
class Publisher;
class SpriteSettings;

class EquipmentWorkshopRoomComponet : public RoomComponent {
public:
    /// Null before the room's first frame.
    EquipementCraftClaimableIndicator* Marker() const { return _marker.Get(); }
    EquipmentCraftCountdownView* Countdown() const { return _countdown.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::GameObject& MakeView(const char* name);
    void FollowCrafts();
    /// A timed craft has started, or was running when the scene began.
    void OnEquipmentCraft(const std::shared_ptr<EquipmentCraftProgressData>& craft);
    void CompleteEquipmentCraft();
    /// A craft bought at once: the workshop's dialog claims it there and then.
    void OnEquipmentCraftDirectly(const std::shared_ptr<EquipmentCraftProgressData>& craft);
    void OnEditMode(bool editing);
    /// The craft on show still counts down.
    bool Running() const;
    /// The craft on show waits for its claim.
    bool Finished() const;
    bool Editing() const;
    bool TutorialPointsAtARoom() const;
    void ShowMarker(bool shown);
    void ShowCountdown(bool shown);

    Engine::Ref<EquipementCraftClaimableIndicator> _marker;
    Engine::Ref<EquipmentCraftCountdownView> _countdown;
    /// The craft on show: the game state's own record, or null.
    std::shared_ptr<EquipmentCraftProgressData> _craft;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<AssetsBinding> _assetsBinding;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::Inject<GameManager> _gameManager;
    Engine::InjectOptional<IHomeScreen> _homeUIController;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<ITutorialActions> _tutorial;
};

}  // namespace Vorn
