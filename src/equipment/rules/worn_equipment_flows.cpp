/*
 * Carries out a change of clothes across three places in a fixed order: the dweller's container
 * and record first, then the inventory, then the message to the server. When putting an item on is
 * refused, the flow ends before the inventory or the server is touched.
 */
#include "equipment/rules/worn_equipment_flows.h"

#include "engine/core/log.h"
#include "equipment/rules/equipment_rules.h"
#include "equipment/rules/inventory_manager.h"
#include "equipment/rules/stored_item.h"
#include "equipment/rules/unit_equipment_container.h"
#include "protocol/i_game_service.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"

namespace Vorn {

bool WornEquipmentFlows::Equip(UnitEquipmentContainer& unit, const StoredEquipment& stored, InventoryManager& inventory,
                               IGameService& gameService) {
    const auto& record = unit.Unit();
    Engine::Log::Info("TryChangeItemsHandler,unitName{}", record ? record->name() : std::string());
    const EquipmentType type = stored.EquipmentData ? static_cast<EquipmentType>(stored.EquipmentData->equipmentType())
                                                    : EquipmentType::UnknownEquipment;
    // The stored wrapper goes with the record it leaves the inventory with.
    const auto item = stored.ItemData;
    // Nothing worn of the type is the common case, not an error worth a log line.
    const auto worn = unit.HasEquipment(type) ? unit.GetEquipment(type) : nullptr;
    const auto wornEntry = worn ? worn->EquipmentEntry : nullptr;
    if (!record || !MoveEquipmentToUnitOperator::Perform(unit, worn, stored, 1)) {
        Engine::Log::Error("Equip failed!");
        return false;
    }
    // A swap hands both items to the inventory in one call, while dressing an empty place only
    // removes the stored one.
    if (wornEntry) {
        inventory.ChangeItem(item, EquipmentRules::TakenOffItem(wornEntry));
    } else {
        inventory.RemoveItem(item, true);
    }
    // By now the stored wrapper may be gone, so only the type and record saved earlier are used.
    // The id is 0 if the item had no record.
    gameService.UnitEquip(record->id(), type, item ? item->id() : 0);
    return true;
}

// The worn item is passed by value because it is still read after its removal from the container,
// even if the caller's pointer was the container's own element.
void WornEquipmentFlows::Unequip(UnitEquipmentContainer& unit, std::shared_ptr<UnitEquipment> worn,
                                 InventoryManager& inventory, IGameService& gameService) {
    const auto& record = unit.Unit();
    if (!worn || !record) return;
    unit.RemoveEquipment(worn, 1);
    inventory.AddItem(EquipmentRules::TakenOffItem(worn->EquipmentEntry), true);
    gameService.UnitUnequip(record->id(), worn->Type());
}

}  // namespace Vorn
