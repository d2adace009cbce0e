// A battle replays bit for bit on every device only while no build fuses a multiply and an add into one rounding or
// lets the compiler bend the rules of floating point. These checks fail in a build that does either. Fusing needs a
// processor that has the instruction: every 64-bit ARM has it, while the x86-64 baseline does not, so the ARM build
// of these tests is the one that catches contraction.

#include <gtest/gtest.h>

namespace Vorn {
namespace {

TEST(FloatRules, AMultiplyAndAnAddRoundTwice) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: rounded on its own, the last term is lost and the sum is zero; fused, the
    // sum keeps it.
    volatile float a = 1.0f + 0x1p-12f;
    volatile float b = 1.0f + 0x1p-12f;
    volatile float c = -(1.0f + 0x1p-11f);
    const float sum = a * b + c;
    EXPECT_EQ(sum, 0.0f) << "multiply-adds are fused: build with -ffp-contract=off";
}

TEST(FloatRules, TheBuildKeepsStrictFloatingPoint) {
#ifdef __FAST_MATH__
    ADD_FAILURE() << "built with -ffast-math";
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
    ADD_FAILURE() << "built assuming no infinities or non-numbers";
#endif
    // Reassociation would fold this to 1.
    volatile float big = 0x1p24f;
    volatile float one = 1.0f;
    EXPECT_EQ((big + one) - big, 0.0f) << "additions are reassociated";
}

}  // namespace
}  // namespace Vorn
