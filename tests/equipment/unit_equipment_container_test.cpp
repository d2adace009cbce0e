/*
 * Checks that the equipment a unit wears and the slot record it was loaded from change together.
 * The fixture loads item definitions, reads a unit from JSON, fills the container from it and
 * counts change events. Tests then swap items through MoveEquipmentToUnitOperator or take them off
 * directly, and compare the container's entries with those in the unit's slots. Refused moves must
 * leave the container as it was.
 */
#include "equipment/rules/unit_equipment_container.h"

#include <gtest/gtest.h>

#include "equipment/rules/stored_item.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "wire/json.h"

namespace Vorn {
namespace {

constexpr std::int64_t Sword = 1, Axe = 2, Ring = 3;

class WornEquipment : public ::testing::Test {
protected:
    // Definitions come first, as an item whose id has none cannot be put on. Sword and axe share
    // the weapon type, so they compete for one slot.
    void SetUp() override {
        DataHelperEquipment::List definitions;
        for (const auto& [id, type] :
             {std::pair{Sword, EquipmentType::WeaponEquipment}, std::pair{Axe, EquipmentType::WeaponEquipment},
              std::pair{Ring, EquipmentType::SupplyEquipment1}}) {
            definitions.push_back(std::make_shared<ServerEquipmentConfig::Equipment>());
            definitions.back()->set_equipmentId(id);
            definitions.back()->set_equipmentType(static_cast<std::int64_t>(type));
        }
        DataHelper::LoadSettings(definitions, {}, nullptr);
        // A sword worn, no armour; a ring of the same equipment in two supply slots.
        unit = std::make_shared<UnitData>();
        Wire::ReadJson(*unit, R"({"id": 7, "slots": [{"type": 1, "equipment": {"equipmentId": 1}}, {"type": 2},
                                  {"type": 3, "equipment": {"equipmentId": 3}},
                                  {"type": 4, "equipment": {"equipmentId": 3}}]})");
        worn.Load(unit);
        // Subscribed after Load, so the counter starts at 0 and sees only what a test does.
        worn.OnItemsChanged.Add([this] { ++changes; });
    }

    // Makes an item as the storage would hold it; ItemData and Init get the same record.
    std::shared_ptr<StoredEquipment> Stored(std::int64_t equipmentId) {
        auto record = std::make_shared<StoredItemData>();
        Wire::ReadJson(*record, R"({"id": 5, "count": 1, "item": {"type": 2, "equipmentItem": {"equipmentId": )" +
                                    std::to_string(equipmentId) + "}}}");
        auto stored = std::make_shared<StoredEquipment>();
        stored->ItemData = record;
        stored->Init(*record);
        return stored;
    }

    std::shared_ptr<UnitData> unit;
    UnitEquipmentContainer worn;
    int changes = 0;
};

TEST_F(WornEquipment, LoadingTakesTheFilledSlotsOnly) {
    // Four slots, one of them empty, give three worn items.
    EXPECT_EQ(worn.Count(), 3);
    EXPECT_TRUE(worn.HasEquipment(EquipmentType::WeaponEquipment));
    EXPECT_FALSE(worn.HasEquipment(EquipmentType::ArmorEquipment));
    EXPECT_EQ(worn.GetEquipment(EquipmentType::WeaponEquipment)->EquipmentEntry, unit->slots()[0]->equipment());
    // A second Load replaces the contents: a unit without slots leaves 0, not the earlier 3.
    worn.Load(std::make_shared<UnitData>());
    EXPECT_EQ(worn.Count(), 0);
}

TEST_F(WornEquipment, ASwapKeepsOneWeaponInTheContainerAndTheRecord) {
    const auto axe = Stored(Axe);
    // Fetched before the move, which needs to know the item that makes room.
    const auto sword = worn.GetEquipment(EquipmentType::WeaponEquipment);
    ASSERT_TRUE(MoveEquipmentToUnitOperator::Perform(worn, sword, *axe, 1));
    EXPECT_EQ(worn.Count(), 3);
    EXPECT_EQ(worn.GetEquipment(EquipmentType::WeaponEquipment)->EquipmentEntry, axe->Entry);
    EXPECT_EQ(unit->slots()[0]->equipment(), axe->Entry);
    EXPECT_EQ(changes, 2) << "one removal, one addition";
}

TEST_F(WornEquipment, NothingIsPutOnWhereTheDwellerHasNoSlotForIt) {
    UnitEquipmentContainer slotless;
    slotless.Load(std::make_shared<UnitData>());
    // Null means that nothing is taken off first; the move still fails for want of a weapon slot.
    EXPECT_FALSE(MoveEquipmentToUnitOperator::Perform(slotless, nullptr, *Stored(Axe), 1));
    EXPECT_EQ(slotless.Count(), 0);
    // This unit does have a weapon slot, so the refusal comes from id 99, which is not among the
    // definitions.
    EXPECT_FALSE(MoveEquipmentToUnitOperator::Perform(worn, nullptr, *Stored(99), 1)) << "an item without definition";
    EXPECT_EQ(worn.Count(), 3);
}

TEST_F(WornEquipment, TakingOffEmptiesTheSlotThatHoldsThatVeryItem) {
    // The empty armour slot is skipped in the list, so index 2 here is the ring of slots()[3].
    // Both rings have equipment id 3; matching by id alone would empty slots()[2] instead.
    const auto second = worn.UnitEquipmentList()[2];
    ASSERT_EQ(second->EquipmentEntry, unit->slots()[3]->equipment());
    worn.RemoveEquipment(second, 1);
    EXPECT_TRUE(unit->slots()[2]->equipment()) << "the other ring stays on";
    EXPECT_FALSE(unit->slots()[3]->equipment());
    // Removing an item no longer worn does nothing: the count stays at 3 - 1 = 2 and no second
    // event is raised.
    worn.RemoveEquipment(second, 1);
    EXPECT_EQ(worn.Count(), 2);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Vorn
