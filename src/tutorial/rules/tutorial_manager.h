#pragma once
/// The run state of the tutorial's scripts, for the app's whole life: which tutorial runs and at which step, the
/// watchers of the triggers that let a tutorial start, the runtime actions of the step under way, and the player's
/// progress, kept in the game state and reported to the server so that a tutorial resumes at its step after a
/// restart. It shows nothing: the overlay of each scene registers its callbacks, creates and drives the step's
/// actions and calls back when a step is done. Main thread only.
///
/// Progress reports of a tutorial of n steps: (id, 0) when it starts, (id, k) as step k begins, (id, -1) at the end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"
#include "records/enums.h"
#include "records/tutorial.h"
#include "records/tutorial_step.h"

namespace Vorn {

class BaseTutorialAction;
class BaseTutorialTriggerHandler;
class ChapterQuestManager;
class EquipmentCardManager;
class GameBootstrap;
class GameDataLoader;
class IGameService;
class Publisher;
class ResourceManager;
class RoomManager;
class StoredItemData;
class TutorialSettings;
class TutorialTrigger;

/// Callbacks that the scenes' overlays add when they start and remove when they go. Each added one is called in
/// the order added; a query answers what the last one added says.
template <typename Signature>
class TutorialCallbacks;

template <typename R, typename... Args>
class TutorialCallbacks<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    /// Answers the handle that removes it.
    std::int32_t Add(Function function) {
        _functions.emplace_back(++_last, std::move(function));
        return _last;
    }
    void Remove(std::int32_t handle) {
        std::erase_if(_functions, [handle](const auto& entry) { return entry.first == handle; });
    }
    bool Empty() const { return _functions.empty(); }
    /// Calls each; answers the last one's answer, or R{} when none is added.
    R operator()(Args... args) const {
        const auto functions = _functions;
        if constexpr (std::is_void_v<R>) {
            for (const auto& [handle, function] : functions) function(args...);
        } else {
            R answer{};
            for (const auto& [handle, function] : functions) answer = function(args...);
            return answer;
        }
    }

private:
    std::vector<std::pair<std::int32_t, Function>> _functions;
    std::int32_t _last = 0;
};

class TutorialManager final : public InitializableDisposableObject, public IGameReset {
public:
    /// A tutorial's step state: the index and the step; (0, null) while none of its steps runs.
    using StepState = std::pair<std::int32_t, std::shared_ptr<TutorialStep>>;
    using Actions = std::vector<std::shared_ptr<BaseTutorialAction>>;

    TutorialManager();
    ~TutorialManager() override;

    void Init();
    void InitFromServer();
    void InitTriggers();
    void ClearTriggers();
    void Reset() override;
    void Dispose() override;

    /// Records the step in the game state, tells the server, and announces a completion (a negative step).
    void UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex);
    /// Tells the server only; nothing is awaited.
    void SendTutorialProgressToServer(std::int32_t tutorialId, std::int32_t tutorialStepIndex);

    bool IsTutorialComplete(const Tutorial& tutorial) const;
    std::shared_ptr<Tutorial> GetTutorial(std::int64_t id) const;
    std::shared_ptr<Tutorial> GetCurrentTutorial() const;
    StepState GetCurrentTutorialStep() const;
    StepState GetCurrentTutorialStep(const std::shared_ptr<Tutorial>& tutorial) const;
    /// The step at the index, or the empty state past the last one.
    static StepState GetStep(const std::shared_ptr<Tutorial>& tutorial, std::int32_t stepIndex);
    bool IsUnderAnyTutorial() const;
    bool IsAnyTutorialWasStarted() const { return !_states.empty(); }
    bool IsTutorialWasStarted(const std::shared_ptr<Tutorial>& tutorial) const;

    /// Advances the current tutorial once the overlay has emptied the step's actions: true when there was nothing
    /// to advance or the tutorial ended, false when a next step began or actions are still listed.
    bool EndStep();
    void EndTutorial();

    /// Every trigger reads the game's state again, then the start rule runs.
    void ForceCheckTrigger();
    void DispatchTriggers();
    /// The start rule: while no tutorial runs, the first tutorial of the scripts whose triggers all hold, that never
    /// started and that has steps, starts.
    void OnTrigger(BaseTutorialTriggerHandler* handler);

    bool IsRoomUpgradeComplete(RoomType roomType, std::int32_t level) const;
    bool HasRoom(RoomType roomType) const;
    /// Whether the scene on screen is the home scene, as the overlay says; false while no overlay is registered.
    bool IsInHomeScene() const;
    /// A dialog finished hiding; the app tells it by the dialog's name.
    void OnDialogHidden(const std::string& dialogName);

    std::shared_ptr<Tutorial> CurrentTutorial;
    std::shared_ptr<TutorialStep> CurrentTutorialStep;
    Actions CurrentActions;
    std::shared_ptr<BaseTutorialAction> CurrentTutorialAction;
    std::int32_t LastTutorialId = 0;
    std::int32_t LastTutorialStepIndex = 0;
    std::int32_t LastTutorialActionIndex = 0;
    std::shared_ptr<StoredItemData> FirstCraftEquipment;
    Engine::ReactiveProperty<bool> DataIsLoadComplete{false};

    TutorialCallbacks<void(bool)> TryStartOrContinueTutorial;
    TutorialCallbacks<void()> TryStopTutorial;
    TutorialCallbacks<std::string()> GetCurrentSceneName;

    Publisher& Bus() const { return *_publisher; }
    ResourceManager& Resources() const { return *_resourceManager; }
    RoomManager& RoomService() const { return *_roomManager; }
    ChapterQuestManager& ChapterQuests() const { return *_chapterQuestManager; }
    EquipmentCardManager& Cards() const { return *_equipmentCardManager; }
    const TutorialSettings* Settings() const { return _settings.Get(); }

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    std::shared_ptr<BaseTutorialTriggerHandler> GetOrCreateTriggerHandler(const std::shared_ptr<TutorialTrigger>& d);
    void RemoveTriggers(const Tutorial& tutorial);
    std::vector<std::shared_ptr<Tutorial>> Tutorials() const;
    std::vector<std::pair<std::shared_ptr<Tutorial>, StepState>>::iterator StateOf(const Tutorial* tutorial);
    std::vector<std::pair<std::shared_ptr<Tutorial>, StepState>>::const_iterator StateOf(const Tutorial* t) const;

    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<IGameService> _gameService;
    Engine::InjectOptional<TutorialSettings> _settings;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<ChapterQuestManager> _chapterQuestManager;
    Engine::Inject<EquipmentCardManager> _equipmentCardManager;
    Engine::Inject<Publisher> _publisher;

    // Insertion order is kept: the first running tutorial in it is the current one.
    std::vector<std::pair<std::shared_ptr<Tutorial>, StepState>> _states;
    // The incomplete tutorials in script order, each with its handlers in trigger order.
    std::vector<std::pair<std::shared_ptr<Tutorial>, std::vector<std::shared_ptr<BaseTutorialTriggerHandler>>>>
        _allTriggers;
    // One handler per trigger definition, by identity, in creation order.
    std::vector<std::pair<const TutorialTrigger*, std::shared_ptr<BaseTutorialTriggerHandler>>> _triggerHandlers;
};

}  // namespace Vorn
