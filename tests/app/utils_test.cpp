/*
 * Checks the small helpers for text, numbers, colours, random picks and map lookups, mostly at
 * their edges: empty input, missing keys, negative numbers and the ends of a range. The tests
 * share no state. Those that draw random numbers use a fixed seed, so a failure repeats on the
 * next run.
 */
#include "app/utils.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/string_utils.h"

namespace Vorn {
namespace {

TEST(StringUtilsTest, FormatIntGroupsDigitsInThrees) {
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {86400, "86 400"},
        {-3600, "-3 600"},
        {-86400, "-86 400"},
        {123456789012345, "123 456 789 012 345"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    // -3600 and -86400 check that the sign is neither counted as a digit nor followed by a space.
    // The smallest int64 has no positive counterpart, so code that simply negates its input would
    // overflow on it.
    for (const auto& [n, text] : cases) EXPECT_EQ(StringUtils::FormatInt(n), text) << n;
}

TEST(StringUtilsTest, LevenshteinDistance) {
    EXPECT_EQ(StringUtils::LevenshteinDistance("kitten", "mitten"), 1);
    // Three edits: k becomes s, e becomes i, and a g is added. Against an empty string, the
    // distance is the length of the other one.
    EXPECT_EQ(StringUtils::LevenshteinDistance("kitten", "sitting"), 3);
    EXPECT_EQ(StringUtils::LevenshteinDistance("castle", ""), 6);
    EXPECT_EQ(StringUtils::LevenshteinDistance("", "moat"), 4);
}

TEST(UtilsTest, CeilToIntIgnoresRepresentationNoise) {
    // The literal is stored as the next float above 2, which a plain ceil would raise to 3. A real
    // fraction still rounds up, and for negatives up means towards zero.
    EXPECT_EQ(MathUtils::CeilToInt(2.0000002f), 2);
    EXPECT_EQ(MathUtils::CeilToInt(2.1f), 3);
    EXPECT_EQ(MathUtils::CeilToInt(-2.5f), -2);
    EXPECT_TRUE(MathUtils::IsWholeFloat(3.0f));
    EXPECT_FALSE(MathUtils::IsWholeFloat(3.5f));
}

TEST(UtilsTest, WeightedIndexTakesTheFirstWeightReached) {
    const float weights[] = {0.2f, 0.5f, 1.0f};
    EXPECT_EQ(Utils::WeightedIndex(weights, 0.1f), 0);
    // 0.3 is past the 0.2 but not the 0.5, so the second index answers. An empty list has no index
    // to give and answers -1.
    EXPECT_EQ(Utils::WeightedIndex(weights, 0.3f), 1);
    EXPECT_EQ(Utils::WeightedIndex(weights, 0.9f), 2);
    EXPECT_EQ(Utils::WeightedIndex({}, 0.5f), -1);
    std::mt19937 random(7);
    for (int i = 0; i < 100; ++i) {
        const auto index = Utils::GetRandomArrayIndex(weights, random);
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 2);
    }
}

TEST(UtilsTest, HexToColor) {
    // Six digits leave the alpha at 1, while eight end with it. Hex 80 is 128, so the channel is
    // 128/255, slightly more than a half.
    const auto orange = Utils::HexToColor("#FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    const auto green = Utils::HexToColor("0x00FF0080");
    EXPECT_FLOAT_EQ(green.g, 1.0f);
    EXPECT_FLOAT_EQ(green.a, 128.0f / 255.0f);
}

TEST(UtilsTest, RandomElementAndTheStorePage) {
    std::mt19937 random(11);
    const std::vector<int> none;
    // An empty list gives nullopt instead of an element, so callers have to check before they
    // dereference.
    EXPECT_EQ(Utils::RandomElement(none, random), std::nullopt);
    const std::vector<int> three{4, 5, 6};
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(std::find(three.begin(), three.end(), *Utils::RandomElement(three, random)), three.end());
    // nullptr carries no container type, so the type is spelled out. A null pointer counts as
    // empty.
    EXPECT_TRUE(Utils::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_EQ(PlatformDependentData::StoreURL("com.example.vorn"), "market://details?id=com.example.vorn");
}

TEST(UtilsTest, MinMaxRangeStaysWithinBothEnds) {
    std::mt19937 random(3);
    const MinMaxRange range{2.0f, 4.0f};
    for (int i = 0; i < 200; ++i) {
        const float value = range.GetRandomValue(random);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 4.0f);
    }
}

TEST(UtilsTest, DictToolAnswersTheEmptyValueForAMissingKey) {
    const std::map<std::string, std::int32_t, std::less<>> counts{{"gold", 3}};
    EXPECT_EQ(DictTool::GetValue(counts, "gold"), 3);
    // A missing key answers the value type's default, 0 here and an empty string below, so a
    // caller cannot tell it from a stored 0.
    EXPECT_EQ(DictTool::GetValue(counts, "wood"), 0);
    const std::map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(DictTool::GetValue(names, 2), "");
}

}  // namespace
}  // namespace Vorn
