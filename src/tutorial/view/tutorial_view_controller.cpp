/*
 * Runs the tutorial of one scene: it starts or resumes the tutorial the manager reports as
 * current, turns the step's definitions into actions, executes them in order and draws the arrow,
 * shade, bubble and drag hand they ask for. A start goes through TryStartOrContinueTutorial and
 * RunTutorial to StepRoutine, which lists the actions frame by frame, while
 * ExecuteTutorialStepAction walks that list and closes the step. The list and the progress marks
 * live in the tutorial manager, so overlays of different scenes share them and one can go on where
 * another left off. A tap on a highlighted element comes back through StopTutorialAction to the
 * running actions. OnStart must have registered the handlers before the manager can reach the
 * overlay, and OnDestroy takes them off again.
 */
#include "tutorial/view/tutorial_view_controller.h"

#include <algorithm>

#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/log_event.h"
#include "app/publisher.h"
#include "app/shared_widgets.h"
#include "battle_scenes/rules/mission_data_manager.h"
#include "battle_scenes/view/mission_controller.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/preferences.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_card_list_item_view.h"
#include "equipment/view/equipment_workshop_room_dialog.h"
#include "equipment/view/inventory_page_control.h"
#include "goals/rules/chapter_quest_manager.h"
#include "goals/view/quest_dialog.h"
#include "kit/home_scene_camera.h"
#include "kit/home_screen.h"
#include "kit/room_view.h"
#include "protocol/game_version.h"
#include "records/game_data.h"
#include "records/quest.h"
#include "records/quest_data.h"
#include "records/room_data.h"
#include "records/tutorial_drag_unit.h"
#include "records/tutorial_settings.h"
#include "records/tutorial_show_arrow_unit.h"
#include "records/tutorial_trigger.h"
#include "records/unit_data.h"
#include "tutorial/rules/tutorial_settings.h"
#include "tutorial/view/tutorial_actions.h"
#include "tutorial/view/tutorial_bubble.h"
#include "tutorial/view/tutorial_drag_hand.h"
#include "tutorial/view/tutorial_view_input_filter.h"

namespace Vorn {

namespace {

// Seconds between two looks for the object an action wants to guide to, while that action cannot
// guide yet.
constexpr float SearchInterval = 0.1f;
// Serves both as the length of the camera's move and as the wait before its callback, so the
// callback runs when the move is due to end.
constexpr float CameraTweenSeconds = 0.5f;
// How often the pointer at a dweller outside looks for one, and how long it points.
constexpr float OutsideUnitSearchSeconds = 5.0f;
constexpr float OutsideUnitArrowSeconds = 5.0f;

// At zero degrees the arrow points down and angles grow counter-clockwise, so 90 turns it from
// down to right and 270 to left.
float DegreesOf(ArrowOrientation orientation, float current) {
    switch (orientation) {
        case ArrowOrientation::Down: return 0.0f;
        case ArrowOrientation::Up: return 180.0f;
        case ArrowOrientation::Left: return 270.0f;
        case ArrowOrientation::Right: return 90.0f;
    }
    // A value outside the four directions leaves the arrow turned as it was.
    return current;
}

void Rotate(Engine::GameObject& arrow, float degrees) {
    arrow.Transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// The angle is read back from a quaternion, so 270 may come back as -90; both are the same turn.
float CurrentDegrees(const Engine::GameObject& arrow) {
    return glm::degrees(glm::eulerAngles(arrow.Transform().LocalRotation()).z);
}

}  // namespace

// Gives null when the template carries no overlay component. The canvas is handed over here
// because it belongs to the scene and not to the template.
TutorialViewController* TutorialViewController::AddToScene(Engine::Scene& scene, Engine::TemplateLibrary& templates,
                                                           Engine::GameObject& uiCanvas) {
    auto* overlay = templates.Instantiate("tutorial/tutorial_overlay", scene).GetComponent<TutorialViewController>();
    if (overlay) overlay->SetUiCanvas(uiCanvas);
    return overlay;
}

void TutorialViewController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_shadow", _shadow);
    fields.Link("_clickCatcher", _clickCatcher);
    fields.Link("_arrow", _arrow);
    fields.Link("_curBubble", _curBubble);
    fields.Link("_inputFilter", _inputFilter);
    fields.Value("_dragHandTemplate", _dragHandTemplate);
}

// Wires the overlay to the manager and the dialog bus. The three handles and the subscriptions
// capture this object, so whatever is added here needs its counterpart in OnDestroy.
void TutorialViewController::OnStart() {
    _inputFilter->SetView(*this);
    if (auto* catcher = _clickCatcher ? _clickCatcher->GetComponent<TutorialClickCatcher>() : nullptr) {
        catcher->SetFilter(*_inputFilter);
    }
    auto& manager = *_tutorialManager;
    _startHandle =
        manager.TryStartOrContinueTutorial.Add([this](bool triggered) { TryStartOrContinueTutorial(triggered); });
    _stopHandle = manager.TryStopTutorial.Add([this] { TryStopTutorial(); });
    _sceneHandle = manager.GetCurrentSceneName.Add([this] { return GetCurrentSceneName(); });
    // A start held back by the home screen's editor or a dialog is tried again when a dialog has closed.
    manager.Bus()
        .Receive<Dialog::HideCompleteEvent>()
        .Subscribe([this](const Dialog::HideCompleteEvent& event) {
            // Until Init has run, a closing dialog starts nothing; Init makes the first attempt
            // itself.
            if (_isInit) OnHideDialog(event.dialog);
        })
        .AddTo(_disposables);
    manager.DataIsLoadComplete
        .Subscribe([this](bool loaded) {
            // The flag keeps a later load from initialising a running overlay again, which would
            // hide its arrow and bubble.
            if (loaded && !_isInit) Init();
        })
        .AddTo(_disposables);
}

// Takes the handlers off the manager first, since it could otherwise call into a destroyed
// overlay. Then the highlighted elements get their own sorting back, as they belong to other
// objects that may live on.
void TutorialViewController::OnDestroy() {
    _disposables.Dispose();
    auto& manager = *_tutorialManager;
    manager.TryStartOrContinueTutorial.Remove(_startHandle);
    manager.TryStopTutorial.Remove(_stopHandle);
    manager.GetCurrentSceneName.Remove(_sceneHandle);
    PutBackAll();
    StopDragAndDropEffect();
}

// The canvas comes first, then the extra roots that still exist; a root destroyed meanwhile is
// skipped.
std::vector<Engine::GameObject*> TutorialViewController::UiRoots() const {
    std::vector<Engine::GameObject*> roots;
    if (auto* canvas = _uiCanvas.Get()) roots.push_back(canvas);
    for (const auto& root : _uiRoots) {
        if (root) roots.push_back(root.Get());
    }
    return roots;
}

TutorialViewInputFilter& TutorialViewController::InputFilter() const { return *_inputFilter; }
TutorialBubble& TutorialViewController::Bubble() const { return *_curBubble; }

// Brings the overlay to its empty look before the first start. The shade is switched off directly
// because HideNpc and HideArrow may leave it up for the coming action.
void TutorialViewController::Init() {
    _isInit = true;
    HideNpc();
    HideArrow();
    if (_shadow) _shadow->SetActive(false);
    TryStartOrContinueTutorial(false);
}

std::string TutorialViewController::GetCurrentSceneName() const { return Object().Scene().Name(); }

// Passes a row of conditions and then starts the routines. With isTriggered false it first lets
// the manager check the triggers, which may call this method again from within; with true that
// check is left out, as the caller already knows that a tutorial is due.
void TutorialViewController::TryStartOrContinueTutorial(bool isTriggered) {
    if (_startingNested) {
        // A trigger started a tutorial while this overlay's own check ran: that start is the one that runs.
        _startedNested = true;
    }
    // No tutorial runs while the player is visiting.
    if (const auto* game = _gameManager.Get(); game && game->IsVisit()) return;
    const auto* loader = _gameDataLoader.Get();
    const auto& data = loader ? loader->Data() : nullptr;
    int major = 0, minor = 0;
    GameVersion::ParseVersionMain(data ? data->initVersion() : std::string(), major, minor);
    // Players whose initial version is 0.4 or lower get no tutorials from here: 0.4 returns, 0.5
    // and 1.0 go on.
    if (major == 0 && minor <= 4) return;
    auto& manager = *_tutorialManager;
    if (!isTriggered) {
        // ForceCheckTrigger can re-enter this method through the manager's handler. The inner call
        // sets _startedNested and goes on to its own start; the outer one then returns, or it
        // would stop the tutorial just started and begin it again.
        _startingNested = true;
        _startedNested = false;
        manager.ForceCheckTrigger();
        _startingNested = false;
        if (_startedNested) return;
    }
    if (!manager.IsUnderAnyTutorial()) return;
    // In the home scene the start waits for a home screen that is not in edit mode; other scenes
    // have no such condition.
    if (GetCurrentSceneName() == "HomeScene") {
        const auto* home = _homeScreen.Get();
        if (!home || home->IsEditMode.Value()) return;
    }
    if (_dialogManager->HasActiveDialogs()) {
        // Open dialogs are closed when the tutorial's record asks for it; otherwise the tutorial
        // starts with them still up.
        if (const auto tutorial = manager.GetCurrentTutorial(); tutorial && tutorial->forceCloseDialog()) {
            _dialogManager->HideAllDialog();
        }
    }
    // A routine from an earlier start is ended first, so that two step loops do not fill the same
    // action list.
    if (_startCurrentTutorial) TryStopTutorial();
    _startCurrentTutorial = StartRoutine(RunTutorial());
}

// Replaces the step loop and ends a frame later. Its handle stays set after that, and
// TryStopTutorial reads it as the sign that this overlay has started something.
Engine::Routine TutorialViewController::RunTutorial() {
    if (_tutorialManager->IsUnderAnyTutorial()) {
        _stepRoutine.Stop();
        _stepRoutine = StartRoutine(StepRoutine());
    }
    co_await Engine::NextFrame();
}

// Ends the step loop, the executors and the pending arrows. The camera's move and the search for a
// dweller outside are not among them and run on.
void TutorialViewController::StopRoutines() {
    if (_startCurrentTutorial) _startCurrentTutorial->Stop();
    _stepRoutine.Stop();
    for (auto& execution : _executions) execution.Stop();
    _executions.clear();
    if (_focusUiRoutine) _focusUiRoutine->Stop();
    if (_focusObjectRoutine) _focusObjectRoutine->Stop();
}

// Drops the current step without reporting progress, so a later start takes it up from what the
// manager still has as current. Outside the game's normal state, with no tutorial under way or
// with nothing started here, it changes nothing.
void TutorialViewController::TryStopTutorial() {
    const auto* game = _gameManager.Get();
    if (game && !game->IsNormal()) return;
    auto& manager = *_tutorialManager;
    if (!manager.IsUnderAnyTutorial() || !_startCurrentTutorial) return;
    StopRoutines();
    manager.CurrentActions.clear();
    manager.CurrentTutorialStep = nullptr;
    manager.CurrentTutorialAction = nullptr;
    // Only a listed action holds the catcher: left up, it would take every tap.
    ShowClickCatcher(false);
}

// Prepares a list left by another scene's overlay. Completed actions stay, as they hold the place
// in the step; from the first unfinished one of another overlay on, the list is cut. With three
// actions of which the first is complete, one remains, and StepRoutine makes the other two anew
// for this overlay.
void TutorialViewController::AdoptActions() {
    auto& actions = _tutorialManager->CurrentActions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i]->IsComplete() || actions[i]->Overlay() == this) continue;
        for (std::size_t j = i; j < actions.size(); ++j) {
            // The later actions are stopped before the cut too, as a running one would otherwise
            // be dropped from the list without its Stop.
            if (actions[j]->IsExecute()) actions[j]->Stop();
        }
        actions.resize(i);
        break;
    }
}

