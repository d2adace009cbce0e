// The second set of item-screen building blocks: parameter slots with their arrows, the main-stat block, the
// restriction texts and comparisons, the description table, the rarity texts and the damage sums.

#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/sprite_storage.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/equipment_stat_widgets.h"
#include "equipment/view/equipment_view_manager.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/variable_damage.h"
#include "support/app_driver.h"
#include "support/base/log_capture.h"

namespace Vorn::Testing {
namespace {

TEST(EquipmentRarityHelper, NamesARarityOfAKindAndColoursItsRibbon) {
    // The name joins the rarity with the word for the kind, so Epic with SupplyEquipment2 reads
    // "Epic Necklace".
    EXPECT_EQ(EquipmentRarityHelper::GetLocalizedRarityName(Rarity::Epic, EquipmentType::SupplyEquipment2),
              "Epic Necklace");
    EXPECT_EQ(EquipmentRarityHelper::GetLocalizedRarityName(Rarity::Common, EquipmentType::SupplyEquipment3),
              "Common Artifact");
    // Both halves must be known: an unknown kind or a rarity outside the enum gives an empty
    // string, not half a name.
    EXPECT_EQ(EquipmentRarityHelper::GetLocalizedRarityName(Rarity::Rare, EquipmentType::UnknownEquipment), "");
    EXPECT_EQ(EquipmentRarityHelper::GetLocalizedRarityName(static_cast<Rarity>(9), EquipmentType::ArmorEquipment), "");
    // An unknown rarity gives opaque white, which leaves a tinted ribbon in its own colours.
    EXPECT_EQ(EquipmentRarityHelper::GetTapeColor(static_cast<Rarity>(9)), glm::vec4(1.0f));
    const glm::vec4 legendary = EquipmentRarityHelper::GetTapeColor(Rarity::Legendary);
    // Channels are bytes divided by 255, hence the small tolerance: 0x91 is 145, and 145 / 255 is
    // about 0.569.
    EXPECT_NEAR(legendary.r, 0xfd / 255.0f, 1e-6f);
    EXPECT_NEAR(legendary.g, 0x91 / 255.0f, 1e-6f);
    EXPECT_NEAR(legendary.b, 0.0f, 1e-6f);
}

TEST(EquipmentParameterSettings, FindsADescriptionByItsExactKey) {
    const auto* dodge = EquipmentParameterSettings::GetEquipmentParameterDescription("dodge");
    ASSERT_NE(dodge, nullptr);
    EXPECT_EQ(dodge->iconName, "iconDodge");
    EXPECT_EQ(dodge->descriptionKey, "dodge_desc");
    // The lookup is case-sensitive and answers a miss with a null pointer, so a caller has to
    // check before reading the icon or the keys.
    EXPECT_EQ(EquipmentParameterSettings::GetEquipmentParameterDescription("Dodge"), nullptr);
    // The size pins the table: adding or dropping a parameter means changing this number too.
    EXPECT_EQ(EquipmentParameterSettings::parameterList.size(), 11u);
    EXPECT_EQ(&EquipmentParameterSettings::Instance(), &EquipmentParameterSettings::Instance());
}

TEST(EquipmentRestrictions, WriteOneValueOrARangeAndShowOnlyWhenAnyValueIsRequired) {
    EquipmentRestrictionsDefaultController controller;
    EXPECT_FALSE(controller.IsRootVisible());
    // Pushes straight into the list the controller reads. Nothing is told of the change, so the
    // checks below also show that each answer is worked out from the list as it stands at the
    // call.
    const auto add = [&](UnitStat stat, std::int64_t value) {
        auto restriction = std::make_shared<RestrictionUnitStat>();
        restriction->set_unitStat(static_cast<std::int64_t>(stat));
        restriction->set_requiredValue(value);
        controller._unitStatRestrictions.push_back(restriction);
    };
    // A required value of 0 counts as no requirement, so a list that holds only such entries keeps
    // the block hidden.
    add(UnitStat::Strength, 0);
    EXPECT_FALSE(controller.IsRootVisible());
    controller._unitStatRestrictions.clear();
    add(UnitStat::Strength, 1200);
    EXPECT_TRUE(controller.IsRootVisible());
    EXPECT_EQ(controller.GetStat(), UnitStat::Strength);
    // Thousands are set apart by a space.
    EXPECT_EQ(controller.GetFormattedStatValue(), "1 200");
    // Two entries turn the text into a range whose upper end is one below the second value: 100
    // and 200 give 100 to 200 - 1, "100-199".
    controller._unitStatRestrictions.front()->set_requiredValue(100);
    add(UnitStat::Strength, 200);
    EXPECT_EQ(controller.GetFormattedStatValue(), "100-199");
}

TEST(BaseRestriction, ComparesByEachTypeAndRefusesAnOtherOne) {
    struct Case {
        CompareType type;
        bool below, equal, above;  // actual below, equal to and above the expected 5
    };
    const Case cases[] = {
        {CompareType::Equal, false, true, false},      {CompareType::Less, true, false, false},
        {CompareType::LessOrEqual, true, true, false}, {CompareType::More, false, false, true},
        {CompareType::MoreOrEqual, false, true, true},
    };
    for (const Case& c : cases) {
        // The expected value comes before the actual one. With Less, expected 5 and actual 4 ask
        // whether 4 < 5, which holds; swapping the arguments would turn the four ordering
        // comparisons round and leave only Equal as it was.
        EXPECT_EQ(BaseRestriction::CheckByCompareType(c.type, 5, 4), c.below) << static_cast<int>(c.type);
        EXPECT_EQ(BaseRestriction::CheckByCompareType(c.type, 5, 5), c.equal) << static_cast<int>(c.type);
        // Doubles here, so that a difference of half a unit has to count; cut down to whole
        // numbers, 5.5 would pass as equal to 5.
        EXPECT_EQ(BaseRestriction::CheckByCompareType(c.type, 5.0, 5.5), c.above) << static_cast<int>(c.type);
    }
    // 0 is none of the comparisons, and it throws instead of returning false, so bad data cannot
    // pass for a requirement that is merely unmet.
    EXPECT_THROW(BaseRestriction::CheckByCompareType(static_cast<CompareType>(0), 1, 1), std::out_of_range);

    auto data = std::make_shared<RestrictionData>();
    data->set_description("Needs a strong arm");
    data->set_shortDescription("Strong");
    const BaseRestriction restriction(data);
    EXPECT_EQ(restriction.GetDescription(), "Needs a strong arm");
    EXPECT_EQ(restriction.GetShortDescription(), "Strong");
}

TEST(EquipmentStatsHelper, SumsTheRangesOfEachKindOfDamage) {
    // Builds one damage record with its range; the record keeps its type as a plain integer, hence
    // the cast from the enum.
    const auto damage = [](DamageType type, std::int64_t min, std::int64_t max) {
        auto made = std::make_shared<VariableDamage>();
        made->set_type(static_cast<std::int64_t>(type));
        auto range = std::make_shared<IntRange>();
        range->set_min(min);
        range->set_max(max);
        made->set_valueRange(range);
        return made;
    };
    std::map<DamageType, std::shared_ptr<IntRange>> sums;
    // Entries of one type are added end by end: physical 1-3 and 2-4 become 1 + 2 = 3 and 3 + 4 =
    // 7. A type that occurs once keeps its own range.
    EquipmentStatsHelper::ConvertToDictionary(
        {damage(DamageType::Physical, 1, 3), damage(DamageType::Physical, 2, 4), damage(DamageType::Magical, 5, 5)},
        sums);
    // The size is asserted first because operator[] on a map adds a null pointer for a type that
    // is absent, and the lines below dereference what it returns.
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[DamageType::Physical]->min(), 3);
    EXPECT_EQ(sums[DamageType::Physical]->max(), 7);
    EXPECT_EQ(sums[DamageType::Magical]->min(), 5);
    EXPECT_EQ(sums[DamageType::Magical]->max(), 5);
}

TEST(MainStat, HealthSumsTheHealthParametersAndTheControllerFormatsIt) {
    const auto stat = [](UnitStat type, std::int64_t value) {
        auto parameter = std::make_shared<EquipmentStatParameter>();
        parameter->set_statType(static_cast<std::int64_t>(type));
        auto size = std::make_shared<EquipmentStatValue>();
        size->set_absoluteValue(value);
        parameter->set_statValue(size);
        return parameter;
    };
    auto health = std::make_shared<MainStatHealth>(
        std::vector{stat(UnitStat::Health, 1200), stat(UnitStat::Strength, 9), stat(UnitStat::Health, 300)});
    // Only the parameters of type Health count: 1200 + 300 = 1500, and the 9 of Strength is left
    // out.
    EXPECT_DOUBLE_EQ(health->GetValue(), 1500.0);
    const EquipmentMainStatController controller(health);
    EXPECT_EQ(controller.GetLocalizedName(), "Health");
    EXPECT_EQ(controller.GetFormattedValue(), "1 500");
    EXPECT_EQ(MainStatEmpty::Instance()->Type(), EquipmentMainStatType::None);
    // The empty stat is one shared object, so two calls give the same pointer.
    EXPECT_EQ(MainStatEmpty::Instance(), MainStatEmpty::Instance());
}

// Gives each test an application of its own, with the shared components and the stat widgets
// registered before a test shows a template.
class StatWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAppComponents(app.Templates().Components());
        RegisterEquipmentStatWidgetComponents(app.Templates().Components());
    }

    // Shows the slot's template and returns the component on it; the tests reach the label, icon
    // and arrows through its object by child name.
    ParameterSlot& MakeSlot() { return *app.Show("equipment/parameter_slot").GetComponent<ParameterSlot>(); }

    AppDriver app;
};

