/*
 * Fills or empties one equipment tile from a worn item or from a slot record. Both Set overloads
 * store the item first and then either draw it through Show or fall back to Reset, which forgets
 * the item again. Reset also clears the tile button's handlers, so a tap handler belongs after
 * Set, not before it.
 */
#include "equipment/view/unit_equipment_slot_view.h"

#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "equipment/rules/unit_equipment_container.h"
#include "equipment/view/item_icon_views.h"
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

void UnitEquipmentSlotView::Set(std::shared_ptr<UnitEquipment> item) {
    _item = std::move(item);
    // The entry is required here because the level is read from it; the slot overload shows no
    // level and does not ask for one.
    if (!_item || !_item->Equipment || !_item->EquipmentEntry) {
        Reset();
        return;
    }
    Show(_item->EquipmentEntry->craftLevel());
}

void UnitEquipmentSlotView::Set(const UnitEquipmentSlot& slot) {
    _item = slot.equipment() ? UnitEquipment::Load(slot) : nullptr;
    if (!_item || !_item->Equipment) {
        Reset();
        return;
    }
    // A level of 0 makes the icon view leave the level out.
    Show(0);
}

void UnitEquipmentSlotView::Show(std::int64_t craftLevel) {
    _icon->Init(*_item->Equipment, craftLevel);
    _icon->Object().SetActive(true);
    // Runs after the icon's Init so that the slot's own picture is set last. ShownEquipmentId
    // gives 0 for an item without an entry.
    if (!_equipmentSettings->GetEquipmentIcon(ShownEquipmentId())) _picture->SetSprite(_kindSprite);
    _empty->SetActive(false);
}

void UnitEquipmentSlotView::Reset() {
    _item = nullptr;
    _icon->Reset();
    _icon->Object().SetActive(false);
    _empty->SetActive(true);
    if (auto* button = TileButton()) button->OnClick().Clear();
}

std::int64_t UnitEquipmentSlotView::ShownEquipmentId() const {
    return _item && _item->EquipmentEntry ? _item->EquipmentEntry->equipmentId() : 0;
}

Engine::Button* UnitEquipmentSlotView::TileButton() const { return Object().GetComponent<Engine::Button>(); }

}  // namespace Vorn
