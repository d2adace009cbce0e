/*
 * Connects a LivingRoom rules object to the views of the room's dwellers. Room events and clock
 * ticks go down to the rules, and the rules call back through ILivingRoomDisplay to dispatch units
 * and to put up or take down markers. OnRoomCreate has to build the rules first: the room hooks
 * and the clock subscription do nothing while _rules is null. Markers are kept in one map per
 * kind, keyed by unit id, and each lookup of a unit's view may come back null.
 */
#include "dwellers/view/living_room_component.h"

#include "app/game_time.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/game_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unit_work_ai.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "kit/room_view.h"
#include "kit/view_templates.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {
// Leaves _rules null when the room has no record or the unit config is absent. The rules receive
// this object as their display, so they can call the private display methods below from OnCreate
// onwards.
void LivingRoomComponent::OnRoomCreate() {
    const auto& unitRules = _config->GetUnitConfig();
    if (!RoomData() || !unitRules) return;
    _rules = std::make_unique<LivingRoom>(LivingRoom::Services{*unitRules, *_unitManager, *_gameService}, RoomData(),
                                          View().RoomSlotsCount(), static_cast<ILivingRoomDisplay&>(*this));
    _rules->OnCreate();
}

void LivingRoomComponent::OnStart() {
    if (!_rules || !_gameManager->IsNormal()) return;
    // The callback captures this and uses _rules unchecked, which holds because the subscription
    // is made only after the null check above and ends in OnDestroy.
    _gameTime->Watch().Subscribe([this](std::int64_t time) { _rules->UpdateUnitStatus(time); }).AddTo(_disposables);
}

void LivingRoomComponent::OnDestroy() {
    // The clock subscription goes first, so no later tick can reach the rules while the markers
    // are being destroyed.
    _disposables.Dispose();
    for (auto& [id, marker] : _inLove) {
        if (marker) marker->Object().Destroy();
    }
    for (auto& [id, marker] : _tiredOfLove) {
        if (marker) marker->Object().Destroy();
    }
}

bool LivingRoomComponent::IsUnitWorking(const UnitData& unit) const { return _rules && _rules->IsUnitWorking(unit); }

void LivingRoomComponent::OnRoomUpgrade() {
    if (_rules) _rules->OnRoomUpgrade();
}

void LivingRoomComponent::BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit) {
    if (_rules) _rules->BeforeUnitLeaveRoom(unit, _gameTime->Time());
}

void LivingRoomComponent::DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) { View().DispatchUnitOnWork(unit); }

void LivingRoomComponent::DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) {
    View().DispatchUnitOffWork(unit);
}

void LivingRoomComponent::AddPregnantScript(const std::shared_ptr<UnitData>& unit) {
    UnitView* view = ViewOf(*unit);
    if (view) _unitViewManager->AddPregnantScript(*view);
}

UnitView* LivingRoomComponent::ViewOf(const UnitData& unit) const {
    return _unitViewManager ? _unitViewManager->GetUnit(unit.id()) : nullptr;
}

bool LivingRoomComponent::AtLoveSlot(const UnitView& view, const UnitData&) const {
    // A view without UnitLivingRoomWorkAI counts as not being at the slot.
    const auto* motion = view.GetComponent<UnitLivingRoomWorkAI>();
    return motion && motion->atEndPoint();
}

template <typename Marker>
void LivingRoomComponent::AddMarker(std::map<std::int64_t, Engine::Ref<Marker>>& markers, const char* viewName,
                                    const UnitData& unit) {
    UnitView* view = ViewOf(unit);
    // Without a view nothing is recorded in the map, so a later call can try again.
    if (!view) return;
    auto& marker = InstantiateViewComponent<Marker>(*_assets, *_templates, _container, viewName, view->Object());
    // Overwrites an earlier entry without destroying its marker, which is why SetInLoveIndicator
    // looks for an existing one before it calls this.
    markers[unit.id()] = marker;
    view->AddStatusIndicator(marker);
}

template <typename Marker>
void LivingRoomComponent::RemoveMarker(std::map<std::int64_t, Engine::Ref<Marker>>& markers, const UnitData& unit) {
    const auto found = markers.find(unit.id());
    // Removing a marker that was never shown does nothing, so callers need not check first.
    if (found == markers.end()) return;
    if (auto& marker = found->second) {
        // While the unit still has a view, the view takes its indicator off itself; otherwise the
        // marker's object is destroyed directly. The map entry goes in both cases.
        if (UnitView* view = ViewOf(unit)) {
            view->RemoveStatusIndicator(*marker);
        } else {
            marker->Object().Destroy();
        }
    }
    markers.erase(found);
}

void LivingRoomComponent::SetInLoveIndicator(const UnitData& woman, bool shown) {
    if (!shown) {
        RemoveMarker(_inLove, woman);
        return;
    }
    if (InLoveIndicatorOf(woman.id())) return;
    UnitView* view = ViewOf(woman);
    // A woman who has not reached her slot gets no marker, and the request is not remembered: it
    // takes another call once she is there.
    if (view && AtLoveSlot(*view, woman)) AddMarker(_inLove, "inLoveIndicator", woman);
}

void LivingRoomComponent::ShowTiredOfLoveIndicator(const UnitData& unit) {
    UnitView* view = ViewOf(unit);
    // Whatever status indicator the view already carries keeps the tired sign away, not only
    // another tired sign.
    if (!view || view->HasStatusIndicator()) return;
    AddMarker(_tiredOfLove, "TiredOfLoveIndicator", unit);
}

void LivingRoomComponent::HideTiredOfLoveIndicator(const UnitData& unit) { RemoveMarker(_tiredOfLove, unit); }

InLoveIndicator* LivingRoomComponent::InLoveIndicatorOf(std::int64_t unitId) const {
    const auto found = _inLove.find(unitId);
    return found == _inLove.end() ? nullptr : found->second.Get();
}

TiredOfLoveIndicator* LivingRoomComponent::TiredOfLoveIndicatorOf(std::int64_t unitId) const {
    const auto found = _tiredOfLove.find(unitId);
    return found == _tiredOfLove.end() ? nullptr : found->second.Get();
}

}  // namespace Vorn