// Follows the manager's current step for as long as the tutorial has one. Each frame it asks for
// the step, adds actions that are still missing and starts one executor per step; it ends when the
// manager gives no step or an index past the last.
Engine::Routine TutorialViewController::StepRoutine() {
    auto& manager = *_tutorialManager;
    const auto tutorial = manager.GetCurrentTutorial();
    if (!tutorial) co_return;
    manager.CurrentTutorial = tutorial;
    LogEventByKey("TutorialStart");
    // Runs before the actions are made, so that they are created from definitions that already
    // name the dweller to point at.
    SetBarrackUnitInRoom(*tutorial);
    AdoptActions();
    const auto& steps = tutorial->steps();
    // No step has the index -1, so the first pass starts an executor even when the step's actions
    // are already listed.
    std::int32_t executed = -1;
    while (true) {
        const auto state = manager.GetCurrentTutorialStep(tutorial);
        if (!state.second || static_cast<std::size_t>(state.first) >= steps.size()) co_return;
        if (manager.CurrentTutorialStep != state.second) manager.CurrentTutorialStep = state.second;
        const auto& definitions = state.second->actions();
        // A step listed in full by another scene's overlay is run again here all the same: it would stall otherwise.
        if (manager.CurrentActions.size() < definitions.size() || executed != state.first) {
            // Goes on from the current length, so kept actions are not made twice. It stops at the
            // first definition that belongs to another scene: the list must keep the order of the
            // definitions, and that scene's overlay adds the rest.
            for (std::size_t i = manager.CurrentActions.size(); i < definitions.size(); ++i) {
                const auto& definition = definitions[i];
                if (!IsTutorialInUIContainer(ContainerOf(*definition))) break;
                manager.CurrentActions.push_back(CreateTutorialAction(definition, *this, true, true));
            }
            if (executed != state.first) {
                const std::int32_t pause = _tutorialSettings ? _tutorialSettings->stepDuration() : 0;
                // The pause lies between steps: there is none before the first step this loop
                // runs, nor before a step with fewer than two actions. It counts real time.
                if (pause > 0 && executed >= 0 && definitions.size() >= 2) co_await Engine::RealSeconds(pause);
                // Set before the executor starts, so the next frame does not start a second one
                // for the same step.
                executed = state.first;
                _executions.push_back(StartRoutine(ExecuteTutorialStepAction(state.first)));
            }
        }
        co_await Engine::NextFrame();
    }
}

