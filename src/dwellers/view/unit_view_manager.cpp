/*
 * Holds the dwellers' views of one castle and turns events, drops and queue changes into moves. A
 * list pairs each dweller's id with its movement component, and views are found through it; a
 * second list holds those queuing outside. A drop runs from TryMove through CanMove and
 * PlaceUnitToRoom to AssignNewRoom, and an exchanged dweller takes the same last step. The last
 * part turns grid cells and room views into the waypoints of a walk. The root must be set before
 * the game is ready, since nothing is built without it.
 */
#include "dwellers/view/unit_view_manager.h"

#include <algorithm>
#include <random>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/rules/walking_paths.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/pregnant_unit.h"
#include "dwellers/view/unit_movement_ai.h"
#include "dwellers/view/unit_movement_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_visual_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/reactive/observable.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "kit/room_view.h"
#include "records/game_data.h"
#include "records/outside_unit_trigger_config_data.h"
#include "records/outside_unit_trigger_data.h"
#include "records/room_data.h"
#include "records/server_config.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

// Served after production (1) and the room views (2), so the merged room's view exists.
constexpr int RoomLinkPriority = 3;
constexpr float QueueEntryX = -20.0f;
constexpr float QueueEntryY = 0.22f;
constexpr float QueueDepthMin = 0.9f;
constexpr float QueueDepthMax = 1.72f;
constexpr float QueueWalkSpeed = 4.0f;
constexpr float QueueStartDelayMax = 0.25f;
// A squared distance, which saves the root: 1e-10 is 0.00001 squared, so points nearer than that
// count as one.
constexpr float SamePositionSquared = 1e-10f;

bool SamePosition(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < SamePositionSquared;
}

float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(DwellerRandom()); }

}  // namespace

void UnitViewManager::SetUnitRoot(Engine::GameObject& root) { _unitViewRoot = &root; }

// The handlers capture this manager, so the disposables must be disposed of before it goes away.
void UnitViewManager::Initialize(Engine::CompositeDisposable& disposables) {
    _gameBootstrap->WhenReady([this] { Init(); }).AddTo(disposables);
    _publisher->ReceiveOnMainThread<RoomLinkEvent>(RoomLinkPriority)
        .Subscribe([this](const RoomLinkEvent& e) { OnRoomLink(e.linkedRoom); })
        .AddTo(disposables);
    // What happens in the player's own castle is no business of a visited one's dwellers.
    const auto own = [this] { return _gameManager->IsNormal(); };
    _publisher->Receive<UnitOnWorkEvent>()
        .Subscribe([this, own](const UnitOnWorkEvent& e) {
            if (own() && e.unit) SetUnitToWork(GetUnit(e.unit->id()));
        })
        .AddTo(disposables);
    _publisher->Receive<UnitOffWorkEvent>()
        .Subscribe([this, own](const UnitOffWorkEvent& e) {
            if (own() && e.unit) SetUnitWanderInRoom(GetUnit(e.unit->id()));
        })
        .AddTo(disposables);
    // Not limited to the player's own castle like its neighbours; the handler copes with a dweller
    // that has no view.
    _publisher->Receive<UnitGrownUpEvent>()
        .Subscribe([this](const UnitGrownUpEvent& e) { OnUnitGrownUp(e.unit); })
        .AddTo(disposables);
    // A newcomer may be waiting for a room to reach a certain level, so each finished upgrade
    // looks through the newcomers again.
    _publisher->Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this, own](const RoomUpgradeCompleteEvent& e) {
            if (own() && e.room) ShowOutsideUnit();
        })
        .AddTo(disposables);
    _publisher->Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this, own](const RoomUpgradeDirectlyEvent& e) {
            if (own() && e.room) ShowOutsideUnit();
        })
        .AddTo(disposables);
    _publisher->Receive<NewUnitOutsideCastleEvent>()
        .Subscribe([this, own](const NewUnitOutsideCastleEvent& e) {
            if (own()) OnNewUnit(e.unit);
        })
        .AddTo(disposables);
    _unitManager->NewUnitBubbleObservable()
        .Subscribe([this, own](const std::shared_ptr<UnitData>& record) {
            if (own()) ShowBubble(record);
        })
        .AddTo(disposables);
}

