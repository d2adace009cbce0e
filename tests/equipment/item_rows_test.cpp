// The rows that item panels list, filled in the signed-in game: stats, productions, abilities, requirements and what
// a stat means; and the main stats of each kind of item.

#include <gtest/gtest.h>

#include "app/localization.h"
#include "app/settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/healing_ability.h"
#include "records/poison_ability.h"
#include "records/restore_health_ability.h"
#include "records/revive_ability.h"
#include "records/server_equipment_config.h"
#include "records/splash_damage_ability.h"
#include "records/stun_ability.h"
#include "records/unit_stat_type_value.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Makes a stat with an absolute value only. The default extra of 0 stands for no bonus, and the
// default value of 10 is for tests that look at the stat's type alone.
std::shared_ptr<EquipmentStatParameter> Stat(UnitStat stat, std::int64_t value = 10, std::int64_t extra = 0) {
    auto parameter = std::make_shared<EquipmentStatParameter>();
    parameter->set_statType(static_cast<std::int64_t>(stat));
    auto size = std::make_shared<EquipmentStatValue>();
    size->set_absoluteValue(value);
    parameter->set_statValue(size);
    parameter->set_extra(extra);
    return parameter;
}

// A missing list and an empty one both come back empty, so a caller that cares about the
// difference has to check has_value itself.
std::vector<UnitStat> StatsOf(const std::optional<EquipmentViewManager::StatParameters>& parameters) {
    std::vector<UnitStat> stats;
    for (const auto& parameter : parameters.value_or(EquipmentViewManager::StatParameters{}))
        stats.push_back(static_cast<UnitStat>(parameter->statType()));
    return stats;
}

TEST(MainStats, WeaponsLeadWithTheirDamageArmourWithHealthAndOtherKindsWithNothing) {
    using Stats = std::vector<UnitStat>;
    // An empty main means that the kind or the listed stats give no main stat at all, which is
    // expected as no value and not as an empty list.
    struct Case {
        EquipmentType type;
        Stats listed;
        std::optional<Stats> main;
    };
    // In the first case Strength drops out and the two damages keep their listed order. The second
    // is a weapon too, but lists neither damage and so has no main stats. Supplies have none even
    // when they list health or damage that would count on armour or a weapon.
    const Case cases[] = {
        {EquipmentType::WeaponEquipment,
         {UnitStat::Strength, UnitStat::MagicDamage, UnitStat::PhysicalDamage},
         Stats{UnitStat::MagicDamage, UnitStat::PhysicalDamage}},
        {EquipmentType::WeaponEquipment, {UnitStat::Strength, UnitStat::Agility}, std::nullopt},
        {EquipmentType::ArmorEquipment, {UnitStat::PhysicalDamage, UnitStat::Health}, Stats{UnitStat::Health}},
        {EquipmentType::SupplyEquipment1, {UnitStat::Health, UnitStat::PhysicalDamage}, std::nullopt},
        {EquipmentType::SupplyEquipment3, {UnitStat::MagicDamage}, std::nullopt},
    };
    for (const Case& c : cases) {
        EquipmentViewManager::StatParameters listed;
        for (UnitStat stat : c.listed) listed.push_back(Stat(stat));
        const auto main = EquipmentViewManager::GetMainStatParamtetrs(c.type, &listed);
        EXPECT_EQ(main.has_value(), c.main.has_value()) << static_cast<int>(c.type);
        // A mismatch is already reported by the check above; this only keeps an empty optional
        // from being dereferenced.
        if (main && c.main) {
            EXPECT_EQ(StatsOf(main), *c.main) << static_cast<int>(c.type);
        }
        // The question about a single stat must agree with the filtered list: for a weapon,
        // Strength answers false and MagicDamage true.
        for (UnitStat stat : c.listed) {
            const bool isMain = c.main && std::find(c.main->begin(), c.main->end(), stat) != c.main->end();
            EXPECT_EQ(EquipmentViewManager::IsMainStatParameter(c.type, stat), isMain) << static_cast<int>(stat);
        }
    }
    // The list is passed by pointer, so it may be absent; even a weapon then has no main stats.
    EXPECT_FALSE(EquipmentViewManager::GetMainStatParamtetrs(EquipmentType::WeaponEquipment, nullptr));
}

