/*
 * Ties a room's record to its object: its place on the grid, its dwellers, the walks to its work
 * slots and its collider. Creation has two steps: the plain OnCreate finds the behaviour, then the
 * one taking the record sets the room up and calls that behaviour, so the order matters. The
 * dweller list, with the slot number each dweller carries, decides which slots are free and who is
 * sent on or off work when an upgrade starts, ends or is cancelled. FindFreeSlot sees as many
 * slots as the last ResetOccupiedFlags counted.
 */
#include "kit/room_view.h"

#include <algorithm>

#include "app/events.h"
#include "app/publisher.h"
#include "app/utils.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "kit/room_component.h"
#include "kit/room_settings.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

/// Where a slot's walk joins the walkway in front of the room: its first point's x, on the walkway.
constexpr glm::vec3 RoomRootPoint{0.0f, 0.2f, 1.4f};

}  // namespace

void RoomSlot::Bind(Engine::Fields& fields) {
    fields.Value("path", SlotPath);
    fields.Choice("face", UnitFaceDirection, {{"Right", FaceDirection::Right}, {"Left", FaceDirection::Left}});
    fields.Value("animation", AnimationName);
}

void RoomView::Bind(Engine::Fields& fields) { fields.Items("slot", RoomSlots); }

void RoomView::OnCreate() {
    // A room may have no behaviour; the reference is then empty and every use of it is checked.
    _behaviour = Engine::Ref<RoomComponent>(GetComponent<RoomComponent>());
    Object().SetLayer(Layers::ROOM);
}

void RoomView::OnCreate(std::shared_ptr<Vorn::RoomData> record) {
    _roomData = std::move(record);
    // Without a grid index in the record, the object and its covered cells stay as they were.
    if (_roomData->gridIndex()) UpdateGridIndex(GridIndex::FromRoomPos(*_roomData->gridIndex()));
    FillUnitsInRoom();
    BuildSlotPaths();
    FitCollider();
    if (_behaviour) _behaviour->OnRoomCreate();
}

void RoomView::OnStart() { ResetOccupiedFlags(); }

void RoomView::FillUnitsInRoom() {
    if (_gameManager->IsNormal()) {
        auto units = std::make_shared<Units>();
        // The manager fills a fresh list whose entries are copied out, so the room's own list is
        // separate while the dwellers are shared.
        _unitManager->GetUnitDataInRoom(_roomData->RoomId(), units);
        _unitsInRoom = *units;
    } else {
        _unitsInRoom.clear();
        _gameManager->View().GetVisitUnitDataInRoom(_roomData->RoomId(), _unitsInRoom);
    }
}

void RoomView::BuildSlotPaths() {
    _slotPaths.clear();
    // The points are relative to the room, so moving it does not make them stale.
    for (int i = 0; i < int(RoomSlots.size()); ++i) _slotPaths[i] = GetRoomSlotPath(i);
}

void RoomView::FitCollider() {
    auto* collider = GetComponent<Engine::BoxCollider>();
    if (!collider) collider = &Object().AddComponent<Engine::BoxCollider>();
    const float width = float(static_cast<int>(Size())) * Constants::GridElementWidth;
    collider->size = {width, Constants::GridElementHeight, 0.0f};
    // The object's origin is the room's lower left corner, so the box is shifted by half its size:
    // a room 3 cells wide is centred at 1.5 cells.
    collider->center = {width / 2.0f, Constants::GridElementHeight / 2.0f, 0.0f};
}

RoomSize RoomView::Size() const {
    return _roomData ? _roomSettings->GetRoomSize(_roomData->RoomType(), _roomData->Link()) : RoomSize::None;
}

int RoomView::RoomSlotsCount() const {
    const int slots = int(RoomSlots.size());
    // With 4 slots in the layout, level 0 gives 0, level 3 gives 3 and level 9 gives 4.
    if (_roomData && _roomData->IsBarracks()) return std::clamp(_roomData->Level(), 0, slots);
    return slots;
}

