/*
 * Runs the layout editor on _draft, a working copy of the live grid, and hides, moves and shows
 * the room views to match it. A room taken off gets a tray button; pressing that marks the free
 * cells, and the chosen cell puts the room back. Saving hands the draft's cells to the room view
 * manager, while closing or recovering sets the views back to their records. If the castle itself
 * changes meanwhile, the draft is stale and the edit is undone, at the player's next action or in
 * the next frame.
 */
#include "castle/view/compile_ui_controller.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/component_pool.h"
#include "app/confirm_dialog.h"
#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/castle_builder.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "kit/home_screen.h"
#include "kit/room_settings.h"
#include "kit/room_view.h"
#include "records/room_data.h"

namespace Vorn {

namespace {

// A shade lies just in front of the room it covers.
constexpr float ShadeOffsetZ = -0.001f;
// A merge reaches production, the room views and the dweller views first (priorities 1 to 3), so the working copy
// taken afterwards holds the merged room and none of the old ones.
constexpr int RoomLinkPriority = 4;

// A room whose record holds no cell gives a default GridIndex.
GridIndex RecordCell(const RoomData& room) {
    return room.gridIndex() ? GridIndex::FromRoomPos(*room.gridIndex()) : GridIndex{};
}

// A button that the template does not link is skipped.
void Show(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

}  // namespace

// The tray's buttons.

void PlaceRoom::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("name", _name);
    fields.Link("brief", _brief);
    fields.Link("snapshot", _snapshot);
    fields.Link("button", _button);
}

// The id and type are copied, so the button can still be matched to its room without asking the
// view. A view without a record leaves 0 and None, and OnStart then fills in nothing.
void PlaceRoom::SetRoom(RoomView& view) {
    roomView = &view;
    _roomId = view.RoomData() ? view.RoomData()->RoomId() : 0;
    _roomType = view.RoomData() ? view.RoomData()->RoomType() : RoomType::None;
}

void PlaceRoom::OnCreate() {
    _button->OnClick().Add([this] { TryBuildRoom(); });
}

void PlaceRoom::OnStart() {
    if (_roomType == RoomType::None) return;
    if (const RoomDef* def = _roomManager->Catalogue().GetRoomDef(_roomType)) {
        _name->SetTextByKey(def->nameKey);
        _brief->SetTextByKey(def->descBriefKey);
    }
    _snapshot->SetSprite(RoomSnapshotSprite(_roomType));
}

void PlaceRoom::TryBuildRoom() {
    // RoomHide sets the controller just after it makes the button; without one a press does
    // nothing.
    if (!_controller) return;
    _controller->ShowEditRoomPositions(*this);
    _controller->ClearButtonConceal();
    _indicatorManager->HideRoomSelection();
}

// The tray.

void CompileRoomDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("buttonContainer", _buttonContainer);
    fields.Link("emptyHint", _emptyHint);
}

Engine::GameObject& CompileRoomDialog::ButtonContainer() const { return *_buttonContainer; }

// The hint follows the container's active children, not the controller's list, and the search ends
// at the first active one: with three children of which the second is active, it stops after two.
void CompileRoomDialog::OnLateUpdate() {
    bool empty = true;
    for (std::size_t i = 0; i < _buttonContainer->ChildCount() && empty; ++i) {
        empty = !_buttonContainer->Child(i).ActiveSelf();
    }
    // Set only on a change, since this runs every frame.
    if (_emptyHint->ActiveSelf() != empty) _emptyHint->SetActive(empty);
}

// The editor.

CompileUIController::CompileUIController() = default;
CompileUIController::~CompileUIController() = default;

void CompileUIController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("panel", _panel);
    fields.Link("closeButton", _closeButton);
    fields.Link("saveButton", _saveButton);
    fields.Link("clearButton", _clearButton);
    fields.Link("recoverButton", _recoverButton);
    fields.Link("clearAllButton", _clearAllButton);
    fields.Link("clearPatternButton", _clearPatternButton);
    fields.Link("closePatternButton", _closePatternButton);
    fields.Value("trayButtonTemplate", _trayButtonTemplate);
}