// The roster is built once a scene: a second ready (a reload that keeps the scene) finds the views there.
void UnitViewManager::Init() {
    if (_built || !_unitViewRoot) return;
    _built = true;
    std::vector<std::shared_ptr<UnitData>> records;
    // The player's own castle takes the roster from the unit manager, a visited one from the game
    // being shown. With no game shown the list stays empty and no view is made.
    if (_gameManager->IsNormal()) {
        records = _unitManager->GetAllUnits();
    } else if (const auto& shown = _gameManager->View().Shown()) {
        records = shown->unitData();
    }
    for (const auto& record : records) {
        UnitView* view = CreateView(record);
        // Also covers a null record, for which CreateView answers null, so the record is read only
        // after this check.
        if (!view) continue;
        InitUnitMoveManager(*view);
        if (record->IsPregnant()) AddPregnantScript(*view);
        if (!record->IsGrownUp()) AddChildScript(*view);
    }
}

// Makes the view but does not list it. Until the caller goes through InitUnitMoveManager or
// AddMovement, GetUnit does not find the dweller.
UnitView* UnitViewManager::CreateView(const std::shared_ptr<UnitData>& record) {
    if (!record || !_unitViewRoot) return nullptr;
    // Puts this manager's container in scope; the factory takes the current one and falls back to
    // the app's only when there is none.
    Engine::InjectionScope scope(*_container);
    Engine::GameObject* object = _unitViewFactory->CreateCastleUnit(record, *_unitViewRoot);
    return object ? object->GetComponent<UnitView>() : nullptr;
}

UnitMovementManager& UnitViewManager::AddMovement(UnitView& view) {
    const std::int64_t id = view.Data()->id();
    // A second view for one id is reported but still listed; lookups go on answering with the
    // first entry.
    if (MovementOf(id)) Engine::Log::Error("The dweller {} has a view already", id);
    Engine::InjectionScope scope(*_container);
    auto& movement = view.Object().AddComponent<UnitMovementManager>();
    movement._unit = &view;
    _unitMoveList.emplace_back(id, &movement);
    return movement;
}

// A dweller inside gets its strategy and is moved at once. One outside is listed too but hidden,
// so that ShowOutsideUnit can find it later, when its room has reached the level it waits for.
void UnitViewManager::InitUnitMoveManager(UnitView& view) {
    UnitMovementManager& movement = AddMovement(view);
    const auto& record = *view.Data();
    if (!record.outside()) {
        movement.Move(movement.FindStrategyType(), true);
        return;
    }
    view.Object().SetActive(false);
    if (CanPutUnitInOutQueue(record)) PutUnitInOutQueue(view, true);
}

UnitMovementManager* UnitViewManager::MovementOf(std::int64_t id) const {
    for (const auto& [entry, movement] : _unitMoveList) {
        if (entry == id) return movement.Get();
    }
    return nullptr;
}

// Null for an unknown id as well as for an entry whose movement or view is gone, so callers have
// to check.
UnitView* UnitViewManager::GetUnit(std::int64_t id) const {
    UnitMovementManager* movement = MovementOf(id);
    return movement ? movement->_unit.Get() : nullptr;
}

bool UnitViewManager::IsUnitExisting(std::int64_t id) const { return MovementOf(id) != nullptr; }

UnitView* UnitViewManager::GetNormalUnit() const {
    return _unitMoveList.empty() || !_unitMoveList.front().second ? nullptr : _unitMoveList.front().second->_unit.Get();
}

void UnitViewManager::AddPregnantScript(UnitView& view) {
    if (view.GetComponent<PregnantUnit>()) return;
    Engine::InjectionScope scope(*_container);
    view.Object().AddComponent<PregnantUnit>();
}

