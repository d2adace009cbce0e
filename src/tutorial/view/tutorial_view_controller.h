#pragma once
/// The tutorial's presence in a scene: it registers with the manager when the scene starts, starts or continues the
/// current tutorial once the tutorial data is in, and runs the current step as routines: it creates the step's
/// runtime actions for this scene, starts them one after another, polls each until it is complete, reports progress
/// and asks the manager to advance. It draws the guides over the scene (a shade that dims everything, one arrow, the
/// speech bubble), lifts the interface element an action points at over the shade and turns a click on it into
/// input for the actions, and answers what home input may do while an action runs.
///
/// Everything about the running tutorial lives in `TutorialManager`, so that the overlay of the next scene picks
/// it up: a step whose actions were listed by the overlay of another scene is run again here, its actions of this
/// scene made anew.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "records/enums.h"
#include "tutorial/rules/base_tutorial_action.h"
#include "tutorial/rules/tutorial_manager.h"

namespace Vorn::Engine {
class Camera;
class Container;
class Preferences;
class Scene;
class TemplateLibrary;
class GameObject;
class RectTransform;
}  // namespace Vorn::Engine

namespace Vorn {

class BuildManager;
class ChapterQuestManager;
class Dialog;
class HomeSceneCamera;
class DialogManager;
class EquipmentWorkshopManager;
class GameDataLoader;
class GameManager;
class IHomeScreen;
class LogEvent;
class RoomManager;
class RoomView;
class RoomViewManager;
class TutorialDragHand;
class UnitManager;
class UnitView;
class UnitViewManager;
class MissionDataManager;
class TutorialBubble;
class TutorialSettings;
class TutorialViewInputFilter;

/// The world camera of the scene and how to turn world points into screen pixels, for the arrow over castle
/// objects; the scenes without one give none.
class ITutorialCamera {
public:
    virtual ~ITutorialCamera() = default;
    virtual std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const = 0;
};

/// The home scene's services that the castle's actions need; the other scenes have none.
struct TutorialHomeScene {
    RoomViewManager* rooms = nullptr;
    UnitViewManager* units = nullptr;
    BuildManager* building = nullptr;
    HomeSceneCamera* camera = nullptr;
    /// Selects the room as a tap would.
    std::function<void(RoomView&)> selectRoom;
};

class TutorialViewController : public Engine::Component, public ITutorialView {
public:
    /// Lifted interface elements are drawn and tapped at this order, over the shade.
    static constexpr int LiftedSortingOrder = 608;
    /// A rectangle on the screen, in pixels from the lower left.
    struct ScreenBox {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    /// Lays the guides over the scene's interface and its dialogs; null when the overlay's template has no
    /// controller.
    static TutorialViewController* AddToScene(Engine::Scene& scene, Engine::TemplateLibrary& templates,
                                              Engine::GameObject& uiCanvas);

    void Bind(Engine::Fields& fields) override;
    /// The scene's interface, searched for what the actions point at.
    void SetUiCanvas(Engine::GameObject& canvas) { _uiCanvas = &canvas; }
    Engine::GameObject* UiCanvas() const { return _uiCanvas.Get(); }
    /// Another part of the scene's interface with a canvas of its own, such as the room action bar.
    void AddUiRoot(Engine::GameObject& root) { _uiRoots.emplace_back(&root); }
    /// The scene's canvas, then the other parts of its interface.
    std::vector<Engine::GameObject*> UiRoots() const;
    void SetCamera(const ITutorialCamera* camera) { _camera = camera; }
    void SetHome(TutorialHomeScene home) { _home = std::move(home); }
    const TutorialHomeScene& Home() const { return _home; }

