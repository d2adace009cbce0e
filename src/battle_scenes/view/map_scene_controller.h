#pragma once
/// The world map: the crossroads between the castle and the battles. It leads back to the castle, to the mission
/// map and to the search for another player to fight, a dialog of the map's own. That search stays locked behind a
/// lock icon until the throne room has reached level 3; the first visit after that plays the unlocking once, and
/// from then on, for this player on this device, the map opens with the search offered. A template without the unlock
/// animation never locks it.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
class SkeletonAnimation;
}  // namespace Vorn::Engine

namespace Vorn {

class GameInfo;
class PVPDialog;
class RoomManager;
class SceneLoader;
class SoundSettings;
class UnitViewFactory;

class MapSceneController : public Engine::Component {
public:
    /// How long the unlocking plays before the search button takes the lock's place.
    static constexpr float UnlockSeconds = 4.9f;
    /// The throne room's level from which the search is unlocked.
    static constexpr std::int64_t PvpThroneLevel = 3;
    void Bind(Engine::Fields& fields) override;
    void OnBackClicked();

protected:
    void OnStart() override;

private:
    void LockPvp();
    Engine::Routine Unlock(float seconds);
    void PlayMusic();

    Engine::Ref<Engine::Button> _btnBack, _btnMission, _btnPvpSearch;
    Engine::Ref<Engine::SkeletonAnimation> _unlockAnimation;
    Engine::Ref<Engine::GameObject> _pvpLockIcon;
    Engine::Ref<PVPDialog> _pvpDialog;
    /// The skeleton file of the unlocking and the animation it plays, as the template names them.
    std::string _unlockSkeleton;
    std::string _unlockClip;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<SoundSettings> _soundSettings;
    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<UnitViewFactory> _skeletons;
};

void RegisterMapSceneComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
