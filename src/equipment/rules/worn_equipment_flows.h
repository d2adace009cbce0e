#pragma once
/// The steps behind the item buttons that dress a dweller: putting a stored item on (swapping out what the dweller
/// wore of its type) and taking a worn item off. Items move through the inventory, where each one taken off gets
/// the next id, and the server hears of each move; the buttons add their sound and close their dialog.

#include <memory>

namespace Vorn {

class IGameService;
class InventoryManager;
class StoredEquipment;
class UnitEquipment;
class UnitEquipmentContainer;

class WornEquipmentFlows {
public:
    /// Puts the stored item on; what was worn of its type enters the inventory, numbered while the stored item is
    /// still held. False, with nothing changed, when the dweller cannot wear it. The stored wrapper leaves the
    /// inventory with its record and must not be used afterwards.
    static bool Equip(UnitEquipmentContainer& unit, const StoredEquipment& stored, InventoryManager& inventory,
                      IGameService& gameService);
    /// Takes the worn item off into the inventory, seen, with the next id.
    static void Unequip(UnitEquipmentContainer& unit, std::shared_ptr<UnitEquipment> worn, InventoryManager& inventory,
                        IGameService& gameService);
};

}  // namespace Vorn