    // The castle, in the home scene only.
    RoomView* GetRoomView(RoomType roomType) const;
    /// The view of the first room of the type, or the first build marker on screen when the player has none.
    Engine::GameObject* GetRoomObject(RoomType roomType) const;
    UnitView* GetUnitView(std::int64_t unitId) const;
    glm::vec3 GetRoomCenter(const Engine::GameObject& room, RoomSize size) const;
    /// Where the camera frames `visibleRoomsCount` floors about the centre, between one and five.
    glm::vec3 GetCameraPosition(glm::vec3 center, float visibleRoomsCount) const;
    void CameraTweenTo(glm::vec3 center, float visibleRoomsCount, std::function<void()> callback = {});
    void FocusRoom(RoomType roomType);
    /// Points for a few seconds at the first dweller waiting outside, once in this overlay's life, when no tutorial
    /// is guiding; on the player's own castle only. The dweller's id is not used: the first one outside is shown.
    void TryShowArrowOnOutsideUnit(std::int64_t unitId);
    /// Clears the room selection, which also hides the room action bar.
    void HideRoomDockButton();
    /// Forgets the crafted item that the craft claim's trigger keeps.
    void ClearFirstCraftEquipment() { _tutorialManager->FirstCraftEquipment = nullptr; }
    bool UnitCanMoveToRoom(const RoomView& room) const;
    void ShowDragAndDropEffect(UnitView& unit, RoomView& targetRoom);
    void StopDragAndDropEffect();

    void TryStartOrContinueTutorial(bool isTriggered);
    void TryStopTutorial();
    std::string GetCurrentSceneName() const;

    BaseTutorialAction* GetCurrentExecutingAction() const;
    bool HomeCameraCanMove() const;
    const TutorialManager::Actions& GetCurrentActions() const;
    bool IsTutorialInUIContainer(TutorialUIContainerType type) const;
    TutorialViewInputFilter& InputFilter() const;
    TutorialManager& Manager() const { return *_tutorialManager; }

    void ShowArrow(glm::vec2 screenPos, ArrowOrientation orientation, bool shadow);
    void ShowArrow(Engine::GameObject& target, ArrowOrientation orientation, bool shadow);
    void HideArrow();
    bool ArrowShown() const;
    bool ShadowShown() const;
    /// Whether a dialog is up, which may yet bring the element that an arrow looks for.
    bool DialogsShown() const;
    /// The clear layer that takes the next tap anywhere and hands it to the running actions, without dimming.
    void ShowClickCatcher(bool shown);
    bool ClickCatcherShown() const;
    void ShowNpc(const std::string& textKey, const std::string& npcIconName, bool shadow);
    void HideNpc();
    bool NpcShown() const;
    TutorialBubble& Bubble() const;
    void HideAll();
    /// Resumes a tutorial that waits for the dialogs to close: when none is up, a tutorial runs and its step has no
    /// actions listed.
    void OnHideDialog(Dialog* dialog);
    /// For a tutorial that the craft claim starts, each step's first pointer at a dweller in a room points at the
    /// first dweller of the player's first Barracks; an empty Barracks leaves the scripts' ids.
    void SetBarrackUnitInRoom(const Tutorial& tutorial);
    /// Raises `OnHideNpcAction`.
    void HideNpcFromTutorialAction();
    Engine::GameObject* GetUiObject(const std::string& name) const;
    Engine::GameObject* FindFocusObject(const std::string& name) const;
    // What the list-picking actions point at; null while there is none.
    Engine::GameObject* GetChapterQuestCompleteItem() const;
    Engine::GameObject* GetCanUpgradeEquipmentCardItem() const;
    Engine::GameObject* GetCanCraftEquipmentCardItem() const;
    Engine::GameObject* GetInventoryItem() const;
    Engine::GameObject* GetCanPlayMission() const;
    /// The elements lifted over the shade and not yet put back.
    std::size_t LiftedCount() const { return _lifted.size(); }

    // What the actions ask of the overlay.
    void DenyAllUiElements() override;
    void AllowUiElements(std::shared_ptr<std::vector<std::string>> names) override;
    void AllowAllUiElements() override;
    void SetAllowedInputObjects(std::vector<Engine::Ref<Engine::GameObject>> objects) override;
    void SetAllowedInputRootObject(Engine::GameObject* root) override;
    bool FocusUi(const std::string& name, ArrowOrientation orientation, bool shadow, glm::vec2 offset) override;
    void FocusObject(Engine::GameObject* target, ArrowOrientation orientation, bool shadow) override;

