/*
 * Pins how a set of paths finds the point nearest a position, how it walks between two of its
 * points, and which operations share points and which copy them. Points are held by shared
 * pointers, so a shift made through one path shows in every path that shares them. Tests about
 * identity therefore compare addresses, and tests about copying shift one path and look at the
 * other. The last test covers the facings and the line geometry.
 */
#include "dwellers/rules/waypoints.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::Waypoint {
namespace {

PathRef Line(std::initializer_list<glm::vec3> positions) {
    auto path = std::make_shared<Path>();
    for (const auto& position : positions) path->points.push_back(std::make_shared<Point>(position));
    return path;
}

// Gives addresses, so that two points at the same position still count as different. The pointers
// own nothing and hold only while some path keeps the points.
std::vector<Point*> Objects(const Path& path) {
    std::vector<Point*> objects;
    for (const auto& point : path) objects.push_back(point.get());
    return objects;
}

TEST(Waypoints, AnExactLastPointWinsOverAnEarlierPathThroughThePosition) {
    const auto first = Line({{0, 0, 0}, {4, 0, 0}});
    const auto second = Line({{2, 5, 0}, {2, 0, 0}});
    const Paths paths({first, second});
    // The position lies inside the first path's segment at distance 0, yet the second path wins,
    // since one of its points is exactly there.
    const auto [path, index] = paths.GetClosestPathAndIndex({2, 0, 0});
    EXPECT_EQ(path, second);
    EXPECT_EQ(index, 1);
}

TEST(Waypoints, TheNearestSegmentLineGivesTheNearerEnd) {
    // Beyond the end of the first segment, on its line: distance 0, taken as the first segment examined.
    const auto ahead = Line({{0, 0, 0}, {1, 0, 0}});
    // The position (3, 0, 0) is 1 from this path's first point and 5 from its second, hence index
    // 0 below.
    const auto across = Line({{3, 1, 0}, {3, -5, 0}, {9, -5, 0}});
    {
        const auto [path, index] = Paths({ahead, across}).GetClosestPathAndIndex({3, 0, 0});
        // The later segment through the position contains it, so it replaces the one that does not.
        EXPECT_EQ(path, across);
        EXPECT_EQ(index, 0);
    }
    {
        const auto lone = Line({{0, 0, 0}, {1, 0, 0}});
        // Distance is measured to the endless line, so a position past the end still gets an
        // answer: the start is 3 away and the end 2, which gives index 1.
        const auto [path, index] = Paths({lone}).GetClosestPathAndIndex({3, 0, 0});
        EXPECT_EQ(path, lone);
        EXPECT_EQ(index, 1);
    }
    {
        // Halfway between both ends answers the later one.
        const auto lone = Line({{0, 0, 0}, {2, 0, 0}});
        EXPECT_EQ(Paths({lone}).GetClosestPathAndIndex({1, 1, 0}).second, 1);
    }
    {
        // A later segment at no distance that does not contain the position keeps the earlier one.
        const auto near = Line({{0, 0, 0}, {4, 0, 0}});
        const auto beyond = Line({{5, 0, 0}, {6, 0, 0}});
        EXPECT_EQ(Paths({near, beyond}).GetClosestPathAndIndex({2, 0, 0}).first, near);
    }
}

TEST(Waypoints, SinglePointPathsAnswerNothingUnlessThePositionIsOne) {
    const Paths paths({Line({{1, 0, 0}}), Line({{2, 0, 0}})});
    // One point makes no segment, so a position between two such paths finds nothing and gives a
    // null path with index 0. An exact match needs no segment and still succeeds.
    EXPECT_EQ(paths.GetClosestPathAndIndex({1.5f, 0, 0}), std::make_pair(PathRef{}, 0));
    EXPECT_EQ(paths.GetClosestPathAndIndex({2, 0, 0}).first, paths.paths[1]);
    EXPECT_EQ(Paths().GetClosestPathAndIndex({0, 0, 0}).first, nullptr);
}

TEST(Waypoints, WalksBetweenPointsUseTheSetsOwnPoints) {
    const auto slot = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    const auto other = Line({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
    const Paths paths({slot, other});
    const auto& s = slot->points;
    const auto& o = other->points;

    // A walk leaves out the point it starts from and includes the one it ends at, in either
    // direction.
    EXPECT_THAT(Objects(*paths.GetPathBetweenPoints(*s[2], *s[5])),
                ::testing::ElementsAre(s[3].get(), s[4].get(), s[5].get()));
    EXPECT_THAT(Objects(*paths.GetPathBetweenPoints(*s[5], *s[2])),
                ::testing::ElementsAre(s[4].get(), s[3].get(), s[2].get()));
    // Paths are joined at their first points: a walk goes back to the start of its own path,
    // crosses to the start of the other and goes on from there. From s[2] to o[1] that is s[1],
    // s[0], o[0], o[1].
    EXPECT_THAT(Objects(*paths.GetPathBetweenPoints(*s[0], *o[3])),
                ::testing::ElementsAre(o[0].get(), o[1].get(), o[2].get(), o[3].get()));
    EXPECT_THAT(Objects(*paths.GetPathBetweenPoints(*s[2], *o[1])),
                ::testing::ElementsAre(s[1].get(), s[0].get(), o[0].get(), o[1].get()));
    // Being there already gives an empty path, while a point the set does not have gives null, so
    // callers must tell the two apart.
    EXPECT_TRUE(paths.GetPathBetweenPoints(*s[3], *s[3])->points.empty());
    EXPECT_EQ(paths.GetPathBetweenPoints(*s[3], Point({9, 9, 9})), nullptr);
}

TEST(Waypoints, AWalkFromAnEqualPositionStartsWhereThatPositionStands) {
    // Two paths share a position; the first one found does not hold the point object given.
    const auto first = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const auto second = Line({{5, 0, 0}, {2, 0, 0}});
    const Paths paths({first, second});
    // The start is looked up by position: (2, 0, 0) is found first as the last point of the first
    // path, so the walk stays on that path and never passes (5, 0, 0).
    const auto walk = paths.GetPathBetweenPoints(*second->points[1], *first->points[0]);
    ASSERT_NE(walk, nullptr);
    EXPECT_THAT(Objects(*walk), ::testing::ElementsAre(first->points[1].get(), first->points[0].get()));
}

TEST(Waypoints, ReversedSharesItsPointsWhileCloneAndSubpathCopy) {
    const auto path = Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    auto end = std::make_shared<EndPoint>(glm::vec3{3, 0, 0});
    end->SetDirection(AnimationDirection::LEFT);
    end->animation = "work";
    path->points.push_back(end);

    // The reversed path is dropped at once, but its shift stays, because it moved the very points
    // the original holds. From here on they have y 1.
    path->Reversed()->Shift({0, 1, 0});
    EXPECT_EQ(path->points[0]->position, glm::vec3(0, 1, 0));

    const auto clone = path->Clone();
    EXPECT_EQ(&clone->Shift({10, 0, 0}), clone.get());
    EXPECT_EQ(path->points[3]->position, glm::vec3(3, 1, 0));
    // Cloning must keep the dynamic type, or the facing and the animation of an end point would be
    // lost.
    const auto* clonedEnd = dynamic_cast<EndPoint*>(clone->points[3].get());
    ASSERT_NE(clonedEnd, nullptr);
    EXPECT_EQ(&clonedEnd->GetDirection(), &AnimationDirection::LEFT);
    EXPECT_EQ(clonedEnd->GetAnimation(), "work");

    // Of four points, index 2 leaves the last two. An index past the end gives an empty path
    // rather than null.
    const auto tail = path->Subpath(2);
    ASSERT_EQ(tail->points.size(), 2u);
    tail->Shift({0, 0, 7});
    EXPECT_EQ(path->points[2]->position, glm::vec3(2, 1, 0));
    EXPECT_TRUE(path->Subpath(9)->points.empty());
}

TEST(Waypoints, FacingsAndLineGeometry) {
    // Facings are single shared objects, compared by address and not by value.
    EXPECT_EQ(&AnimationDirection::GetAnimationDirection(2), &AnimationDirection::LEFT);
    EXPECT_EQ(&AnimationDirection::GetAnimationDirection(0), &AnimationDirection::RIGHT);
    EXPECT_EQ(&AnimationDirection::GetAnimationDirection(1), &AnimationDirection::RIGHT);
    EXPECT_EQ(&EndPoint().GetDirection(), &AnimationDirection::RIGHT);

    EXPECT_FLOAT_EQ(VectorUtils::DistanceToLineSquared({0, 2, 0}, {-1, 0, 0}, {1, 0, 0}), 4.0f);
    EXPECT_FLOAT_EQ(VectorUtils::DistanceToLineSquared({5, 0, 0}, {-1, 0, 0}, {1, 0, 0}), 0.0f);
    // With both ends equal there is no line, so the squared distance to that point is expected: 1
    // + 4 + 9 = 14.
    EXPECT_FLOAT_EQ(VectorUtils::DistanceToLineSquared({0, 3, 4}, {1, 1, 1}, {1, 1, 1}), 14.0f);
    EXPECT_TRUE(VectorUtils::IsSegmentContainsPointAligned({0, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_TRUE(VectorUtils::IsSegmentContainsPointAligned({2, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(VectorUtils::IsSegmentContainsPointAligned({3, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(VectorUtils::IsSegmentContainsPointAligned({-1, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    // Ordered comparisons with NaN are false, so a check that only rejects what lies outside would
    // let it through.
    EXPECT_FALSE(VectorUtils::IsSegmentContainsPointAligned({NAN, 0, 0}, {0, 0, 0}, {2, 0, 0}));
}

}  // namespace
}  // namespace Vorn::Waypoint
