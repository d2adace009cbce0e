/*
 * Tests two helpers with no app around them: a number that counts from one value to another over a
 * given time, and a map that is stored as two parallel lists of keys and values.
 */
#include "app/number_roll.h"

#include <gtest/gtest.h>

#include "app/serializable_dictionary.h"

namespace Vorn {
namespace {

TEST(NumberRollTest, CountsUpOverItsTimeAndLandsOnTheEnd) {
    NumberRoll roll(0, 100, 1.0f, "+{0}");
    EXPECT_EQ(roll.First(), "0") << "the first value shows as plain digits";
    EXPECT_EQ(roll.Step(0.25f), "+25");
    EXPECT_FALSE(roll.Done());
    roll.Step(0.5f);
    // The steps add up to 1.25 seconds, past the end: the value stops at 100 and does not run on
    // to 125.
    EXPECT_EQ(roll.Step(0.5f), "+100");
    EXPECT_TRUE(roll.Done());
}

TEST(NumberRollTest, ARollOverNoTimeLandsAtOnce) {
    for (const float seconds : {0.0f, -1.0f}) {
        NumberRoll roll(10, 3, seconds);
        EXPECT_EQ(roll.Step(0.016f), "3");
        EXPECT_TRUE(roll.Done());
    }
}

TEST(SerializableDictionaryTest, StoresAsTwoListsAndRefusesUnequalOnes) {
    SerializableDictionary<std::string, int> stored;
    stored["gold"] = 3;
    stored["food"] = 5;
    stored.OnBeforeSerialize();
    SerializableDictionary<std::string, int> loaded;
    loaded._keys = stored._keys;
    loaded._values = stored._values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.at("food"), 5);
    EXPECT_EQ(loaded.Count(), 2u);

    loaded._values.pop_back();
    EXPECT_THROW(loaded.OnAfterDeserialize(), std::runtime_error);
    // The lengths match this time, so it is the repeated key that is refused.
    loaded._keys = {"gold", "gold"};
    loaded._values = {1, 2};
    EXPECT_THROW(loaded.OnAfterDeserialize(), std::runtime_error);
    // A key that is not there gives 0, not an exception.
    EXPECT_EQ(GetValue(std::map<std::string, int>{{"a", 1}}, std::string("b")), 0);
}

}  // namespace
}  // namespace Vorn