    /// The speech-bubble action listens here while it runs; the arrow actions raise it when they stop.
    std::vector<std::function<void()>> OnHideNpcAction;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Init();
    Engine::Routine RunTutorial();
    Engine::Routine StepRoutine();
    Engine::Routine ExecuteTutorialStepAction(std::int32_t stepIndex);
    Engine::Routine FocusUiRoutined(Engine::Ref<Engine::GameObject> target, ArrowOrientation orientation, bool shadow);
    Engine::Routine FocusOutsideUnitRoutine();
    Engine::Routine FocusObjectRoutined(Engine::Ref<Engine::GameObject> target, ArrowOrientation orientation,
                                        bool shadow);
    int TrySkipActions() const;
    void ShowOrHideShadow();
    void PlaceArrow(glm::vec2 screenPoint);
    /// The arrow's tip and size that point at the target without covering words.
    std::pair<glm::vec2, float> ClearArrowPlace(const Engine::GameObject& object, const ScreenBox& target,
                                                ArrowOrientation orientation) const;
    /// What the arrow should leave uncovered about the target: the words and the icons of its dialog, or of the
    /// scene's interface, and the bubble's words.
    std::vector<ScreenBox> ShownTexts(const Engine::GameObject& target) const;
    void SetUiObjectInput(Engine::GameObject& target);
    void StopTutorialAction(Engine::GameObject& target);
    void PutBack(Engine::GameObject& target);
    void PutBackAll();
    void LogEventByKey(const std::string& key);
    /// Drops the listed actions, from the first incomplete one, that the overlay of another scene made: their
    /// overlay is gone, and those of this scene are made anew.
    void AdoptActions();
    void StopRoutines();

    TutorialManager::Actions _updating;
    Engine::Ref<Engine::GameObject> _uiCanvas;
    std::vector<Engine::Ref<Engine::GameObject>> _uiRoots;
    Engine::Ref<Engine::GameObject> _shadow;
    Engine::Ref<Engine::GameObject> _clickCatcher;
    Engine::Ref<Engine::GameObject> _arrow;
    Engine::Ref<TutorialBubble> _curBubble;
    Engine::Ref<TutorialViewInputFilter> _inputFilter;
    const ITutorialCamera* _camera = nullptr;
    TutorialHomeScene _home;
    /// The template the drag hand is made from; an overlay without one shows no hand.
    std::string _dragHandTemplate;
    Engine::Ref<TutorialDragHand> _dragHand;
    std::optional<Engine::RoutineHandle> _cameraRoutine;
    std::optional<Engine::RoutineHandle> _focusOutsideUnitRoutine;
    bool _isShowOutsideComplete = false;

    Engine::Inject<TutorialManager> _tutorialManager;
    Engine::InjectOptional<TutorialSettings> _tutorialSettings;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<GameManager> _gameManager;
    Engine::InjectOptional<GameDataLoader> _gameDataLoader;
    Engine::InjectOptional<IHomeScreen> _homeScreen;
    Engine::InjectOptional<ChapterQuestManager> _chapterQuestManager;
    Engine::InjectOptional<MissionDataManager> _missionDataManager;
    Engine::InjectOptional<RoomManager> _roomManager;
    Engine::InjectOptional<EquipmentWorkshopManager> _workshopManager;
    Engine::InjectOptional<UnitManager> _unitManager;
    Engine::InjectOptional<Engine::TemplateLibrary> _templates;
    /// The scene's, for what the overlay makes later, such as the drag hand.
    Engine::InjectOptional<Engine::Container> _container;
    Engine::InjectOptional<LogEvent> _logEvent;
    Engine::InjectOptional<Engine::Preferences> _preferences;

    Engine::CompositeDisposable _disposables;
    bool _isInit = false;
    std::int32_t _startHandle = 0, _stopHandle = 0, _sceneHandle = 0;
    std::optional<Engine::RoutineHandle> _startCurrentTutorial;
    Engine::RoutineHandle _stepRoutine;
    std::vector<Engine::RoutineHandle> _executions;
    std::optional<Engine::RoutineHandle> _focusUiRoutine, _focusObjectRoutine;
    /// Set while a trigger's start runs inside this overlay's own start, so that the outer start leaves it alone.
    bool _startingNested = false;
    bool _startedNested = false;
    /// Each lifted element with the token that keeps its click hook alive.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, std::shared_ptr<bool>>> _lifted;
};

}  // namespace Vorn
