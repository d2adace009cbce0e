/*
 * Keeps a dweller's worn items in step with the slots of the dweller's record. Loading builds the
 * list from the slots; after that, adding and removing change the list first, then the matching
 * slot, and then call the change event. The operator at the end builds a swap from these steps and
 * makes its checks before the first change. Container and slot share the same entry object, which
 * is how a removal finds its slot again.
 */
#include "equipment/rules/unit_equipment_container.h"

#include <algorithm>

#include "engine/core/log.h"
#include "equipment/rules/stored_item.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {

namespace {

EquipmentType TypeOf(const ServerEquipmentConfig::Equipment* definition) {
    return definition ? static_cast<EquipmentType>(definition->equipmentType()) : EquipmentType::UnknownEquipment;
}

/// Whether the dweller's record has a slot of the type to hold what the container wears.
bool HasSlot(const UnitData* unit, EquipmentType type) {
    if (!unit) return false;
    const auto& slots = unit->slots();
    return std::any_of(slots.begin(), slots.end(),
                       [type](const auto& slot) { return slot && slot->type() == static_cast<std::int64_t>(type); });
}

}  // namespace

std::shared_ptr<UnitEquipment> UnitEquipment::Load(const UnitEquipmentSlot& slot) { return Create(slot.equipment()); }

std::shared_ptr<UnitEquipment> UnitEquipment::Create(std::shared_ptr<Vorn::EquipmentEntry> entry) {
    auto item = std::make_shared<UnitEquipment>();
    // The entry is read here and in the next line, so it may be moved into the item only after
    // both.
    item->ItemEntry = DataHelper::CreateItemEntryFromEquipment(entry);
    item->Equipment = entry ? DataHelper::EquipmentData().GetEquipment(entry->equipmentId()) : nullptr;
    item->EquipmentEntry = std::move(entry);
    return item;
}

EquipmentType UnitEquipment::Type() const { return TypeOf(Equipment.get()); }

void UnitEquipmentContainer::Load(const std::shared_ptr<UnitData>& record) {
    unit = record;
    items.clear();
    if (!unit) return;
    for (const auto& slot : unit->slots()) {
        // Empty slots produce no item, so the list can be shorter than the record's slots and its
        // positions do not match theirs.
        if (slot && slot->equipment()) items.push_back(UnitEquipment::Load(*slot));
    }
}

std::shared_ptr<UnitEquipment> UnitEquipmentContainer::GetEquipment(EquipmentType type) const {
    const auto found = std::find_if(items.begin(), items.end(), [type](const auto& item) {
        // Worn items without a definition report the unknown type. Refusing that type outright
        // keeps a search for it from returning one of them.
        return type != EquipmentType::UnknownEquipment && item->Type() == type;
    });
    if (found != items.end()) return *found;
    Engine::Log::Error("Equipment not found! {}", ToString(type));
    return nullptr;
}

bool UnitEquipmentContainer::HasEquipment(EquipmentType type) const {
    return type != EquipmentType::UnknownEquipment &&
           std::any_of(items.begin(), items.end(), [type](const auto& item) { return item->Type() == type; });
}

bool UnitEquipmentContainer::CanChange(const StoredEquipment& stored) const {
    // A stored item without a definition has the unknown type, for which the answer is false.
    return HasEquipment(TypeOf(stored.EquipmentData.get()));
}

bool UnitEquipmentContainer::TryEquip(const std::shared_ptr<Vorn::EquipmentEntry>& entry, EquipmentType type) {
    // Only the existence of a slot is tested, not whether it is free; a filled slot would be
    // overwritten by the addition.
    if (!HasSlot(unit.get(), type)) return false;
    AddEquipment(entry, type);
    return true;
}

void UnitEquipmentContainer::AddEquipment(const std::shared_ptr<Vorn::EquipmentEntry>& entry, EquipmentType type) {
    items.push_back(UnitEquipment::Create(entry));
    if (unit) {
        for (const auto& slot : unit->slots()) {
            if (slot && slot->type() == static_cast<std::int64_t>(type)) {
                // The slot receives the same pointer as the worn item, so RemoveEquipment can
                // later match it by identity. The loop stops at the first slot of the type,
                // leaving further ones untouched.
                slot->set_equipment(entry);
                break;
            }
        }
    }
    OnItemsChanged.Call();
}

void UnitEquipmentContainer::RemoveEquipment(const std::shared_ptr<UnitEquipment>& given, std::int32_t) {
    // The caller's pointer may be the list's own element, which goes.
    const auto item = given;
    // Items are matched by pointer, so a second UnitEquipment built from the same entry is not
    // found.
    const auto found = std::find(items.begin(), items.end(), item);
    if (!item || found == items.end()) {
        Engine::Log::Error("unit does not contain this item");
        return;
    }
    items.erase(found);
    if (unit && item->EquipmentEntry) {
        // The slot that holds this very entry: two slots may hold items of the same equipment.
        const auto& slots = unit->slots();
        auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const auto& s) { return s && s->equipment() == item->EquipmentEntry; });
        // If no slot holds this very object, the first slot with the same equipment id is emptied
        // instead, so the record does not go on wearing an equal item.
        if (slot == slots.end()) {
            slot = std::find_if(slots.begin(), slots.end(), [&](const auto& s) {
                return s && s->equipment() && s->equipment()->equipmentId() == item->EquipmentEntry->equipmentId();
            });
        }
        if (slot != slots.end()) (*slot)->set_equipment(nullptr);
    }
    OnItemsChanged.Call();
}

bool MoveEquipmentToUnitOperator::Perform(UnitEquipmentContainer& unit,
                                          const std::shared_ptr<UnitEquipment>& equipmentOnUnit,
                                          const StoredEquipment& equipmentInStorage, std::int32_t count) {
    // This asks only whether something of the stored item's type is worn. Passing the worn item of
    // that same type is up to the caller.
    if (equipmentOnUnit && !unit.CanChange(equipmentInStorage)) return false;
    // Refused before anything is taken off, so that a failed equip leaves the dweller as it was.
    if (!HasSlot(unit.Unit().get(), TypeOf(equipmentInStorage.EquipmentData.get()))) return false;
    // A swap calls the change event twice, after the removal and after the addition, so a listener
    // can see the dweller without either item in between.
    if (equipmentOnUnit) UnequipUnit(unit, equipmentOnUnit, count);
    return EquipUnit(unit, equipmentInStorage, count);
}

bool MoveEquipmentToUnitOperator::EquipUnit(UnitEquipmentContainer& unit, const StoredEquipment& equipmentInStorage,
                                            std::int32_t) {
    return unit.TryEquip(equipmentInStorage.Entry, TypeOf(equipmentInStorage.EquipmentData.get()));
}

void MoveEquipmentToUnitOperator::UnequipUnit(UnitEquipmentContainer& unit,
                                              const std::shared_ptr<UnitEquipment>& equipmentOnUnit,
                                              std::int32_t count) {
    // The test goes by type, so a worn item without a definition ends in the error branch and
    // stays on.
    if (equipmentOnUnit && unit.HasEquipment(equipmentOnUnit->Type())) {
        unit.RemoveEquipment(equipmentOnUnit, count);
    } else {
        Engine::Log::Error("no unit item");
    }
}

}  // namespace Vorn
