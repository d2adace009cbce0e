/*
 * Keeps one view per shown room, keyed by room id, in step with the castle grid, the walls, the
 * camera and the selection. Init builds everything from the records of the player's own castle or
 * of the visited one; afterwards room events add, upgrade, cancel or merge single views.
 * CreateRoomView is the one place where views are made, and it enters a room in the grid before it
 * enters it in the map. The grid must therefore have its size, and the cells must be free, before
 * it is called.
 */
#include "castle/view/room_view_manager.h"

#include <algorithm>
#include <limits>

#include "app/events.h"
#include "app/game_bootstrap.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/castle_builder.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/under_construction_view.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/reactive/observable.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "kit/dweller_places.h"
#include "kit/home_scene_camera.h"
#include "kit/home_screen.h"
#include "kit/room_docker_button.h"
#include "kit/room_settings.h"
#include "kit/room_view.h"
#include "records/game_data.h"
#include "records/room_data.h"

namespace Vorn {

namespace {

constexpr int RoomLinkPriority = 2;

}  // namespace

void RoomViewManager::SetRoomRoot(Engine::GameObject& root) { _roomRoot = Engine::Ref<Engine::GameObject>(root); }

// These subscriptions belong to the caller's container, while those of the construction overlays
// are gathered in a member of this class, since they start later, with each upgrade.
void RoomViewManager::Initialize(Engine::CompositeDisposable& subscriptions) {
    _bootstrap->WhenReady([this] { Init(); }).AddTo(subscriptions);
    // The room rules change the player's own rooms; a visited castle's views never follow them.
    _publisher->Receive<RoomBuildEvent>()
        .Subscribe([this](const RoomBuildEvent& event) { OnRoomBuild(event.roomData); })
        .AddTo(subscriptions);
    _publisher->Receive<RoomUpgradeEvent>()
        .Subscribe([this](const RoomUpgradeEvent& event) {
            if (!_gameManager->IsNormal()) return;
            if (RoomView* view = GetRoomView(event.room->RoomId())) UpgradeRoom(*view);
        })
        .AddTo(subscriptions);
    _publisher->Receive<RoomUpgradeCompleteEvent>()
        .Subscribe([this](const RoomUpgradeCompleteEvent& event) { OnRoomUpgradeComplete(event.room); })
        .AddTo(subscriptions);
    _publisher->Receive<RoomUpgradeDirectlyEvent>()
        .Subscribe([this](const RoomUpgradeDirectlyEvent& event) { OnRoomUpgradeComplete(event.room); })
        .AddTo(subscriptions);
    _publisher->Receive<RoomCancelEvent>()
        .Subscribe([this](const RoomCancelEvent& event) {
            if (!_gameManager->IsNormal()) return;
            if (RoomView* view = GetRoomView(event.room->RoomId())) view->OnRoomCancel();
        })
        .AddTo(subscriptions);
    _publisher->ReceiveOnMainThread<RoomLinkEvent>(RoomLinkPriority)
        .Subscribe([this](const RoomLinkEvent& event) {
            if (_gameManager->IsNormal()) OnRoomLink(event.linkedRoom, event.oldRooms);
        })
        .AddTo(subscriptions);
}

void RoomViewManager::Dispose() {
    _overlaySubscriptions.Dispose();
    InitializableDisposableObject::Dispose();
}

// The order matters: the grid is emptied and sized before any view is made, because CreateRoomView
// refuses cells that are invalid or taken. Walls and camera come last, as the camera's start
// depends on the extent of the finished views.
void RoomViewManager::Init() {
    // A second start-up in the same scene shows the castle afresh rather than over the last one.
    if (_selected) SelectNoRoom();
    for (auto& [id, view] : _roomViews) {
        if (view) view->Object().Destroy();
    }
    _roomViews.clear();
    _gridManager->EmptyGrid();
    const std::vector<std::shared_ptr<RoomData>> rooms = ShownRooms();
    ResetGridSize();
    for (const auto& record : rooms) {
        RoomView* view = CreateRoomView(record);
        // Upgrades already running when the castle is shown have sent their event earlier, so they
        // are picked up from the record here.
        if (view && record->IsUpgrading()) UpgradeRoom(*view);
    }
    _castleBuilder->Build();
    _camera->SetGrid(&*_gridManager);
    _camera->InitPosition(RoomsExtent());
}

HomeBox RoomViewManager::RoomsExtent() const {
    // The box starts inside out, so the first room replaces both corners. A single Size3 room at
    // (4, 8) gives (4, 8) to (10, 12); with no views an empty default box is returned.
    HomeBox box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const auto& [id, view] : _roomViews) {
        if (!view) continue;
        const HomeBox room = RoomBox(*view);
        box.min = glm::min(box.min, room.min);
        box.max = glm::max(box.max, room.max);
    }
    return box.Empty() ? HomeBox{} : box;
}

