/*
 * Checks LocalizationImpl with three small tables: which language it starts in, how a text is
 * looked up and expanded, and what a change of language sets off. A stored choice goes before the
 * device's language, and English is the fallback for a language or key that is not carried. Get
 * replaces references to other keys, and Format also fills the numbered placeholders. The last
 * tests cover how a duration is split into units and what a table may hold.
 */
#include "app/localization.h"

#include <gtest/gtest.h>

#include "app_fakes.h"

namespace Vorn {
namespace {

LangData Lang(std::string code, std::unordered_map<std::string, std::string> dict) {
    std::optional<FontAssetSet> rich;
    // The code is compared here, before it is moved into the result. The other languages have no
    // such set.
    if (code == "zh_cn") rich = FontAssetSet{"WenQuanYi", "outline", "plain", "world", "overlay"};
    return LangData{std::move(code), "font", rich, std::move(dict)};
}

// English holds keys that the others lack, to bring out the fallback. {nokey} names a key that is
// in no table, and loop refers to itself.
LocalizationData ThreeLanguages() {
    LocalizationData data;
    data.langs.push_back(Lang("en_us", {{"gold", "Gold"},
                                        {"only_en", "English only"},
                                        {"collect", "Collect {gold} x{0} {nokey}"},
                                        {"time_fmt_dh", "{0}d {1}h"},
                                        {"time_fmt_hm", "{0}h {1}m"},
                                        {"time_fmt_ms", "{0}m {1}s"},
                                        {"time_fmt_s", "{0}s"}}));
    data.langs.push_back(Lang("zh_cn", {{"gold", "金币"}}));
    data.langs.push_back(Lang("vi", {{"gold", "Vàng"}, {"loop", "{loop}!"}}));
    return data;
}

TEST(LocalizationTest, TheFirstStartFollowsTheDeviceAndFreezesTheChoice) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    {
        // Nothing is stored yet, so the device decides and the choice is written down; the second
        // start, on a Vietnamese device, therefore stays in zh_cn.
        LocalizationImpl localization(ThreeLanguages(), preferences, "ChineseTraditional");
        EXPECT_EQ(localization.Lang(), "zh_cn");
    }
    EXPECT_EQ(preferences.GetString("user_set_lang"), "zh_cn");
    LocalizationImpl again(ThreeLanguages(), preferences, "Vietnamese");
    EXPECT_EQ(again.Lang(), "zh_cn");
}

TEST(LocalizationTest, AStoredLanguageThatIsNoLongerCarriedFallsBackToEnglish) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    preferences.SetString("user_set_lang", "de");
    LocalizationImpl localization(ThreeLanguages(), preferences, "German");
    EXPECT_EQ(localization.Lang(), "en_us");
    EXPECT_EQ(localization.Get("gold"), "Gold");
}

TEST(LocalizationTest, MissingKeysFallBackToEnglishThenToNothing) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    LocalizationImpl localization(ThreeLanguages(), preferences, "vi");
    EXPECT_EQ(localization.Get("gold"), "Vàng");
    EXPECT_EQ(localization.Get("only_en"), "English only");
    EXPECT_EQ(localization.Get("nowhere"), std::nullopt) << "a label keeps what it showed";
    // The reference is replaced once by the raw text, "{loop}!", and the outer "!" follows.
    // Expanding the result again would never end.
    EXPECT_EQ(localization.Get("loop"), "{loop}!!") << "an inserted text is not expanded again";
    localization.SetLang("en_us");
    EXPECT_EQ(localization.Get("nowhere"), "") << "in English a missing key clears the label";
}

TEST(LocalizationTest, ExpandsReferencesAndFillsPlaceholders) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    LocalizationImpl localization(ThreeLanguages(), preferences, "en");
    // Get resolves {gold} but leaves {0} for Format. A reference to an unknown key stays as
    // written in both.
    EXPECT_EQ(localization.Get("collect"), "Collect Gold x{0} {nokey}");
    EXPECT_EQ(localization.Format("collect", 3), "Collect Gold x3 {nokey}");
    EXPECT_EQ(localization.Format("nowhere", 3), "");
}

TEST(LocalizationTest, ChangingTheLanguageRunsHandlersOnlyOnARealChange) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    LocalizationImpl localization(ThreeLanguages(), preferences, "en");
    int changes = 0;
    const int handle = localization.AddLangChangedHandler([&changes] { ++changes; });
    // Replaces the stored code by a value that is no language, so that even writing the current
    // language again would show.
    preferences.SetString("user_set_lang", "marker");
    localization.SetLang("en_us");
    localization.SetLang("klingon");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(preferences.GetString("user_set_lang"), "marker") << "nothing is written without a change";
    localization.SetLang("vi");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(preferences.GetString("user_set_lang"), "vi");
    localization.RemoveLangChangedHandler(handle);
    localization.SetLang("zh_cn");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(localization.LangFontAssetUINoOutlineMaterial(), "plain");
    EXPECT_EQ(localization.LangFontAssetNonUIOverlayMaterial(), "overlay");
    EXPECT_EQ(localization.AvailableLangs(), (std::vector<std::string>{"en_us", "zh_cn", "vi"}));
}

TEST(LocalizationTest, DurationsPickTheirLargestUnit) {
    struct Case {
        std::int64_t seconds;
        std::string_view key;
        std::vector<std::int64_t> values;
    };
    // The two largest units are kept and the rest is cut: 90061 s is a day, an hour and 61 s,
    // giving {1, 1}. Magnitude picks the unit, so -90000 s is days and hours too, with the sign on
    // both values.
    const Case cases[] = {{90061, "time_fmt_dh", {1, 1}}, {3600, "time_fmt_hm", {1, 0}},
                          {59, "time_fmt_s", {59}},       {0, "time_fmt_s", {0}},
                          {125, "time_fmt_ms", {2, 5}},   {-90000, "time_fmt_dh", {-1, -1}}};
    for (const auto& c : cases) {
        const auto format = TimeLocalization::Choose(c.seconds);
        EXPECT_EQ(format.key, c.key) << c.seconds;
        EXPECT_EQ(format.values, c.values) << c.seconds;
    }
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    LocalizationImpl localization(ThreeLanguages(), preferences, "en");
    EXPECT_EQ(TimeLocalization(localization).Get(90061), "1d 1h");
}

TEST(LocalizationTest, ReadsTheShippedEnglishTable) {
    // A table is one JSON object with strings as values; a number as a value or an array at the
    // top is refused with an exception.
    const auto table = LocalizationData::ParseTable(R"({"gold": "Gold", "quit": "Quit"})");
    EXPECT_EQ(table.at("quit"), "Quit");
    EXPECT_THROW(LocalizationData::ParseTable(R"({"gold": 3})"), std::runtime_error);
    EXPECT_THROW(LocalizationData::ParseTable("[1]"), std::runtime_error);
}

}  // namespace
}  // namespace Vorn