void CompileUIController::OnCreate() {
    // The table holds the addresses of the links, so a button that is not linked is simply passed
    // over when the handlers are added.
    const std::pair<Engine::Ref<Engine::Button>*, void (CompileUIController::*)()> handlers[] = {
        {&_closeButton, &CompileUIController::OnCloseClicked},
        {&_saveButton, &CompileUIController::OnSaveClicked},
        {&_clearButton, &CompileUIController::OnClearClicked},
        {&_recoverButton, &CompileUIController::OnRecoverClicked},
        {&_clearAllButton, &CompileUIController::OnClearAllClicked},
        {&_clearPatternButton, &CompileUIController::OnClearPatternClicked},
        {&_closePatternButton, &CompileUIController::OnClosePatternClicked},
    };
    for (const auto& [button, handler] : handlers) {
        if (*button) (*button)->OnClick().Add([this, handler] { (this->*handler)(); });
    }
    _panel->SetActive(false);
    Show(_clearButton, false);
}

void CompileUIController::OnStart() {
    _homeUIController->IsEditMode.Subscribe([this](bool on) { FollowEditMode(on); }).AddTo(_subscriptions);
    // Anything that rebuilds a room view or changes the live grid makes the working copy stale.
    _publisher->Receive<RoomUpgradeCompleteEvent>().Subscribe([this] { CastleChanged(); }).AddTo(_subscriptions);
    _publisher->Receive<RoomUpgradeDirectlyEvent>().Subscribe([this] { CastleChanged(); }).AddTo(_subscriptions);
    _publisher->Receive<RoomUpgradeEvent>().Subscribe([this] { CastleChanged(); }).AddTo(_subscriptions);
    _publisher->Receive<RoomCancelEvent>().Subscribe([this] { CastleChanged(); }).AddTo(_subscriptions);
    _publisher->Receive<RoomBuildEvent>().Subscribe([this] { CastleChanged(); }).AddTo(_subscriptions);
    _publisher->ReceiveOnMainThread<RoomLinkEvent>(RoomLinkPriority)
        .Subscribe([this] { CastleChanged(); })
        .AddTo(_subscriptions);
}

// The subscriptions call back into this object, so they must end with it.
void CompileUIController::OnDestroy() { _subscriptions.Dispose(); }

// Does nothing when the editor is already in the wanted state, so closing through Exit and the
// notice from edit mode can both arrive without closing twice.
void CompileUIController::FollowEditMode(bool on) {
    if (on == _open) return;
    ShowOrConceal();
    if (on) Init();
}

// Reads the mode itself and acts only on a real change, so it may be called at any time and more
// than once.
void CompileUIController::ShowOrConceal() {
    const bool on = _homeUIController->IsEditMode.Value();
    if (on && !_open) {
        Open();
    } else if (!on && _open) {
        Conceal();
    }
}

void CompileUIController::Open() {
    _open = true;
    _castleChanged = false;
    _draft.Begin(*_gridManager);
    _panel->SetActive(true);
}

// Needs Open to have run first. Every edit starts with pattern clearing off, whatever the last one
// left.
void CompileUIController::Init() {
    if (!_open) return;
    isClearPattern = false;
    Show(_clearPatternButton, true);
    Show(_closePatternButton, false);
    if (auto* tray = Tray()) _dialogManager->ShowDialog(tray);
    ClearButtonConceal();
}

void CompileUIController::Conceal() {
    // Cleared first, so that CastleChanged ignores events that arrive while the editor closes.
    _open = false;
    // A change of the castle while closing, such as the merges that a save makes, leaves nothing to undo.
    _castleChanged = false;
    RoomRestore();
    ReturnShades();
    _panel->SetActive(false);
    DestroyTrayButtons();
    if (auto* tray = _dialogManager->GetDialog<CompileRoomDialog>()) tray->Hide();
    ClearButtonConceal();
}

CompileRoomDialog* CompileUIController::Tray() { return _dialogManager->GetDialog<CompileRoomDialog>(); }

PlaceRoom* CompileUIController::RoomToPlace() const { return _roomToPlace.Get(); }