// Finds where to enter a step when its first actions may be skipped after the tutorial finished
// last. If that was 7 and the skip ids are 7, 7, 0, the answer is 2. If every action carries 7, or
// no tutorial has finished yet, it is 0 and nothing is skipped.
int TutorialViewController::TrySkipActions() const {
    const auto& manager = *_tutorialManager;
    if (manager.CurrentActions.empty() || manager.LastTutorialId == 0) return 0;
    for (std::size_t i = 0; i < manager.CurrentActions.size(); ++i) {
        if (manager.CurrentActions[i]->GetSkipId() != manager.LastTutorialId) return static_cast<int>(i);
    }
    return 0;
}

// Works through the listed actions one at a time: start, look for the object to guide to, wait for
// completion, go on to the next. When the index has passed the step's last definition, it clears
// the shared state and ends the step.
Engine::Routine TutorialViewController::ExecuteTutorialStepAction(std::int32_t stepIndex) {
    auto& manager = *_tutorialManager;
    if (manager.CurrentActions.empty()) co_return;
    const auto tutorial = manager.CurrentTutorial;
    const bool lastStep = tutorial && static_cast<std::size_t>(stepIndex) + 1 == tutorial->steps().size();
    std::size_t i = static_cast<std::size_t>(TrySkipActions());
    while (true) {
        // The list can be shorter than the step when the remaining actions belong to another
        // scene. This executor then ends and leaves the step open for that scene's overlay.
        if (i >= manager.CurrentActions.size()) co_return;
        // Held by its own handle, as the list may be emptied during the waits below.
        const auto action = manager.CurrentActions[i];
        if (!action->IsExecute()) {
            action->Start();
            manager.CurrentTutorialAction = action;
        }
        // One look per interval and not per frame. An action that still has nothing to guide to
        // may complete all the same, so the check below is made in either case.
        if (!action->IsCanGuide()) {
            co_await Engine::Seconds(SearchInterval);
            action->TryFindGuideObject();
        }
        if (action->IsComplete()) {
            // An action of another scene's interface is passed over here without a Stop.
            if (IsTutorialInUIContainer(action->UIContainerType())) action->Stop();
            ++i;
            if (action->finishStepFlag() && tutorial) {
                const auto id = static_cast<std::int32_t>(tutorial->id());
                if (lastStep) {
                    // The last step is reported as -1, the others by their index: in a tutorial of
                    // three steps the server gets 0, 1 and -1, provided that each has an action
                    // with the finish flag.
                    manager.SendTutorialProgressToServer(id, -1);
                    LogEventByKey("TutorialComplete");
                } else {
                    manager.SendTutorialProgressToServer(id, stepIndex);
                }
            }
        }
        co_await Engine::NextFrame();
        // Names the last action that is done: -1 while the first one runs, 0 while the second
        // does. It is written a frame after the completion, so an action that hides its arrow as
        // it finishes still counts as the next one in ShowOrHideShadow.
        manager.LastTutorialActionIndex = static_cast<std::int32_t>(i) - 1;
        // Measured against the step's definitions and not against the list, which may hold just
        // this scene's part of them.
        if (!manager.CurrentTutorialStep || i >= manager.CurrentTutorialStep->actions().size()) {
            HideNpc();
            PutBackAll();
            manager.CurrentActions.clear();
            manager.CurrentTutorialStep = nullptr;
            manager.CurrentTutorialAction = nullptr;
            if (tutorial) manager.LastTutorialId = static_cast<std::int32_t>(tutorial->id());
            manager.LastTutorialStepIndex = stepIndex;
            // May follow the same event sent above for the finish flag; LogEventByKey lets it
            // through once per user and tutorial.
            if (lastStep) LogEventByKey("TutorialComplete");
            // Comes last, when the list is empty and the marks of the finished step are written,
            // so whatever EndStep sets off finds the new state.
            manager.EndStep();
            co_return;
        }
    }
}

void TutorialViewController::OnUpdate() {
    // Held apart from the manager's list, which an action may change while it runs; the buffer is kept between frames.
    _updating.assign(_tutorialManager->CurrentActions.begin(), _tutorialManager->CurrentActions.end());
    for (const auto& action : _updating) {
        // Actions made by another scene's overlay are left to that overlay.
        if (action->IsExecute() && action->Overlay() == this) action->UpdateOverTime(Time().delta);
    }
    _updating.clear();
}

// The first action that is started and not complete; null between two actions and when nothing
// runs.
BaseTutorialAction* TutorialViewController::GetCurrentExecutingAction() const {
    for (const auto& action : _tutorialManager->CurrentActions) {
        if (action->IsExecute() && !action->IsComplete()) return action.get();
    }
    return nullptr;
}

// The camera is held during a dragging lesson, where the player's finger moves the dweller;
// without a running action it is free.
bool TutorialViewController::HomeCameraCanMove() const {
    const auto* action = GetCurrentExecutingAction();
    return !action || action->Type() != TutorialActionType::ShowDragUnit;
}

const TutorialManager::Actions& TutorialViewController::GetCurrentActions() const {
    return _tutorialManager->CurrentActions;
}

// An action whose container names no scene belongs to whichever scene is shown.
bool TutorialViewController::IsTutorialInUIContainer(TutorialUIContainerType type) const {
    const std::string scene = SceneNameOf(type);
    return scene.empty() || scene == GetCurrentSceneName();
}

// Switches the shade off unless the first action not yet counted as done is of a kind listed here.
// Without that exception the shade would go out and come back between two such actions. With a
// last index of 0, the action at 1 decides.
void TutorialViewController::ShowOrHideShadow() {
    if (!_shadow) return;
    const auto& manager = *_tutorialManager;
    const auto next = static_cast<std::size_t>(manager.LastTutorialActionIndex + 1);
    if (manager.CurrentTutorial && manager.LastTutorialActionIndex + 1 >= 0 && next < manager.CurrentActions.size()) {
        switch (manager.CurrentActions[next]->Type()) {
            case TutorialActionType::ShowArrowUI:
            case TutorialActionType::ShowNpcInfo:
            case TutorialActionType::EquipmentCraftSelect:
            case TutorialActionType::ShowArrowUIInMission:
            case TutorialActionType::InventoryItemSelect:
            case TutorialActionType::EquipCardUpgrade: return;
            default: break;
        }
    }
    _shadow->SetActive(false);
}

// Points at a bare screen position, for things in the castle that have no rectangle. The shade
// follows the argument both ways here, while the overload for an element can raise it but does not
// lower it.
void TutorialViewController::ShowArrow(glm::vec2 screenPos, ArrowOrientation orientation, bool shadow) {
    if (_shadow) _shadow->SetActive(shadow);
    if (!_arrow) return;
    PlaceArrow(screenPos);
    Rotate(*_arrow, DegreesOf(orientation, CurrentDegrees(*_arrow)));
    _arrow->SetActive(true);
}

