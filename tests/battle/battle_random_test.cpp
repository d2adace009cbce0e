/*
 * Checks BattleRandom, which turns a given list of numbers and a maximum into draws, against
 * results worked out by hand, and RandomUtils, which makes such lists from a seed.
 */
#include "battle/battle_random.h"

#include <limits>

#include <gtest/gtest.h>

#include "battle/random_utils.h"

namespace Vorn {
namespace {

TEST(BattleRandom, FollowsTheWorkedExample) {
    // With one included, the remainder is taken by the maximum plus 1: 21 mod 11 = 10, and 10 / 10
    // = 1.
    BattleRandom floats({10, 3, 21}, 10);
    EXPECT_EQ(floats.Float(), 1.0f);
    EXPECT_EQ(floats.Float(), 0.3f);
    EXPECT_EQ(floats.Float(), 1.0f);

    // Without one, the remainder is taken by the maximum itself, so the maximum draws 0.
    BattleRandom belowOne({10, 3, 21, 10}, 10);
    EXPECT_EQ(belowOne.Float(false), 0.0f);
    EXPECT_EQ(belowOne.Float(false), 0.3f);
    EXPECT_EQ(belowOne.Float(false), 0.1f);
    EXPECT_EQ(belowOne.Float(true), 1.0f);

    // Int takes the remainder by 10 as well: 21 mod 10 = 1, and 0.1 of the 10000 values is 1000.
    BattleRandom ints({10, 3, 21}, 10);
    EXPECT_EQ(ints.Int(0, 9999), 0);
    EXPECT_EQ(ints.Int(0, 9999), 3000);
    EXPECT_EQ(ints.Int(0, 9999), 1000);
    EXPECT_EQ(ints.Draws(), 3);
}

TEST(BattleRandom, ReadsTheListCyclicallyAndAsMagnitudes) {
    // The third draw starts the list again, and -4 counts as 4.
    BattleRandom random({-4, 6}, 10);
    EXPECT_EQ(random.Int(0, 9), 4);
    EXPECT_EQ(random.Int(0, 9), 6);
    EXPECT_EQ(random.Int(0, 9), 4);
}

TEST(BattleRandom, TakesTheSmallestNumberAsItsMagnitude) {
    // 2^63 mod (2^63 - 2) is 2.
    BattleRandom random({std::numeric_limits<std::int64_t>::min()}, 0);
    EXPECT_EQ(random.Int(0, 9), 0);
    BattleRandom small({std::numeric_limits<std::int64_t>::min()}, 7);
    EXPECT_EQ(small.Int(0, 6), 1);  // 2^63 mod 7 is 1
}

TEST(BattleRandom, DrawsZeroFromAnEmptyList) {
    BattleRandom random({}, 100);
    EXPECT_EQ(random.Float(), 0.0f);
    EXPECT_EQ(random.Int(3, 8), 3);
    // Draws count even when there is no list to read from.
    EXPECT_EQ(random.Draws(), 2);
}

TEST(BattleRandom, EdgeCases) {
    BattleRandom one({5}, 10);
    // A range of one value has a known result and still uses up a draw.
    EXPECT_EQ(one.Int(5, 5), 5);
    EXPECT_EQ(one.Draws(), 1);

    std::vector<int> empty;
    EXPECT_EQ(one.Element(std::span<const int>(empty)), 0);
    EXPECT_EQ(one.Draws(), 1) << "an empty list draws nothing";
    const std::vector<int> single{42};
    EXPECT_EQ(one.Element(std::span<const int>(single)), 42);
    EXPECT_EQ(one.Draws(), 2);

    // Above 2^24 the quotient of Int can round up to 1, one above the maximum; Element keeps to the last index.
    const std::int64_t m = (1 << 24) + 1;
    BattleRandom high({1 << 24}, m);
    // The maximum 2^24 + 1 has no exact float and rounds to 2^24, so the quotient becomes 1 and 1
    // * 10 gives 10.
    EXPECT_EQ(high.Int(0, 9), 10);
    BattleRandom element({1 << 24}, m);
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(element.Element(std::span<const int>(ten)), 9);

    // With a maximum of 2^24 the quotient is exact and stays below 1, so the top of the range is
    // never passed.
    BattleRandom mission({(1 << 24) - 1}, 1 << 24);
    EXPECT_EQ(mission.Int(0, 9999), 9999);
}

TEST(BattleRandom, WrapsASpanBeyondTheIntegerRange) {
    // The range holds 2^32 values, more than 32 bits can count; a draw of 0 must still give its
    // lower end.
    BattleRandom random({0}, 10);
    EXPECT_EQ(random.Int(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST(RandomUtils, MakesListsWithinTheirBound) {
    // The generator is one shared instance, so it is seeded before any sequence is compared.
    RandomUtils& random = RandomUtils::Instance();
    random.Seed(42);
    const auto mission = random.RandomLongs(512, 1 << 24);
    ASSERT_EQ(mission.size(), 512u);
    EXPECT_TRUE(std::all_of(mission.begin(), mission.end(), [](auto n) { return n >= 0 && n <= (1 << 24); }));
    random.Seed(42);
    EXPECT_EQ(random.RandomLongs(512, 1 << 24), mission) << "a seed gives its sequence again";

    EXPECT_TRUE(random.RandomLongs(0, 5).empty());
    EXPECT_EQ(random.RandomLongs(3, 0), (std::vector<std::int64_t>{0, 0, 0}));
    // At the largest 32-bit maximum the bound itself is excluded, unlike in the check above, which
    // admits 2^24.
    const auto widest = random.RandomLongs(64, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(
        std::all_of(widest.begin(), widest.end(), [](auto n) { return n < std::numeric_limits<std::int32_t>::max(); }));
    EXPECT_THROW(random.RandomLongs(-1, 5), std::invalid_argument);
    EXPECT_THROW(random.RandomLongs(1, -5), std::invalid_argument);
}

}  // namespace
}  // namespace Vorn