TEST_F(StatWidgets, AParameterSlotColoursItsValueByTheDifferenceAndPutsTheArrowAfterTheText) {
    ParameterSlot& slot = MakeSlot();
    slot.Init("", "Health", "120", false);
    auto* label = slot.Object().Find("Text")->GetComponent<Engine::Label>();
    // Until a difference is shown, the value stands in the default yellow; only the value is
    // wrapped in the colour tag, not the name before it.
    EXPECT_EQ(label->Text(), "Health: <color=#FAF31EFF>120</color>");
    EXPECT_FALSE(slot.Object().Find("Up")->ActiveSelf());

    slot.ShowDifference(DifferenceType::Up);
    EXPECT_EQ(label->Text(), "Health: <color=#37F54D>120</color>");
    Engine::GameObject& up = *slot.Object().Find("Up");
    EXPECT_TRUE(up.ActiveSelf());
    const float labelX = slot.Object().Find("Text")->GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
    // The arrow's place follows from the width of the text, so it has to be worked out after the
    // label is written. A label at x 40 with a text 100 wide puts the arrow at 40 + 100 + 10 - 22
    // = 128.
    const float expected = labelX + label->PreferredSize(0.0f).x + 10.0f - 22.0f;
    EXPECT_FLOAT_EQ(up.GetComponent<Engine::RectTransform>()->AnchoredPosition().x, expected);
    EXPECT_FALSE(slot.Object().Find("Down")->ActiveSelf());

    slot.ShowDifference(DifferenceType::Down);
    EXPECT_EQ(label->Text(), "Health: <color=#FE462E>120</color>");
    EXPECT_TRUE(slot.Object().Find("Down")->ActiveSelf());
    EXPECT_TRUE(up.ActiveSelf()) << "an arrow not chosen keeps its state";

    // A difference outside the enum drops the value from the text altogether; the name and the
    // colon stay.
    slot.ShowDifference(static_cast<DifferenceType>(7));
    EXPECT_EQ(label->Text(), "Health: ");
}

