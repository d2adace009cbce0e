/*
 * Pins down the number rules the battle relies on at their edges: wrapping integers, saturating
 * float conversion and the capped step of MyVector2.
 */
#include "battle/battle_math.h"

#include <limits>

#include <gtest/gtest.h>

#include "battle/my_vector2.h"

namespace Vorn {
namespace {

TEST(BattleMath, WholeNumbersWrapAndFloatsSaturate) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(BattleMath::WrapAdd(most, 1), least);
    EXPECT_EQ(BattleMath::WrapSub(least, 1), most);
    // The upper 32 bits are dropped and the rest is read as signed.
    EXPECT_EQ(BattleMath::Low32(0x1'0000'0005), 5);
    EXPECT_EQ(BattleMath::Low32(0xFFFF'FFFF), -1);

    // A plain cast of an out-of-range float is undefined in C++, so Truncate must settle these
    // cases itself. 2147483520 is the largest float below 2^31 and still converts exactly.
    const std::pair<float, std::int32_t> cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {3e9f, most},
        {-3e9f, least},
        {std::numeric_limits<float>::infinity(), most},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {2147483520.0f, 2147483520},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(BattleMath::Truncate(value), expected) << value;
    EXPECT_EQ(BattleMath::Truncate(1e300), most);
}

}  // namespace
}  // namespace Vorn

namespace Vorn {
namespace {

TEST(MyVector2, MovesByAtMostItsStepAndPrintsShort) {
    MyVector2 bullet{0, 0};
    // The way is 5 long: the first 2.5 end halfway, the second land exactly, which counts as
    // arrived.
    EXPECT_FALSE(bullet.MoveTo({3, 4}, 2.5f));
    EXPECT_EQ(bullet.x, 1.5f);
    EXPECT_EQ(bullet.y, 2.0f);
    EXPECT_TRUE(bullet.MoveTo({3, 4}, 2.5f));
    EXPECT_EQ(bullet.ToString(), "{3, 4}");
    EXPECT_EQ(MyVector2(0.1f, -2.5f).ToString(), "{0.1, -2.5}");
    EXPECT_EQ(MyVector2::Zero().Distance({3, 4}), 5.0f);
}

}  // namespace
}  // namespace Vorn
