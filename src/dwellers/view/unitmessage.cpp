#include "dwellers/view/unitmessage.h"

#include "app/localized_label.h"
#include "castle/rules/room_manager.h"
#include "castle/rules/room_rules.h"
#include "dwellers/view/unit_info_dialog.h"
#include "dwellers/view/unit_portrait.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_value.h"

namespace Vorn {

void Unitmessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_portrait", _portrait);
    fields.Link("_name", _name);
    fields.Link("_work", _work);
    fields.Link("_workPosition", _workPosition);
    fields.Links("_equipmentSlots", _equipmentSlots);
    fields.Links("_statSlots", _statSlots);
}

void Unitmessage::OnCreate() {
    _workPosition->OnClick().Add([this] { FocusUnit(); });
}

void Unitmessage::ShowUnitMessage(const std::shared_ptr<UnitData>& record) {
    _record = record;
    // Cleared first, so that a card reused for the same dweller builds its portrait again.
    _portrait->SetUnitData(nullptr);
    _portrait->SetUnitData(record);
    if (!record) return;
    _name->SetPlainText(record->name());
    ShowSlots(*record);
    ShowStats(*record);
    ShowWork(*record);
}

// Every tile is emptied first: a card reused for another dweller must not keep an item from a slot this record
// does not list.
void Unitmessage::ShowSlots(const UnitData& record) {
    for (const auto& tile : _equipmentSlots) {
        if (tile) tile->Reset();
    }
    for (const auto& slot : record.slots()) {
        if (!slot) continue;
        for (const auto& tile : _equipmentSlots) {
            if (tile && static_cast<std::int64_t>(tile->Type()) == slot->type()) tile->Set(*slot);
        }
    }
}

// A stat the record lacks keeps the line as it was; a fresh card shows nothing there.
void Unitmessage::ShowStats(const UnitData& record) {
    for (const auto& stat : record.baseStat()) {
        if (!stat) continue;
        for (const auto& line : _statSlots) {
            if (line && static_cast<std::int64_t>(line->Stat()) == stat->type()) {
                line->Init(Engine::WrapTo32(stat->value()));
            }
        }
    }
}

void Unitmessage::ShowWork(const UnitData& record) {
    const auto room = record.workRoomId() != 0 ? _roomManager->GetRoom(record.workRoomId()) : nullptr;
    const char* key = room ? RoomRules::GetRoomLocalizationkeys(room->RoomType()) : nullptr;
    _work->SetTextByKey(key ? key : "leisure");
}

void Unitmessage::FocusUnit() {
    if (_record && _viewManager) {
        if (auto* view = _viewManager->GetUnit(_record->id())) {
            view->PointToUnitSelf();
            view->CameraFocusUnit();
        }
    }
    if (auto done = onFocused) done();
}

}  // namespace Vorn