void UnitViewManager::AddChildScript(UnitView& view) {
    if (view.GetComponent<ChildUnit>()) return;
    Engine::InjectionScope scope(*_container);
    view.Object().AddComponent<ChildUnit>();
}

// Called for any dweller that goes, queued or not; if it was queued, those behind it walk up.
void UnitViewManager::RemoveUnitFromList(std::int64_t id) {
    std::erase_if(_unitMoveList, [id](const auto& entry) { return entry.first == id; });
    RemoveUnitFromOutQueue(id);
}

// Takes the dweller out of the lists and the records but leaves its object in the scene, unlike
// DestroyUnit. From here on GetUnit no longer finds it, so the caller needs its own hold on the
// view.
void UnitViewManager::BeginLeaving(UnitView& view) {
    const auto record = view.Data();
    RemoveUnitFromList(record->id());
    _unitManager->RemoveUnitData(record);
}

void UnitViewManager::DestroyUnit(UnitView& view) {
    const auto record = view.Data();
    RemoveUnitFromList(record->id());
    _unitManager->RemoveUnitData(record);
    view.Object().Destroy();
}

void UnitViewManager::SetGhostState(UnitView& view) {
    if (auto* collider = view.GetComponent<Engine::BoxCollider>()) collider->SetEnabled(false);
}

// Moves the dwellers inside to their places again; those outside keep their place in the queue.
void UnitViewManager::InitUnitPosition() {
    for (const auto& [id, movement] : _unitMoveList) {
        if (movement && movement->_unit && !movement->_unit->Data()->outside()) {
            movement->Move(movement->FindStrategyType(), true);
        }
    }
}

// Only rooms with a view on screen count: a visited castle's views answer to the player's own room ids.
void UnitViewManager::InitUnitPosition(UnitView& view) {
    std::vector<RoomView*> rooms;
    for (const auto& room : _roomManager->GetAllRooms()) {
        RoomView* shown = _roomViewManager->GetRoomView(room->id());
        if (shown && room->RoomType() != RoomType::Stair) rooms.push_back(shown);
    }
    // Without this, size() - 1 below would wrap round to a huge index.
    if (rooms.empty()) return;
    RoomView& chosen = *rooms[std::uniform_int_distribution<std::size_t>(0, rooms.size() - 1)(DwellerRandom())];
    view.Transform().SetPosition(GetRoomMiddlePosition(chosen));
}

// Only drops the entry: the others stay where they are. RemoveUnitFromOutQueue is the one that
// makes them close up.
void UnitViewManager::RemoveOutUnitListByEnterRoom(std::int64_t id) {
    std::erase_if(_outUnitList, [id](const auto& entry) { return entry.first == id; });
}

// The outside queue.

bool UnitViewManager::CanPutUnitInOutQueue(const UnitData& record) const {
    // A dweller already in the queue is turned down, so several upgrades in a row do not queue it
    // twice.
    const bool queued = std::any_of(_outUnitList.begin(), _outUnitList.end(),
                                    [&](const auto& entry) { return entry.first == record.id(); });
    return record.outside() && !queued && IsOutsideUnitCanTrigger(record.id());
}

// A newcomer tied to a room needs that room at exactly the level named, not at least at it.
bool UnitViewManager::IsOutsideUnitCanTrigger(std::int64_t id) const {
    // The first entry with a trigger for this dweller decides, and a dweller without one may
    // always come. A trigger at level 2 passes for a room at level 2 and fails at 1, at 3 or with
    // no such room.
    for (const auto& entry : _configManager->GetOutsideUnitTriggerConfig()) {
        if (!entry || !entry->trigger() || entry->unitId() != id) continue;
        const auto room = _roomManager->GetRoom(static_cast<RoomType>(entry->trigger()->roomType()));
        return room && room->level() == entry->trigger()->roomLevel();
    }
    return true;
}

