#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Vorn::Testing