// A view's position is its lower-left corner, so the size is added to it without halving.
HomeBox RoomViewManager::RoomBox(const RoomView& view) {
    const glm::vec2 at(view.Transform().Position());
    const glm::vec2 size(Constants::GridElementWidth * static_cast<float>(view.Size()), Constants::GridElementHeight);
    return {at, at + size};
}

// While another castle is viewed but its data is not there yet, the list is empty and the castle
// is shown without rooms.
std::vector<std::shared_ptr<RoomData>> RoomViewManager::ShownRooms() const {
    if (_gameManager->IsNormal()) return _roomManager->GetAllRooms();
    const auto& shown = _gameManager->View().Shown();
    if (!shown) return {};
    return shown->roomData();
}

// The throne room's level decides the base size, and level 1 stands in when there is no throne
// room. In a visited castle the throne room is searched for in the shown records, because the room
// manager holds the player's own.
void RoomViewManager::ResetGridSize() {
    const std::vector<std::shared_ptr<RoomData>> rooms = ShownRooms();
    std::shared_ptr<RoomData> throne;
    if (_gameManager->IsNormal()) {
        throne = _roomManager->GetRoom(RoomType::ThroneRoom);
    } else {
        const auto found =
            std::find_if(rooms.begin(), rooms.end(), [](const auto& room) { return room->IsThroneRoom(); });
        if (found != rooms.end()) throne = *found;
    }
    const glm::ivec2 size =
        CastleGridSize(_roomSettings->CastleSize(throne ? throne->Level() : 1), rooms, *_roomSettings);
    _gridManager->SetCastleGridSize(size.x, size.y);
}

// Widens the base size until every placeable room fits. With a base of 10 by 5, a room 3 cells
// wide at cell (9, 5) ends in column 11 and row 5, so the result is 12 by 6. Records without a
// cell are ignored.
glm::ivec2 RoomViewManager::CastleGridSize(glm::ivec2 base, const std::vector<std::shared_ptr<RoomData>>& rooms,
                                           const RoomSettings& settings) {
    glm::ivec2 topRight{0, 0};
    for (const auto& room : rooms) {
        if (!room->gridIndex()) continue;
        const GridIndex cell = GridIndex::FromRoomPos(*room->gridIndex());
        const int width = static_cast<int>(settings.GetRoomSize(room->RoomType(), room->Link()));
        // A room the largest castle cannot hold is left out when the views are made; it must not size the grid.
        if (width <= 0 || cell.X < 0 || cell.Y < 0 || cell.X > Constants::MaxGridSizeX - width ||
            cell.Y >= Constants::MaxGridSizeY) {
            continue;
        }
        // This is the last occupied column, not the one after it; the 1 is added back in the
        // returned size.
        topRight.x = std::max(topRight.x, cell.X + width - 1);
        topRight.y = std::max(topRight.y, cell.Y);
    }
    return {std::max(base.x, topRight.x + 1), std::max(base.y, topRight.y + 1)};
}

// Returns null, with the reason logged, when the room cannot be shown. The look and the cells are
// checked before anything is instantiated, and the later failures destroy the new object at once,
// so a refused room leaves neither an object nor a map entry behind.
RoomView* RoomViewManager::CreateRoomView(const std::shared_ptr<RoomData>& record) {
    const RoomSize size = _roomSettings->GetRoomSize(record->RoomType(), record->Link());
    const std::string model = _roomSettings->GetRoomModel(record->RoomType(), record->Link(), record->Level());
    if (size == RoomSize::None || model.empty() || !record->gridIndex()) {
        Engine::Log::Error("room {} of type {} and link {} has no look or no cell; it is left out", record->RoomId(),
                           static_cast<int>(record->RoomType()), record->Link());
        return nullptr;
    }
    const GridIndex cell = GridIndex::FromRoomPos(*record->gridIndex());
    const std::vector<GridIndex> cells = GridManager::GetOccupiedIndices(size, cell);
    // A room the server placed outside the castle or over another would corrupt the grid's cells and links.
    if (!_gridManager->GridIndicesValid(cells) || !_gridManager->IsGridAreaFree(cells)) {
        Engine::Log::Error("room {} at {} does not fit the castle; it is left out", record->RoomId(), cell.ToString());
        return nullptr;
    }
    Engine::InjectionScope scope(*_container);
    Engine::GameObject& object = _templates->Instantiate(model, *_roomRoot);
    RoomView* view = object.GetComponent<RoomView>();
    if (!view) {
        object.DestroyNow();
        Engine::Log::Error("the template {} has no RoomView", model);
        return nullptr;
    }
    view->OnCreate(record);
    if (!_gridManager->RegisterAtGrid(size, record->RoomId(), cell)) {
        object.DestroyNow();
        Engine::Log::Error("room {} could not be placed at {}", record->RoomId(), cell.ToString());
        return nullptr;
    }
    // If the id already has a view, the old object is destroyed and the new one takes its entry,
    // so two views never share an id in the map.
    if (auto old = _roomViews.find(record->RoomId()); old != _roomViews.end() && old->second) {
        old->second->Object().Destroy();
    }
    _roomViews[record->RoomId()] = Engine::Ref<RoomView>(view);
    return view;
}

