#include "app/settings.h"

namespace Vorn {

void EquipmentSettings::AfterLoad() {
    for (const auto& def : equipments) _equipmentDefDict[def.equipmentId] = def;
}

const EquipmentDef* EquipmentSettings::GetEquipmentDef(std::int64_t equipmentId) const {
    const auto found = _equipmentDefDict.find(equipmentId);
    return found == _equipmentDefDict.end() ? nullptr : &found->second;
}

std::optional<std::string> EquipmentSettings::GetEquipmentIcon(std::int64_t equipmentId) const {
    const auto* def = GetEquipmentDef(equipmentId);
    if (!def) return std::nullopt;
    return def->icon;
}

}  // namespace Vorn
