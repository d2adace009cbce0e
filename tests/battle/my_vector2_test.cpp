/*
 * Checks that a MyVector2 moves toward a target in limited steps, measures distance and prints
 * compactly.
 */
#include "battle/my_vector2.h"

#include <gtest/gtest.h>

namespace Vorn {
namespace {

TEST(MyVector2, MovesByAtMostItsStepAndPrintsShort) {
    MyVector2 bullet{0, 0};
    // The target is 5 away, so 2.5 covers half; the second step arrives.
    EXPECT_FALSE(bullet.MoveTo({3, 4}, 2.5f));
    EXPECT_EQ(bullet.x, 1.5f);
    EXPECT_EQ(bullet.y, 2.0f);
    EXPECT_TRUE(bullet.MoveTo({3, 4}, 2.5f));
    EXPECT_EQ(bullet.ToString(), "{3, 4}");
    const MyVector2 fraction{0.1f, -2.5f};
    EXPECT_EQ(fraction.ToString(), "{0.1, -2.5}");
    EXPECT_EQ(MyVector2::Zero().Distance({3, 4}), 5.0f);
}

}  // namespace
}  // namespace Vorn