TEST(SpriteStorage, FindsAnEntryByItsIdOrAnEntryWithoutOneByItsSpriteAndLogsAMiss) {
    SpriteStorage storage;
    // Each entry is an id and a sprite. "icon_gold" fits two of them, the first by its sprite, as
    // it has no id, and the third by its id, so the order of the list decides.
    storage.sprites = {{"", "icon_gold"}, {"health", "icon_stat_health"}, {"icon_gold", "icon_food"}};
    EXPECT_EQ(storage.GetSprite("health"), "icon_stat_health");
    EXPECT_EQ(storage.GetSprite("icon_gold"), "icon_gold") << "the first entry that fits";
    LogCapture log;
    EXPECT_EQ(storage.GetSprite("icon_stat_health"), std::nullopt) << "an entry with an id is found by its id only";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "can't find sprite with id icon_stat_health"));
}

// The parameter table names icons by names of its own, which are no pictures; the slot's list turns each into one
// (the template's sprites are checked against the art as it loads).
TEST_F(StatWidgets, AParameterSlotShowsThePictureItsListGivesEachNameOfTheTable) {
    ParameterSlot& slot = MakeSlot();
    auto* icon = slot.Object().Find("Icon")->GetComponent<Engine::UiImage>();
    auto* icons = slot.GetComponent<SpriteStorage>();
    ASSERT_NE(icons, nullptr);
    for (const auto& description : EquipmentParameterSettings::parameterList) {
        slot.Init(description.iconName, description.nameKey, "1", false);
        // A name missing from the list would be expected as an empty sprite name here. The next
        // check adds that the table's own name never reaches the image unchanged.
        EXPECT_EQ(icon->SpriteName(), icons->GetSprite(description.iconName).value_or("")) << description.nameKey;
        EXPECT_NE(icon->SpriteName(), description.iconName) << description.nameKey;
    }
    slot.Init("icon_crit", "Crit", "5", false);
    EXPECT_EQ(icon->SpriteName(), "icon_stat_criticalchance");
    slot.ShowDifference(DifferenceType::Up);
    // A frame has to run after the changes for the saved picture to show them.
    app.RunFrames(1);
    app.SaveShot("parameter_slot");
    LogCapture log;
    // The icon set by the "icon_crit" call is still there, since a failed lookup leaves the image
    // untouched; a slot that is used again can thus show its previous icon.
    slot.Init("icon_nothing", "Crit", "5", false);
    EXPECT_EQ(icon->SpriteName(), "icon_stat_criticalchance") << "a name the list lacks keeps the icon";
    // The fourth argument is left out here, and its default marks the slot as coming from the
    // unit, which FromUnit reports below.
    slot.Init("icon_gold", "Production", "7");
    EXPECT_EQ(icon->SpriteName(), "icon_gold") << "a sprite of its own is shown as it is";
    EXPECT_TRUE(slot.FromUnit());
}

}  // namespace
}  // namespace Vorn::Testing
