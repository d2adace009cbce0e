/*
 * Implements the tutorial actions that take place in the castle: tapping, building or upgrading a
 * room, dragging a dweller, and pointing at one. CreateRoomAction picks the class. An action's
 * OnStart prepares the overlay and, where the outcome arrives as an event, subscribes to the bus;
 * TryFindGuideObject then looks for the target and points at it. The handlers set a completion
 * flag that IsComplete reports, and OnStop takes the guidance off the overlay. _canGuide records
 * that a target was found, and OverTimeOperation uses it to let an action without one finish.
 */
#include "tutorial/view/tutorial_room_actions.h"

#include <algorithm>

#include "app/dialog.h"
#include "app/events.h"
#include "app/publisher.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/scene/game_object.h"
#include "home_ui/dialogs/room_upgrade_dialog.h"
#include "kit/room_view.h"
#include "records/room_data.h"
#include "records/tutorial_drag_unit.h"
#include "records/tutorial_force_upgrade_room.h"
#include "records/tutorial_show_arrow_room.h"
#include "records/tutorial_show_arrow_unit.h"
#include "records/tutorial_step.h"
#include "records/unit_data.h"
#include "tutorial/rules/tutorial_manager.h"
#include "tutorial/rules/tutorial_settings.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

namespace {

constexpr float RoomsInViewForRooms = 4;
constexpr float RoomsInViewForDwellers = 5;

/// What the castle's actions share: the overlay, and whether the step moves the camera itself.
class CastleAction : public BaseTutorialAction {
public:
    explicit CastleAction(TutorialViewController& overlay) : _overlay(&overlay) {}

protected:
    // Callbacks ask this before they use _overlay, a raw pointer that cannot tell whether the
    // overlay still exists.
    bool Live() const { return View() != nullptr; }
    /// A CameraTweenTo definition in the step keeps the actions from moving the camera.
    bool StepMovesTheCamera() const {
        // The whole step is searched, so a camera definition counts whether it stands before or
        // after the one for this action. Empty definitions are skipped.
        const auto& step = _overlay->Manager().CurrentTutorialStep;
        if (!step) return false;
        return std::any_of(step->actions().begin(), step->actions().end(), [](const auto& definition) {
            return definition && ActionTypeOf(*definition) == TutorialActionType::CameraTweenTo;
        });
    }
    Publisher& Bus() const { return _overlay->Manager().Bus(); }
    RoomType Type(std::int64_t value) const { return static_cast<RoomType>(value); }
    RoomSize SizeOf(RoomType type) const {
        auto& rooms = _overlay->Manager().RoomService();
        return rooms.Catalogue().GetRoomSize(type, 0);
    }
    /// The camera frames the room, then the arrow points at it.
    void PointAtRoom(Engine::GameObject& object, RoomType type, ArrowOrientation orientation) {
        Engine::Ref<Engine::GameObject> target(&object);
        _overlay->CameraTweenTo(_overlay->GetRoomCenter(object, SizeOf(type)), RoomsInViewForRooms,
                                [this, target, orientation, life = Life()] {
                                    // The life check has to come first: Live is a member call, and
                                    // the action may have been destroyed while the camera was
                                    // moving. The target is tested as well, since the room's
                                    // object can go in the same time.
                                    if (life.lock() && target && Live())
                                        ShowArrowOnSceneElement(target.Get(), orientation);
                                });
    }
    void PointAtDweller(UnitView& unit) {
        Engine::Ref<Engine::GameObject> target(&unit.Object());
        const auto finish = [this, target, life = Life()] {
            if (life.lock() && target && Live()) ShowArrowOnSceneElement(target.Get(), ArrowOrientation::Down);
        };
        // With the camera left to the step there is no tween to wait for, so the arrow appears at
        // once.
        if (StepMovesTheCamera()) {
            finish();
            return;
        }
        _overlay->CameraTweenTo(unit.TorsoPosWorld(), RoomsInViewForDwellers, finish);
    }
    // Takes back what the guiding put on the overlay: the arrow, the action's NPC and the limit on
    // which UI elements may be used.
    void Unpoint() {
        if (!Live()) return;
        _overlay->HideArrow();
        _overlay->HideNpcFromTutorialAction();
        _overlay->AllowAllUiElements();
    }
    /// Callbacks that outlive the action find it gone.
    std::weak_ptr<bool> Life() const { return _alive; }