// Points at an interface element and makes it the one to tap. The place comes from
// ClearArrowPlace; without a rectangle the tip goes to the element's position at full size.
void TutorialViewController::ShowArrow(Engine::GameObject& target, ArrowOrientation orientation, bool shadow) {
    if (shadow && _shadow) _shadow->SetActive(true);
    if (!_arrow) return;
    // The arrow's tip is its pivot: it touches the target's edge that faces it, or comes a little way in.
    glm::vec2 tip(target.Transform().Position());
    float scale = 1.0f;
    if (auto* rect = target.GetComponent<Engine::RectTransform>()) {
        const auto [low, high] = rect->WorldCorners();
        const ScreenBox box{glm::min(glm::vec2(low), glm::vec2(high)), glm::max(glm::vec2(low), glm::vec2(high))};
        const auto [at, size] = ClearArrowPlace(target, box, orientation);
        tip = at;
        scale = size;
    }
    PlaceArrow(tip);
    // Must follow PlaceArrow, which sets the scale back to one.
    _arrow->Transform().SetLocalScale({scale, scale, 1.0f});
    Rotate(*_arrow, DegreesOf(orientation, 0.0f));
    _arrow->SetActive(true);
    SetUiObjectInput(target);
}

namespace {

// The area two boxes share: (0,0)-(10,10) and (6,8)-(20,20) overlap by 4 by 2, so 8. The signs are
// checked because boxes apart on both axes give two negative sides, whose product would be
// positive.
float Area(const TutorialViewController::ScreenBox& a, const TutorialViewController::ScreenBox& b) {
    const glm::vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0.0f;
}

// Where the label's text lies on the screen, by its alignment inside its rectangle: as it was last laid out, or as
// it measures when it has not been drawn yet.
TutorialViewController::ScreenBox TextBox(const Engine::Label& label) {
    const auto [low, high] = label.Rect().WorldCorners();
    const glm::vec2 min = glm::min(glm::vec2(low), glm::vec2(high)), max = glm::max(glm::vec2(low), glm::vec2(high));
    const glm::vec2 units = label.Rect().Size();
    // Screen pixels per unit of the label: a rectangle 100 units wide and shown 150 wide gives
    // 1.5. An empty rectangle counts as 1, to avoid dividing by zero.
    const glm::vec2 scale(units.x > 0 ? (max.x - min.x) / units.x : 1.0f,
                          units.y > 0 ? (max.y - min.y) / units.y : 1.0f);
    // The laid-out size spans the rectangle's width; the words' own width is what they measure on one line.
    glm::vec2 text = label.TextSize();
    if (text.x <= 0 || text.y <= 0) text = label.PreferredSize(units.x);
    text.x = std::min(text.x, label.PreferredSize(0.0f).x);
    // Words that measure more than their rectangle count no further than its edges.
    const glm::vec2 size = glm::min(text * scale, max - min);
    // The text starts out at the left and, below, in the middle of the height; the other
    // alignments then move it. Y grows upwards, so the top is the larger value.
    float x = min.x;
    if (label.Alignment() == Engine::TextAlignment::Centre) x += (max.x - min.x - size.x) * 0.5f;
    if (label.Alignment() == Engine::TextAlignment::Right) x = max.x - size.x;
    float y = min.y + (max.y - min.y - size.y) * 0.5f;
    if (label.VerticalAlign() == Engine::VerticalAlignment::Top) y = max.y - size.y;
    if (label.VerticalAlign() == Engine::VerticalAlignment::Bottom) y = min.y;
    return {{x, y}, {x + size.x, y + size.y}};
}

}  // namespace

// Collects the screen boxes the arrow should keep clear of: shown words, those of the target
// included, and small pictures beside it.
std::vector<TutorialViewController::ScreenBox> TutorialViewController::ShownTexts(
    const Engine::GameObject& target) const {
    // In a dialog only the dialog's words are seen about the target, also while it is still coming in; elsewhere the
    // scene's interface's. The bubble's words are seen over both.
    std::vector<Engine::GameObject*> roots;
    const Engine::GameObject* in = &target;
    while (in && !in->GetComponent<Dialog>()) in = in->Parent();
    if (in) {
        // The list wants mutable pointers; the objects are only read here.
        roots.push_back(const_cast<Engine::GameObject*>(in));
    } else {
        roots = UiRoots();
    }
    if (_curBubble && _curBubble->Object().ActiveInHierarchy()) roots.push_back(&_curBubble->Object());
    std::vector<ScreenBox> texts;
    for (Engine::GameObject* root : roots) {
        for (const auto* label : root->GetComponentsInChildren<Engine::Label>()) {
            if (!label->IsActiveAndEnabled() || label->VisibleText().empty()) continue;
            const ScreenBox box = TextBox(*label);
            if (box.max.x > box.min.x && box.max.y > box.min.y) texts.push_back(box);
        }
        // The pictures and buttons beside the target too, such as tabs that show only an icon; not the panels and
        // backdrops drawn sliced or across much of the screen, nor what holds the target or lies in it.
        const auto* ui = Engine::Interface::Find(World());
        const glm::vec2 screen = ui ? glm::vec2(ui->Surface()) : glm::vec2(0.0f);
        for (const auto* graphic : root->GetComponentsInChildren<Engine::Graphic>()) {
            const Engine::GameObject& other = graphic->Object();
            const auto* image = dynamic_cast<const Engine::UiImage*>(graphic);
            if (!image || !image->IsActiveAndEnabled() || image->Kind() != Engine::ImageKind::Simple) continue;
            // The pictures that make up the target or hold it must not count, since the arrow is
            // meant to touch them.
            if (&other == &target || other.IsChildOf(target) || target.IsChildOf(other)) continue;
            const auto [low, high] = graphic->Rect().WorldCorners();
            const ScreenBox box{glm::min(glm::vec2(low), glm::vec2(high)), glm::max(glm::vec2(low), glm::vec2(high))};
            const glm::vec2 size = box.max - box.min;
            // A picture counts when it covers less than a sixteenth of the screen. On 1600 by 900
            // that is 90000 pixels: 200 by 200 counts, 300 by 300 no longer does. Without an
            // interface the screen is taken as zero and no picture counts.
            if (size.x > 0 && size.y > 0 && size.x * size.y * 16.0f < screen.x * screen.y) texts.push_back(box);
        }
    }
    return texts;
}

