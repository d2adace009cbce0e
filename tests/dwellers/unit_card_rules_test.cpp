/*
 * Checks the calculations behind the dweller card on records read from short JSON texts, with no
 * scene or server. They cover the battle value table, the sum of base stats against its limit, the
 * room mates for the tabs, and what a banished dweller gives back or why he may not go. Each test
 * builds its own records and shares nothing with the others.
 */
#include "dwellers/rules/unit_card_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/equipment_entry.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "records/unit_base_stat_effect.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "wire/json.h"

namespace Vorn {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

template <typename T>
std::shared_ptr<T> Read(const std::string& json) {
    auto record = std::make_shared<T>();
    Wire::ReadJson(*record, json);
    return record;
}

// Strength hits, agility finds the weak spot, spirit shields, and a second rule for strength is never read.
std::vector<std::shared_ptr<UnitBaseStatEffect>> Effects() {
    return {Read<UnitBaseStatEffect>(R"({"baseStatType": 1, "battleEffect": {"statType": 30, "value": 3}})"),
            Read<UnitBaseStatEffect>(R"({"baseStatType": 2, "battleEffect": {"statType": 35, "value": 2}})"),
            Read<UnitBaseStatEffect>(R"({"baseStatType": 4, "battleEffect": {"statType": 33, "value": 5}})"),
            Read<UnitBaseStatEffect>(R"({"baseStatType": 1, "battleEffect": {"statType": 34, "value": 9}})")};
}

TEST(UnitCardRules, BattleValuesComeFromTheBaseStatsInTheirOrderThenFromTheItemsWorn) {
    // Intelligence has no rule; the sword adds to the strength's damage, the amulet brings a stat of its own.
    const auto unit = Read<UnitData>(R"({"baseStat": [{"type": 2, "value": 4}, {"type": 1, "value": 10},
        {"type": 3, "value": 7}, {"type": 4, "value": 0}],
        "slots": [{"type": 1, "equipment": {"equipmentId": 1001,
                      "statParameters": [{"statType": 30, "statValue": {"absoluteValue": 18}}]}},
                  {"type": 2},
                  {"type": 3, "equipment": {"equipmentId": 3001,
                      "statParameters": [{"statType": 38, "statValue": {"absoluteValue": 6}},
                                         {"statType": 35, "statValue": {"absoluteValue": 1}}]}}]})");
    // Agility comes first in the record, so 35 leads: 4 * 2 = 8, plus 1 from the amulet, is 9.
    // Strength gives 10 * 3 = 30, and the sword's 18 makes 48. Spirit at 0 keeps its line with 0.
    // 38 belongs to no base stat and goes to the end. 34 is missing because the first rule for
    // strength wins, and the empty slot adds nothing.
    EXPECT_THAT(
        UnitCardRules::BattleValueTable(Effects(), *unit),
        ElementsAre(Pair(UnitStat(35), 9), Pair(UnitStat(30), 48), Pair(UnitStat(33), 0), Pair(UnitStat(38), 6)));
}

TEST(UnitCardRules, TheTalentLimitSumsTheBaseStats) {
    const auto unit = Read<UnitData>(R"({"baseStat": [{"type": 1, "value": 10}, {"type": 2, "value": 20},
        {"type": 3, "value": 5}, {"type": 4, "value": 0}, {"type": 5, "value": 7}]})");
    // 10 + 20 + 5 + 0 + 7 = 42, so every entry counts, including the one at 0.
    EXPECT_EQ(UnitCardRules::BaseStatSum(*unit), 42);
    EXPECT_EQ(UnitCardRules::TalentText(42, 60), "<color=#ffff00>42</color>/60");
}

TEST(UnitCardRules, RoomMatesAreShownOnlyWhenThereAreTwoOrMore) {
    const auto alone = Read<UnitData>(R"({"id": 1, "workRoomId": 3})");
    const auto idle = Read<UnitData>(R"({"id": 2, "workRoomId": 0})");
    const auto elsewhere = Read<UnitData>(R"({"id": 3, "workRoomId": 4})");
    const auto mate = Read<UnitData>(R"({"id": 4, "workRoomId": 4})");
    const auto idleToo = Read<UnitData>(R"({"id": 5, "workRoomId": 0})");
    const std::vector roster{alone, idle, elsewhere, mate, idleToo};
    // Sharing with nobody gives an empty list, not a list of one.
    EXPECT_TRUE(UnitCardRules::RoomMates(roster, *alone).empty());
    EXPECT_TRUE(UnitCardRules::RoomMates(roster, *idle).empty()) << "having no room is no room to share";
    // The dweller asked about is part of the list, and the order is that of the roster.
    EXPECT_THAT(UnitCardRules::RoomMates(roster, *mate), ElementsAre(elsewhere, mate));
}

TEST(UnitCardRules, ABanishedDwellerGivesBackWhatItWoreSlotBySlot) {
    const auto unit =
        Read<UnitData>(R"({"type": 2, "slots": [{"type": 1}, {"type": 2, "equipment": {"equipmentId": 2001}},
        {"type": 3}, {"type": 4, "equipment": {"equipmentId": 4002}}, {"type": 5}]})");
    const auto items = UnitCardRules::BanishedItems(*unit);
    // Five slots, of which two hold something; the empty ones leave no gap in the result.
    ASSERT_EQ(items.size(), 2u);
    for (const auto& [item, id] : {std::pair{items[0], 2001}, std::pair{items[1], 4002}}) {
        EXPECT_EQ(item->count(), 1);
        EXPECT_EQ(item->reviewed(), 1);
        EXPECT_FALSE(item->HasId()) << "the inventory numbers what it takes in";
        EXPECT_EQ(item->item()->type(), static_cast<std::int64_t>(ItemType::EquipmentItem));
        EXPECT_EQ(item->item()->equipmentItem()->equipmentId(), id);
    }
    // Compares the pointers: the item is passed on, not copied. Index 1 is the slot of type 2.
    EXPECT_EQ(items[0]->item()->equipmentItem(), unit->slots()[1]->equipment()) << "the very item worn";

    // An empty text means that he may go; otherwise the result is the key of the message to show.
    EXPECT_EQ(UnitCardRules::BanishRefusal(*unit), "");
    unit->SetIsPregnant(true);
    EXPECT_EQ(UnitCardRules::BanishRefusal(*unit), "banish_pregnant_fail");
}

}  // namespace
}  // namespace Vorn