// The view is switched on at the entry point at a random depth. When placed immediately, the sort
// moves it on to its queue place within this same call, so the entry point matters only for a
// dweller that walks in.
void UnitViewManager::PutUnitInOutQueue(UnitView& view, bool immediately) {
    view.Object().SetActive(true);
    view.Transform().SetPosition({QueueEntryX, QueueEntryY, Uniform(QueueDepthMin, QueueDepthMax)});
    AddUnitToOutQueue(view, immediately);
}

// The whole queue is laid out again, so `immediately` applies to everyone waiting, not just to the
// newcomer.
void UnitViewManager::AddUnitToOutQueue(UnitView& view, bool immediately) {
    _outUnitList.emplace_back(view.Data()->id(), &view);
    SortOutUnitQueue(immediately);
}

void UnitViewManager::SortOutUnitQueue(bool immediately) {
    // Entries whose view is gone are dropped first, because the loop below uses each view
    // unchecked.
    std::erase_if(_outUnitList, [](const auto& entry) { return !entry.second; });
    std::vector<std::shared_ptr<UnitData>> waiting;
    for (const auto& [id, view] : _outUnitList) {
        // Both motions have to go before new places are given: OnMovementComplete does nothing for
        // a dweller that still has a UnitOutsideAI.
        if (auto* motion = view->GetComponent<UnitOutsideAI>()) motion->DestroyNow();
        if (auto* motion = view->GetComponent<UnitGoToPointAI>()) motion->DestroyNow();
        waiting.push_back(view->Data());
    }
    // The places come back in the order of `waiting`, which is the order of the queue, so
    // places[i] belongs to queue[i].
    const auto places = DwellerRules::OutsideQueuePlaces(waiting);
    // Copied first: a dweller placed at once may leave the queue before the others are placed.
    const auto queue = _outUnitList;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // Placing an earlier dweller can destroy a view, so each one is checked again.
        if (queue[i].second) UpdatePosition(*queue[i].second, places[i], immediately);
    }
}

void UnitViewManager::UpdatePosition(UnitView& view, std::int32_t index, bool immediately) {
    glm::vec3 target = OutsideUnitIdleStartPoint;
    // Place 0 is the start point itself; place 2 stands two distances to the left of it.
    target.x -= float(index) * OutsideUnitBetweenDistance;
    MoveUnitToPoint(view, target, immediately);
}

void UnitViewManager::MoveUnitToPoint(UnitView& view, glm::vec3 target, bool immediately) {
    // The arrival is handled within this call, so the view may already be destroyed when it
    // returns.
    if (immediately) {
        view.Transform().SetPosition(target);
        OnMovementComplete(view);
        return;
    }
    // The waiting motion ends before the walk is added, so the two do not both drive the figure.
    if (auto* motion = view.GetComponent<UnitOutsideAI>()) motion->DestroyNow();
    Engine::InjectionScope scope(*_container);
    auto& walk = view.Object().AddComponent<UnitGoToPointAI>();
    // A target straight ahead in depth, with the same x, counts as left.
    const auto& facing =
        target.x <= view.Transform().Position().x ? AnimationDirection::LEFT : AnimationDirection::RIGHT;
    walk.Init(
        view, target, [this](UnitView& arrived) { OnMovementComplete(arrived); }, facing, QueueWalkSpeed);
    // Each walker waits its own random time of up to a quarter of a second, so a queue that closes
    // up does not set off in one step.
    walk.SetStartAfter(Uniform(0.0f, QueueStartDelayMax));
}

void UnitViewManager::OnMovementComplete(UnitView& view) {
    // The last point of the way out marks a dweller that has left for good: its record and view
    // go. Arriving anywhere else outside means it now waits there.
    if (SamePosition(view.Transform().Position(), WalkingPaths::NewManOutgoingPath()->points.back()->position)) {
        DestroyUnit(view);
        return;
    }
    if (view.GetComponent<UnitOutsideAI>()) return;
    Engine::InjectionScope scope(*_container);
    view.Object().AddComponent<UnitOutsideAI>();
    // The walk may have left the figure facing left; one that waits outside faces right.
    view.FlipSkeletonAnimation = false;
}

