/*
 * Checks the settings classes against the content folder that ships with the program and against
 * small files and entries made on the spot. The first test loads the real folder and goes through
 * the lookups, so it also fails when the content changes an icon or a clip that it names. The
 * others pin the rules for bad or missing data: what is left out, what falls back to a default and
 * what throws. Tests that write files do so under a test folder and remove it at the end.
 */
#include "app/settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/localization.h"
#include "app/sound_settings.h"
#include "app_fakes.h"
#include "engine/core/log.h"

namespace Vorn {
namespace {

// Found from the running binary, not from the working directory, so the tests can be started from
// anywhere on Linux. The ".." is left for the file system to resolve: if test_data is a symbolic
// link, it leads to the parent of the link's target. For the same reason test_data has to exist.
std::filesystem::path ContentFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "test_data/../content";
}

TEST(SettingsTest, TheShippedSettingsLoadAndAnswerTheirLookups) {
    const auto settings = ProjectSettings::Load(ContentFolder() / "settings");
    EXPECT_EQ(settings.basic.ErrorLogServer, "") << "the upload is off unless the server names an address";
    EXPECT_EQ(settings.colors.Get(ColorSettings::ColorType::None), glm::vec4(1.0f));
    EXPECT_EQ(settings.colors.Get(ColorSettings::ColorType::Red), settings.colors.textColorRed);
    EXPECT_EQ(settings.sprites.GetEquipmentTypeIconSprite(EquipmentType::ArmorEquipment), "icon_equip_armor");
    EXPECT_EQ(settings.sprites.GetEquipmentTypeIconSprite(EquipmentType::WeaponEquipment), "icon_equip_weapon");
    EXPECT_EQ(settings.sprites.GetBulletTypeIconSprite(BulletType::None), "icon_attack_short_range");
    EXPECT_EQ(settings.sprites.GetBulletTypeIconSprite(BulletType::Magic), "icon_attack_magic");
    EXPECT_EQ(settings.sprites.GetResourceIconSprite(ResourceType::Diamond), "icon_diamond");
    EXPECT_EQ(settings.sprites.GetNpcIcon("npc_knight"), "npc_knight");
    // An unknown name falls back to the advisor's icon, so a misspelt name does not throw. This is
    // why the loop below compares each housekeeper with its own name.
    EXPECT_EQ(settings.sprites.GetNpcIcon("nobody"), "npc_advisor");
    // The tips' housekeepers have portraits of their own.
    for (const char* housekeeper : {"housekeeper2", "housekeeper3"}) {
        EXPECT_EQ(settings.sprites.GetNpcIcon(housekeeper), housekeeper);
        EXPECT_TRUE(std::filesystem::exists(ContentFolder() / "art" / (std::string(housekeeper) + ".svg")));
    }
    EXPECT_EQ(settings.rarities.GetRarityDef(Rarity::Epic).nameKey, "rarity_epic");
    EXPECT_EQ(settings.runes.GetIcon(RuneType::Spirit), "icon_rune_spirit");
    EXPECT_EQ(settings.unitStats.GetIcon(UnitStat::Health), "icon_stat_health");
    EXPECT_EQ(settings.assets.GetUnitSkeletonDataAsset(UnitType::wolf), "skeletons/wolf");
    EXPECT_EQ(settings.assets.GetBulletTemplate(BulletType::Reserved), nullptr);
    std::mt19937 random(1);
    EXPECT_EQ(settings.assets.GetFighterDieAudioClip(UnitType::male, random), "");
    EXPECT_EQ(settings.equipment.GetEquipmentDef(12345), nullptr);
    EXPECT_EQ(settings.equipment.GetEquipmentIcon(12345), std::nullopt);
    // The lookups differ in how they report a missing entry: this one throws, GetEquipmentDef
    // gives a null pointer and GetEquipmentIcon gives an empty optional. Callers must handle the
    // kind they use.
    EXPECT_THROW(settings.sprites.GetUnitStatTypeIconSprite(UnitStat::Dodge), std::out_of_range);

    Testing::TempPreferences store;
    SoundSettings sound(store.preferences);
    sound.Load(ContentFolder() / "settings/sound_settings.json");
    EXPECT_EQ(sound.Clips("hit").size(), 2u);
    EXPECT_FALSE(sound.Clip("homescene_bgm").empty());
    // Every slot's clips are in the sounds folder, where the mixer looks for them.
    for (const auto slot : SoundSettings::ClipSlots) {
        for (const std::string& clip : sound.Clips(slot)) {
            EXPECT_TRUE(std::filesystem::exists(ContentFolder() / "sounds" / (clip + ".wav"))) << slot << ": " << clip;
        }
    }
}

TEST(SettingsTest, ALanguageWithoutItsTableIsLeftOut) {
    const auto texts = Testing::TestFile("texts");
    std::filesystem::create_directories(texts);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Load reads it.
    std::ofstream(texts / "en_us.json") << R"({"gold": "Gold"})";
    // A number stands where a text belongs, so this table must not bring in a language even though
    // its file exists.
    std::ofstream(texts / "vi.json") << R"({"gold": 1})";
    Engine::Log::SetEcho(false);
    const auto languages = LocalizationData::Load(ContentFolder() / "settings/localization.json", texts);
    Engine::Log::SetEcho(true);
    // Removed before the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    std::filesystem::remove_all(texts);
    ASSERT_EQ(languages.langs.size(), 1u);
    EXPECT_EQ(languages.langs[0].code, "en_us");
    EXPECT_EQ(languages.langs[0].font, "Quicksand");
    EXPECT_EQ(languages.langs[0].dict.at("gold"), "Gold");
}

TEST(SettingsTest, ALaterEntryOfTheSameKeyWinsAndAMissingOneIsNull) {
    RaritySettings rarities;
    rarities.entries = {{Rarity::Rare, "first", glm::vec4(1.0f)}, {Rarity::Rare, "second", glm::vec4(0.5f)}};
    // The lookups answer from what AfterLoad prepares, so it is called once the entries are in
    // place. Of the two Rare entries the second wins, in both its name and its colour.
    rarities.AfterLoad();
    EXPECT_EQ(rarities.GetRarityDef(Rarity::Rare).nameKey, "second");
    EXPECT_EQ(rarities.GetColor(Rarity::Rare), glm::vec4(0.5f));
    EXPECT_THROW(rarities.GetRarityDef(Rarity::Epic), std::out_of_range);
}

// The seed is fixed, so each run draws the same numbers. The first loop leaves the range unset and
// gets 3 to 7 s; the second shows that a range that is set takes over from that default.
TEST(SettingsTest, IdleTimesFallBackToThreeToSevenSeconds) {
    std::mt19937 random(5);
    AnimationSettings animation;
    for (int i = 0; i < 100; ++i) {
        const float idle = animation.GetIdleAnimationSeconds(random);
        ASSERT_GE(idle, 3.0f);
        ASSERT_LE(idle, 7.0f);
    }
    animation.IdleDurationRange = {2.0f, 4.0f};
    for (int i = 0; i < 100; ++i) {
        const float idle = animation.GetIdleAnimationSeconds(random);
        ASSERT_GE(idle, 2.0f);
        ASSERT_LE(idle, 4.0f);
    }
}

TEST(SettingsTest, AFileThatNamesAnUnknownIconFieldFailsWithItsName) {
    const auto folder = Testing::TestFile("settings");
    // Clears what a failed run may have left: FAIL returns from the test before the last line, and
    // copy without options reports an error for a file that is already there.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ContentFolder() / "settings", folder);
    // Opening the stream truncates the copied file, so only this one is bad and the rest of the
    // folder stays as shipped.
    std::ofstream(folder / "sprite_settings.json") << R"({"ResourceIcons": {"gems": "icon_gems"}})";
    try {
        ProjectSettings::Load(folder);
        FAIL() << "an unknown field loaded";
    } catch (const std::runtime_error& error) {
        // The message must hold both the file and the field, so that whoever edits the settings
        // can find the mistake.
        EXPECT_NE(std::string(error.what()).find("sprite_settings.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("gems"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Vorn
