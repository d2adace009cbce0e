#include "battle/battle_math.h"

#include <limits>

#include <gtest/gtest.h>

namespace Vorn {
namespace {

TEST(BattleMath, WholeNumbersWrapAndFloatsSaturate) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(BattleMath::WrapAdd(most, 1), least);
    EXPECT_EQ(BattleMath::WrapSub(least, 1), most);
    EXPECT_EQ(BattleMath::Low32(0x1'0000'0005), 5);
    EXPECT_EQ(BattleMath::Low32(0xFFFF'FFFF), -1);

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