    TutorialViewController* _overlay;
    // The action holds the sole strong reference and Life hands out weak ones, so a waiting
    // callback does not keep the action alive, and its lock fails once the action is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// The player must tap, build or collect from a room of a type.
class TutorialActionShowArrowRoom final : public CastleAction {
public:
    using CastleAction::CastleAction;

    bool IsComplete() const override { return _roomWasClicked; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        // Once a room has been found, further calls do nothing, so the camera and arrow are not
        // started again. Until then a call can simply retry.
        if (_canGuide || !Live()) return;
        const auto* data = _action->showArrowRoom().get();
        Engine::GameObject* object = data ? _overlay->GetRoomObject(Type(data->roomType())) : nullptr;
        if (!object) return;
        _canGuide = true;
        AllowElement(object, false);
        PointAtRoom(*object, Type(data->roomType()), OrientationOf(data->arrowOrientation()));
    }

protected:
    void OnStart() override {
        const auto* data = _action->showArrowRoom().get();
        const RoomType type = data ? Type(data->roomType()) : RoomType::None;
        Bus()
            .Receive<RoomBuildEvent>()
            .Subscribe([this, type](const RoomBuildEvent& event) {
                if (event.roomData && event.roomData->RoomType() == type) _roomWasClicked = true;
            })
            .AddTo(_disposables);
        Bus()
            .Receive<RoomSelectEvent>()
            .Subscribe([this, type](const RoomSelectEvent& event) {
                if (event.roomData && event.roomData->RoomType() == type) _roomWasClicked = true;
            })
            .AddTo(_disposables);
        Bus()
            .Receive<ResourceCollectedEvent>()
            .Subscribe([this, type](const ResourceCollectedEvent& event) {
                const RoomView* view = Live() ? _overlay->GetRoomView(type) : nullptr;
                // The event carries only a room id, so it is compared with the id of the room that
                // the overlay finds for the type. Collecting from another room does not count.
                if (view && view->RoomData() && view->RoomData()->id() == event.roomId) _roomWasClicked = true;
            })
            .AddTo(_disposables);
        DisableInput();
        if (Live()) _overlay->HideRoomDockButton();
        ShowPlacesAgain(type);
        TryFindGuideObject();
    }
    void OnStop() override { Unpoint(); }
    void OverTimeOperation() override {
        // If no room was ever found there is nothing for the player to tap, so the action declares
        // itself guided and done. Once guiding has begun this does nothing, and the player has to
        // act.
        if (_canGuide) return;
        _canGuide = true;
        _roomWasClicked = true;
    }

private:
    /// A step taken up again after a quit between the build menu's card and the place finds no places on screen:
    /// the card that showed them was picked before the quit. They are shown again as the card shows them, when the
    /// player has no such room, may build one and can pay for it.
    void ShowPlacesAgain(RoomType type) {
        BuildManager* building = Live() ? _overlay->Home().building : nullptr;
        // Nothing is shown while a new room is already being placed, which leaves a placement in
        // progress undisturbed.
        if (!building || type == RoomType::None || building->IsBuildingNewRoom.Value()) return;
        const RoomManager& rooms = _overlay->Manager().RoomService();
        if (rooms.GetRoom(type) || rooms.CanBuildRoom(type)) return;
        const auto* config = rooms.Rules().GetRoomConfig(type);
        // A type without a config or a build cost stops at the next check, so placing never starts
        // for a price that cannot be compared with the stock.
        const auto costs = config ? config->GetBuildCost() : std::nullopt;
        if (!costs || !_overlay->Manager().Resources().Stock().HasEnoughResources(*costs)) return;
        building->BuildNewRoom(type);
    }

