/*
 * Turns the player's progress records into a step state per tutorial and builds trigger handlers
 * for each tutorial that is not complete. A handler's dispatch ends in OnTrigger, which puts the
 * first ready tutorial at step 0; EndStep then moves it on until EndTutorial empties its state. In
 * _states, no entry means never started, an entry with a step means running, and an entry with the
 * empty state means no longer running. Callbacks, events and dispatches can lead back into the
 * manager, so lists are copied or moved out before such calls and state is written before it is
 * announced.
 */
#include "tutorial/rules/tutorial_manager.h"

#include <algorithm>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/game_data_loader.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "equipment/rules/equipment_card_manager.h"
#include "goals/rules/chapter_quest_manager.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/tutorial_progress_data.h"
#include "records/tutorial_settings.h"
#include "records/tutorial_trigger.h"
#include "tutorial/rules/base_tutorial_action.h"
#include "tutorial/rules/tutorial_triggers.h"

namespace Vorn {

namespace {
const TutorialManager::StepState EmptyState{0, nullptr};

// The index alone cannot decide: a tutorial at its first step has (0, step) and is running, while
// (0, null) is empty.
bool IsEmpty(const TutorialManager::StepState& state) { return state.first == 0 && !state.second; }
}  // namespace

TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

void TutorialManager::Initialize(Engine::CompositeDisposable& disposables) {
    _bootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
}

void TutorialManager::Init() {
    InitFromServer();
    // Set last, so that whoever waits for the flag finds the step states and trigger handlers
    // already built.
    DataIsLoadComplete.SetValue(true);
}

std::vector<std::shared_ptr<Tutorial>> TutorialManager::Tutorials() const {
    const auto* settings = _settings.Get();
    return settings ? settings->GetTutorials() : std::vector<std::shared_ptr<Tutorial>>{};
}

void TutorialManager::InitFromServer() {
    // The handlers of the previous login go first: a tutorial recorded complete below announces it, and only the
    // handlers built from this login's progress may hear that.
    ClearTriggers();
    _states.clear();
    const auto& data = _gameDataLoader->Data();
    if (data && data->HasTutorialProgressData()) {
        // A copy: recording a skipped tutorial complete changes the list.
        const auto progress = data->tutorialProgressData();
        for (const auto& entry : progress) {
            if (!entry) continue;
            const auto tutorial = GetTutorial(entry->tutorialId());
            if (!tutorial) continue;
            // A negative index means complete and keeps the empty state. The entry is stored all
            // the same, which is what stops the tutorial from starting again.
            StepState state = EmptyState;
            if (entry->tutorialStepIndex() >= 0) {
                if (tutorial->skipOnReload()) {
                    // The record becomes complete while the state stays empty. No trigger handler
                    // exists yet to hear the completion event; those that InitTriggers builds
                    // below read the record instead.
                    UpdateTutorialProgress(static_cast<std::int32_t>(tutorial->id()), -1);
                } else {
                    state = GetStep(tutorial, static_cast<std::int32_t>(entry->tutorialStepIndex()));
                }
            }
            // Of two records with the same tutorial id the later one decides the state, while the
            // entry keeps its first place in the order.
            if (const auto found = StateOf(tutorial.get()); found != _states.end()) {
                found->second = state;
            } else {
                _states.emplace_back(tutorial, state);
            }
        }
    }
    InitTriggers();
}

void TutorialManager::InitTriggers() {
    ClearTriggers();
    for (const auto& tutorial : Tutorials()) {
        if (!tutorial || IsTutorialComplete(*tutorial)) continue;
        // The reference is good only within this pass, since the next emplace_back may move the
        // entries.
        auto& handlers =
            _allTriggers.emplace_back(tutorial, std::vector<std::shared_ptr<BaseTutorialTriggerHandler>>{});
        for (const auto& definition : tutorial->triggers()) {
            if (definition) handlers.second.push_back(GetOrCreateTriggerHandler(definition));
        }
    }
}

// The lookup goes by the definition's address, so two definitions with equal contents get a
// handler each, while one object listed twice shares a handler that is initialised once.
std::shared_ptr<BaseTutorialTriggerHandler> TutorialManager::GetOrCreateTriggerHandler(
    const std::shared_ptr<TutorialTrigger>& definition) {
    for (const auto& [known, handler] : _triggerHandlers) {
        if (known == definition.get()) return handler;
    }
    auto handler = MakeTriggerHandler(definition, *this);
    handler->Init();
    _triggerHandlers.emplace_back(definition.get(), handler);
    return handler;
}

void TutorialManager::ClearTriggers() {
    // Both lists are empty before the first Dispose, so code reached from one finds no handler
    // left to call.
    const auto handlers = std::move(_triggerHandlers);
    _triggerHandlers.clear();
    _allTriggers.clear();
    for (const auto& [definition, handler] : handlers) handler->Dispose();
}

void TutorialManager::RemoveTriggers(const Tutorial& tutorial) {
    for (const auto& definition : tutorial.triggers()) {
        const auto found = std::find_if(_triggerHandlers.begin(), _triggerHandlers.end(),
                                        [&](const auto& entry) { return entry.first == definition.get(); });
        if (found == _triggerHandlers.end()) continue;
        const auto handler = found->second;
        _triggerHandlers.erase(found);
        handler->Dispose();
    }
    std::erase_if(_allTriggers, [&](const auto& entry) { return entry.first.get() == &tutorial; });
}

// Drops only the runtime side of the current step. The step states and the trigger handlers stay;
// InitFromServer is what rebuilds them.
void TutorialManager::Reset() {
    CurrentTutorialStep = nullptr;
    if (!CurrentActions.empty()) {
        // Moved out first, so an action whose Stop leads back to CurrentActions finds it empty and
        // cannot disturb the loop.
        const auto actions = std::move(CurrentActions);
        CurrentActions.clear();
        for (const auto& action : actions) action->Stop();
    }
    CurrentTutorialAction = nullptr;
    LastTutorialId = 0;
    LastTutorialStepIndex = 0;
    LastTutorialActionIndex = 0;
}

void TutorialManager::Dispose() {
    InitializableDisposableObject::Dispose();
    ClearTriggers();
    _states.clear();
}

// The record is written before the event goes out, because trigger handlers answer it by asking
// IsTutorialComplete, which reads the records. Without loaded data the server and the listeners
// are still told.
void TutorialManager::UpdateTutorialProgress(std::int32_t tutorialId, std::int32_t tutorialStepIndex) {
    if (const auto& data = _gameDataLoader->Data()) {
        auto& records = data->mutable_tutorialProgressData();
        bool found = false;
        for (const auto& record : records) {
            if (!record || record->tutorialId() != tutorialId) continue;
            record->set_tutorialStepIndex(tutorialStepIndex);
            found = true;
        }
        if (!found) {
            auto record = std::make_shared<TutorialProgressData>();
            record->set_tutorialId(tutorialId);
            record->set_tutorialStepIndex(tutorialStepIndex);
            records.push_back(std::move(record));
        }
    }
    SendTutorialProgressToServer(tutorialId, tutorialStepIndex);
    if (tutorialId > 0 && tutorialStepIndex < 0) _publisher->Publish(TutorialCompleteEvent{tutorialId});
}

void TutorialManager::SendTutorialProgressToServer(std::int32_t tutorialId, std::int32_t tutorialStepIndex) {
    _gameService->UpdateTutorialProgress(tutorialId, tutorialStepIndex);
}

bool TutorialManager::IsTutorialComplete(const Tutorial& tutorial) const {
    const auto& data = _gameDataLoader->Data();
    if (!data || !data->HasTutorialProgressData()) return false;
    return std::any_of(data->tutorialProgressData().begin(), data->tutorialProgressData().end(), [&](const auto& p) {
        return p && p->tutorialId() == tutorial.id() && p->tutorialStepIndex() < 0;
    });
}

std::shared_ptr<Tutorial> TutorialManager::GetTutorial(std::int64_t id) const {
    for (const auto& tutorial : Tutorials()) {
        if (tutorial && tutorial->id() == id) return tutorial;
    }
    return nullptr;
}

// Compares addresses, not ids. No entry holds a null tutorial, so a null argument finds nothing
// and GetCurrentTutorialStep then answers the empty state.
auto TutorialManager::StateOf(const Tutorial* tutorial)
    -> std::vector<std::pair<std::shared_ptr<Tutorial>, StepState>>::iterator {
    return std::find_if(_states.begin(), _states.end(),
                        [tutorial](const auto& entry) { return entry.first.get() == tutorial; });
}

auto TutorialManager::StateOf(const Tutorial* tutorial) const
    -> std::vector<std::pair<std::shared_ptr<Tutorial>, StepState>>::const_iterator {
    return std::find_if(_states.begin(), _states.end(),
                        [tutorial](const auto& entry) { return entry.first.get() == tutorial; });
}

std::shared_ptr<Tutorial> TutorialManager::GetCurrentTutorial() const {
    for (const auto& [tutorial, state] : _states) {
        if (!IsEmpty(state)) return tutorial;
    }
    return nullptr;
}

TutorialManager::StepState TutorialManager::GetCurrentTutorialStep() const {
    return GetCurrentTutorialStep(GetCurrentTutorial());
}

TutorialManager::StepState TutorialManager::GetCurrentTutorialStep(const std::shared_ptr<Tutorial>& tutorial) const {
    const auto found = StateOf(tutorial.get());
    return found == _states.end() ? EmptyState : found->second;
}

// With three steps, index 2 gives the last one and index 3 the empty state, by which EndStep
// recognises the end.
TutorialManager::StepState TutorialManager::GetStep(const std::shared_ptr<Tutorial>& tutorial, std::int32_t stepIndex) {
    if (!tutorial || stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= tutorial->steps().size()) {
        return EmptyState;
    }
    return {stepIndex, tutorial->steps()[static_cast<std::size_t>(stepIndex)]};
}

bool TutorialManager::IsUnderAnyTutorial() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& entry) { return !IsEmpty(entry.second); });
}