const std::string& RoomView::NameKey() const {
    // Static, because a reference to it is returned.
    static const std::string none;
    const RoomDef* def = _roomData ? _roomSettings->GetRoomDef(_roomData->RoomType()) : nullptr;
    return def ? def->nameKey : none;
}

RoomComponent* RoomView::Behaviour() const { return _behaviour.Get(); }

void RoomView::UpdateGridIndex(GridIndex cell) {
    UpdateViewPosition(cell);
    _coveredIndizes = GridManager::GetOccupiedIndices(Size(), cell);
}

void RoomView::UpdateViewPosition(GridIndex cell) {
    // Only the object moves; the covered cells change in UpdateGridIndex.
    Transform().SetPosition(_gridManager->GetWorldPositionFromGridIndex(cell));
}

bool RoomView::UnitInRoom(const UnitData& unit) const {
    // Dwellers are matched by id, so another record object of the same dweller counts as listed.
    return std::any_of(_unitsInRoom.begin(), _unitsInRoom.end(),
                       [&unit](const auto& listed) { return listed->id() == unit.id(); });
}

int RoomView::GetUnitWorkingSlot(const UnitData& unit) const { return unit.workRoomSlot; }

bool RoomView::IsUnitWorking(const UnitData& unit) const {
    // Without a behaviour nobody counts as working, so TryUnitWork(true) sends no one to work in
    // such a room.
    if (!_behaviour || !_roomData || _roomData->IsUpgrading()) return false;
    return _behaviour->IsUnitWorking(unit);
}

void RoomView::UnitArrivedAtWorkingSlot(const std::shared_ptr<UnitData>& unit) {
    if (_behaviour && _gameManager->IsNormal()) _behaviour->UnitArrivedAtWorkingSlot(unit);
}

void RoomView::TryUnitWork(bool work) {
    // The list may change under a receiver of the events; the walk goes over the dwellers listed now.
    const std::vector<std::shared_ptr<UnitData>> units = _unitsInRoom;
    for (const auto& unit : units) {
        if (!work) {
            DispatchUnitOffWork(unit);
        } else if (IsUnitWorking(*unit)) {
            DispatchUnitOnWork(unit);
        }
    }
}

void RoomView::DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) {
    // A negative slot means no place to work at, so no event goes out; going off work is published
    // regardless of the slot.
    if (unit->workRoomSlot >= 0) _publisher->Publish(UnitOnWorkEvent{unit, unit->workRoomSlot});
}

void RoomView::DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) {
    _publisher->Publish(UnitOffWorkEvent{unit, unit->workRoomSlot});
}

bool RoomView::RoomHasFreeManSlots() const { return int(_unitsInRoom.size()) < RoomSlotsCount(); }

void RoomView::ResetOccupiedFlags() { _occupied.assign(std::size_t(std::max(RoomSlotsCount(), 0)), false); }

int RoomView::FindFreeSlot() {
    // The flags are worked out anew from the dwellers on each call, so nobody has to clear one
    // when a dweller leaves.
    std::fill(_occupied.begin(), _occupied.end(), false);
    for (const auto& unit : _unitsInRoom) {
        // A dweller without a slot, or with one beyond the usable count, occupies none. With two
        // flags and a dweller in slot 0 the result is 1; with both taken it is -1.
        if (unit->workRoomSlot >= 0 && unit->workRoomSlot < int(_occupied.size())) {
            _occupied[std::size_t(unit->workRoomSlot)] = true;
        }
    }
    const auto free = std::find(_occupied.begin(), _occupied.end(), false);
    return free == _occupied.end() ? -1 : int(free - _occupied.begin());
}

void RoomView::OnRoomUpgrade() {
    if (_behaviour) _behaviour->OnRoomUpgrade();
    TryUnitWork(false);
}