// The arrow points along its orientation at the middle of the target's facing edge. Where its body would lie over
// words, of the target's neighbours or of the target itself, over a neighbouring icon or off the screen, it tries in
// turn: sliding along that edge, a smaller arrow, and coming part of the way into the target; the first place clear
// of them wins, else the one that covers least.
std::pair<glm::vec2, float> TutorialViewController::ClearArrowPlace(const Engine::GameObject& object,
                                                                    const ScreenBox& target,
                                                                    ArrowOrientation orientation) const {
    const glm::vec2 centre = (target.min + target.max) * 0.5f, size = target.max - target.min;
    // Along: the way the arrow points, from its tail to its tip; across: the edge's direction.
    glm::vec2 along(0, -1), across(1, 0);
    switch (orientation) {
        case ArrowOrientation::Up: along = {0, 1}; break;
        case ArrowOrientation::Right: along = {1, 0}, across = {0, 1}; break;
        case ArrowOrientation::Left: along = {-1, 0}, across = {0, 1}; break;
        default: break;
    }
    // Depth is the target's extent the way the arrow points, breadth its extent along the edge
    // that is touched.
    const float depth = std::abs(glm::dot(size, along)), breadth = std::abs(glm::dot(size, across));
    // For a target from (0,0) to (100,40) and an arrow pointing down, depth is 40 and the edge
    // point is (50,40), the middle of the top.
    const glm::vec2 edge = centre - along * depth * 0.5f;

    glm::vec2 arrowSize(64.0f, 80.0f);
    // Works out the arrow's size on screen at scale one. The longer sides are compared because a
    // quarter turn swaps width and height. The current scale is divided out: a rectangle of 64 by
    // 80 shown 90 long at scale 0.75 gives 1.125 / 0.75 = 1.5, so 96 by 120. Otherwise an arrow
    // made smaller last time would be measured too small now.
    if (auto* rect = _arrow->GetComponent<Engine::RectTransform>(); rect && rect->Size().y > 0) {
        const auto [low, high] = rect->WorldCorners();
        const glm::vec2 shown = glm::abs(glm::vec2(high - low));
        const float unit = std::max(shown.x, shown.y) / std::max(rect->Size().x, rect->Size().y);
        arrowSize = rect->Size() * (unit > 0 ? unit / std::max(_arrow->Transform().LocalScale().x, 0.01f) : 1.0f);
    }
    // The box the arrow fills with its tip at the given point: its length runs back from the tip,
    // and its width lies half to each side.
    const auto body = [&](glm::vec2 tip, float scale) {
        const glm::vec2 tail = tip - along * arrowSize.y * scale;
        const glm::vec2 side = across * arrowSize.x * scale * 0.5f;
        const glm::vec2 a = glm::min(tail - side, tip + side), b = glm::max(tail - side, tip + side);
        return ScreenBox{a, b};
    };
    const std::vector<ScreenBox> texts = ShownTexts(object);
    // What would run off the screen counts as covered too.
    const auto* ui = Engine::Interface::Find(World());
    const ScreenBox screen{{0.0f, 0.0f}, ui ? glm::vec2(ui->Surface()) : glm::vec2(1e6f)};
    const auto covered = [&](const ScreenBox& box) {
        // The box's own area less the part on the screen is what runs off it. A box of 64 by 80
        // lying half outside starts at 2560. Boxes that overlap each other count once each.
        float area = Area(box, box) - Area(box, screen);
        for (const ScreenBox& text : texts) area += Area(box, text);
        return area;
    };

    // Fractions of the target's depth and breadth, and of the arrow's size. Their order is the
    // order of preference: slides change fastest, then the scale, then the inset, so a smaller
    // arrow at the edge is tried before a full one inside the target.
    constexpr float Insets[] = {0.0f, 0.25f, 0.5f};
    constexpr float Slides[] = {0.0f, 0.3f, -0.3f};
    constexpr float Scales[] = {1.0f, 0.75f};
    std::pair<glm::vec2, float> best{edge, 1.0f};
    float least = -1.0f;
    for (const float inset : Insets) {
        for (const float scale : Scales) {
            for (const float slide : Slides) {
                // In a target 100 wide and 40 deep, a slide of 0.3 moves the tip 30 along the
                // edge, and an inset of 0.25 takes it 10 inwards.
                const glm::vec2 tip = edge + along * depth * inset + across * breadth * slide;
                const float area = covered(body(tip, scale));
                if (area <= 0.0f) return {tip, scale};
                // A negative value means that nothing has been measured yet. The strict comparison
                // keeps the earlier, preferred place when two cover the same.
                if (least < 0 || area < least) {
                    least = area;
                    best = {tip, scale};
                }
            }
        }
    }
    return best;
}

// The interface lays the arrow out by its rectangle, so the point is taken into the overlay's rectangle.
void TutorialViewController::PlaceArrow(glm::vec2 screenPoint) {
    auto* arrow = _arrow->GetComponent<Engine::RectTransform>();
    auto* root = GetComponent<Engine::RectTransform>();
    if (!arrow || !root) return;
    const glm::vec2 local(Transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}));
    const Engine::UiRect area = root->Rect();
    // The point of the overlay that the arrow's position is counted from, taken midway between its
    // anchors. For an area from (-400,-300) sized 800 by 600 and both anchors at 0 it is
    // (-400,-300), so the local point (100,50) becomes (500,350).
    const glm::vec2 anchor = area.min + area.size * (arrow->AnchorMin() + arrow->AnchorMax()) * 0.5f;
    arrow->SetAnchoredPosition(local - anchor);
    // Clears the smaller scale an earlier arrow may have left; a caller that wants another sets it
    // afterwards.
    _arrow->Transform().SetLocalScale({1, 1, 1});
}

namespace {

// A tile's own click may make its list anew and so destroy the tile with this hook: the tutorial hears the click
// first, and the closure is not touched once the tile's own handler has run.
void HookClickAction(ClickAction& click, const std::function<void()>& hook) {
    click.onClick = [previous = click.onClick, hook] {
        // A copy on the stack keeps the tile's handler alive while it runs, even if it destroys
        // the tile and this closure with it.
        const auto own = previous;
        hook();
        if (own) own();
    };
}

}  // namespace

// Draws the element above the shade and has a click on it reported to the tutorial. The sorting
// order is set on each call, but the hooks just once per lift: an arrow shown again for the same
// element must not hook it twice.
void TutorialViewController::SetUiObjectInput(Engine::GameObject& target) {
    auto* rect = target.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    rect->SetSortingOrder(LiftedSortingOrder);
    if (std::any_of(_lifted.begin(), _lifted.end(),
                    [&](const auto& lifted) { return lifted.first.Get() == &target; })) {
        return;
    }
    // The hook holds while the element is lifted: putting it back ends the token.
    auto token = std::make_shared<bool>(true);
    // The list holds the lasting strong handle to the token, and the hooks hold weak ones. The
    // hooks themselves remain on the element after it is put back and do nothing from then on;
    // lifting it again adds new ones with a new token.
    _lifted.emplace_back(Engine::Ref<Engine::GameObject>(&target), token);
    Engine::Ref<Engine::GameObject> hooked(&target);
    auto onClick = [this, hooked, alive = std::weak_ptr<bool>(token)] {
        // The first hook to run hides the arrow and thereby empties the list, which ends the
        // token. A tap that passes through several hooks, such as a part and the tile around it,
        // is thus reported once.
        if (alive.lock() && hooked) StopTutorialAction(*hooked);
    };
    if (auto* button = target.GetComponent<Engine::Button>()) {
        button->OnClick().Add(onClick);
    } else if (auto* click = target.GetComponent<ClickAction>()) {
        HookClickAction(*click, onClick);
    } else {
        auto& relay = EventTriggerListener::Get(target);
        // The listener's earlier handler is kept and runs first.
        relay.onClick = [previous = relay.onClick, onClick](Engine::GameObject& clicked) {
            if (previous) previous(clicked);
            onClick();
        };
        // A tile whose face takes its clicks itself, such as a card of the workshop, is clicked there: a click on
        // any of its parts is a click on the tile.
        for (auto* part : target.GetComponentsInChildren<Engine::Button>(true)) part->OnClick().Add(onClick);
        for (auto* part : target.GetComponentsInChildren<ClickAction>(true)) HookClickAction(*part, onClick);
    }
}