void UnitViewManager::RemoveUnitFromOutQueue(std::int64_t id) {
    const auto before = _outUnitList.size();
    RemoveOutUnitListByEnterRoom(id);
    // Sorted only when an entry was really removed, since a sort breaks off the motion of everyone
    // in the queue.
    if (_outUnitList.size() != before) SortOutUnitQueue(false);
}

// GetUnit finds the newcomers although they are hidden, as they were listed when their view was
// made. Those already queued or still short of their room's level are passed over.
void UnitViewManager::ShowOutsideUnit() {
    for (const auto& entry : _configManager->GetOutsideUnitTriggerConfig()) {
        if (!entry || !entry->HasUnitId()) continue;
        UnitView* view = GetUnit(entry->unitId());
        if (view && CanPutUnitInOutQueue(*view->Data())) PutUnitInOutQueue(*view, true);
    }
}

// Reactions.

void UnitViewManager::OnRoomLink(const std::shared_ptr<RoomData>& linkedRoom) {
    if (!_gameManager->IsNormal() || !linkedRoom) return;
    RoomView* room = _roomViewManager->GetRoomView(linkedRoom->id());
    if (!room) return;
    // A copy, so the loop holds even if settling a dweller changes the room's own list.
    const auto units = room->GetUnitsInRoom();
    for (const auto& record : units) {
        if (room->IsUnitWorking(*record)) {
            SetUnitToWork(GetUnit(record->id()));
        } else {
            SetUnitWanderInRoom(GetUnit(record->id()));
        }
    }
}

// Asks the room again rather than relying on the event: unless the room counts the dweller as
// working now, nothing happens. A null view is accepted, so callers can pass the result of GetUnit
// straight in.
void UnitViewManager::SetUnitToWork(UnitView* view) {
    if (!view) return;
    const auto& record = view->Data();
    RoomView* room = _roomViewManager->GetRoomView(record->workRoomId());
    if (!room || !room->IsUnitWorking(*record)) return;
    room->UnitArrivedAtWorkingSlot(record);
    if (auto* movement = MovementOf(record->id())) movement->Move(UnitMoveStrategyType::WORK, false);
}

// The counterpart of SetUnitToWork. A room id of 0 or less means no work room, and a dweller whom
// the room still counts as working is left at work.
void UnitViewManager::SetUnitWanderInRoom(UnitView* view) {
    if (!view || view->Data()->workRoomId() <= 0) return;
    RoomView* room = _roomViewManager->GetRoomView(view->Data()->workRoomId());
    if (room && room->IsUnitWorking(*view->Data())) return;
    if (auto* movement = MovementOf(view->Data()->id())) movement->Move(UnitMoveStrategyType::INACTIVE, false);
}

void UnitViewManager::OnUnitGrownUp(const std::shared_ptr<UnitData>& record) {
    if (!record) return;
    // Comes before the view is looked up, so the record grows up even without one. It must also
    // precede the request for the figure, which the factory chooses by whether the record is grown
    // up.
    _unitManager->UnitGrowUp(*record);
    UnitView* view = GetUnit(record->id());
    if (!view || !view->Skeleton()) return;
    Engine::SkeletonAnimation& skeleton = *view->Skeleton();
    // The name is copied out before the figure is built anew, so that the same animation can be
    // started on the new one; "walk" stands in when nothing was playing.
    std::string playing = "walk";
    if (skeleton.IsInitialised()) {
        if (const auto* current = skeleton.Tracks().Current(0)) playing = current->Name();
    }
    skeleton.Initialise(_unitViewFactory->GetUnitSkeletonDataAsset(*record), false);
    // The box, the facing hook and the skin all belong to the figure just built, so each is
    // renewed after Initialise and not before.
    _unitViewFactory->FitTouchBox(*view);
    view->HookSkeleton();
    if (auto* visual = view->GetComponent<UnitVisualController>()) visual->RefreshSkin();
    skeleton.Tracks().SetAnimation(0, playing, true);
    // The dialog is optional: without a dialog manager, or without this dialog, the figure has
    // changed all the same.
    if (auto* dialog = _dialogManager ? _dialogManager->GetDialog<UnitGrownUpDialog>() : nullptr) {
        dialog->Init(*view);
        _dialogManager->ShowDialog(dialog);
    }
}