// A stat row and a hint say what a stat is called and what it does: every stat the content describes has both, in
// every language the game carries.
TEST(StatTexts, EveryStatHasANameAndAMeaningInEveryLanguage) {
    const ProjectSettings settings = ProjectSettings::Load(ContentPath("settings"));
    const LocalizationData texts =
        LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text"));
    // Without these two checks, content that loaded empty would leave the loops below with nothing
    // to do and the test would pass.
    ASSERT_GE(texts.langs.size(), 3u);
    ASSERT_FALSE(settings.unitStats.entries.empty());
    for (const UnitStatDef& stat : settings.unitStats.entries) {
        for (const LangData& lang : texts.langs) {
            for (const std::string& key : {stat.nameKey, stat.descriptionKey}) {
                const auto found = lang.dict.find(key);
                // A key that is present with an empty text counts as missing too.
                EXPECT_TRUE(found != lang.dict.end() && !found->second.empty())
                    << static_cast<int>(stat.type) << " has no text " << key << " in " << lang.code;
            }
        }
    }
}

class ItemRows : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override {
        RegisterItemRowComponents(registry);
        RegisterItemIconComponents(registry);
    }

    EquipmentViewManager& Manager() { return Service<EquipmentViewManager>(); }
    // The part is a path below the row, so "Line/Amount" reaches a nested label. It must name an
    // object that carries a Label, as nothing is checked on the way.
    std::string Text(Engine::Component& row, std::string_view part) {
        return row.Object().Find(part)->GetComponent<Engine::Label>()->Text();
    }
    glm::vec4 Colour(Engine::Component& row, std::string_view part) {
        return row.Object().Find(part)->GetComponent<Engine::Label>()->Colour();
    }
    // Takes "." for the row's own image, which is how the tile tests read the frame.
    std::string Sprite(Engine::Component& row, std::string_view part) {
        return row.Object().Find(part)->GetComponent<Engine::UiImage>()->SpriteName();
    }
};

TEST_F(ItemRows, AStatRowNamesItsStatAndOnlyAnExtraBonusTakesTheHighlight) {
    auto& plain = Manager().BuildStatParameterView("equipment/stat_parameter_row", app.Canvas(),
                                                   *Stat(UnitStat::PhysicalDamage, 25));
    auto& extra =
        Manager().BuildStatParameterView("equipment/stat_parameter_row", app.Canvas(), *Stat(UnitStat::Health, 120, 5));
    app.RunFrames(2);
    EXPECT_EQ(plain.Object().Parent(), &app.Canvas());
    EXPECT_EQ(Text(plain, "Name"), "Physical Damage");
    EXPECT_EQ(Text(plain, "Value"), "25");
    // The icon is asked of the settings, while the names are written out, so another icon in the
    // content leaves this test alone but a changed text fails it.
    EXPECT_EQ(Sprite(plain, "Icon"), Service<UnitStatSettings>().GetIcon(UnitStat::PhysicalDamage));
    EXPECT_EQ(Colour(plain, "Name"), glm::vec4(1.0f)) << "no bonus keeps the template's colours";
    EXPECT_EQ(Colour(plain, "Value"), glm::vec4(1.0f));

    EXPECT_EQ(Text(extra, "Name"), "Health");
    // The extra of 5 changes the colours and is not added to the figure, which stays 120 and not
    // 125.
    EXPECT_EQ(Text(extra, "Value"), "120");
    const glm::vec4 gold(1.0f, 0xd8 / 255.0f, 0x80 / 255.0f, 1.0f);
    for (std::string_view part : {"Name", "Value"}) {
        const glm::vec4 shown = Colour(extra, part);
        // The tolerance of 0.001 allows for float rounding but is smaller than one step of an
        // 8-bit channel, about 0.0039, so a neighbouring colour would still fail.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], gold[i], 1e-3f) << part;
    }
    // The row shows the given text as it is, so a caller can write the bonus out itself.
    extra.SetValueText("120 +8");
    app.RunFrames(1);
    EXPECT_EQ(Text(extra, "Value"), "120 +8");
}

