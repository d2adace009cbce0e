// Every kind that can fight has what the battle shows of it: a figure with each animation the animation table times,
// a sound when a monster falls, and a picture for every shot a weapon fires.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "battle/fighter_animation.h"
#include "engine/animation/skeleton_data.h"
#include "records/enums.h"
#include "support/app_driver.h"

namespace Vorn {
namespace {

using Testing::ContentPath;

// The match is exact, case included. An unknown name gives nullopt, which the caller turns into a
// failure.
std::optional<UnitType> KindNamed(std::string_view name) {
    for (const auto& [member, value] : Enums::NamedMembers<UnitType>()) {
        if (member == name) return value;
    }
    return std::nullopt;
}

// A file that cannot be opened reads as an empty string, so callers have to check that they found
// something in the text.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BattleContent, EveryFighterKindHasItsFigureAndEveryTimedAnimation) {
    const auto table = UnitAnimInfoSettings::Load(ContentPath("battle/animations.txt").string()).unitAnimInfos;
    const ProjectSettings settings = ProjectSettings::Load(ContentPath("settings"));
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(table->empty());
    for (const auto& [kind, info] : *table) {
        SCOPED_TRACE(kind);
        const auto type = KindNamed(kind);
        ASSERT_TRUE(type.has_value());
        const std::string& asset = settings.assets.GetUnitSkeletonDataAsset(*type);
        const auto figure = Engine::SkeletonData::Load(ContentPath(asset + ".skeleton"));
        for (const char* needed : {"idle", "run", "die", "cast"}) {
            EXPECT_TRUE(info.animInfoDict.contains(needed)) << needed;
        }
        for (const auto& [name, timing] : info.animInfoDict) {
            EXPECT_NE(figure->FindAnimation(name), nullptr) << name;
        }
        // Only these two kinds may go without a death sound; the others need a clip name and its
        // file.
        const bool dweller = *type == UnitType::male || *type == UnitType::female;
        // The generator starts from the same seed for each kind, so its numbers do not change
        // between runs. Only the one clip returned is checked.
        std::mt19937 random(1);
        const std::string clip = settings.assets.GetFighterDieAudioClip(*type, random);
        if (!dweller) {
            EXPECT_FALSE(clip.empty());
            EXPECT_TRUE(std::filesystem::exists(ContentPath("sounds/" + clip + ".wav"))) << clip;
        }
    }
}

TEST(BattleContent, EveryShotAWeaponFiresHasAPicture) {
    const ProjectSettings settings = ProjectSettings::Load(ContentPath("settings"));
    const std::string weapons = Read(ContentPath("sandbox/equipment/equipments.json"));
    std::set<int> fired;
    // This scans the raw text and relies on exactly one space after the colon. If the file were
    // laid out differently, the set would stay empty and the assertion below would fail.
    const std::regex bullet("\"bullet\": ([0-9]+)");
    for (auto it = std::sregex_iterator(weapons.begin(), weapons.end(), bullet); it != std::sregex_iterator(); ++it) {
        fired.insert(std::stoi((*it)[1]));
    }
    // Zero needs no picture here, and a table holding nothing else fails the next assertion.
    fired.erase(0);
    ASSERT_FALSE(fired.empty());
    const std::regex sprite("sprite=\"([a-z_]+)\"");
    for (int type : fired) {
        SCOPED_TRACE(type);
        const std::string* path = settings.assets.GetBulletTemplate(static_cast<BulletType>(type));
        ASSERT_NE(path, nullptr);
        const std::string xml = Read(ContentPath("templates/" + *path + ".xml"));
        std::smatch found;
        // Only the first sprite in the template is looked at, and its name may hold just lowercase
        // letters and underscores.
        ASSERT_TRUE(std::regex_search(xml, found, sprite)) << *path;
        EXPECT_TRUE(std::filesystem::exists(ContentPath("art/" + found[1].str() + ".svg"))) << found[1];
    }
}

}  // namespace
}  // namespace Vorn
