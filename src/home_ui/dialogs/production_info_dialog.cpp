/*
 * Fills two room dialogs: one tells what a production room makes, the other what the throne room's
 * next level unlocks. Both let the base dialog show first and stop early without a room, so the
 * steps after that can rely on it. For production, the rules turn the room's config and the units
 * into a rate, a capacity and a list of worker shares. The shares go by index to the rows of the
 * layout, and each shown row draws a worker or an idle place, then takes its icon from the room's
 * holding.
 */
#include "home_ui/dialogs/production_info_dialog.h"

#include "app/localized_label.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/room_manager.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "home_ui/rules/room_dialog_rules.h"
#include "kit/room_view.h"
#include "kit/throne_upgrade_room_info.h"
#include "records/room_data.h"
#include "records/room_production_holding.h"
#include "records/unit_data.h"

namespace Vorn {

void UnitShowUIProperty::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_playerName", _playerName);
    fields.Link("_propertyValue", _propertyValue);
    fields.Link("_unitAvatar", _unitAvatar);
    fields.Link("_propertyIcon", _propertyIcon);
    fields.Link("_playerIdleIcon", _playerIdleIcon);
}

// A null unit makes the row an idle place: avatar and value are hidden and the idle icon shows.
// All three are switched on both paths, so a row can go from worker to idle and back between
// showings.
void UnitShowUIProperty::Init(std::shared_ptr<UnitData> unit, float value) {
    _unitAvatar->SetUnitData(unit);
    _unitAvatar->Object().SetActive(unit != nullptr);
    _playerIdleIcon->SetActive(!unit);
    _propertyValue->Object().SetActive(unit != nullptr);
    if (!unit) {
        _playerName->SetTextByKey("Idle");
        _propertyValue->SetText("0");
        return;
    }
    _playerName->SetPlainText(unit->name());
    _propertyValue->SetText(Engine::FormatFloat(value));
}

// A visited castle's rooms come without a holding: their rows keep the layout's icon.
void UnitShowUIProperty::SetResourceIcon(const RoomView& roomView) {
    const auto& room = roomView.RoomData();
    const auto holding = room ? room->productionHolding() : nullptr;
    // Without a holding or the optional sprite settings the row keeps the icon it has.
    if (!holding || !_spriteSettings) return;
    const auto type = static_cast<ResourceType>(holding->resourceType());
    if (type == ResourceType::None) return;
    _propertyIcon->SetSprite(_spriteSettings->GetResourceIconSprite(type));
}

// The strings are the names the layout's fields are linked by, so an odd spelling here can only
// change together with the layout.
void ProductionInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("snapshot", snapshot);
    fields.Link("description", description);
    fields.Link("_productionAttribute", _productionAttribute);
    fields.Link("_productionResouceImage", _productionResouceImage);
    fields.Link("_producionPerhourText", _producionPerhourText);
    fields.Link("_productionResouceImage2", _productionResouceImage2);
    fields.Link("_producionCapactiyText", _producionCapactiyText);
    fields.Links("_unitShowUIPropertyList", _unitShowUIPropertyList);
}

void ProductionInfoDialog::Show() {
    RoomDialogBase::Show();
    RoomView* view = GetRoomView();
    const auto room = Room();
    if (!room) return;
    ShowRoomPicture(snapshot.Get(), description.Get());
    const auto config = _configManager->GetRoomConfig(room->RoomType());
    // No config and no production at this level end the same way: the picture and description
    // stay, the production part is hidden, and the rows below are not touched.
    const auto production = config ? RoomDialogRules::CurrentProduction(*config, *room) : std::nullopt;
    _productionAttribute->SetActive(production.has_value());
    if (!production) return;
    for (auto* icon : {_productionResouceImage.Get(), _productionResouceImage2.Get()}) {
        if (_spriteSettings) icon->SetSprite(_spriteSettings->GetResourceIconSprite(production->resource));
    }
    const auto shares = RoomDialogRules::WorkerShares(_unitManager->GetAllUnits(), *room, production->resource);
    std::int64_t workers = 0;
    // Each share loses its fraction before it is added, so shares of 2.7 and 1.6 give 2 + 1 = 3
    // and not 4. The rows get the shares with their fractions.
    for (const auto& share : shares) workers += static_cast<std::int64_t>(share.second);
    std::string text = std::to_string(production->perHour);
    // A rate of 120 with 3 from workers reads "120 +3", the second part in green. A sum of zero
    // adds nothing to the text.
    if (workers > 0) text += "<color=#00FF02FF> +" + std::to_string(workers) + "</color>";
    _producionPerhourText->SetText(std::move(text));
    _producionCapactiyText->SetText(std::to_string(production->capacity));
    // A negative count is raised to zero before the cast, as it would otherwise wrap to a huge
    // unsigned number and show all the rows.
    const std::size_t slots = static_cast<std::size_t>(std::max(view->RoomSlotsCount(), 0));
    for (std::size_t i = 0; i < _unitShowUIPropertyList.size(); ++i) {
        auto* row = _unitShowUIPropertyList[i].Get();
        if (!row) continue;
        row->Object().SetActive(i < slots);
        if (i >= slots) continue;
        // With five rows, three slots and two shares, rows 0 and 1 get workers, row 2 is idle, and
        // rows 3 and 4 were hidden above.
        if (i < shares.size()) {
            row->Init(shares[i].first, shares[i].second);
        } else {
            row->Init(nullptr, 0.0f);
        }
        row->SetResourceIcon(*view);
    }
}

void ThroneInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_throneUpgradeContainer", _throneUpgradeContainer);
    fields.Link("_throneUpgradeRoomInfoTemplate", _throneUpgradeRoomInfoTemplate);
    fields.Link("_upgradeUnlockInfo", _upgradeUnlockInfo);
    fields.Link("_maxLevelTips", _maxLevelTips);
}

void ThroneInfoDialog::Show() {
    RoomDialogBase::Show();
    const auto room = Room();
    if (!room) return;
    const std::int32_t level = room->Level();
    const bool more = level < _configManager->RoomMaxLevel(RoomType::ThroneRoom);
    _upgradeUnlockInfo->SetActive(more);
    _maxLevelTips->SetActive(!more);
    // At the top level there is no next one to list, so the container is left alone and only the
    // tip shows. Below it, a throne at level 4 lists what level 5 unlocks.
    if (!more) return;
    FillThroneUnlocks(*_throneUpgradeContainer, *_throneUpgradeRoomInfoTemplate, *_configManager, level + 1);
}

}  // namespace Vorn