void UnitViewManager::OnNewUnit(const std::shared_ptr<UnitData>& record) {
    // Being made does not mean being seen: a newcomer outside stays hidden while its room trigger
    // is not met.
    if (UnitView* view = CreateView(record)) InitUnitMoveManager(*view);
}

void UnitViewManager::ShowBubble(const std::shared_ptr<UnitData>& record) {
    if (UnitView* view = record ? GetUnit(record->id()) : nullptr) view->ShowBubbleIndicator();
}

void UnitViewManager::UnitGiveBirth(UnitView& motherView, const std::shared_ptr<UnitData>& childRecord) {
    if (auto* pregnancy = motherView.GetComponent<PregnantUnit>()) {
        if (auto* visual = motherView.GetComponent<UnitVisualController>()) visual->RefreshSkin();
        // The component is removed at once, so the mother no longer counts as pregnant when
        // AddPregnantScript next looks for it.
        pregnancy->DestroyNow();
    }
    UnitView* child = CreateView(childRecord);
    if (!child) return;
    // Listed through AddMovement alone, because InitUnitMoveManager would choose the strategy
    // itself. The child is set where its mother stands before it starts to move.
    UnitMovementManager& movement = AddMovement(*child);
    child->Transform().SetPosition(motherView.Transform().Position());
    movement.Move(UnitMoveStrategyType::UNEMPLOYED, false);
    AddChildScript(*child);
}

// Drag and drop.

void UnitViewManager::MoveManToNewRoom(std::int64_t id, const std::shared_ptr<RoomData>& room) { TryMove(id, room); }

void UnitViewManager::TryMove(std::int64_t id, const std::shared_ptr<RoomData>& room) {
    UnitView* view = GetUnit(id);
    if (!view) return;
    RoomView* roomView = room ? _roomViewManager->GetRoomView(room->RoomId()) : nullptr;
    // Also the guard for a missing room: the call below dereferences the room view, so CanMove
    // must have refused a null one.
    if (!CanMove(view->Data(), roomView)) return;
    // A full room is swapped without asking.
    PlaceUnitToRoom(*view, *roomView);
}

bool UnitViewManager::CanMove(const std::shared_ptr<UnitData>& record, RoomView* roomView) {
    // A missing room is passed on as null for the rules to refuse; after an allowed answer the
    // room view is used without a check.
    const auto check = DwellerRules::CanMove(record.get(), roomView ? roomView->RoomData().get() : nullptr,
                                             _unitManager->GetUnitCount(), _roomManager->MaxUnitCount.Value());
    std::string toast = check.toast;
    bool allowed = check.allowed;
    // A room without a slot to give is full with nobody to swap out.
    if (allowed && roomView->RoomIsFull() && roomView->GetUnitsInRoom().empty()) {
        allowed = false;
        toast = "unit_move_failed_no_space";
    }
    // Shown whenever there is a text, for an allowed move too, and not only for a refusal.
    if (!toast.empty() && _notificationCenter) _notificationCenter->MessageKey(toast);
    return allowed;
}

// The order makes a swap work. Say A and B both hold 2 of 2 and X goes from A to B: X leaves A,
// the last dweller Y leaves B and takes the free place in A, then X enters B. If X left later, Y
// would meet a full room.
void UnitViewManager::PlaceUnitToRoom(UnitView& view, RoomView& newRoomView) {
    const auto record = view.Data();
    // Null for a dweller without a room; a full new room then has nowhere to send the one it gives
    // up.
    RoomView* current = _roomViewManager->GetRoomView(record->workRoomId());
    auto* visual = view.GetComponent<UnitVisualController>();
    if (visual && visual->ShowWeapon) {
        visual->ShowWeapon = false;
        visual->RefreshSkin();
    }
    if (current) current->UnitLeaveRoom(record);
    if (newRoomView.RoomIsFull()) RemoveExchangeUnitFromWorkRoom(newRoomView, current);
    AssignNewRoom(view, newRoomView);
}