RoomView* RoomViewManager::GetRoomView(std::int64_t roomId) const {
    const auto found = _roomViews.find(roomId);
    return found == _roomViews.end() ? nullptr : found->second.Get();
}

RoomView* RoomViewManager::GetSelectedRoomView() const { return _selected.Get(); }

// Without a home UI controller the castle counts as not being edited.
bool RoomViewManager::IsEditMode() const { return _homeUIController && _homeUIController->IsEditMode.Value(); }

// Null clears the selection, and the overload by id relies on this for ids that have no view.
// While a new room is being placed, a real view is ignored and the present selection stays.
void RoomViewManager::SelectRoomView(RoomView* view) {
    if (!view) {
        SelectNoRoom();
        return;
    }
    if (_buildManager && _buildManager->IsBuildingNewRoom.Value()) return;
    RoomView* selected = _selected.Get();
    // Rooms are compared by id and not by view. Selecting the same room again zooms and ends here,
    // without a second RoomSelectEvent; in edit mode it runs through the full selection instead.
    if (selected && selected->RoomData()->RoomId() == view->RoomData()->RoomId() && !IsEditMode()) {
        const glm::vec3 centre = view->GetRoomCenter();
        _camera->ZoomToRoom({centre.x, centre.y});
        return;
    }
    _selected = Engine::Ref<RoomView>(view);
    _indicatorManager->ShowRoomSelected(view);
    if (auto* bar = _dockerButtons.Get()) {
        // The bar is hidden first in either mode, so in the layout editor the buttons of an
        // earlier selection do not stay up.
        bar->HideBar(true);
        // The layout editor offers its own buttons for the room, and the action bar would lie over them.
        if (!IsEditMode()) bar->Show(*view);
    }
    // A room chosen at the screen's edge, or by whoever names it, slides out from under the bars into view.
    if (!IsEditMode()) _camera->KeepInView(RoomBox(*view));
    _publisher->Publish(RoomSelectEvent{view->RoomData()});
}

void RoomViewManager::SelectRoomView(std::int64_t roomId) { SelectRoomView(GetRoomView(roomId)); }

void RoomViewManager::SelectNoRoom() {
    _selected = nullptr;
    _indicatorManager->HideRoomSelection();
    if (auto* bar = _dockerButtons.Get()) bar->HideBar(false);
}

// The new view is selected before the upgrade display starts. If the room could not be placed,
// walls and selection stay untouched.
void RoomViewManager::OnRoomBuild(const std::shared_ptr<RoomData>& record) {
    if (!_gameManager->IsNormal()) return;
    RoomView* view = CreateRoomView(record);
    if (!view) return;
    _castleBuilder->RebuildWalls();
    SelectRoomView(view);
    UpgradeRoom(*view);
}

void RoomViewManager::OnRoomUpgradeComplete(const std::shared_ptr<RoomData>& record) {
    // The sound comes before the check of the castle shown, so a finished upgrade is heard during
    // a visit too.
    if (_soundSettings) AudioClipExtension::PlaySound(_soundSettings->Clip("homescene_roomupgrade"));
    if (!_gameManager->IsNormal()) return;
    RoomView* view = GetRoomView(record->RoomId());
    if (!view) return;
    // A higher throne room may mean a larger castle, so the grid gets its new size before the
    // castle is built on it.
    if (record->IsThroneRoom()) {
        ResetGridSize();
        _castleBuilder->Build();
    }
    _indicatorManager->ShowRoomUpdateParticle(view);
    view->OnRoomUpgradeComplete();
}