// Removing the entry ends its token and so its hooks. Entries whose element is gone are dropped on
// the same pass.
void TutorialViewController::PutBack(Engine::GameObject& target) {
    if (auto* rect = target.GetComponent<Engine::RectTransform>(); rect && rect->OverridesSorting()) {
        rect->ClearSortingOrder();
    }
    std::erase_if(_lifted, [&](const auto& lifted) { return !lifted.first || lifted.first.Get() == &target; });
}

// An element stays lifted only while an arrow points at it: an action that completes another way (an event, its
// time-out) hides the arrow, and the element goes back under the shade with it.
void TutorialViewController::PutBackAll() {
    // A copy is walked because PutBack erases from the list.
    const auto lifted = _lifted;
    for (const auto& [target, token] : lifted) {
        if (target) PutBack(*target);
    }
    _lifted.clear();
}

// The way from a tap to the actions. The arrow is hidden before the actions hear of the input, so
// one that shows the next arrow in its OnInput keeps it. The actions are copied first, since
// OnInput may change the list.
void TutorialViewController::StopTutorialAction(Engine::GameObject& target) {
    HideArrow();
    PutBack(target);
    const auto actions = _tutorialManager->CurrentActions;
    for (const auto& action : actions) {
        if (action->IsExecute() && !action->IsComplete()) action->OnInput(&target);
    }
}

// Pending focus routines are stopped as well; left running, they would bring the arrow back a
// frame or two later. The shade is decided last, by the action that is next.
void TutorialViewController::HideArrow() {
    if (_focusUiRoutine) _focusUiRoutine->Stop();
    if (_focusObjectRoutine) _focusObjectRoutine->Stop();
    _focusUiRoutine.reset();
    _focusObjectRoutine.reset();
    if (_arrow) _arrow->SetActive(false);
    PutBackAll();
    ShowOrHideShadow();
}

bool TutorialViewController::ArrowShown() const { return _arrow && _arrow->ActiveSelf(); }
bool TutorialViewController::ShadowShown() const { return _shadow && _shadow->ActiveSelf(); }
bool TutorialViewController::DialogsShown() const { return _dialogManager->HasActiveDialogs(); }

void TutorialViewController::ShowClickCatcher(bool shown) {
    if (_clickCatcher) _clickCatcher->SetActive(shown);
}

bool TutorialViewController::ClickCatcherShown() const { return _clickCatcher && _clickCatcher->ActiveSelf(); }
bool TutorialViewController::NpcShown() const { return _curBubble && _curBubble->Object().ActiveSelf(); }

void TutorialViewController::ShowNpc(const std::string& textKey, const std::string& npcIconName, bool shadow) {
    if (shadow && _shadow) _shadow->SetActive(true);
    if (!_curBubble) return;
    // Read before the bubble is switched on, so that SetDialog can tell a change of text in an
    // open bubble from a first showing.
    const bool open = _curBubble->Object().ActiveSelf();
    _curBubble->Object().SetActive(true);
    _curBubble->SetDialog(textKey, npcIconName, open);
}

void TutorialViewController::HideNpc() {
    if (_curBubble) _curBubble->Object().SetActive(false);
    ShowOrHideShadow();
}

// Unlike HideNpc and HideArrow alone, this takes the shade down whatever action comes next, so it
// is switched off after both.
void TutorialViewController::HideAll() {
    HideNpc();
    HideArrow();
    if (_shadow) _shadow->SetActive(false);
    ShowClickCatcher(false);
}

void TutorialViewController::OnHideDialog(Dialog*) {
    auto& manager = *_tutorialManager;
    // Starts again after the last dialog has closed, and only while no actions are listed: a step
    // in progress must not be restarted by a dialog that closes during it.
    if (_dialogManager->HasActiveDialogs() || !manager.IsUnderAnyTutorial() || !manager.CurrentActions.empty()) return;
    TryStartOrContinueTutorial(true);
}

// For a tutorial whose first trigger is the claim of a crafted piece of equipment, puts the id of
// the first dweller in the barracks into the definitions that point at a dweller in a room. It
// writes into the tutorial's own record, so the actions made from it later carry the id. Without
// barracks or a dweller there, the record stays as it is.
void TutorialViewController::SetBarrackUnitInRoom(const Tutorial& tutorial) {
    const auto& triggers = tutorial.triggers();
    if (triggers.empty() || !triggers.front() ||
        static_cast<TutorialTriggerType>(triggers.front()->type()) != TutorialTriggerType::OnEquipmentCraftClaim ||
        tutorial.steps().empty() || !_roomManager || !_unitManager) {
        return;
    }
    const auto barracks = _roomManager->GetRoom(RoomType::Barracks);
    if (!barracks) return;
    const auto workers = _unitManager->GetUnitDataInRoom(barracks->id());
    if (!workers || workers->empty() || !workers->front()) return;
    for (const auto& step : tutorial.steps()) {
        if (!step) continue;
        for (const auto& definition : step->actions()) {
            if (!definition || ActionTypeOf(*definition) != TutorialActionType::ShowArrowUnitInRoom) continue;
            if (definition->showArrowUnit()) definition->showArrowUnit()->set_unitId(workers->front()->id());
            // Ends the search in this step: its first action of the kind is filled in, later ones
            // keep their own id.
            break;
        }
    }
}