void RoomView::OnRoomUpgradeComplete() {
    // A barracks has one usable slot per level.
    if (_roomData && _roomData->IsBarracks()) ResetOccupiedFlags();
    if (_behaviour) _behaviour->OnRoomUpgradeComplete();
    // IsUnitWorking refuses everyone while the record says upgrading, so the record has to be
    // updated before this call, and likewise before OnRoomCancel.
    TryUnitWork(true);
}

void RoomView::OnRoomCancel() {
    if (_behaviour) _behaviour->OnRoomCancel();
    TryUnitWork(true);
}

const RoomSlot& RoomView::GetRoomSlot(int index) const {
    // Clamping needs an upper bound of at least 0, which an empty list cannot give, so callers
    // check for slots first.
    if (RoomSlots.empty()) throw std::out_of_range("the room has no work slots");
    // With 3 slots, index -1 gives the first and 7 the last.
    return RoomSlots[std::size_t(std::clamp(index, 0, int(RoomSlots.size()) - 1))];
}

std::vector<glm::vec3> RoomView::GetRoomSlotPath(int index) const {
    // The path has at least this one point, which GetPathForRoom needs to take its last.
    if (RoomSlots.empty()) return {RoomRootPoint};
    std::vector<glm::vec3> path = GetRoomSlot(index).SlotPath;
    const float x = path.empty() ? 0.0f : path.front().x;
    // The walkway point borrows the first point's x, so the dweller turns in straight: a path
    // starting at x 2 is entered from (2, 0.2, 1.4).
    path.insert(path.begin(), glm::vec3(x, RoomRootPoint.y, RoomRootPoint.z));
    return path;
}

std::vector<glm::vec3> RoomView::GetRoomSlotPathWorldPosition(int index) const {
    std::vector<glm::vec3> path = GetRoomSlotPath(index);
    for (glm::vec3& point : path) point = Transform().TransformPoint(point);
    return path;
}

Waypoint::Path RoomView::GetPathForRoom(int slotIndex) const {
    const std::vector<glm::vec3> points = GetRoomSlotPath(slotIndex);
    Waypoint::Path path;
    // The last point is left out and becomes the end point, which carries the facing: three points
    // give two plain ones and an end.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        path.points.push_back(std::make_shared<Waypoint::Point>(points[i]));
    auto end = std::make_shared<Waypoint::EndPoint>(points.back());
    if (!RoomSlots.empty()) {
        end->SetDirection(AnimationDirection::GetAnimationDirection(
            static_cast<std::int32_t>(GetRoomSlot(slotIndex).UnitFaceDirection)));
    }
    path.points.push_back(std::move(end));
    return path;
}

Waypoint::Paths RoomView::GetPathsForRoom() const {
    std::vector<Waypoint::PathRef> paths;
    for (const auto& [slot, points] : _slotPaths) {
        auto path = std::make_shared<Waypoint::Path>();
        // These paths come from the stored points and end in a plain point, without the facing
        // that GetPathForRoom adds.
        for (const glm::vec3& point : points) path->points.push_back(std::make_shared<Waypoint::Point>(point));
        paths.push_back(std::move(path));
    }
    return Waypoint::Paths(std::move(paths));
}

glm::vec3 RoomView::GetRoomSlotPointPosition(int index) const {
    // The root point stands in for a slot without a path, so the result is still in the room's own
    // coordinates.
    if (RoomSlots.empty() || GetRoomSlot(index).SlotPath.empty()) return RoomRootPoint;
    return GetRoomSlot(index).SlotPath.back();
}

glm::vec3 RoomView::GetWorldPositionByGridIndex(GridIndex cell) const {
    return _gridManager->GetWorldPositionFromGridIndexZOffset(cell, Constants::GridPositionWalkZOffset);
}

glm::vec3 RoomView::GetRoomCenter() const {
    const glm::vec3 at = Transform().Position();
    // The depth is fixed at 0 whatever the object's own z.
    return {at.x + float(static_cast<int>(Size())) * Constants::GridElementWidth / 2.0f,
            at.y + Constants::GridElementHeight / 2.0f, 0.0f};
}

}  // namespace Vorn
