/*
 * Checks how a unit's equipment slots are filled, emptied and read, and how a room position turns
 * into a grid cell and back. The equipment tests start from the unit that Armed builds and compare
 * whole slot lists through WornIds. The position test reuses one index through setting, encoding
 * and decoding again, so what an earlier step left in it matters to the later ones.
 */
#include "records/unit_data.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "records/equipment_entry.h"
#include "records/room_pos_index.h"
#include "records/unit_equipment_slot.h"
#include "wire/json.h"

namespace Vorn {
namespace {

// A dweller with a weapon (id 11) and an armour slot that is empty.
std::shared_ptr<UnitData> Armed() {
    // The order of the slots matters: the armour slot comes first, then the weapon slot with 11,
    // then a second weapon slot that is empty.
    auto unit = std::make_shared<UnitData>();
    Wire::ReadJson(*unit, R"({"slots":[{"type":2},{"type":1,"equipment":{"equipmentId":11}},{"type":1}]})");
    return unit;
}

// An empty slot is listed as 0 so that positions are kept and a test can see which slot changed.
std::vector<std::int64_t> WornIds(const UnitData& unit) {
    std::vector<std::int64_t> ids;
    for (const auto& slot : unit.slots()) ids.push_back(slot->equipment() ? slot->equipment()->equipmentId() : 0);
    return ids;
}

TEST(UnitEquipment, TheWeaponIsTheItemOfTheFirstWeaponSlot) {
    const auto unit = Armed();
    ASSERT_NE(unit->GetWeaponEquipmentEntry(), nullptr);
    EXPECT_EQ(unit->GetWeaponEquipmentEntry()->equipmentId(), 11);
    EXPECT_EQ(unit->GetEquipmentEntry(EquipmentType(2)), nullptr);
    EXPECT_EQ(UnitData().GetWeaponEquipmentEntry(), nullptr);
}

TEST(UnitEquipment, AddingFillsTheFirstSlotOfTheTypeAndRemovingEmptiesTheFirstSlotOfTheItem) {
    struct Case {
        const char* what;
        std::int64_t type;
        std::int64_t id;
        std::vector<std::int64_t> added;
        std::vector<std::int64_t> removed;
    };
    // Weapon 12 goes into the first slot of type 1 and pushes out 11, although the last slot is
    // free; removing 12 then leaves all three empty. Type 5 matches no slot, so neither call
    // changes anything.
    const Case cases[] = {
        {"an armour", 2, 21, {21, 11, 0}, {0, 11, 0}},
        {"a second weapon replaces the first", 1, 12, {0, 12, 0}, {0, 0, 0}},
        {"a type without a slot", 5, 31, {0, 11, 0}, {0, 11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto unit = Armed();
        UnitEquipmentSlot slot;
        slot.set_type(c.type);
        auto item = std::make_shared<EquipmentEntry>();
        item->set_equipmentId(c.id);
        slot.set_equipment(item);
        unit->AddUnitEquipmentSlot(slot);
        EXPECT_EQ(WornIds(*unit), c.added);
        EquipmentEntry same;  // another record of the same item: slots are matched by equipment id
        same.set_equipmentId(c.id);
        unit->RemoveUnitEquipmentSlot(same);
        EXPECT_EQ(WornIds(*unit), c.removed);
    }
    // A unit without slots gets none from adding, and removing from it is harmless.
    UnitData bare;
    UnitEquipmentSlot slot;
    slot.set_type(1);
    bare.AddUnitEquipmentSlot(slot);
    bare.RemoveUnitEquipmentSlot(EquipmentEntry());
    EXPECT_FALSE(bare.HasSlots());
}

TEST(RoomPosIndexCell, CutsEachFieldTo32BitsAndReadsAbsentOnesAsZero) {
    RoomPosIndex index;
    // 2^32 + 5 keeps only its low 32 bits, which are 5; z is never set here and reads as 0.
    index.set_x((std::int64_t{1} << 32) + 5);
    index.set_y(-3);
    EXPECT_EQ(index.ToGridIndex(), (RoomPosIndex::Cell{5, -3, 0}));

    index.SetGridIndex({7, 2, 1});
    EXPECT_TRUE(index.HasZ());
    EXPECT_EQ(index.GridIndex(), (RoomPosIndex::Cell{7, 2, 1}));
    const RoomPosIndex back(index.EncodeToBytes());
    EXPECT_EQ(back.ToGridIndex(), (RoomPosIndex::Cell{7, 2, 1}));

    // A re-decode of a cell without z leaves the old value behind, which must not show.
    RoomPosIndex partial;
    partial.set_x(4);
    // y is absent as well, so the earlier 2 must read as 0 just like the earlier z of 1.
    index.DecodeAt(partial.EncodeToBytes());
    EXPECT_EQ(index.ToGridIndex(), (RoomPosIndex::Cell{4, 0, 0}));
}

}  // namespace
}  // namespace Vorn