// An entry with the empty state counts too, so OnTrigger passes over a finished tutorial.
bool TutorialManager::IsTutorialWasStarted(const std::shared_ptr<Tutorial>& tutorial) const {
    return StateOf(tutorial.get()) != _states.end();
}

// In a tutorial of three steps, a call at step 1 stores and reports step 2 and answers false; the
// next call, at step 2, finds no step 3, ends the tutorial and answers true.
bool TutorialManager::EndStep() {
    if (!CurrentActions.empty()) return false;
    const auto tutorial = GetCurrentTutorial();
    if (!tutorial) return true;
    const auto state = GetCurrentTutorialStep(tutorial);
    if (IsEmpty(state)) return true;
    const auto next = GetStep(tutorial, state.first + 1);
    if (IsEmpty(next)) {
        EndTutorial();
        return true;
    }
    StateOf(tutorial.get())->second = next;
    UpdateTutorialProgress(static_cast<std::int32_t>(tutorial->id()), state.first + 1);
    return false;
}

void TutorialManager::EndTutorial() {
    // The overlays stop while the tutorial is still the current one. It is looked up only
    // afterwards, in case a callback has already ended it.
    TryStopTutorial();
    const auto tutorial = GetCurrentTutorial();
    if (!tutorial) return;
    // Emptied before the completion is announced: a handler that hears the event may dispatch, and
    // OnTrigger refuses while any tutorial counts as running. This order lets one tutorial follow
    // directly on another.
    StateOf(tutorial.get())->second = EmptyState;
    UpdateTutorialProgress(static_cast<std::int32_t>(tutorial->id()), -1);
    RemoveTriggers(*tutorial);
}

