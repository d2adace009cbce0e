#pragma once
/// What one dweller wears: at most one item per equipment type, held both in the dweller's record (whose stats
/// count it) and in this container (which dialogs and work animations read). Both change together. An item's type
/// is that of its equipment's definition, not that of the slot it came from; an item without a definition has
/// none and matches no type. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/publisher.h"
#include "records/enums.h"
#include "records/server_equipment_config.h"

namespace Vorn {

class EquipmentEntry;
class ItemEntry;
class StoredEquipment;
class UnitData;
class UnitEquipmentSlot;

/// One worn item: its entry (the same object as in the dweller's slot), that entry as an inventory item and the
/// equipment's definition, null when there is none.
class UnitEquipment {
public:
    static std::shared_ptr<UnitEquipment> Load(const UnitEquipmentSlot& slot);
    static std::shared_ptr<UnitEquipment> Create(std::shared_ptr<EquipmentEntry> entry);

    /// The definition's type; unknown without a definition.
    EquipmentType Type() const;

    std::shared_ptr<Vorn::ItemEntry> ItemEntry;
    std::shared_ptr<Vorn::EquipmentEntry> EquipmentEntry;
    std::shared_ptr<ServerEquipmentConfig::Equipment> Equipment;
};

class UnitEquipmentContainer {
public:
    using List = std::vector<std::shared_ptr<UnitEquipment>>;

    /// Rebuilds the worn items from the record's filled slots, in order; the record is the one changes go to.
    void Load(const std::shared_ptr<UnitData>& unit);

    /// The first worn item of the type; none, with an error logged, when nothing of it is worn.
    std::shared_ptr<UnitEquipment> GetEquipment(EquipmentType type) const;
    bool HasEquipment(EquipmentType type) const;
    /// Whether wearing the stored item means taking off one of its type first.
    bool CanChange(const StoredEquipment& stored) const;
    /// Puts the entry on; false, changing nothing, when the dweller's record has no slot of the type, so that an
    /// item never leaves the inventory for a place that the next load would not find.
    bool TryEquip(const std::shared_ptr<Vorn::EquipmentEntry>& entry, EquipmentType type);
    /// Adds a worn item and writes it into the record's slot of the type. Keeping one item per type is the
    /// caller's part.
    void AddEquipment(const std::shared_ptr<Vorn::EquipmentEntry>& entry, EquipmentType type);
    /// Takes a worn item off and empties the slot that holds it; an item that is not worn changes nothing.
    void RemoveEquipment(const std::shared_ptr<UnitEquipment>& item, std::int32_t count);

    const List& UnitEquipmentList() const { return items; }
    std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
    List::const_iterator begin() const { return items.begin(); }
    List::const_iterator end() const { return items.end(); }
    const std::shared_ptr<UnitData>& Unit() const { return unit; }

    /// Fired after every addition and removal.
    LockableVoidEvent OnItemsChanged;

private:
    std::shared_ptr<UnitData> unit;
    List items;
};

/// The dweller's default equipment; nothing fills it, so it stays empty.
class UnitDefaultEquipmentContainer {
public:
    void Load(const std::shared_ptr<UnitData>&) {}
    std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
    UnitEquipmentContainer::List::const_iterator begin() const { return items.begin(); }
    UnitEquipmentContainer::List::const_iterator end() const { return items.end(); }

private:
    UnitEquipmentContainer::List items;
};

/// Moves items between the inventory and what a dweller wears, keeping one item per type.
class MoveEquipmentToUnitOperator {
public:
    /// Takes `equipmentOnUnit` off first when given, then puts the stored item on; false when a worn item is
    /// named but nothing of the stored item's type is worn, or when the dweller cannot wear the type.
    static bool Perform(UnitEquipmentContainer& unit, const std::shared_ptr<UnitEquipment>& equipmentOnUnit,
                        const StoredEquipment& equipmentInStorage, std::int32_t count);
    static bool EquipUnit(UnitEquipmentContainer& unit, const StoredEquipment& equipmentInStorage, std::int32_t count);
    static void UnequipUnit(UnitEquipmentContainer& unit, const std::shared_ptr<UnitEquipment>& equipmentOnUnit,
                            std::int32_t count);
};

}  // namespace Vorn