    bool _roomWasClicked = false;
};

/// The player must bring a room of a type to a level: the room, its "Upgrade" button, the upgrade dialog's
/// "UpgradeButton", then, unless without force, the speed-up "RoomSpeedUp".
class TutorialActionForceUpgradeRoom final : public CastleAction {
public:
    // These are the places the arrow can stand. The state is worked out afresh from the room and
    // the events rather than counted upwards, so closing the dialog without upgrading leads back
    // to the main UI's button.
    enum class ShowArrowState {
        DontShowArrow = 0,
        ShowArrowOnRoom = 1,
        ShowArrowOnUpgradeButtonMainUi = 2,
        ShowArrowOnUpgradeFromDialog = 3,
        ShowArrowOnForceUpgrade = 4
    };

    using CastleAction::CastleAction;

    bool IsComplete() const override { return _isComplete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        if (!Live()) return;
        // Unlike the other actions, this one does not stop at _canGuide: a further call looks the
        // room up again and recomputes the state.
        _room = _overlay->GetRoomView(TargetType());
        if (_checkComplete) CheckComplete();
        if (_isComplete) {
            // A room already at its level needs no arrow. Setting _canGuide as well keeps the
            // action from counting as one without a target.
            _canGuide = true;
            return;
        }
        // An unselected room gets the arrow itself. A selected one leads to the "Upgrade" button,
        // or, if it is already upgrading, to the place UpgradingState names.
        _showArrowState = Selected() ? (Upgrading() ? UpgradingState() : ShowArrowState::ShowArrowOnUpgradeButtonMainUi)
                                     : ShowArrowState::ShowArrowOnRoom;
        if (ShowState()) _canGuide = true;
    }

protected:
    void OnStart() override {
        DisableInput();
        Bus()
            .Receive<Dialog::ShowCompleteEvent>()
            .Subscribe([this](const Dialog::ShowCompleteEvent& event) {
                // Dialogs other than the upgrade dialog are ignored; the cast also accepts a
                // dialog derived from it.
                if (!dynamic_cast<RoomUpgradeDialog*>(event.dialog)) return;
                _isUpgradeRoomDialogShown = true;
                _showArrowState = ShowArrowState::ShowArrowOnUpgradeFromDialog;
                if (Live()) _overlay->HideNpcFromTutorialAction();
                ShowState();
            })
            .AddTo(_disposables);
        Bus()
            .Receive<Dialog::HideCompleteEvent>()
            .Subscribe([this](const Dialog::HideCompleteEvent& event) {
                if (!dynamic_cast<RoomUpgradeDialog*>(event.dialog)) return;
                _isUpgradeRoomDialogShown = false;
                // The dialog may have closed because the upgrade began or because the player
                // backed out; the room's own record tells which.
                _showArrowState = Upgrading() ? UpgradingState() : ShowArrowState::ShowArrowOnUpgradeButtonMainUi;
                ShowState();
            })
            .AddTo(_disposables);
        Bus()
            .Receive<RoomSelectEvent>()
            .Subscribe([this](const RoomSelectEvent& event) {
                if (!event.roomData || event.roomData->RoomType() != TargetType()) return;
                _roomWasClicked = true;
                _showArrowState = Upgrading() ? UpgradingState() : ShowArrowState::ShowArrowOnUpgradeButtonMainUi;
                if (Live()) _overlay->HideNpcFromTutorialAction();
                // Checked before ShowState, which points at nothing once the action is complete.
                CheckComplete();
                ShowState();
            })
            .AddTo(_disposables);
        // Both upgrade events share this test. It compares only the room's type; the target level
        // is not read here.
        const auto completed = [this](const std::shared_ptr<RoomData>& room) {
            if (room && room->RoomType() == TargetType()) _isComplete = true;
        };
        Bus()
            .Receive<RoomUpgradeDirectlyEvent>()
            .Subscribe([completed](const RoomUpgradeDirectlyEvent& event) { completed(event.room); })
            .AddTo(_disposables);
        Bus()
            .Receive<RoomUpgradeCompleteEvent>()
            .Subscribe([completed](const RoomUpgradeCompleteEvent& event) { completed(event.room); })
            .AddTo(_disposables);
        // Runs after the subscriptions are in place, so an event raised by the guiding itself is
        // not missed.
        TryFindGuideObject();
    }
    void OnStop() override {
        Unpoint();
        if (Live()) _overlay->HideRoomDockButton();
    }
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _isComplete = true;
    }

private:
    const TutorialForceUpgradeRoom* Data() const { return _action->forceUpgradeRoom().get(); }
    RoomType TargetType() const { return Data() ? Type(Data()->roomType()) : RoomType::None; }
    std::int64_t TargetLevel() const { return Data() ? Data()->roomLevel() : 0; }
    bool WithoutForce() const { return Data() && Data()->withoutForce(); }
    // Null while there is no room view or the view has no record; Upgrading and CheckComplete both
    // handle that. The pointer is borrowed from the view, so read it at once and do not store it.
    const RoomData* Record() const { return _room && _room->RoomData() ? _room->RoomData().get() : nullptr; }
    bool Upgrading() const { return Record() && Record()->IsUpgrading(); }
    ShowArrowState UpgradingState() const {
        // Without force the speed-up is not asked for, so the arrow falls back to the room.
        return WithoutForce() ? ShowArrowState::ShowArrowOnRoom : ShowArrowState::ShowArrowOnForceUpgrade;
    }
    bool Selected() const {
        const RoomView* selected = _overlay->Home().rooms ? _overlay->Home().rooms->GetSelectedRoomView() : nullptr;
        // A currently selected room decides by its type. With none selected, an earlier tap on the
        // target room still counts, so the arrow stays on the button's step instead of returning
        // to the room.
        if (!selected) return _roomWasClicked;
        return selected->RoomData() && selected->RoomData()->RoomType() == TargetType();
    }
    void CheckComplete() {
        if (_isComplete) return;
        const RoomData* room = Record();
        if (!room) return;
        const std::int64_t level = room->level(), target = TargetLevel();
        if (WithoutForce()) {
            // Without force, starting the last upgrade is enough. For target 3, a room at level 2
            // that is upgrading completes, one at level 1 that is upgrading does not, and an idle
            // room needs level 3. The test for target 2 or more keeps a target of 1 from being met
            // by a level 0 room still upgrading.
            _isComplete = (room->IsUpgrading() && target >= 2 && level >= target - 1) ||
                          (!room->IsUpgrading() && level >= target);
        } else {
            // With force the upgrade has to be over: for target 3, a level 2 room on its way to 3
            // waits until it stands idle at 3.
            _isComplete = !room->IsUpgrading() && level >= target;
        }
    }
    // Returns whether the player has something to go by, which TryFindGuideObject turns into
    // _canGuide. A completed action also returns true, without moving the arrow.
    bool ShowState() {
        if (!Live()) return false;
        if (_showArrowState == ShowArrowState::DontShowArrow) {
            _overlay->HideArrow();
            return false;
        }
        if (_isComplete) return true;
        DisableInput();
        switch (_showArrowState) {
            case ShowArrowState::ShowArrowOnRoom: {
                // The view found earlier is preferred; the lookup by type covers the case where
                // there is none.
                Engine::GameObject* object = _room ? &_room->Object() : _overlay->GetRoomObject(TargetType());
                if (!object) return false;
                AllowElement(object, false);
                PointAtRoom(*object, TargetType(), ArrowOrientation::Down);
                return true;
            }
            case ShowArrowState::ShowArrowOnUpgradeButtonMainUi: return PointAtButton("Upgrade");
            case ShowArrowState::ShowArrowOnUpgradeFromDialog: return PointAtButton("UpgradeButton");
            case ShowArrowState::ShowArrowOnForceUpgrade: return PointAtButton("RoomSpeedUp");
            case ShowArrowState::DontShowArrow: break;
        }
        return false;
    }
    bool PointAtButton(const std::string& name) {
        // The named button is the only one in the list, so the player is kept to the step the
        // arrow shows.
        AllowUiElements(std::make_shared<std::vector<std::string>>(std::vector<std::string>{name}));
        return ShowArrowOnUiElement(name, ArrowOrientation::Down);
    }

