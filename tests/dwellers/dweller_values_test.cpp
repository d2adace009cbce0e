// What a dweller yields at work and in battle under the rules that the local server hands out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/dweller_battle_values.h"
#include "dweller_fixture.h"
#include "records/data_helper.h"
#include "records/unit_base_stat_effect.h"

namespace Vorn {
namespace {

class DwellerYield : public ::testing::Test {
protected:
    void SetUp() override {
        Wire::ReadJson(unit, R"({"id": 1, "type": 1, "baseStat": [{"type": 5, "value": 12}],
            "slots": [{"type": 2, "equipment": {"equipmentId": 900,
                "statParameters": [{"statType": 34, "statValue": {"absoluteValue": 50}},
                                   {"statType": 5, "statValue": {"absoluteValue": 3}}],
                "productionParameter": {"type": 5, "amount": 7}}}]})");
    }
    void TearDown() override { DataHelper::LoadSettings({}, {}, nullptr); }

    void Load() { DataHelper::LoadSettings({}, {}, rules); }
    /// Takes the effects of one base stat out of the rules.
    void Forget(UnitStat baseStat) {
        std::erase_if(rules->mutable_baseStatEffect(), [&](const auto& effect) {
            return effect->baseStatType() == static_cast<std::int64_t>(baseStat);
        });
    }

    std::shared_ptr<ServerUnitConfig> rules = Testing::DwellerContent();
    UnitData unit;
};

TEST_F(DwellerYield, BaseStatsDriveWorkAndBattleWithTheirItems) {
    Load();
    // Vitality 12 + 3 from the item, 10 iron an hour a point, plus the item's own 7.
    EXPECT_EQ(DwellerValues::GetProductionValue(unit, ResourceType::Iron), 157);
    // Health: the item's 50 plus 20 a point of Vitality, with and without the item's Vitality.
    EXPECT_EQ(DwellerValues::GetStatValue(unit, UnitStat::Health, true), 50 + 15 * 20);
    EXPECT_EQ(DwellerValues::GetStatValue(unit, UnitStat::Health, false), 12 * 20);
    // Adults start from the rules' battle base.
    EXPECT_EQ(DwellerValues::GetHealth(unit), 100 + 350);
}

TEST_F(DwellerYield, AStatWithoutAnEffectInTheRulesCountsAsNothing) {
    Forget(UnitStat::Vitality);
    Load();
    EXPECT_EQ(DwellerValues::GetProductionValue(unit, ResourceType::Iron), 7);
    EXPECT_EQ(DwellerValues::GetStatValue(unit, UnitStat::Health, true), 50);
    EXPECT_EQ(DwellerValues::GetProductionValue(unit, ResourceType::Gold), 0);
    rules->clear_baseStatEffect();
    Load();
    EXPECT_EQ(DwellerValues::GetProductionValue(unit, ResourceType::Food), 0);
}

}  // namespace
}  // namespace Vorn
