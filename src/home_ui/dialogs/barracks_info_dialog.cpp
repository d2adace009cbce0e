/*
 * Fills the barracks dialog with one row per room slot and puts the stationed units into those
 * rows. Show resets the page, rebuilds the rows if the slot count changed, empties them all and
 * then hands each unit to a row through UnitInRoom::Init. A row swaps between its idle look and a
 * freshly cloned unit tile. The toggle only switches pages through ShowPage and does not reload
 * the squad.
 */
#include "home_ui/dialogs/barracks_info_dialog.h"

#include <optional>

#include "app/localized_label.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "kit/room_view.h"
#include "records/unit_data.h"

namespace Vorn {

void UnitInRoom::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_name", _name);
    fields.Link("_nullUnit", _nullUnit);
    fields.Link("_unitInfo", _unitInfo);
    fields.Link("_unitInfoTrans", _unitInfoTrans);
}

void UnitInRoom::OnCreate() { Init(nullptr); }

// May be called again and again on the same row: the former tile is destroyed first, so tiles
// never pile up. Null gives the idle look.
void UnitInRoom::Init(std::shared_ptr<UnitData> unit) {
    _unit = std::move(unit);
    ClearChildren(*_unitInfoTrans);
    _nullUnit->SetActive(!_unit);
    _unitInfoTrans->SetActive(_unit != nullptr);
    if (_unit) _name->SetPlainText(_unit->name());
    if (!_unit) _name->SetTextByKey("Idle");
    if (!_unit) return;
    // The scope stays open until the function returns, so it covers the clone below. Without a
    // container the clone is made with no scope opened here.
    std::optional<Engine::InjectionScope> scope;
    if (_diContainer) scope.emplace(*_diContainer.Get());
    Engine::GameObject& tile = _templates->Clone(*_unitInfo, *_unitInfoTrans);
    tile.SetActive(true);
    if (auto* icon = tile.GetComponent<UnitInfoIcon>()) icon->Init(_unit, false);
}

// Removes the last child until none is left. The loop ends only because DestroyNow takes the child
// out at once; a deferred removal would keep it spinning.
void UnitInRoom::ClearChildren(Engine::GameObject& parent) {
    while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1).DestroyNow();
}

void BarracksInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("snapshot", snapshot);
    fields.Link("description", description);
    fields.Link("_roomInfo", _roomInfo);
    fields.Link("_pattren", _pattren);
    fields.Link("_pattrenImage", _pattrenImage);
    fields.Sprite("_isOn", _isOn);
    fields.Sprite("_isOff", _isOff);
    fields.Link("_tabPanel", _tabPanel);
    fields.Link("_barracksAttribute", _barracksAttribute);
    fields.Link("_battleEffectiveness", _battleEffectiveness);
    fields.Link("_unitNum", _unitNum);
    fields.Link("_UnitsInBarracks", _UnitsInBarracks);
    fields.Link("_unitInRoom", _unitInRoom);
}

void BarracksInfoDialog::OnStart() {
    RoomDialogBase::OnStart();
    _pattren->OnValueChanged().Add([this](bool on) { ShowPage(on); });
}

void BarracksInfoDialog::ShowPage(bool roomInfo) {
    _pattrenImage->SetSprite(roomInfo ? _isOn : _isOff);
    _pattrenImage->SetNativeSize();
    _roomInfo->SetActive(roomInfo);
    _tabPanel->SetActive(!roomInfo);
}

void BarracksInfoDialog::Show() {
    RoomDialogBase::Show();
    ShowPage(true);
    // The page was already set by the direct call, so the toggle is brought into line without
    // firing its listener and running ShowPage a second time.
    _pattren->SetIsOnWithoutNotify(true);
    RoomView* view = GetRoomView();
    // Without a room view or its data the dialog still opens on the first page, but the rows and
    // figures keep their earlier content.
    if (!view || !view->RoomData()) return;
    ShowRoomPicture(snapshot.Get(), description.Get());
    _barracksAttribute->SetActive(true);
    // A negative count is taken as 0, which keeps the comparison with the row count and the loop
    // below meaningful.
    const int slots = std::max(view->RoomSlotsCount(), 0);
    _unitNum->SetText(std::to_string(slots));
    // Rows are reused while the count matches. Going from 3 slots to 4 drops all three rows and
    // builds four.
    if (static_cast<int>(_unitsInRoom.size()) != slots) {
        _unitsInRoom.clear();
        ClearRows(*_UnitsInBarracks);
        for (int i = 0; i < slots; ++i) {
            // A row without the component is stored as an empty reference, so list positions still
            // match slots; that is why rows are tested before use.
            _unitsInRoom.emplace_back(AddRow(*_unitInRoom, *_UnitsInBarracks).GetComponent<UnitInRoom>());
        }
    }
    // Emptying every row first leaves the places past the squad idle: with 4 slots and 2 units,
    // rows 0 and 1 are filled and rows 2 and 3 stay empty.
    for (const auto& row : _unitsInRoom) {
        if (row) row->Init(nullptr);
    }
    Units squad;
    _unitManager->GetBarracksUnits(squad);
    // More dwellers than places shows none of them; their power still counts.
    if (squad.size() <= _unitsInRoom.size()) {
        for (std::size_t i = 0; i < squad.size(); ++i) {
            if (_unitsInRoom[i]) _unitsInRoom[i]->Init(squad[i]);
        }
    }
    _battleEffectiveness->SetText(std::to_string(RoomDialogRules::SquadPower(squad)));
}

}  // namespace Vorn