// While pattern clearing is on, a tap takes the room off at once; otherwise it only selects the
// room and offers the clear button. Either way a placement under way is dropped first.
void CompileUIController::OnRoomClick(RoomView& view) {
    if (!_open) return;
    if (RecoverIfCastleChanged()) return;
    _buildManager->HideRoomPositionSelectors();
    _roomToPlace = nullptr;
    if (isClearPattern) {
        RoomHide(view);
        ShowIsolateRoom();
    } else {
        roomView = &view;
        Show(_clearButton, true);
    }
}

void CompileUIController::RoomHide(RoomView& view) {
    const auto& record = view.RoomData();
    if (!record) return;
    roomView = &view;
    view.Object().SetActive(false);
    _indicatorManager->HideRoomSelection();

    const std::int64_t id = record->RoomId();
    // One button per room: the same room can be hidden again while its button is still in the
    // tray.
    const bool hasButton = std::any_of(_trayButtons.begin(), _trayButtons.end(),
                                       [id](const auto& button) { return button && button->RoomId() == id; });
    if (!hasButton) {
        if (auto* tray = Tray()) {
            // While the scope lives, components made by the template take their services from the
            // editor's container, so it has to be open before Instantiate.
            std::optional<Engine::InjectionScope> scope;
            if (_container) scope.emplace(*_container);
            auto& object = _templates->Instantiate(_trayButtonTemplate, tray->ButtonContainer());
            if (auto* button = object.GetComponent<PlaceRoom>()) {
                button->SetRoom(view);
                button->SetController(*this);
                _trayButtons.emplace_back(button);
            }
        }
    }
    // Only the draft loses the room; its record and the live grid stay as they are, which is what
    // makes undoing possible. The walls are then drawn for the draft.
    _draft.TakeOff(id, _roomManager->Catalogue().GetRoomSize(*record), RecordCell(*record));
    RebuildWalls(_draft.Grid());
}

// Starts afresh each time: all shades go back to the pool, then each room that the draft reports
// as isolated gets one of its view's size. It has to run after a change to the draft, since one
// move can cut off or join up several rooms.
void CompileUIController::ShowIsolateRoom() {
    ReturnShades();
    for (const std::int64_t id : _draft.Isolated()) {
        RoomView* view = _roomViewManager->GetRoomView(id);
        if (!view) continue;
        RoomIndicatorView* shade = RentShade();
        if (!shade) return;
        shade->SetSize(view->Size());
        glm::vec3 position = view->Transform().Position();
        position.z += ShadeOffsetZ;
        shade->Transform().SetPosition(position);
        _shades.emplace_back(shade);
    }
}

// The pool is made at the first call, under the build manager's marker root. The result is null
// when there is no such root or the template lacks the component, and the caller then stops
// shading.
RoomIndicatorView* CompileUIController::RentShade() {
    if (!_shadePool) {
        Engine::GameObject* root = _buildManager->MarkerRoot();
        if (!root) return nullptr;
        std::optional<Engine::InjectionScope> scope;
        if (_container) scope.emplace(*_container);
        auto& prototype = _templates->Instantiate(_assetsBinding->views.at("RoomUnreachableView"), *root);
        // The prototype only serves the pool as a pattern, so it is kept hidden.
        prototype.SetActive(false);
        _shadePrototype = prototype.GetComponent<RoomIndicatorView>();
        if (!_shadePrototype) {
            Engine::Log::Error("CompileUIController: the shade template has no RoomIndicatorView");
            return nullptr;
        }
        _shadePool =
            std::make_unique<ComponentPool<RoomIndicatorView>>(*_templates, *_shadePrototype, _container, root);
    }
    return _shadePool->Rent();
}

void CompileUIController::ReturnShades() {
    for (const auto& shade : _shades) {
        if (shade && _shadePool) _shadePool->Return(*shade);
    }
    _shades.clear();
}

void CompileUIController::ShowEditRoomPositions(PlaceRoom& button) {
    // Recovering destroys the tray buttons, this one included, so nothing may be done with it
    // afterwards.
    if (RecoverIfCastleChanged()) return;
    RoomView* view = button.View();
    if (!view || !view->RoomData()) return;
    _roomToPlace = &button;
    const RoomSize size = _roomManager->Catalogue().GetRoomSize(*view->RoomData());
    _buildManager->HideRoomPositionSelectors();
    // The free cells come from the draft, so a cell emptied during this edit is offered although
    // the live grid still has a room there.
    _buildManager->ShowRoomPositionSelectors(_draft.FreeCells(size), button.RoomType(), size);
}