TEST_F(ItemRows, AbilitiesReadWithTheirOwnFiguresAndTheArmourOnesAsNothing) {
    // Sets the type only. The figures live in a separate object for each type, which has to be
    // attached before they can be filled in; the two armour abilities below go without one.
    const auto ability = [](AbilityType type) {
        auto parameter = std::make_shared<EquipmentAbilityParameter>();
        parameter->set_type(static_cast<std::int64_t>(type));
        return parameter;
    };
    auto restore = ability(AbilityType::RestoreHealth);
    restore->set_restoreHealth(std::make_shared<RestoreHealthAbility>());
    restore->restoreHealth()->set_health(40);
    auto healing = ability(AbilityType::Healing);
    healing->set_healing(std::make_shared<HealingAbility>());
    healing->healing()->set_health(75);
    auto revive = ability(AbilityType::Revive);
    revive->set_revive(std::make_shared<ReviveAbility>());
    revive->revive()->set_health(300);
    auto splash = ability(AbilityType::SplashDamage);
    splash->set_splashDamage(std::make_shared<SplashDamageAbility>());
    splash->splashDamage()->set_range(1.5);
    splash->splashDamage()->set_percentage(0.25);
    auto poison = ability(AbilityType::Poison);
    poison->set_poison(std::make_shared<PoisonAbility>());
    poison->poison()->set_damage(12);
    poison->poison()->set_duration(3.5);
    auto stun = ability(AbilityType::Stun);
    stun->set_stun(std::make_shared<StunAbility>());
    // A whole duration is expected as "2 s" and the poison's 3.5 as "3.5 s", so no trailing zeros
    // are shown.
    stun->stun()->set_duration(2);

    struct Case {
        std::shared_ptr<EquipmentAbilityParameter> parameter;
        std::string text;
    };
    const Case cases[] = {
        {restore, "Regains 40 health in battle"},
        {healing, "Heals the most wounded ally for 75 health"},
        {revive, "Brings a fallen ally back with 300 health"},
        {splash, "Hits everyone within 1.5 of the target for 0.25% of the damage"},
        {poison, "Poisons the target for 12 damage a second over 3.5 s"},
        {stun, "Stuns the target for 2 s"},
        {ability(AbilityType::DecreaseArmor), ""},
        {ability(AbilityType::IncreaseArmor), ""},
    };
    // One row serves all the cases, so each build must replace the text before it. DecreaseArmor
    // comes right after Stun, and its empty text shows that the stun's sentence was cleared and
    // not left standing.
    auto& row = Make<AbilityParameterSlotView>("equipment/ability_parameter_row", &app.Canvas());
    for (const Case& c : cases) {
        Manager().BuildAbilityParameterView(row, *c.parameter);
        EXPECT_EQ(Text(row, "Description"), c.text) << c.parameter->type();
    }
}

TEST_F(ItemRows, AProductionShowsInTheLayoutAskedForAndARequirementAsItsStatAndValue) {
    auto& production = Make<ProductionParameterSlotView>("equipment/production_parameter_row", &app.Canvas());
    const auto& sprites = Service<SpriteSettings>();
    // The last argument picks the layout: true shows Line, false shows Upright. The amount arrives
    // as finished text and is shown unchanged.
    Manager().BuildProductionParameterView(production, ResourceType::Iron, "+30/h", true);
    app.RunFrames(1);
    EXPECT_TRUE(production.Object().Find("Line")->ActiveSelf());
    EXPECT_FALSE(production.Object().Find("Upright")->ActiveSelf());
    EXPECT_EQ(Sprite(production, "Line/Icon"), sprites.GetResourceIconSprite(ResourceType::Iron));
    EXPECT_EQ(Text(production, "Line/Amount"), "+30/h");

    // Uses the same row again, so this build has to hide Line as well as show Upright; a fresh row
    // would not prove that.
    Manager().BuildProductionParameterView(production, ResourceType::Gold, "+12/h", false);
    app.RunFrames(1);
    EXPECT_FALSE(production.Object().Find("Line")->ActiveSelf());
    EXPECT_TRUE(production.Object().Find("Upright")->ActiveSelf());
    EXPECT_EQ(Sprite(production, "Upright/Icon"), sprites.GetResourceIconSprite(ResourceType::Gold));
    EXPECT_EQ(Text(production, "Upright/Amount"), "+12/h");

    auto& requirement = Make<EquipmentRestrictItemView>("equipment/restrict_item_row", &app.Canvas());
    UnitStatTypeValue needed;
    needed.set_statType(static_cast<std::int64_t>(UnitStat::Agility));
    needed.set_value(18);
    // The requirement is given without any dweller to measure against, so the row shows just the
    // needed value, 18.
    Manager().BuildRestrictView(requirement, needed);
    EXPECT_EQ(Sprite(requirement, "Icon"), Service<UnitStatSettings>().GetIcon(UnitStat::Agility));
    EXPECT_EQ(Text(requirement, "Value"), "18");
}