    Engine::Ref<RoomView> _room;
    ShowArrowState _showArrowState = ShowArrowState::DontShowArrow;
    bool _isComplete = false;
    bool _isUpgradeRoomDialogShown = false;
    bool _roomWasClicked = false;
    bool _checkComplete = true;
};

/// The player must drag a dweller into a room; a hand shows how.
class TutorialActionDragUnit final : public CastleAction {
public:
    using CastleAction::CastleAction;

    // TutorialHomeGate passes this on through ActionAllowsDrag, so while this action executes the
    // gate reports dragging as not allowed.
    bool IsAllowDrag() const override { return false; }
    bool IsComplete() const override { return _isComplete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        if (_canGuide || !Live()) return;
        const auto* data = _action->dragUnit().get();
        if (!data) return;
        // Dweller and room may turn up at different times. Whichever is found is kept for the next
        // call, and guiding starts only when both are there.
        if (!_unit) _unit = _overlay->GetUnitView(data->unitId());
        if (!_room) _room = _overlay->GetRoomView(Type(data->roomType()));
        if (!_unit || !_room) return;
        _canGuide = true;
        Guide();
    }

protected:
    void OnStart() override {
        DisableInput();
        if (Live()) _overlay->HideRoomDockButton();
        Bus()
            .Receive<UnitEnterRoomEvent>()
            .Subscribe([this](const UnitEnterRoomEvent& event) {
                // The room is matched by id, but the dweller is not compared, so another dweller
                // entering this room completes the action too. Before the room has been found, the
                // event is ignored.
                if (!_room || !_room->RoomData() || !event.room || event.room->id() != _room->RoomData()->id()) return;
                _isComplete = true;
                if (!Live()) return;
                // The hand and the NPC go as soon as the dweller is in, without waiting for
                // OnStop, which stops the effect again for an action that ends in another way.
                _overlay->StopDragAndDropEffect();
                _overlay->HideNpcFromTutorialAction();
                _overlay->HideNpc();
            })
            .AddTo(_disposables);
        TryFindGuideObject();
    }
    void OnStop() override {
        if (!Live()) return;
        _overlay->StopDragAndDropEffect();
        _overlay->AllowAllUiElements();
    }
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _isComplete = true;
    }

private:
    void Guide() {
        if (_isComplete) return;
        if (!StepMovesTheCamera()) {
            const bool outside = _unit->Data() && _unit->Data()->outside();
            // For a dweller outside, the camera aims halfway between x = -10 and the room: a
            // centre of (6, 2, 0) gives (-2, 1, 0). Otherwise it goes to a fixed point, wherever
            // the room lies.
            const glm::vec3 target =
                outside ? (glm::vec3(-10, 0, 0) + _room->GetRoomCenter()) * 0.5f : glm::vec3(10.15f, 1.0f, 0.0f);
            _overlay->CameraTweenTo(target, RoomsInViewForDwellers);
        }
        // Both ends of the drag have to be allowed: the dweller where it begins and the room where
        // it is dropped.
        AllowElements(
            {Engine::Ref<Engine::GameObject>(&_unit->Object()), Engine::Ref<Engine::GameObject>(&_room->Object())},
            false);
        _overlay->ShowDragAndDropEffect(*_unit, *_room);
        const auto* data = _action->dragUnit().get();
        // An empty text key means the step has nothing to say, so no NPC is shown.
        if (data && !data->textKey().empty()) _overlay->ShowNpc(data->textKey(), data->image_portrait(), false);
    }

