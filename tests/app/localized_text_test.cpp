/*
 * Tests LocalizedText without an app: a fake label records the text, font and colour it is given,
 * and a small table of two languages supplies the texts. Each test makes its own LocalizedText on
 * the shared label, and the lifetime of that object decides how long the label follows the
 * language.
 */
#include "app/localized_text.h"

#include <gtest/gtest.h>

#include "app/localization.h"
#include "app_fakes.h"

namespace Vorn {
namespace {

class FakeLabel final : public ITextLabel {
public:
    void SetText(const std::string& value) override { shown = value; }
    void SetFont(const std::string& value) override { font = value; }
    void SetColor(glm::vec4 value) override { tint = value; }
    glm::vec4 Color() const override { return tint; }

    // Not empty at the start, so that clearing the label can be told from never writing to it.
    std::string shown = "old";
    std::string font;
    glm::vec4 tint{1.0f};
};

class LocalizedTextTest : public ::testing::Test {
protected:
    static LocalizationData Data() {
        LocalizationData data;
        data.langs.push_back({"en_us",
                              "Quicksand",
                              std::nullopt,
                              {{"gold", "Gold"}, {"time_fmt_s", "{0}s"}, {"time_fmt_dh", "{0}d {1}h"}}});
        // Vietnamese has its own font and its own "gold", so a switch shows in both. It has
        // neither time format.
        data.langs.push_back({"vi", "Quicksand-vi", std::nullopt, {{"gold", "Vàng"}}});
        return data;
    }

    Testing::TempPreferences store;
    // Declared after store, whose preferences it is built with: members are made in this order and
    // destroyed in reverse.
    LocalizationImpl localization{Data(), store.preferences, "en"};
    FakeLabel label;
};

TEST_F(LocalizedTextTest, FollowsLanguageChangesUntilItEnds) {
    {
        LocalizedText text(label, &localization, nullptr);
        text.Start();
        text.SetTextByKey("gold");
        EXPECT_EQ(label.shown, "Gold");
        localization.SetLang("vi");
        EXPECT_EQ(label.shown, "Vàng");
        EXPECT_EQ(label.font, "Quicksand-vi");
    }
    localization.SetLang("en_us");
    EXPECT_EQ(label.shown, "Vàng") << "an ended text no longer follows";
}

TEST_F(LocalizedTextTest, AnEmptyTextClearsTheLabelAndAMissingKeyLeavesIt) {
    LocalizedText text(label, &localization, nullptr);
    // Start has not been called on this text, yet what is set reaches the label directly.
    text.SetText("");
    EXPECT_EQ(label.shown, "");
    localization.SetLang("vi");
    // Written by hand after the switch, so that any later write to the label would show.
    label.shown = "kept";
    text.SetTextByKey("nowhere");
    EXPECT_EQ(label.shown, "kept");
    EXPECT_EQ(text.GetKey(), "nowhere");
    text.SetText("raw");
    EXPECT_EQ(text.GetKey(), "") << "a raw text drops the key";
    EXPECT_EQ(text.text(), "raw");
}

TEST_F(LocalizedTextTest, ANegativeDurationFallsThroughToSeconds) {
    LocalizedText text(label, &localization, nullptr);
    // This is -90000 seconds: it takes the seconds format and shows 0, not the negative number.
    text.SetTime(-25 * 3600);
    EXPECT_EQ(text.GetKey(), "time_fmt_s");
    EXPECT_EQ(label.shown, "0s");
    // 90061 is 86400 + 3600 + 61, so one day and one hour are shown and the last 61 seconds are
    // dropped.
    text.SetTime(90061);
    EXPECT_EQ(label.shown, "1d 1h");
}

TEST_F(LocalizedTextTest, ACustomColourOverridesTheColourType) {
    ColorSettings colors;
    colors.AfterLoad();
    LocalizedText text(label, &localization, &colors);
    text.SetColorType(ColorSettings::ColorType::Red);
    EXPECT_EQ(text.color(), colors.textColorRed);
    text.SetColor(glm::vec4(0.25f));
    EXPECT_EQ(label.tint, glm::vec4(0.25f));
    EXPECT_EQ(text.color(), glm::vec4(0.25f));
}

}  // namespace
}  // namespace Vorn
