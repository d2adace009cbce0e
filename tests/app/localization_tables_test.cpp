#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/localization.h"
#include "app/localization_keys.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

// What a text expects from the game: its numbered arguments and the keys it takes in.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[A-Za-z0-9_]+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
}

// A table that lacks a key shows English in the middle of another language, and one whose text drops or invents an
// argument shows a raw "{1}" or loses a number: both are faults of the shipped tables that no screen test would see.
TEST(LocalizationTablesTest, EveryLanguageHoldsTheEnglishKeysWithTheirArguments) {
    const auto data = LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text"));
    const LangData* english = data.Find("en_us");
    ASSERT_NE(english, nullptr);
    ASSERT_GE(data.langs.size(), 3u);
    for (const LangData& lang : data.langs) {
        EXPECT_EQ(lang.dict.size(), english->dict.size()) << lang.code;
        for (const LangData& named : data.langs) {
            EXPECT_TRUE(lang.dict.contains(named.code)) << lang.code << " cannot name " << named.code;
        }
        for (const auto& [key, text] : english->dict) {
            const auto found = lang.dict.find(key);
            if (found == lang.dict.end()) {
                ADD_FAILURE() << lang.code << " lacks " << key;
                continue;
            }
            EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << lang.code << " " << key;
        }
    }
}

// The game looks these up by name; one missing or blank shows the player nothing where a word belongs.
TEST(LocalizationTablesTest, EveryLanguageHasATextForEveryKeyOfTheCatalogue) {
    const auto data = LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text"));
    ASSERT_GE(data.langs.size(), 3u);
    for (const LangData& lang : data.langs) {
        for (std::string_view key : LocalizationKeys::All) {
            const auto found = lang.dict.find(std::string(key));
            EXPECT_TRUE(found != lang.dict.end() && !found->second.empty()) << lang.code << " has no text for " << key;
        }
    }
}

// An achievement's first level often asks for one of a thing, and English puts a noun after a count in the plural:
// "Open 1 chests." Its texts keep the count apart from the noun. Chinese and Vietnamese nouns have no plural, so
// their texts read right at any count.
TEST(LocalizationTablesTest, AnAchievementReadsRightInEnglishAtACountOfOne) {
    const auto data = LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text"));
    const LangData* english = data.Find("en_us");
    ASSERT_NE(english, nullptr);
    const auto achievements = nlohmann::json::parse(std::ifstream(ContentPath("sandbox/goals/achievements.json")));
    static const std::regex countedNoun(R"((^|[^0-9])1 [a-z])");
    int checked = 0;
    for (const auto& achievement : achievements.at("configData")) {
        const auto found = english->dict.find(achievement.at("descKey").get<std::string>());
        ASSERT_NE(found, english->dict.end()) << achievement.at("descKey");
        // A text of two arguments names a room and its level, not a count.
        if (Placeholders(found->second).size() != 1) continue;
        for (const auto& level : achievement.at("levels")) {
            if (level.at("limit").get<int>() != 1) continue;
            const std::string text = std::regex_replace(found->second, std::regex(R"(\{0\})"), "1");
            EXPECT_FALSE(std::regex_search(text, countedNoun)) << text;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Vorn::Testing