    Engine::Ref<UnitView> _unit;
    Engine::Ref<RoomView> _room;
    bool _isComplete = false;
};

/// Points at a dweller; the first click goes on. Input is not held.
class TutorialActionShowArrowUnit final : public CastleAction {
public:
    using CastleAction::CastleAction;

    // The object is ignored: input anywhere that reaches the action completes it, not just a tap
    // on the dweller.
    void OnInput(Engine::GameObject*) override { _isComplete = true; }
    bool IsComplete() const override { return _isComplete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        if (_canGuide || !Live()) return;
        const auto* data = _action->showArrowUnit().get();
        // Only an id above 0 names a dweller here; there is no fallback to a room or to another
        // dweller.
        if (data && data->unitId() > 0) _unit = _overlay->GetUnitView(data->unitId());
        if (_unit) _canGuide = true;
    }

protected:
    void OnStart() override {
        if (!Live()) return;
        _overlay->HideRoomDockButton();
        // Nothing dims and input is not held, so the tap that goes on has a layer of its own to land on.
        _overlay->ShowClickCatcher(true);
        TryFindGuideObject();
        // The arrow is set here and not in TryFindGuideObject, which for this action only finds
        // the dweller and marks it as found.
        if (_unit) PointAtDweller(*_unit);
    }
    void OnStop() override {
        // The catcher is removed along with the arrow, or it would go on taking taps after the
        // action has ended.
        if (Live()) _overlay->ShowClickCatcher(false);
        Unpoint();
    }
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _isComplete = true;
    }

