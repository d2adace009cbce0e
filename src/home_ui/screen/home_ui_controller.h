#pragma once
/// The home screen: the interface over the castle. Its buttons lead to the dialogs, its badges follow game state,
/// its counters' icons are where gains land, and two modes change all of it: placing a new room shows only what
/// placement needs, and the layout editor (entered by holding a finger on a room) hides the screen entirely. Over
/// another player's castle it shows only the way back. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "dwellers/view/dweller_dialogs.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/component.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "kit/home_screen.h"
#include "shop/rules/iap_manager.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class BuildManager;
class ClanMessageHandler;
class EquipmentWorkshopManager;
class InventoryManager;
class GameDataLoader;
class GameInfo;
class IGameService;
class ILocalization;
class NotificationCenter;
class PVPHistoryManager;
struct ClanNotice;
class DialogManager;
class GameManager;
class SceneLoader;
class Publisher;
class RateUsHelper;
class ResourceNumberBar;
class RoomDockerButtonManager;
class RoomViewManager;
class SoundSettings;
class UnitView;

class HomeUIController : public Engine::Component, public IFlightTargets, public IHomeScreen, public IDwellerDialogs {
public:
    /// Names the screen's component for templates. Apart from the other components of the screen, so that a
    /// program without the home scene's services can still build the rest.
    static void Register(Engine::ComponentRegistry& registry);

    void Bind(Engine::Fields& fields) override;

    void ShowCompilePatternImage(glm::vec2 pos) override;
    void StopDiminish() override;
    void InEditMode();
    void ExitEditMode() override;
    void ShowOrConceal() override;
    void StartStarIEnumerator(glm::vec2 pos) override;
    void ReLoadDailyLoginRedDot() override;
    void ShowUnitInfoDialog(UnitView& unitView) override;
    void ShowBabyInfoDialog(UnitView& unitView) override;
    void ShowUnitGiveBirthDialog(UnitView& mother) override;
    /// The quest button: the quests, through the dialog manager.
    void OnQuestClicked();
    /// The achievement button: the achievements, taken from the dialog manager and shown.
    void OnAchievementClicked();

    Engine::UiImage* CounterIcon(ResourceType type) const override;
    Engine::GameObject* ItemTarget() const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShiftForWideScreen();
    void ShowVisitPanel();
    Engine::Routine BindButtons();
    /// A button without a handler of its own shows its dialog.
    bool BindDialogButton(const Engine::Ref<Engine::Button>& button, std::string_view dialog,
                          void (HomeUIController::*clicked)() = nullptr);
    void OnBuildingNewRoom(bool building);
    void BindGiftBag();
    void SubscribeBadges();
    /// The inventory has been looked at: its dot goes until something new comes in.
    void InventorySeen();
    void ShowClanNotice(const ClanNotice& notice);
    /// Points at the workshop when a card has enough copies to rise a level.
    void CheckCardUpgrade();
    Engine::Routine CardUpgradeAfterASecond();
    Engine::Routine Diminish();
    Engine::Routine Star();
    glm::vec2 Screen() const;

    Engine::Ref<Engine::GameObject> _leftPanel, _rightPanel, _topPanel, _visitPanel, _myInfo;
    Engine::Ref<Engine::Button> _backButton, _mapButton, _buildButton, _buyBuilderButton, _cancelBuildButton,
        _settingsButton, _playerInfoButton;
    Engine::Ref<Engine::Button> _inventoryButton, _taskButton, _achievementButton, _battleresultButton, _rankingButton,
        _shopButton, _buyDiamondButton, _dailyLoginButton, _giftBagButton, _mailButton, _chatButton;
    /// The offered buttons that placing a new room hides and brings back.
    std::vector<Engine::GameObject*> _placementHides;
    /// The package offers last heard, which the gift bag shows.
    IAPManager::Wrappers iAPProductWrappers;
    Engine::Ref<Engine::GameObject> _compilePatternImage;
    Engine::Ref<Engine::UiImage> _compilePatternImageShade;
    Engine::Ref<ResourceNumberBar> _diamondNumberBar;
    Engine::Ref<Engine::GameObject> _buildRedDotIcon, _bagRedDotIcon;
    /// Shows on the history button while the castle has defences that the player has not seen.
    Engine::Ref<Engine::GameObject> _battleresultRedDotIcon;
    Engine::Ref<Engine::GameObject> _star;
    /// The resource tip that a counter opens.
    Engine::Ref<Engine::GameObject> _resourceBrief;
    Engine::Ref<Engine::UiImage> _goldIcon, _foodIcon, _manaIcon, _lumberIcon, _ironIcon;
    /// Where items land while the inventory's button is not offered.
    Engine::Ref<Engine::GameObject> _inventoryTarget;

    Engine::InjectOptional<BuildManager> _buildManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<SoundSettings> _soundSettings;
    Engine::Inject<RoomViewManager> _roomViewManager;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<RoomDockerButtonManager> _roomDockerButton;
    Engine::InjectOptional<ILayoutEditor> _compileUIController;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<IAPManager> _iAPManager;
    Engine::InjectOptional<ClanMessageHandler> _clanMessages;
    Engine::InjectOptional<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::InjectOptional<InventoryManager> _inventoryManager;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::InjectOptional<PVPHistoryManager> _pvpHistoryManager;
    Engine::InjectOptional<ILocalization> _localization;
    Engine::InjectOptional<RateUsHelper> _rateHelper;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::RoutineHandle _tween;

    Engine::RoutineHandle _diminish;
    Engine::RoutineHandle _starBurst;
    std::string _music;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
