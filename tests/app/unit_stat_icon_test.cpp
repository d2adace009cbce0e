/*
 * Checks that stats and sprite names lead to the right icons, both in the shipped template and in
 * lists built by hand. The fixture instantiates the template for the tests that depend on the real
 * art, while the last test fills a bare UnitStatIcon to pin down the lookup rules. Lookups answer
 * with a pointer to the sprite name, or null when nothing fits.
 */
#include "app/unit_stat_icon.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "engine/scene/game_object.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

// Turns the returned pointer into a value, so that a comparison looks at the text rather than the
// address and a null becomes nullopt, which a failing test can print.
std::optional<std::string> Named(const std::string* sprite) {
    return sprite ? std::optional<std::string>(*sprite) : std::nullopt;
}

class UnitStatIconTest : public AppTest {
protected:
    UnitStatIconTest() {
        RegisterAppComponents(app.Templates().Components());
        icons =
            app.Templates().Instantiate("app/unit_stat_icon", app.World().ActiveScene()).GetComponent<UnitStatIcon>();
    }

    UnitStatIcon* icons = nullptr;
};

// The template is the one list of stat art, so every stat must find its own picture through it.
TEST_F(UnitStatIconTest, EveryStatFindsItsIconAndEveryTrainedStatItsTrainingIcon) {
    const struct {
        UnitStat stat;
        const char* icon;
        bool trained;
    } stats[] = {
        {UnitStat::Strength, "strength", true},
        {UnitStat::Agility, "agility", true},
        {UnitStat::Intelligence, "intelligence", true},
        {UnitStat::Spirit, "spirit", true},
        {UnitStat::Vitality, "vitality", true},
        {UnitStat::PhysicalDamage, "physicaldamage", false},
        {UnitStat::PhysicalArmor, "physicalarmor", false},
        {UnitStat::MagicDamage, "magicdamage", false},
        {UnitStat::MagicArmor, "magicarmor", false},
        {UnitStat::Health, "health", false},
        {UnitStat::CriticalChance, "criticalchance", false},
        {UnitStat::Dodge, "dodge", false},
        {UnitStat::HitRate, "hitrate", false},
        {UnitStat::Water, "water", false},
        {UnitStat::Wood, "wood", false},
        {UnitStat::Fire, "fire", false},
    };
    // Strength, for example, must give icon_stat_strength and icon_train_strength, while Dodge
    // gives icon_stat_dodge and no training icon.
    for (const auto& [stat, icon, trained] : stats) {
        EXPECT_EQ(Named(icons->GetSpriteByStat(stat)), "icon_stat_" + std::string(icon)) << icon;
        const auto training = trained ? std::optional<std::string>("icon_train_" + std::string(icon)) : std::nullopt;
        EXPECT_EQ(Named(icons->GetTrainSpriteByStat(stat)), training) << icon;
    }
    // Neither the unknown stat nor a number outside the table above may fall through to some other
    // stat's picture.
    for (const UnitStat unnamed : {UnitStat::UnknownUnitStat, static_cast<UnitStat>(99)}) {
        EXPECT_EQ(icons->GetSpriteByStat(unnamed), nullptr);
        EXPECT_EQ(icons->GetTrainSpriteByStat(unnamed), nullptr);
    }
}

TEST_F(UnitStatIconTest, ANameFindsTheIconOfTheStatItEndsIn) {
    // The match is on the end of the name and respects case. "icon_train_vitality" ends in
    // vitality and gives the stat icon, not the training one; "agility_" has a trailing character
    // and "Agility" a capital, so both find nothing.
    const struct {
        const char* name;
        std::optional<std::string> icon;
    } cases[] = {
        {"agility", "icon_stat_agility"},
        {"icon_stat_agility", "icon_stat_agility"},
        {"item_bonus_criticalchance", "icon_stat_criticalchance"},
        {"icon_train_vitality", "icon_stat_vitality"},
        {"agility_", std::nullopt},
        {"", std::nullopt},
        {"icon_stat_luck", std::nullopt},
        {"Agility", std::nullopt},
    };
    for (const auto& [name, icon] : cases) EXPECT_EQ(Named(icons->GetSpiteByName(name)), icon) << '"' << name << '"';
}

TEST(UnitStatIconLists, TheFirstSpriteOfAStatWins) {
    UnitStatIcon icons;
    // Two sprites end in dodge, so the order of the list decides, for a lookup by stat as well as
    // by name. Strength is only in this list, and a training lookup must not borrow it from here.
    icons.sprites = {{"badge_dodge"}, {"icon_dodge"}, {"icon_stat_strength"}};
    icons._trainSprites = {{"dodge"}};
    EXPECT_EQ(Named(icons.GetSpriteByStat(UnitStat::Dodge)), "badge_dodge");
    EXPECT_EQ(Named(icons.GetSpiteByName("any_dodge")), "badge_dodge");
    EXPECT_EQ(Named(icons.GetTrainSpriteByStat(UnitStat::Dodge)), "dodge");
    EXPECT_EQ(icons.GetTrainSpriteByStat(UnitStat::Strength), nullptr) << "the lists are looked up apart";
}

}  // namespace
}  // namespace Vorn::Testing