// Ends the placement that ShowEditRoomPositions began. If the draft refuses the cell, the room
// stays hidden and keeps its tray button, so the player can press it and try again.
void CompileUIController::OnPositionSelected(GridIndex cell) {
    if (RecoverIfCastleChanged()) return;
    _buildManager->HideRoomPositionSelectors();
    PlaceRoom* button = RoomToPlace();
    _roomToPlace = nullptr;
    RoomView* view = button ? button->View() : nullptr;
    if (!view || !view->RoomData()) return;
    const RoomSize size = _roomManager->Catalogue().GetRoomSize(*view->RoomData());
    if (!_draft.Place(button->RoomId(), size, cell)) return;
    RebuildWalls(_draft.Grid());
    view->Object().SetActive(true);
    view->UpdateViewPosition(cell);
    // The button leaves the list before it is destroyed, so that RoomHide makes a new one if the
    // room is taken off again. Entries whose button is already gone are swept out too.
    std::erase_if(_trayButtons, [button](const auto& held) { return held.Get() == button || !held; });
    button->Object().Destroy();
    ShowIsolateRoom();
}

void CompileUIController::ClearButtonConceal() { Show(_clearButton, false); }

void CompileUIController::OnClearClicked() {
    ClearButtonConceal();
    if (RecoverIfCastleChanged()) return;
    if (RoomView* view = roomView.Get()) RoomHide(*view);
    ShowIsolateRoom();
}

void CompileUIController::OnClearAllClicked() {
    if (RecoverIfCastleChanged()) return;
    AskFirst("clearall_confirm", &CompileUIController::ClearAll);
}

// Takes every room that has a record off the draft. The old tray buttons go first, so RoomHide
// finds none and makes exactly one for each room.
void CompileUIController::ClearAll() {
    // The castle may have changed while the question was open.
    if (!_open || RecoverIfCastleChanged()) return;
    DestroyTrayButtons();
    ClearButtonConceal();
    HideSelection();
    ReturnShades();
    // The markers of a room being placed belong to a button that is gone now.
    _buildManager->HideRoomPositionSelectors();
    _roomToPlace = nullptr;
    // The views are collected first, so that hiding them does not happen while the manager's map
    // is being walked.
    std::vector<RoomView*> views;
    for (const auto& [id, view] : _roomViewManager->GetAllRoomViews()) {
        if (view) views.push_back(view.Get());
    }
    for (RoomView* view : views) RoomHide(*view);
}

void CompileUIController::OnRecoverClicked() {
    ClearButtonConceal();
    HideSelection();
    // Comes before the draft is begun again, because it takes the rooms to put back from the
    // draft's list.
    RoomRestore();
    ReturnShades();
    DestroyTrayButtons();
    _draft.Begin(*_gridManager);
    // Allows CastleChanged to report the next change.
    _castleChanged = false;
}

// Shows each room that the draft lists and puts it at the cell in its record, paying no heed to
// the drafted cell. The walls return to the live grid, and the draft starts over only after the
// loop that reads it.
void CompileUIController::RoomRestore() {
    for (const auto& [id, cell] : _draft.Locations()) {
        RoomView* view = _roomViewManager->GetRoomView(id);
        if (!view || !view->RoomData()) continue;
        view->Object().SetActive(true);
        view->UpdateViewPosition(RecordCell(*view->RoomData()));
    }
    _buildManager->HideRoomPositionSelectors();
    _roomToPlace = nullptr;
    HideSelection();
    RebuildWalls(*_gridManager);
    _draft.Begin(*_gridManager);
}

void CompileUIController::OnClearPatternClicked() {
    Show(_clearPatternButton, false);
    Show(_closePatternButton, true);
    ClearButtonConceal();
    HideSelection();
    // From now on OnRoomClick takes off each room that is tapped, without the clear button.
    isClearPattern = true;
}

