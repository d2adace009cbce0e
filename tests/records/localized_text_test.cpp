/*
 * Checks the choice of a text from a list of translations: the wanted language first, then
 * English, then nothing. Within a language only the first entry counts, even when it carries no
 * text.
 */
#include "records/localized_text.h"

#include <gtest/gtest.h>

#include "records/localization_string.h"

namespace Vorn {
namespace {

// Passing nullopt leaves the text unset, which differs from an empty text: the first makes the
// choice move on to English, the second is chosen as it is.
std::shared_ptr<LocalizationString> Text(const char* language, std::optional<std::string> text) {
    auto entry = std::make_shared<LocalizationString>();
    entry->set_lang(language);
    if (text) entry->set_text(*text);
    return entry;
}

TEST(LocalizedText, ThePlayersLanguageThenEnglishThenNothing) {
    struct Case {
        std::vector<std::shared_ptr<LocalizationString>> texts;
        const char* language;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {{Text("en_us", "Hello"), Text("vi", "Xin chào"), Text("vi", "later")}, "vi", "Xin chào"},
        {{Text("zh_cn", "你好")}, "en_us", std::nullopt},
        {{Text("vi", std::nullopt), Text("en_us", "Hello")}, "vi", "Hello"},
        {{Text("vi", std::nullopt), Text("en_us", std::nullopt), Text("en_us", "later")}, "vi", std::nullopt},
        {{Text("vi", "")}, "vi", ""},
        {{}, "vi", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLocalizedText(c.texts, c.language), c.chosen) << c.language;
    }
}

}  // namespace
}  // namespace Vorn
