/*
 * Checks a map from unit stats to parameter values: reading absent stats, the order of keys,
 * clamping, and turning entries into records. StatValue builds the input records for the test that
 * fills a map from data; the others start from an empty map.
 */
#include "records/unit_stats_map.h"

#include <gtest/gtest.h>

#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

std::shared_ptr<UnitStatValue> StatValue(UnitStat stat, std::int64_t value) {
    auto record = std::make_shared<UnitStatValue>();
    record->set_type(static_cast<std::int64_t>(stat));
    record->set_value(value);
    return record;
}

TEST(UnitStatsMap, AnAbsentStatReadsZeroWithoutBeingStored) {
    UnitStatsMap map(nullptr);
    ParameterValue absent = map.Get(UnitStat::Dodge);
    EXPECT_EQ(absent.Value(), 0);
    EXPECT_EQ(absent.GetScaler(), 1);
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Contains(UnitStat::Dodge));
}

TEST(UnitStatsMap, KeepsTheOrderInWhichStatsWereFirstSet) {
    // Vitality comes twice: the later 6 replaces the 4 but keeps the first place, so two entries
    // remain.
    auto map = UnitStatsMap::CreateFromData(
        {StatValue(UnitStat::Vitality, 4), StatValue(UnitStat::Strength, -3), StatValue(UnitStat::Vitality, 6)},
        nullptr);
    EXPECT_EQ(map.GetKeys(), (std::vector<UnitStat>{UnitStat::Vitality, UnitStat::Strength}));
    auto values = map.ToUnitStatValueList();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]->type(), 5);
    EXPECT_EQ(values[0]->value(), 6);
    EXPECT_EQ(values[1]->value(), -3);

    // Clamping raises Strength from -3 to zero and leaves Vitality at 6.
    map.ClampAllWithStatDescription();
    EXPECT_EQ(map.Get(UnitStat::Strength), ParameterValue::Zero);
    EXPECT_EQ(map.Get(UnitStat::Vitality).Value(), 6);
    // Clamping a stat that is not stored must not add it.
    map.ClampWithStatDescription(UnitStat::Dodge);
    EXPECT_EQ(map.Count(), 2u);
}

TEST(UnitStatsMap, AStatAsARecordIsAWholeNumber) {
    UnitStatsMap map(nullptr);
    // The value is held as 5 with scaler 2, that is 2.5, and the record drops the fraction to give
    // 2.
    map.Set(UnitStat::Agility, ParameterValue{5, 2});
    EXPECT_EQ(map.GetUnitStatValue(UnitStat::Agility)->value(), 2);
    EXPECT_EQ(map.GetUnitStatValue(UnitStat::Agility)->type(), 2);
    UnitStatsMap clone = map.Clone();
    // The clone must keep its 5, while the next record from the map shows the new 8 / 2 = 4.
    map.Set(UnitStat::Agility, ParameterValue{8, 2});
    EXPECT_EQ(clone.Get(UnitStat::Agility).Value(), 5);
    EXPECT_EQ(map.GetUnitStatValue(UnitStat::Agility)->value(), 4);
}

}  // namespace
}  // namespace Vorn