void UnitViewManager::RemoveExchangeUnitFromWorkRoom(RoomView& fromRoom, RoomView* toRoom) {
    auto& units = fromRoom.GetUnitsInRoom();
    if (units.empty()) return;
    // The pointer is copied because the dweller leaves the room on the next line, and `units`
    // refers to the room's own list.
    const auto exchanged = units.back();
    fromRoom.UnitLeaveRoom(exchanged);
    UnitView* view = GetUnit(exchanged->id());
    // This must answer true when there is no room to go to, since the other branch dereferences
    // `toRoom`.
    if (DwellerRules::ExchangedUnitWanders(*exchanged, toRoom ? toRoom->RoomData().get() : nullptr)) {
        if (auto* movement = MovementOf(exchanged->id())) movement->Move(UnitMoveStrategyType::UNEMPLOYED, false);
    } else if (view) {
        AssignNewRoom(*view, *toRoom);
    }
}

// The room takes the dweller in before the strategy is looked up, so the choice is made for a
// dweller that already belongs there. A hidden one is switched on before it moves.
void UnitViewManager::AssignNewRoom(UnitView& view, RoomView& roomView) {
    roomView.UnitEnterRoom(view.Data());
    if (!view.Object().ActiveSelf()) view.Object().SetActive(true);
    if (auto* movement = MovementOf(view.Data()->id())) movement->Move(movement->FindStrategyType(), false);
}

// The walks.

GridIndex UnitViewManager::GetGridIndexByWorldPosition(glm::vec3 position) {
    return WalkingPaths::GetGridIndexByWorldPosition(position);
}

// Null for a cell outside the grid, for one without a room, whose id is not above 0, and for a
// room without a view. The bounds check comes first because the id is read by cell.
RoomView* UnitViewManager::RoomInCell(GridIndex cell) const {
    if (!_gridManager->GridIndexValid(cell)) return nullptr;
    const std::int64_t id = _gridManager->GetGridTileRoomGuid(cell);
    return id > 0 ? _roomViewManager->GetRoomView(id) : nullptr;
}

RoomView* UnitViewManager::GetRoomViewByPosition(glm::vec3 position) const {
    return RoomInCell(GetGridIndexByWorldPosition(position));
}

glm::vec3 UnitViewManager::GetRoomMiddlePosition(const RoomView& room) const {
    return WalkingPaths::GetRoomMiddlePosition(room.Size(), room.CoveredIndizes());
}

Waypoint::PathRef UnitViewManager::GetNearestInvertedWaypoints(glm::vec3 position, const RoomView& roomView) const {
    return WalkingPaths::GetNearestInvertedWaypoints(position, roomView.GetPathsForRoom(),
                                                     roomView.Transform().Position());
}

// Turns the cells of a route into the rooms passed, in order, and appends their waypoints to
// `points`.
void UnitViewManager::SetRoomBetweenPath(const std::vector<GridIndex>& cellPath,
                                         std::vector<Waypoint::PointRef>& points) const {
    std::vector<WalkingPaths::RoomOnTheWay> rooms;
    const RoomView* last = nullptr;
    for (const GridIndex cell : cellPath) {
        RoomView* room = RoomInCell(cell);
        // A room several cells wide counts once: cells A, A, B, B, B give A, B. An empty cell is
        // skipped and does not reset `last`, so A, empty, A is still a single A.
        if (!room || room == last) continue;
        last = room;
        WalkingPaths::RoomOnTheWay step;
        step.position = room->Transform().Position();
        step.middle = GetRoomMiddlePosition(*room);
        // A room that covers no cell is taken to be on floor 0.
        step.floor = room->CoveredIndizes().empty() ? 0 : room->CoveredIndizes().front().Y;
        step.isStair = room->RoomData()->RoomType() == RoomType::Stair;
        if (step.isStair) {
            const auto paths = room->GetPathsForRoom();
            // Only the first path of a stair is used; without one, stairPath stays unset.
            if (!paths.paths.empty()) step.stairPath = paths.paths.front();
        }
        rooms.push_back(std::move(step));
    }
    WalkingPaths::AppendRoomsBetween(rooms, points);
}

