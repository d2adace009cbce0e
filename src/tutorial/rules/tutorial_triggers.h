#pragma once
/// The watchers of the tutorials' triggers: one handler per trigger definition of every incomplete tutorial. A
/// handler follows the game's events that matter for its kind, keeps whether its condition holds, and asks the
/// manager to dispatch when an event makes it hold. A tutorial starts only while all of its handlers hold at once.
/// Conditions that need the home scene read false while no overlay says it is shown. Main thread only.

#include <memory>

#include "engine/reactive/disposable.h"
#include "records/enums.h"
#include "records/tutorial_trigger.h"

namespace Vorn {

class TutorialManager;

class BaseTutorialTriggerHandler {
public:
    BaseTutorialTriggerHandler(std::shared_ptr<TutorialTrigger> triggerData, TutorialManager& manager)
        : _triggerData(std::move(triggerData)), _tutorialManager(manager) {}
    virtual ~BaseTutorialTriggerHandler() { _disposables.Dispose(); }

    /// Two handlers are equal when they watch the same definition record.
    bool Equals(const BaseTutorialTriggerHandler& other) const { return _triggerData == other._triggerData; }
    std::size_t GetHashCode() const { return std::hash<const TutorialTrigger*>()(_triggerData.get()); }
    /// Subscribes and takes the first reading.
    virtual void Init() = 0;
    virtual bool IsTriggered() const = 0;
    /// Reads the condition again from the game's state; most kinds that follow events only leave their flag.
    virtual void CheckTrigger() {}
    /// A dialog of that name finished hiding.
    virtual void OnDialogHidden(const std::string&) {}
    /// Ends every subscription; the handler hears nothing afterwards.
    void Dispose() { _disposables.Dispose(); }

    TutorialTriggerType Type() const { return static_cast<TutorialTriggerType>(_triggerData->type()); }

protected:
    void Dispatch();

    std::shared_ptr<TutorialTrigger> _triggerData;
    TutorialManager& _tutorialManager;
    Engine::CompositeDisposable _disposables;
};

/// The handler of the definition's kind; a kind outside 1 to 9 logs a warning and gets one that never holds.
std::shared_ptr<BaseTutorialTriggerHandler> MakeTriggerHandler(const std::shared_ptr<TutorialTrigger>& definition,
                                                               TutorialManager& manager);

}  // namespace Vorn
