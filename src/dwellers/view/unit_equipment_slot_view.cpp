/*
 * Shows one equipment slot as either the item's icon or the empty place. Set switches to the icon
 * when the slot's entry has a known definition and otherwise falls back to Reset, so the two
 * objects are never left active together.
 */
#include "dwellers/view/unit_equipment_slot_view.h"

#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {

void UnitEquipmentSlotView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Choice(
        "equipmentType", _type,
        NamedMembers({EquipmentType::WeaponEquipment, EquipmentType::ArmorEquipment, EquipmentType::SupplyEquipment1,
                      EquipmentType::SupplyEquipment2, EquipmentType::SupplyEquipment3}));
    fields.Link("_icon", _icon);
    fields.Link("_picture", _picture);
    fields.Sprite("kindSprite", _kindSprite);
    fields.Link("_empty", _empty);
}

void UnitEquipmentSlotView::Set(const UnitEquipmentSlot& slot) {
    const auto& entry = slot.equipment();
    // Null both for a slot with no entry and for an id the equipment data does not know; either
    // way the slot shows as empty.
    const auto definition = entry ? DataHelper::EquipmentData().GetEquipment(entry->equipmentId()) : nullptr;
    if (!definition) {
        Reset();
        return;
    }
    _shown = entry->equipmentId();
    _icon->Init(*definition, 0);
    _icon->Object().SetActive(true);
    // Follows Init so that the kind's sprite has the last word when the settings hold no icon for
    // the item.
    if (!_equipmentSettings->GetEquipmentIcon(_shown)) _picture->SetSprite(_kindSprite);
    _empty->SetActive(false);
}

void UnitEquipmentSlotView::Reset() {
    // Zero stands for nothing shown.
    _shown = 0;
    _icon->Reset();
    _icon->Object().SetActive(false);
    _empty->SetActive(true);
}

}  // namespace Vorn