// A dweller outside comes in by the gate; with no room at the gate it has no way in and goes straight to the room.
Waypoint::PathRef UnitViewManager::GetUnitMovePath(glm::vec3 unitPosition, RoomView& newRoomView, bool isLeave) const {
    // Points are added in the order they are walked: in by the gate if needed, out of the room the
    // dweller stands in, through the rooms between, to the middle of the new room and, when
    // leaving, out of the castle.
    std::vector<Waypoint::PointRef> points;
    RoomView* start = GetRoomViewByPosition(unitPosition);
    GridIndex startCell = GetGridIndexByWorldPosition(unitPosition);
    // No room under the dweller means it stands outside.
    if (!start) {
        const auto incoming = WalkingPaths::NewManIncomingPath();
        points.insert(points.end(), incoming->points.begin(), incoming->points.end());
        start = RoomInCell(Constants::EntranceRoomIndex);
        startCell = Constants::EntranceRoomIndex;
        if (start) {
            // The rest of the route is worked out from where the dweller will be once it is
            // through the gate, not from where it stands now.
            unitPosition = GetRoomMiddlePosition(*start);
            points.push_back(std::make_shared<Waypoint::Point>(unitPosition));
        }
    }
    if (start) {
        // A stair has its own way out, taken from its first path; another room uses its nearest
        // waypoints or, lacking these, its middle.
        if (start->RoomData()->RoomType() == RoomType::Stair) {
            const auto paths = start->GetPathsForRoom();
            if (!paths.paths.empty()) {
                auto wayOut =
                    WalkingPaths::StairWayOut(unitPosition, *paths.paths.front(), start->Transform().Position());
                points.insert(points.end(), wayOut.begin(), wayOut.end());
            }
        } else if (auto wayOut = GetNearestInvertedWaypoints(unitPosition, *start)) {
            points.insert(points.end(), wayOut->points.begin(), wayOut->points.end());
        } else {
            points.push_back(std::make_shared<Waypoint::Point>(GetRoomMiddlePosition(*start)));
        }
        // The route aims at the first cell of the new room; a room that covers no cell falls back
        // to the start cell.
        const GridIndex endCell =
            newRoomView.CoveredIndizes().empty() ? startCell : newRoomView.CoveredIndizes().front();
        const auto cellPath = _gridManager->GetIndexPath(startCell, endCell);
        // A route of one cell or none passes no other room, so only the way out and the final
        // middle remain.
        if (cellPath.size() > 1) SetRoomBetweenPath(cellPath, points);
    }
    points.push_back(std::make_shared<Waypoint::Point>(GetRoomMiddlePosition(newRoomView)));
    if (isLeave) {
        const auto outgoing = WalkingPaths::NewManOutgoingPath();
        points.insert(points.end(), outgoing->points.begin(), outgoing->points.end());
    }
    return std::make_shared<Waypoint::Path>(std::move(points));
}

Waypoint::PathRef UnitViewManager::GetUnitLeavePath(glm::vec3 unitPosition, GridIndex targetCell) const {
    RoomView* target = RoomInCell(targetCell);
    if (!target) {
        // No room at the gate: straight out.
        auto path = WalkingPaths::NewManOutgoingPath();
        return path;
    }
    // With a room at the cell, the walk leads to the middle of that room first, and the final true
    // appends the way out behind it.
    return GetUnitMovePath(unitPosition, *target, true);
}

}  // namespace Vorn