void CompileUIController::OnClosePatternClicked() {
    Show(_clearPatternButton, true);
    Show(_closePatternButton, false);
    isClearPattern = false;
}

void CompileUIController::OnSaveClicked() {
    ClearButtonConceal();
    HideSelection();
    // Comes before the draft is judged, so a layout made for an older castle is never saved.
    if (RecoverIfCastleChanged()) return;
    // The refusal is the text key of the message to show; an empty one means that the layout may
    // be saved. After a refusal the editor stays open with the draft as it was.
    if (const std::string refusal = _draft.SaveRefusal(); !refusal.empty()) {
        _notificationCenter->MessageKey(refusal);
        return;
    }
    _notificationCenter->MessageKey("save_successfully");
    // The cells are copied out here because Exit restores the views and starts the draft over. A
    // room without a view is left out.
    std::map<RoomView*, GridIndex> changes;
    for (const auto& [id, cell] : _draft.Locations()) {
        if (RoomView* view = _roomViewManager->GetRoomView(id)) changes[view] = cell;
    }
    _roomViewManager->SaveChangedRoomLayout(changes);
    Exit();
}

void CompileUIController::OnCloseClicked() {
    // With nothing listed in the draft there is no work to lose, so no question is asked.
    if (_draft.Locations().empty()) {
        Exit();
        return;
    }
    AskFirst("close_editor_confirm", &CompileUIController::Exit);
}

// Shows a yes or no question and runs the action only on yes. Without a dialog the action is not
// run and an error is logged. A key that has no translation is shown as it stands.
void CompileUIController::AskFirst(std::string_view questionKey, void (CompileUIController::*action)()) {
    auto* question = _dialogManager->GetDialog<MessageConfirmDialog>();
    if (!question) {
        Engine::Log::Error("no confirmation dialog to ask \"{}\"", questionKey);
        return;
    }
    // The answer comes later, when the controller may be gone, so the callback holds a reference
    // that it can test and not a bare pointer.
    Engine::Ref<CompileUIController> self(this);
    question->SetConfirmButtonTextByKey("yes");
    question->SetCancelButtonShow(true);
    question->Init(
        _localization->Get(questionKey).value_or(std::string(questionKey)),
        [self, action] {
            if (self) (self.Get()->*action)();
        },
        nullptr);
    question->Show();
}

void CompileUIController::Exit() {
    if (!_open) return;
    // Edit mode has to be off before ShowOrConceal, which reads it. If the notice from edit mode
    // has already closed the editor, that call changes nothing.
    _homeUIController->ExitEditMode();
    ShowOrConceal();
    _homeUIController->ShowOrConceal();
}

void CompileUIController::DestroyTrayButtons() {
    for (const auto& button : _trayButtons) {
        if (button) button->Object().Destroy();
    }
    _trayButtons.clear();
}

void CompileUIController::HideSelection() { _indicatorManager->HideRoomSelection(); }

void CompileUIController::RebuildWalls(const GridManager& grid) { _castleBuilder->RebuildWalls(grid); }

// Only marks the draft as stale, since other receivers of the event may still have work to do.
// Further events find the mark set, so two changes in one frame start one routine and undo the
// edit once.
void CompileUIController::CastleChanged() {
    if (!_open || _castleChanged) return;
    _castleChanged = true;
    StartRoutine(RecoverNextFrame());
}

Engine::Routine CompileUIController::RecoverNextFrame() {
    // Every receiver of the change has had it by the next frame: the views are rebuilt and the live grid is new.
    co_await Engine::NextFrame();
    // If a press of a button has already undone the edit by now, the mark is clear and this does
    // nothing.
    RecoverIfCastleChanged();
}

// The editor's actions call this before they use the draft. True means that the edit has just been
// undone, with the tray buttons destroyed and the draft begun again, so the caller must stop at
// once.
bool CompileUIController::RecoverIfCastleChanged() {
    if (!_castleChanged || !_open) return false;
    Engine::Log::Info("CompileUIController: the castle changed during the edit; the edit is undone");
    OnRecoverClicked();
    return true;
}

}  // namespace Vorn
