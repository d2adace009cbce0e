#pragma once
/// What the tutorial answers the features beneath it, through the interfaces they declare: the kind of the action
/// under way for the workshop's markers, whether the home camera may move, and the hidden dialogs that the triggers
/// wait for.

#include <optional>

#include "castle/rules/room_hooks.h"
#include "dwellers/view/unit_touch_listener.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "engine/reactive/disposable.h"
#include "home_ui/input/default_listener.h"

namespace Vorn {

class Publisher;
class TutorialManager;
class TutorialViewController;

class TutorialActions final : public ITutorialActions {
public:
    explicit TutorialActions(TutorialManager& manager) : _manager(manager) {}
    std::optional<TutorialActionType> CurrentTutorialAction() const override;

private:
    TutorialManager& _manager;
};

/// The home camera pans only while the executing action allows it, and never zooms while one executes; while a
/// dweller is to be dragged into a room, the camera holds still and only a room of that type takes the dweller.
class TutorialHomeGate final : public IHomeTutorialGate, public IDwellerTutorialGate {
public:
    explicit TutorialHomeGate(TutorialViewController* overlay);
    bool HasExecutingAction() const override;
    bool ActionAllowsDrag() const override;
    bool HomeCameraCanMove() const override;
    bool UnitCanMoveToRoom(const RoomView& room) const override;

private:
    Engine::Ref<TutorialViewController> _overlay;
};

/// Tells the manager when the workshop's dialog has finished hiding.
class TutorialDialogWatch final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Initialize() override;
    void Dispose() override { _disposables.Dispose(); }

private:
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<TutorialManager> _manager;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