void TutorialViewController::HideNpcFromTutorialAction() {
    // Called from a copy, so a handler may add or remove handlers while they run.
    const auto handlers = OnHideNpcAction;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

// The first element with exactly this name that is visible in the hierarchy; null if there is
// none. FindFocusObject does the same over the filter's other selection of elements.
Engine::GameObject* TutorialViewController::GetUiObject(const std::string& name) const {
    for (Engine::Component* element : _inputFilter->GetAllUiIBehaviours(false, false)) {
        if (element->Object().Name() == name && element->Object().ActiveInHierarchy()) return &element->Object();
    }
    return nullptr;
}

Engine::GameObject* TutorialViewController::FindFocusObject(const std::string& name) const {
    for (Engine::Component* element : _inputFilter->GetAllUiIBehaviours(true, false)) {
        if (element->Object().Name() == name && element->Object().ActiveInHierarchy()) return &element->Object();
    }
    return nullptr;
}

namespace {
// A null root gives an empty list, so the lookups below need no separate case for having no dialog
// open.
template <typename T>
std::vector<T*> Under(Engine::GameObject* root) {
    return root ? root->GetComponentsInChildren<T>() : std::vector<T*>{};
}
}  // namespace

// The row of the first chapter quest in the topmost dialog that is completed and not yet claimed.
// The count is asked first, which spares the walk through the rows when nothing is complete.
Engine::GameObject* TutorialViewController::GetChapterQuestCompleteItem() const {
    const auto* quests = _chapterQuestManager.Get();
    if (!quests || quests->ChapterQuestCompleteCount.Value() <= 0 || !quests->chapterQuest) return nullptr;
    Dialog* top = _dialogManager->GetShowPopMaxDialog();
    for (auto* row : Under<QuestListItemView>(top ? &top->Object() : nullptr)) {
        const auto& quest = row->GetQuest();
        if (!quest || !quests->IsChapterQuest(quest->id())) continue;
        const auto data = quests->GetChapterQuestData(*quest);
        if (data && data->completed() && !data->claimed()) return &row->Object();
    }
    return nullptr;
}

Engine::GameObject* TutorialViewController::GetCanUpgradeEquipmentCardItem() const {
    Dialog* top = _dialogManager->GetShowPopMaxDialog();
    for (auto* card : Under<EquipmentCardListItemView>(top ? &top->Object() : nullptr)) {
        if (card->GetUpgradeState()) return &card->Object();
    }
    return nullptr;
}

Engine::GameObject* TutorialViewController::GetCanCraftEquipmentCardItem() const {
    // The workshop has one slot: while it holds a craft, running or waiting for its claim, no card can be made, and
    // a lesson taken up again after a quit goes on to that craft.
    const auto* crafts = _workshopManager.Get();
    if (crafts && crafts->GetEquipmentCraftData()) return nullptr;
    auto* workshop = dynamic_cast<EquipmentWorkshopRoomDialog*>(_dialogManager->GetShowPopMaxDialog());
    auto* card = workshop ? workshop->GetCanCraftEquipmentCardItem() : nullptr;
    return card ? &card->Object() : nullptr;
}

Engine::GameObject* TutorialViewController::GetInventoryItem() const {
    Dialog* top = _dialogManager->GetShowPopMaxDialog();
    const auto items = Under<InventoryItemView>(top ? &top->Object() : nullptr);
    return items.empty() ? nullptr : &items.front()->Object();
}

// Looks under the scene's canvas and not in a dialog, for the first mission that can still be
// played today.
Engine::GameObject* TutorialViewController::GetCanPlayMission() const {
    const auto* missions = _missionDataManager.Get();
    if (!missions) return nullptr;
    for (auto* mission : Under<MissionScript>(_uiCanvas.Get())) {
        if (missions->TodayCanPlay(mission->Level)) return &mission->Object();
    }
    return nullptr;
}

RoomView* TutorialViewController::GetRoomView(RoomType roomType) const {
    const auto* rooms = _roomManager.Get();
    const auto room = rooms ? rooms->GetRoom(roomType) : nullptr;
    return room && _home.rooms ? _home.rooms->GetRoomView(room->id()) : nullptr;
}

// An existing room gives its view, or null while it has none; the markers are not used in its
// place. For a room not yet built, the first visible building marker stands in.
Engine::GameObject* TutorialViewController::GetRoomObject(RoomType roomType) const {
    const auto* rooms = _roomManager.Get();
    if (rooms && rooms->GetRoom(roomType)) {
        RoomView* view = GetRoomView(roomType);
        return view ? &view->Object() : nullptr;
    }
    if (!_home.building) return nullptr;
    for (const auto& marker : _home.building->GetBuildIndicators()) {
        if (marker && marker->Object().ActiveInHierarchy()) return &marker->Object();
    }
    return nullptr;
}

UnitView* TutorialViewController::GetUnitView(std::int64_t unitId) const {
    return _home.units ? _home.units->GetUnit(unitId) : nullptr;
}

// The room's position is its lower left corner, and its size counts grid columns: a size of 2
// moves the centre by one full column width and half a row height.
glm::vec3 TutorialViewController::GetRoomCenter(const Engine::GameObject& room, RoomSize size) const {
    const glm::vec3 at = room.Transform().Position();
    return {at.x + float(static_cast<int>(size)) * Constants::GridElementWidth / 2.0f,
            at.y + Constants::GridElementHeight / 2.0f, 0.0f};
}

glm::vec3 TutorialViewController::GetCameraPosition(glm::vec3 center, float visibleRoomsCount) const {
    const float fov = _home.camera ? _home.camera->Camera().fieldOfView : 55.0f;
    const auto depth = [fov](float rooms) { return -2.0f * rooms / std::tan(glm::radians(fov) / 2.0f); };
    // Farther is more negative: five rooms lie farther than one.
    return {center.x, center.y, std::clamp(depth(visibleRoomsCount), depth(5), depth(1))};
}

// Moves the camera and calls back once when the time is up; without a camera it calls back at
// once, so a caller that waits is not left hanging.
void TutorialViewController::CameraTweenTo(glm::vec3 center, float visibleRoomsCount, std::function<void()> callback) {
    if (!_home.camera) {
        if (callback) callback();
        return;
    }
    _home.camera->TweenTo(GetCameraPosition(center, visibleRoomsCount), CameraTweenSeconds);
    // A newer move replaces the older one, whose callback then does not run.
    if (_cameraRoutine) _cameraRoutine->Stop();
    // The callback is passed as a parameter because parameters are kept in the coroutine's frame.
    // A capture would live in the lambda object, which is gone by the time the wait ends.
    _cameraRoutine = StartRoutine([](std::function<void()> done) -> Engine::Routine {
        co_await Engine::Seconds(CameraTweenSeconds);
        if (done) done();
    }(std::move(callback)));
}

// Brings the room into view from the farthest distance and selects it on arrival. The room is held
// by a reference that notices its destruction during the move. A building marker has no room view,
// so the camera moves there and nothing is selected.
void TutorialViewController::FocusRoom(RoomType roomType) {
    Engine::GameObject* object = GetRoomObject(roomType);
    if (!object || !_roomManager) return;
    Engine::Ref<Engine::GameObject> room(object);
    CameraTweenTo(GetRoomCenter(*object, _roomManager->Catalogue().GetRoomSize(roomType, 0)), 5, [this, room] {
        auto* view = room ? room->GetComponent<RoomView>() : nullptr;
        if (view && _home.selectRoom) _home.selectRoom(*view);
    });
}

void TutorialViewController::TryShowArrowOnOutsideUnit(std::int64_t) {
    const auto* game = _gameManager.Get();
    if (!_home.units || (game && game->IsVisit()) || _isShowOutsideComplete) return;
    // A second call starts the search afresh instead of running two side by side.
    if (_focusOutsideUnitRoutine) _focusOutsideUnitRoutine->Stop();
    _focusOutsideUnitRoutine = StartRoutine(FocusOutsideUnitRoutine());
}

// Waits for a moment without a guiding tutorial and with a dweller outside, then points at that
// dweller's head for a few seconds.
Engine::Routine TutorialViewController::FocusOutsideUnitRoutine() {
    while (!_isShowOutsideComplete) {
        // A guiding tutorial keeps the arrow: look again later.
        const bool busy = ArrowShown() || GetCurrentExecutingAction() || !_tutorialManager->CurrentActions.empty();
        const auto& outside = _home.units->GetOutsideUnits();
        UnitView* unit = busy || outside.empty() ? nullptr : outside.front().second.Get();
        if (!unit || !unit->Data() || !unit->Data()->outside() || !unit->Object().ActiveSelf()) {
            co_await Engine::Seconds(OutsideUnitSearchSeconds);
            continue;
        }
        // Set before the arrow appears, so a showing that is cut short is not repeated.
        _isShowOutsideComplete = true;
        const Engine::Ref<UnitView> target(unit);
        // Ends early when the dweller's view is destroyed or a tutorial action begins.
        for (float shown = 0; shown <= OutsideUnitArrowSeconds && target && !GetCurrentExecutingAction();
             shown += Time().delta) {
            // Worked out anew each frame, so the arrow follows the walking dweller; without a
            // screen point it stays where it was.
            const auto screen = _camera ? _camera->WorldToScreen(target->HeadPosWorld()) : std::nullopt;
            if (screen) ShowArrow(*screen, ArrowOrientation::Down, false);
            co_await Engine::NextFrame();
        }
        HideArrow();
    }
}

void TutorialViewController::HideRoomDockButton() {
    if (_home.rooms) _home.rooms->SelectNoRoom();
}

// Restricts the drop during a dragging lesson to rooms of the type the lesson names; at other
// times it refuses none. A lesson without drag data refuses every room.
bool TutorialViewController::UnitCanMoveToRoom(const RoomView& room) const {
    const auto* action = GetCurrentExecutingAction();
    if (!action || action->Type() != TutorialActionType::ShowDragUnit) return true;
    const auto* drag = action->Definition().dragUnit().get();
    return drag && room.RoomData() && room.RoomData()->type() == drag->roomType();
}

void TutorialViewController::ShowDragAndDropEffect(UnitView& unit, RoomView& targetRoom) {
    // There is one hand at a time, so the earlier one goes first.
    StopDragAndDropEffect();
    auto* templates = _templates.Get();
    if (!templates || _dragHandTemplate.empty()) return;
    // The optional keeps the scope open to the end of the method, so both the instantiation and
    // Init run inside it.
    std::optional<Engine::InjectionScope> scope;
    if (auto* container = _container.Get()) scope.emplace(*container);
    Engine::GameObject& hand = templates->Instantiate(_dragHandTemplate, Object());
    auto* drag = hand.GetComponent<TutorialDragHand>();
    if (!drag) {
        // A template without the hand component would otherwise leave an object in the overlay
        // that nothing refers to.
        hand.Destroy();
        return;
    }
    _dragHand = drag;
    drag->Init(unit, targetRoom, *this);
}

// The hand is told to finish before its object is destroyed. Calling this without a hand does
// nothing, as OnDestroy and a first showing do.
void TutorialViewController::StopDragAndDropEffect() {
    if (auto* hand = _dragHand.Get()) {
        hand->Uninit();
        hand->Object().Destroy();
    }
    _dragHand = nullptr;
}

void TutorialViewController::DenyAllUiElements() { _inputFilter->DenyAllUiElements(); }
void TutorialViewController::AllowUiElements(std::shared_ptr<std::vector<std::string>> names) {
    _inputFilter->AllowUiElements(std::move(names));
}
void TutorialViewController::AllowAllUiElements() { _inputFilter->AllowAllUiElements(); }
void TutorialViewController::SetAllowedInputObjects(std::vector<Engine::Ref<Engine::GameObject>> objects) {
    _inputFilter->SetAllowedInputObjects(std::move(objects));
}
void TutorialViewController::SetAllowedInputRootObject(Engine::GameObject* root) {
    _inputFilter->SetAllowedInputRootObject(root);
}

// False means that no visible element has this name, so the caller can try again later. True means
// that the arrow is on its way: it appears two frames on, unless HideArrow stops it first.
bool TutorialViewController::FocusUi(const std::string& name, ArrowOrientation orientation, bool shadow, glm::vec2) {
    Engine::GameObject* target = FindFocusObject(name);
    if (!target) return false;
    if (_focusUiRoutine) _focusUiRoutine->Stop();
    _focusUiRoutine = StartRoutine(FocusUiRoutined(Engine::Ref<Engine::GameObject>(target), orientation, shadow));
    return true;
}

Engine::Routine TutorialViewController::FocusUiRoutined(Engine::Ref<Engine::GameObject> target,
                                                        ArrowOrientation orientation, bool shadow) {
    co_await Engine::NextFrame();
    if (_shadow) _shadow->SetActive(true);
    co_await Engine::NextFrame();
    // Checked again because the element may have been destroyed or hidden during the two frames.
    if (target && target->ActiveInHierarchy()) ShowArrow(*target, orientation, shadow);
}

void TutorialViewController::FocusObject(Engine::GameObject* target, ArrowOrientation orientation, bool shadow) {
    if (_focusObjectRoutine) _focusObjectRoutine->Stop();
    _focusObjectRoutine =
        StartRoutine(FocusObjectRoutined(Engine::Ref<Engine::GameObject>(target), orientation, shadow));
}

Engine::Routine TutorialViewController::FocusObjectRoutined(Engine::Ref<Engine::GameObject> target,
                                                            ArrowOrientation orientation, bool shadow) {
    while (!target) {
        Engine::Log::Error("Can't find scene object  : ");
        co_await Engine::NextFrame();
    }
    // The object's position is the fallback. A dweller is pointed at by the head, a room by its
    // centre, and a building marker by the centre of the room that would stand there.
    glm::vec3 point = target->Transform().Position();
    if (auto* unit = target->GetComponent<UnitView>()) point = unit->HeadPosWorld();
    if (auto* room = target->GetComponent<RoomView>()) point = room->GetRoomCenter();
    if (auto* marker = target->GetComponent<BuildPositionScript>()) point = GetRoomCenter(*target, marker->RoomSize());
    const auto screen = _camera ? _camera->WorldToScreen(point) : std::nullopt;
    // Uses the overload for a screen point, so nothing is lifted or hooked; an object that gives
    // no screen point gets no arrow.
    if (screen) ShowArrow(*screen, orientation, shadow);
}

// Sends a tutorial's start or completion once per user on this device, which makes repeated calls
// harmless. The mark's name joins user, event and tutorial: user 42 starting tutorial 7 gives
// 42TutorialStart7.
void TutorialViewController::LogEventByKey(const std::string& key) {
    auto* preferences = _preferences.Get();
    const auto& tutorial = _tutorialManager->CurrentTutorial;
    if (!preferences || !tutorial) return;
    const std::string id = std::to_string(tutorial->id());
    const std::string prefKey = preferences->GetString("user_id") + key + id;
    if (!preferences->GetString(prefKey).empty()) return;
    if (const auto* log = _logEvent.Get()) {
        if (key == "TutorialStart") {
            log->TutorialStart(id);
            Engine::Log::Info("TutorialStart = " + id);
        } else {
            log->TutorialComplete(id);
            Engine::Log::Info("TutorialComplete = " + id);
        }
    }
    // The value must not be empty, as an empty one reads as not yet sent; the tutorial's id serves
    // for that.
    preferences->SetString(prefKey, id);
}

}  // namespace Vorn