void TutorialManager::ForceCheckTrigger() {
    const auto handlers = _triggerHandlers;
    for (const auto& [definition, handler] : handlers) handler->CheckTrigger();
    DispatchTriggers();
}

void TutorialManager::DispatchTriggers() {
    // A dispatch can end in handlers being removed, so the loop runs over a copy, which also keeps
    // them alive.
    const auto handlers = _triggerHandlers;
    for (const auto& [definition, handler] : handlers) {
        if (handler->IsTriggered()) OnTrigger(handler.get());
    }
}

void TutorialManager::OnTrigger(BaseTutorialTriggerHandler*) {
    if (IsUnderAnyTutorial()) return;
    for (const auto& [tutorial, handlers] : _allTriggers) {
        if (tutorial->steps().empty() || IsTutorialWasStarted(tutorial)) continue;
        // With no handlers all_of is true, so a tutorial without triggers starts at the first
        // dispatch that reaches it.
        if (!std::all_of(handlers.begin(), handlers.end(), [](const auto& h) { return h->IsTriggered(); })) continue;
        _states.emplace_back(tutorial, StepState{0, tutorial->steps().front()});
        break;
    }
    // The report and the callbacks wait until the loop is over, since they can lead to changes in
    // _allTriggers and _states.
    if (!IsUnderAnyTutorial()) return;
    const auto current = GetCurrentTutorial();
    UpdateTutorialProgress(static_cast<std::int32_t>(current->id()), 0);
    TryStartOrContinueTutorial(true);
}

// With level 2 asked, an idle room at level 3 passes, and a room that is upgrading does not,
// whatever its level.
bool TutorialManager::IsRoomUpgradeComplete(RoomType roomType, std::int32_t level) const {
    const auto room = _roomManager->GetRoom(roomType);
    return room && !room->IsUpgrading() && room->level() >= level;
}

bool TutorialManager::HasRoom(RoomType roomType) const {
    const auto rooms = _roomManager->GetAllRooms();
    return std::any_of(rooms.begin(), rooms.end(),
                       [roomType](const auto& room) { return room && room->RoomType() == roomType; });
}

bool TutorialManager::IsInHomeScene() const {
    return !GetCurrentSceneName.Empty() && GetCurrentSceneName() == "HomeScene";
}

void TutorialManager::OnDialogHidden(const std::string& dialogName) {
    const auto handlers = _triggerHandlers;
    for (const auto& [definition, handler] : handlers) handler->OnDialogHidden(dialogName);
}

}  // namespace Vorn
