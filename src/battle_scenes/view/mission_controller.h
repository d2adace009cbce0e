#pragma once
/// The mission map: a horizontally scrolled map with one numbered button per level, showing whether the level is out
/// of reach, the next to win, won and playable again today, or done for today. A tap on a playable level opens the
/// pre-battle dialog with the barracks' squad against the level's opponents; its battle button launches the mission.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle_scenes/rules/mission_launcher.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class ILocalization;
class LocalizedLabel;
class MissionController;
class MissionDataManager;
class NotificationCenter;
class SceneLoader;
class UnitManager;
class VSDialog;

/// One level's button, under the map's controller. Its look follows the player's progress for as long as it lives.
class MissionScript : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    /// Counted from 1; set by the map.
    std::int32_t Level = 0;
    MissionButtonState State() const { return _state; }
    /// The button is reachable: out-of-reach levels cannot be tapped.
    bool Enabled() const;
    void OnClick();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowProgress(std::int32_t enabledLevel);

    Engine::Ref<LocalizedLabel> missionLevelText;
    Engine::Ref<Engine::UiImage> _disabledMissionIcon;
    Engine::Ref<Engine::UiImage> _disabledBossMissionIcon;
    Engine::Ref<Engine::UiImage> _passedMissionIcon;
    Engine::Ref<Engine::UiImage> _passedBossMissionIcon;
    Engine::Ref<Engine::UiImage> _todayPlayMissionIcon;
    Engine::Ref<Engine::UiImage> _todayPlayBossMissionIcon;
    Engine::Ref<Engine::UiImage> _enabledMissionIcon;
    Engine::Ref<Engine::UiImage> _enabledBossMissionIcon;
    Engine::Button* _button = nullptr;
    MissionButtonState _state = MissionButtonState::OutOfReach;

    Engine::Inject<MissionDataManager> _missionManager;
    Engine::CompositeDisposable _disposables;
};

class MissionController : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;

    void OnMissionClick(const MissionScript& mission);
    void GoBattle(const MissionScript& mission, const MissionLauncher::Units& team0,
                  const MissionLauncher::Units& team1);
    void OnBackClicked();

    const std::vector<MissionScript*>& Missions() const { return _missions; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    VSDialog* _vsDialog() const;
    void LayOutMap();
    Engine::RectTransform& ButtonRect(std::int32_t index) const;
    /// Where the button stands in its container, as the content's offset must bring it to the viewport's edge.
    float ButtonLocalX(std::int32_t index) const;

    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::GameObject> missionContainer;
    Engine::Ref<Engine::RectTransform> _backgroundScrollContent;
    std::vector<MissionScript*> _missions;

    Engine::Inject<MissionLauncher> _launcher;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<MissionDataManager> _missionManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<ILocalization> _localization;
};

/// The mission scene's components and the pre-battle dialog's, for templates.
void RegisterMissionComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