// The view is told of the upgrade even where no overlay is made, as for an upgrading room in a
// visited castle.
void RoomViewManager::UpgradeRoom(RoomView& view) {
    CreateUpgradingView(view);
    view.OnRoomUpgrade();
}

void RoomViewManager::CreateUpgradingView(RoomView& view) {
    const std::int64_t roomId = view.RoomData()->RoomId();
    // Progress comes from the player's own upgrade timers, which know nothing of a visited
    // castle's rooms.
    if (!_gameManager->IsNormal() || !_roomManager->IsRoomUpgrading(roomId)) return;
    const auto found = _assetsBinding->views.find("UnderConstructionView");
    if (found == _assetsBinding->views.end()) {
        Engine::Log::Error("no template for the view UnderConstructionView");
        return;
    }
    Engine::InjectionScope scope(*_container);
    Engine::GameObject& made = _templates->Instantiate(found->second, view.Object());
    made.Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* overlay = made.GetComponent<UnderConstructionView>();
    if (overlay) overlay->Size = view.Size();
    // The overlay is a child of the room's object and can vanish with it while the timer still
    // runs, so the handlers hold refs and test them before use.
    Engine::Ref<Engine::GameObject> object(made);
    Engine::Ref<UnderConstructionView> shown(overlay);
    // An error ends the overlay just as completion does, so it does not outlast its timer.
    _roomManager->GetUpgradingObservable(roomId)
        .Subscribe(
            [shown](const UpgradeTimers::Progress& progress) {
                if (shown) shown->UpdateBuildingProgress(progress.first, progress.second);
            },
            [object](std::exception_ptr) {
                if (object) object->Destroy();
            },
            [object] {
                if (object) object->Destroy();
            })
        .AddTo(_overlaySubscriptions);
}

// The old rooms must leave the grid before the linked one is made, since it may cover the same
// cells and CreateRoomView would find them taken. The width to free is read from the old view, so
// the view is destroyed after that.
void RoomViewManager::OnRoomLink(const std::shared_ptr<RoomData>& linkedRoom,
                                 const std::vector<std::shared_ptr<RoomData>>& oldRooms) {
    for (const auto& old : oldRooms) {
        RoomView* view = GetRoomView(old->RoomId());
        if (!view) continue;
        // Deselecting while the view still exists also takes down the selection frame and the
        // button bar that refer to it.
        if (_selected.Get() == view) SelectNoRoom();
        if (old->gridIndex()) _gridManager->DeregisterFromGrid(GridIndex::FromRoomPos(*old->gridIndex()), view->Size());
        _roomViews.erase(old->RoomId());
        view->Object().Destroy();
    }
    CreateRoomView(linkedRoom);
}

// Works in two passes so that rooms can trade places: if one moves from cell 0 to 3 and another
// from 3 to 0, both old places are freed before either is registered again. Every record in the
// map must have a cell. The caller's map is changed too, as rooms that did not move are erased
// from it.
void RoomViewManager::SaveChangedRoomLayout(std::map<RoomView*, GridIndex>& changes) {
    std::vector<RoomView*> unchanged;
    for (const auto& [view, cell] : changes) {
        const GridIndex recorded = GridIndex::FromRoomPos(*view->RoomData()->gridIndex());
        if (recorded == cell) {
            unchanged.push_back(view);
        } else {
            _gridManager->DeregisterFromGrid(recorded, view->Size());
        }
    }
    // Erased after the loop, because removing the current entry inside it would invalidate the
    // iterator.
    for (RoomView* view : unchanged) changes.erase(view);
    if (changes.empty()) return;
    std::vector<std::pair<std::shared_ptr<RoomData>, GridIndex>> moved;
    for (const auto& [view, cell] : changes) {
        // A room refused here is logged and left out of what is saved; its view and record are not
        // given the new cell.
        if (!_gridManager->RegisterAtGrid(view->Size(), view->RoomData()->RoomId(), cell)) {
            Engine::Log::Error("room {} cannot stand at {}", view->RoomData()->RoomId(), cell.ToString());
            continue;
        }
        view->UpdateGridIndex(cell);
        moved.emplace_back(view->RoomData(), cell);
    }
    _castleBuilder->RebuildWalls();
    _roomManager->SaveChangedRoomLayout(moved);
    // Dwellers are placed last, when the moved rooms have their new cells.
    if (_dwellers) _dwellers->InitUnitPosition();
}

}  // namespace Vorn
