/*
 * Checks fixed-point numbers, each kept as an integer value over an integer scaler, together with
 * the rounding they rest on and two small helpers for ranges and icon names. Comparison works on
 * the number, whereas arithmetic works on the raw parts and depends on which operand stands left.
 * Operations that lose precision report it in the log, so several tests listen to the log while
 * they calculate.
 */
#include "records/parameter_value.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "records/float_range.h"
#include "records/math_utils.h"
#include "records/unit_stat_icon_names.h"

namespace Vorn {
namespace {

// Collects what the log hears while the test runs.
class LogLines {
public:
    LogLines() {
        // The listener refers to this object, so it has to be removed before the object dies, and
        // the object must not be copied or moved while it listens.
        Engine::Log::SetEcho(false);
        _handle = Engine::Log::AddListener([this](const Engine::LogEntry& entry) { lines.push_back(entry.message); });
    }
    ~LogLines() {
        Engine::Log::RemoveListener(_handle);
        Engine::Log::SetEcho(true);
    }
    std::vector<std::string> lines;

private:
    int _handle;
};

// Compares the raw parts, because == would also accept 2/4 where 1/2 is expected.
void ExpectSame(const ParameterValue& actual, std::int32_t value, std::int32_t scaler) {
    EXPECT_EQ(actual.Value(), value);
    EXPECT_EQ(actual.GetScaler(), scaler);
}

TEST(MathUtils, RoundsHalvesDownWhenPositiveAndToEvenOtherwise) {
    struct Case {
        float value;
        std::int32_t rounded;
    };
    // Positive halves go down, so 3.5 gives 3. Negative halves go to the even neighbour, so -2.5
    // gives -2 but -3.5 gives -4. Values outside 32 bits stop at the nearest limit.
    for (Case c : {Case{2.5f, 2},
                   {3.5f, 3},
                   {1.5f, 1},
                   {2.6f, 3},
                   {-2.5f, -2},
                   {-3.5f, -4},
                   {-2.6f, -3},
                   {0.5f, 0},
                   {7.0f, 7},
                   {3e9f, 2147483647},
                   {-3e9f, -2147483647 - 1}}) {
        EXPECT_EQ(MathUtils::RoundToInt(c.value), c.rounded) << c.value;
    }
    // NaN and infinity need answers of their own, since converting them straight to an integer is
    // undefined in C++.
    EXPECT_EQ(MathUtils::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MathUtils::RoundToInt(std::numeric_limits<float>::infinity()), 2147483647);
}

TEST(ParameterValue, ComparesAcrossScalersExactly) {
    ParameterValue half{1, 2};
    ParameterValue third{1, 3};
    EXPECT_TRUE(half > third);
    EXPECT_TRUE(third < half);
    EXPECT_TRUE((ParameterValue{2, 4} == half));
    EXPECT_TRUE((ParameterValue{2, 4} >= half));
    EXPECT_TRUE((ParameterValue{2, 4} <= half));
    EXPECT_FALSE(half != half);
    // Cross products leave 32 bits behind.
    EXPECT_TRUE((ParameterValue{2000000000, 3} > ParameterValue{2000000000, 7}));

    ParameterValue sameNumber{1, 2};
    // Equals asks whether it is the same object, not the same number: an equal 1/2 in another
    // variable is refused.
    EXPECT_FALSE(half.Equals(sameNumber));
    EXPECT_TRUE(half.Equals(half));
    EXPECT_EQ(half.GetHashCode(), 1 ^ 2);
}

TEST(ParameterValue, MinAndMaxAnswerTheSecondOnATie) {
    ParameterValue zero{0, 1};
    ParameterValue zeroHalves{0, 2};
    // The addresses are compared because Min and Max answer a reference to one of their arguments.
    // Passing temporaries and keeping the result would leave it dangling.
    EXPECT_EQ(&ParameterValue::Max(zero, zeroHalves), &zeroHalves);
    EXPECT_EQ(&ParameterValue::Min(zero, zeroHalves), &zeroHalves);
    ParameterValue one{1, 1};
    EXPECT_EQ(&ParameterValue::Max(one, zero), &one);
    EXPECT_EQ(&ParameterValue::Min(one, zero), &zero);
}

TEST(ParameterValue, AddingAcrossScalersRescalesTheRightOneAndSaysSo) {
    LogLines log;
    // The sum keeps the left scaler. Here 1/4 becomes 1 x 2 / 4 = 0.5, which rounds down to 0 and
    // leaves 1/2. The other way round, 1/2 becomes 2/4 exactly and the sum is 3/4.
    ExpectSame(ParameterValue{1, 2} + ParameterValue{1, 4}, 1, 2);
    ExpectSame(ParameterValue{1, 4} + ParameterValue{1, 2}, 3, 4);
    EXPECT_EQ(log.lines, std::vector<std::string>(2, "operating with different parameters scale"));

    log.lines.clear();
    ExpectSame(ParameterValue{3, 4} + ParameterValue{2, 4}, 5, 4);
    ExpectSame(ParameterValue{3, 4} - ParameterValue{2, 4}, 1, 4);
    ExpectSame(-ParameterValue{3, 4}, -3, 4);
    EXPECT_TRUE(log.lines.empty());
    // A sum beyond 32 bits wraps instead of being undefined.
    ExpectSame(ParameterValue{2147483647, 1} + ParameterValue{1, 1}, -2147483647 - 1, 1);
    // The lowest 32-bit value has no positive counterpart, so its negation wraps back to itself.
    ExpectSame(-ParameterValue{-2147483647 - 1, 1}, -2147483647 - 1, 1);
}

TEST(ParameterValue, ExactIntLogsAndRoundsWhatIsNotWhole) {
    LogLines log;
    EXPECT_EQ((ParameterValue{6, 2}.ExactInt()), 3);
    EXPECT_TRUE(log.lines.empty());
    // 5 / 2 = 2.5 is a positive half and goes down to 2; -7 / 2 = -3.5 below goes to the even -4.
    EXPECT_EQ((ParameterValue{5, 2}.ExactInt()), 2);
    EXPECT_EQ(log.lines, std::vector<std::string>{"parameter cannot be represented as int: 5 / 2 = 2"});
    EXPECT_EQ((ParameterValue{-7, 2}.ExactInt()), -4);
}

TEST(ParameterValue, AZeroScalerIsNeverWholeAndDividesNothing) {
    LogLines log;
    // A scale counts decimal places, and a negative one yields a scaler of 0.
    ParameterValue broken = ParameterValue::CreateWithRawData(5, -1);
    EXPECT_EQ(broken.GetScaler(), 0);
    EXPECT_FALSE(broken.IsExactInt());
    // 5 over 0 gives the same answer as rounding infinity, the upper limit, and 0 over 0 the same
    // as rounding NaN, which is 0. Neither stops the program.
    EXPECT_EQ(broken.ExactInt(), 2147483647);
    EXPECT_FALSE((ParameterValue{0, 0}.IsExactInt()));
    EXPECT_EQ((ParameterValue{0, 0}.ExactInt()), 0);
    // One line for each of the two ExactInt calls; asking IsExactInt logs nothing.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ParameterValue, Construction) {
    ExpectSame(ParameterValue::Zero, 0, 1);
    ExpectSame(ParameterValue::Create(7), 7, 1);
    ExpectSame(ParameterValue::CreateFromFloat(2.5f), 2, 1);
    // Two decimal places give a scaler of 100, so the raw 125 stands for 1.25.
    ExpectSame(ParameterValue::CreateWithRawData(125, 2), 125, 100);
    EXPECT_EQ(ParameterValue::ScaleToScaler(0), 1);
    // Ten to the ninth is the largest power of ten that fits in 32 bits.
    EXPECT_EQ(ParameterValue::ScaleToScaler(9), 1000000000);
    EXPECT_FLOAT_EQ(ParameterValue::CreateWithRawData(125, 2).AsFloat(), 1.25f);
    EXPECT_EQ(ParameterValue::CreateWithRawData(125, 2).RoundedInt(), 1);
    // The argument becomes the raw value over the existing scaler, so the result is 9/4 and not 9.
    ExpectSame(ParameterValue(3, 4).GetModifierAbsoluteDelta(9), 9, 4);
    // 10 x 3 / 4 = 7.5, and a positive half is cut.
    ExpectSame(ParameterValue(10, 100).GetModifierRelativeDelta(3, 4), 7, 100);
    EXPECT_EQ((ParameterValue{-3, 1}.Sign()), -1);
    EXPECT_EQ(ParameterValue::Zero.Sign(), 0);
}

TEST(FloatRange, BoundsFromIntegers) {
    FloatRange range(1, 3);
    EXPECT_EQ(range.Min(), 1.0f);
    EXPECT_EQ(range.Max(), 3.0f);
    range.SetMax(4.5f);
    FloatRandom random(range, 0.5f);
    EXPECT_EQ(random.ValueRange().Max(), 4.5f);
    EXPECT_EQ(random.RandomStep(), 0.5f);
}

TEST(UnitStatIconNames, NamesOfIcons) {
    EXPECT_EQ(UnitStatIconNames::GetStatIconName(UnitStat::Strength), "strength");
    EXPECT_EQ(UnitStatIconNames::GetStatIconName(UnitStat::CriticalChance), "criticalchance");
    // What follows the last underscore is the icon. A name without one is returned whole, and one
    // that ends in an underscore gives an empty string.
    EXPECT_EQ(UnitStatIconNames::ExtractUnitStatIcon("icon_stat_agility"), "agility");
    EXPECT_EQ(UnitStatIconNames::ExtractUnitStatIcon("agility"), "agility");
    EXPECT_EQ(UnitStatIconNames::ExtractUnitStatIcon("agility_"), "");
}

}  // namespace
}  // namespace Vorn