TEST_F(ItemRows, AStatDescriptionGivesTheStatsIconNameAndMeaning) {
    auto& row = Make<StatParameterDescSlotView>("dwellers/widgets/unit_stat_desc_row", &app.Canvas());
    // This row is filled by its own Init from the stat alone; no value or item takes part.
    row.Init(UnitStat::Health);
    EXPECT_EQ(Sprite(row, "Icon"), Service<UnitStatSettings>().GetIcon(UnitStat::Health));
    EXPECT_EQ(Text(row, "Name"), "Health");
    EXPECT_EQ(Text(row, "Desc"), "A fighter falls when health reaches zero.");
}

// An item tile shows its frame by rarity and its picture by id, and a craft level only above 0; a card tile shows its
// level always, 0 too; an id the client has no picture for leaves the frame empty.
TEST_F(ItemRows, ItemAndCardTilesShowTheirRarityPictureAndLevel) {
    const auto rare = DataHelper::EquipmentData().GetEquipment(1005);
    ASSERT_NE(rare, nullptr);
    // The frame names expected below, tile_item_rare and card_rare, depend on this rarity, so the
    // test stops here if the content changes it.
    ASSERT_EQ(static_cast<Rarity>(rare->rarity()), Rarity::Rare);
    const std::string picture = Service<EquipmentSettings>().GetEquipmentIcon(1005).value_or("");
    // An empty name would let the picture checks below pass on a tile that shows nothing.
    ASSERT_FALSE(picture.empty());
    // Made by hand with an id that has no picture. Its rarity is Epic, so that the frame visibly
    // changes from the rare one shown before it.
    ServerEquipmentConfig_Equipment unknown;
    unknown.set_equipmentId(99999);
    unknown.set_rarity(static_cast<std::int64_t>(Rarity::Epic));

    auto& item = Make<EquipmentIconView>("equipment/equipment_icon", &app.Canvas());
    struct Case {
        std::int64_t craftLevel;
        bool levelShown;
    };
    // A level of -1 is treated like 0 and hides the label. The tile is reused, so the final case
    // also shows that a hidden level comes back.
    for (const Case& c : {Case{0, false}, Case{-1, false}, Case{3, true}}) {
        item.Init(*rare, c.craftLevel);
        app.RunFrames(1);
        EXPECT_EQ(Sprite(item, "."), "tile_item_rare");
        EXPECT_EQ(Sprite(item, "Picture"), picture);
        EXPECT_EQ(item.Object().Find("Level")->ActiveSelf(), c.levelShown) << c.craftLevel;
        // The expected text is fixed at "Lv.3", the one level shown here; another case with
        // levelShown would need its own text.
        if (c.levelShown) {
            EXPECT_EQ(Text(item, "Level"), "Lv.3");
        }
    }
    // The tile still holds the rare item's picture at this point, so the empty sprite proves that
    // Init clears it when the id has none.
    item.Init(unknown, 0);
    EXPECT_EQ(Sprite(item, "."), "tile_item_epic");
    EXPECT_EQ(Sprite(item, "Picture"), "");
    item.Reset();
    EXPECT_EQ(Sprite(item, "."), "");

    auto& card = Make<EquipmentCardIconView>("equipment/equipment_card_icon", &app.Canvas());
    for (std::int64_t level : {0, 7}) {
        card.Init(*rare, level);
        app.RunFrames(1);
        EXPECT_EQ(Sprite(card, "."), "card_rare");
        EXPECT_EQ(Sprite(card, "Picture"), picture);
        EXPECT_EQ(Text(card, "Level"), "Lv." + std::to_string(level));
    }
    card.Init(unknown, 1);
    EXPECT_EQ(Sprite(card, "Picture"), "");
    // The Init just before gave level 1, so the empty Level text has to come from Reset, which
    // clears the frame and the labels together.
    card.Reset();
    app.RunFrames(1);
    EXPECT_EQ(Sprite(card, "."), "");
    EXPECT_EQ(Text(card, "Level"), "");
    EXPECT_EQ(Text(card, "Amount"), "");
}

}  // namespace
}  // namespace Vorn::Testing
