/*
 * Pins down the number and text helpers at their edges: 32-bit arithmetic that wraps, reals that
 * saturate when cut to integers, float formatting, stable sorting and UTF-8 counting. Each test is
 * a set of inputs with exact expected results and shares no state with the others, apart from the
 * process locale, which the formatting test changes and sets back.
 */
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/numbers.h"

namespace Vorn::Engine {
namespace {

TEST(WrappingArithmetic, WrapsAtThirtyTwoBitsWithoutUndefinedBehaviour) {
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    // In a constant expression signed overflow is a compile error, so this line also proves that
    // the addition avoids it.
    static_assert(WrapAdd(Max, 1) == Min);
    EXPECT_EQ(WrapAdd(Max, 1), Min);
    EXPECT_EQ(WrapSub(Min, 1), Max);
    // The product is 2^32, whose low 32 bits are zero. Likewise Max * 2 is 2^32 - 2, which reads
    // as -2.
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(Max, 2), -2);
    // 2^31 has no 32-bit signed form, so the negation wraps back to Min.
    EXPECT_EQ(WrapNegate(Min), Min);
    EXPECT_EQ(WrapTo32(0x1'0000'0005LL), 5);
    EXPECT_EQ(WrapTo32(-1LL), -1);
    // A battle id: a unit id shifted left by two with the side in the low bits, kept to 32 bits.
    EXPECT_EQ(WrapAdd(WrapMul(0x4000'0001, 4), 1), 5);
}

TEST(WrappingArithmetic, RealsSaturateWhenCutToThirtyTwoBits) {
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    const std::pair<double, std::int32_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {3e9, Max},
        {-3e9, Min},
        {std::numeric_limits<double>::infinity(), Max},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, Max},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(TruncateTo32(value), expected) << value;
    // The largest float below 2^31, so it must pass through unsaturated.
    EXPECT_EQ(TruncateTo32(2147483520.0f), 2147483520);
    EXPECT_EQ(TruncateTo32(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(FloatFormatting, AtMostSevenSignificantDigitsAndNoLocale) {
    // Seven digits decide the form: 1234567 is written plainly, while 1e7 needs eight and gets an
    // exponent. The float result of (1 - 0.8f) * 100 lies just under 20 and rounds to it. Negative
    // zero loses its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.8f, "0.8"},
        {-20.0f, "-20"},
        {(1 - 0.8f) * 100, "20"},
        {1.0f / 3, "0.3333333"},
        {123456789.0f, "1.234568E+08"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-0.0f, "0"},
        {2.5f, "2.5"},
        {16777216.0f, "1.677722E+07"},
        {1234567.0f, "1234567"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text) << value;

    // A locale that writes decimal commas changes nothing.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        // Runs only where this locale is installed, since setlocale returns null otherwise.
        EXPECT_EQ(FormatFloat(0.25f), "0.25");
        std::setlocale(LC_ALL, "C");
    }
}

TEST(StableSorting, SortsByKeyAndKeepsTheOrderOfEqualKeys) {
    struct Room {
        int level;
        char name;
    };
    std::vector<Room> rooms = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}, {1, 'f'}};
    StableSortBy(rooms, &Room::level);
    std::string order;
    for (auto& room : rooms) order += room.name;
    EXPECT_EQ(order, "bdface");

    // Sorts the already sorted list again, so ties keep the order of the first sort: e, then a c,
    // then b d f.
    StableSortBy(rooms, [](const Room& room) { return -room.level; });
    order.clear();
    for (auto& room : rooms) order += room.name;
    EXPECT_EQ(order, "eacbdf");
}

TEST(Utf8Text, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("Vorn"), 4u);
    EXPECT_EQ(Utf8Length("Nguyễn"), 6u);
    EXPECT_EQ(Utf8Length("城堡"), 2u);
    // The literal is split because b is a hex digit and would otherwise join the escape.
    EXPECT_EQ(Utf8Length("a\xff"
                         "b"),
              3u)
        << "a stray byte counts as one";
    // The lead byte announces three bytes but only two are there.
    EXPECT_EQ(Utf8Length("\xe5\x9f"), 2u) << "a cut sequence counts byte by byte";
    EXPECT_EQ(Utf8Prefix("城堡之王", 2), "城堡");
    EXPECT_EQ(Utf8Prefix("Nguyễn", 5), "Nguyễ");
    EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
}

}  // namespace
}  // namespace Vorn::Engine
