/*
 * Finds and changes a dweller's worn items through its slot list, and tests stats against the
 * record's own base stats. Slots are neither added nor removed here: only the item in an existing
 * slot changes.
 */
#include "records/unit_data.h"

#include <algorithm>

#include "records/equipment_entry.h"
#include "records/unit_equipment_slot.h"

namespace Vorn {

bool UnitData::IsBaseStat(UnitStat stat) const {
    return std::find(BaseStatParameters.begin(), BaseStatParameters.end(), stat) != BaseStatParameters.end();
}

std::shared_ptr<EquipmentEntry> UnitData::GetEquipmentEntry(EquipmentType type) const {
    for (const auto& slot : slots()) {
        // The first slot of the type decides even when it is empty; a later one is not tried.
        if (slot && slot->type() == static_cast<std::int64_t>(type)) return slot->equipment();
    }
    return nullptr;
}

void UnitData::AddUnitEquipmentSlot(const UnitEquipmentSlot& slot) {
    for (const auto& own : slots()) {
        if (own && own->type() == slot.type()) {
            own->set_equipment(slot.equipment());
            return;
        }
    }
}

void UnitData::RemoveUnitEquipmentSlot(const EquipmentEntry& item) {
    for (const auto& own : slots()) {
        if (own && own->equipment() && own->equipment()->equipmentId() == item.equipmentId()) {
            own->set_equipment(nullptr);
            return;
        }
    }
}

}  // namespace Vorn