private:
    Engine::Ref<UnitView> _unit;
    bool _isComplete = false;
};

/// The player must open a dweller's card: the dweller of the id, else one of the room of the type, else any.
class TutorialActionShowArrowUnitInRoom final : public CastleAction {
public:
    using CastleAction::CastleAction;

    bool IsComplete() const override { return _isComplete; }
    bool IsCanGuide() const override { return _canGuide; }
    void TryFindGuideObject() override {
        // The guard is the dweller itself, so the search and the pointing are over once one is
        // found.
        if (_unit || !Live()) return;
        const auto* data = _action->showArrowUnit().get();
        if (data && data->unitId() > 0) _unit = _overlay->GetUnitView(data->unitId());
        if (!_unit && data && Type(data->roomType()) != RoomType::None) {
            if (RoomView* room = _overlay->GetRoomView(Type(data->roomType()));
                room && !room->GetUnitsInRoom().empty()) {
                const auto& first = room->GetUnitsInRoom().front();
                // The room's list holds dweller records, and its first entry may be empty; the id
                // leads from the record to the view that the arrow needs.
                if (first) _unit = _overlay->GetUnitView(first->id());
            }
        }
        // The last resort, reached when neither the id nor the room gave a dweller. If this finds
        // none either, _canGuide stays false and a later call tries again.
        if (!_unit && _overlay->Home().units) _unit = _overlay->Home().units->GetNormalUnit();
        if (!_unit) return;
        _canGuide = true;
        AllowElement(&_unit->Object(), false);
        PointAtDweller(*_unit);
    }

protected:
    void OnStart() override {
        Bus()
            .Receive<Dialog::ShowCompleteEvent>()
            .Subscribe([this](const Dialog::ShowCompleteEvent& event) {
                // The card having finished opening is what counts, not the tap on the dweller.
                if (dynamic_cast<UnitInfoDialog*>(event.dialog)) _isComplete = true;
            })
            .AddTo(_disposables);
        if (Live()) _overlay->HideRoomDockButton();
        DisableInput();
        TryFindGuideObject();
    }
    void OnStop() override { Unpoint(); }
    void OverTimeOperation() override {
        if (_canGuide) return;
        _canGuide = true;
        _isComplete = true;
    }

private:
    Engine::Ref<UnitView> _unit;
    bool _isComplete = false;
};

}  // namespace

// Maps an action type to its class. Null means that the type is not handled here, so the caller
// has to check the result. The new action keeps a pointer to the overlay without owning it.
std::shared_ptr<BaseTutorialAction> CreateRoomAction(TutorialActionType type, TutorialViewController& overlay) {
    switch (type) {
        case TutorialActionType::ShowArrowRoom: return std::make_shared<TutorialActionShowArrowRoom>(overlay);
        case TutorialActionType::ForceUpgradeRoom: return std::make_shared<TutorialActionForceUpgradeRoom>(overlay);
        case TutorialActionType::ShowDragUnit: return std::make_shared<TutorialActionDragUnit>(overlay);
        case TutorialActionType::ShowArrowUnit: return std::make_shared<TutorialActionShowArrowUnit>(overlay);
        case TutorialActionType::ShowArrowUnitInRoom:
            return std::make_shared<TutorialActionShowArrowUnitInRoom>(overlay);
        default: return nullptr;
    }
}

}  // namespace Vorn
