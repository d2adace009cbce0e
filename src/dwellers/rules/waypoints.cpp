/*
 * Finds where a position lies on a set of slot paths and joins paths into a walk.
 * GetClosestPathAndIndex measures against segments, whereas GetPathBetweenPoints matches points by
 * position and then works with their indices. Clone and Subpath make new points; Reversed and the
 * joined walk share the existing ones, so shifting those would also move the source paths.
 */
#include "dwellers/rules/waypoints.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Vorn {

namespace {

// The smallest positive single-precision number: below it a length counts as nothing.
constexpr double Epsilon = 1.4e-45;
// Compared with squared lengths, so it stands for a gap of 0.00001 units.
constexpr float EqualDistanceSquared = 1e-10f;

float LengthSquared(glm::vec3 v) { return glm::dot(v, v); }

bool SamePosition(glm::vec3 a, glm::vec3 b) { return LengthSquared(a - b) < EqualDistanceSquared; }

/// The index of the point object itself; a path that holds only an equal position answers that position's first
/// index, so a walk still starts from where the dweller stands.
std::int32_t IndexOf(const Waypoint::Path& path, const Waypoint::Point& point) {
    const auto& points = path.points;
    // Identity goes first because a path may pass the same position twice, and only the object
    // tells which visit is meant.
    auto at = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.get() == &point; });
    if (at == points.end()) {
        at = std::find_if(points.begin(), points.end(),
                          [&](const auto& p) { return p && SamePosition(p->position, point.position); });
    }
    return static_cast<std::int32_t>(at - points.begin());
}

Waypoint::PathRef FirstPathContaining(const std::vector<Waypoint::PathRef>& paths, const Waypoint::Point& point) {
    for (const auto& path : paths) {
        if (path && path->Contains(point)) return path;
    }
    return nullptr;
}

}  // namespace

// End points keep a pointer to one of these two objects, so they must exist for the whole run.
const AnimationDirection AnimationDirection::RIGHT{FaceDirection::Right};
const AnimationDirection AnimationDirection::LEFT{FaceDirection::Left};

const AnimationDirection& AnimationDirection::GetAnimationDirection(std::int32_t type) {
    return type == static_cast<std::int32_t>(LEFT.Type()) ? LEFT : RIGHT;
}

float VectorUtils::DistanceToLineSquared(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    const float len2 = LengthSquared(d);
    // Coinciding ends give no direction, and the division below would be by zero.
    if (std::fabs(static_cast<double>(len2)) < Epsilon) return LengthSquared(p - a);
    // The squared cross product over the squared length. For p (0,2,0), a (0,0,0) and b (4,0,0)
    // that is 64 / 16 = 4, the square of a distance of 2.
    return LengthSquared(glm::cross(p - a, d)) / len2;
}

bool VectorUtils::IsSegmentContainsPointAligned(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    // The projection is left scaled by the segment's length, hence the squared length as upper
    // bound. On a segment from 0 to 4, a point at 3 gives 12, within 16; a point at 5 gives 20 and
    // is outside.
    const float t = glm::dot(p - a, b - a);
    // Written so that a NaN answers false.
    if (!(t >= 0.0f)) return false;
    return t <= LengthSquared(b - a);
}

namespace Waypoint {

std::shared_ptr<Path> Path::Clone() const {
    auto copy = std::make_shared<Path>();
    copy->points.reserve(points.size());
    // Null entries are kept so that indices in the copy match the original. A point that occurs
    // twice becomes two copies, so a later shift moves each once.
    for (const auto& point : points) copy->points.push_back(point ? point->Clone() : nullptr);
    return copy;
}

Path& Path::Shift(glm::vec3 offset) {
    for (const auto& point : points) {
        if (point) point->position += offset;
    }
    return *this;
}

std::shared_ptr<Path> Path::Reversed() const {
    return std::make_shared<Path>(std::vector<PointRef>(points.rbegin(), points.rend()));
}

std::shared_ptr<Path> Path::Subpath(std::int32_t start) const {
    auto copy = std::make_shared<Path>();
    // A negative start counts as 0; cast unclamped it would become a huge index and give an empty
    // path.
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < points.size(); ++i) {
        copy->points.push_back(points[i] ? points[i]->Clone() : nullptr);
    }
    return copy;
}

bool Path::Contains(const Point& point) const {
    return std::any_of(points.begin(), points.end(),
                       [&](const auto& p) { return p && SamePosition(p->position, point.position); });
}

std::pair<PathRef, std::int32_t> Paths::GetClosestPathAndIndex(glm::vec3 position) const {
    PathRef bestPath;
    std::int32_t bestIndex = 0;
    float bestDistance = 0.0f;
    for (const auto& path : paths) {
        if (!path || path->points.empty()) continue;
        const auto& points = path->points;
        const auto count = static_cast<std::int32_t>(points.size());
        // Tested before the path's segments, so it wins even over a match found on an earlier
        // path.
        if (static_cast<double>(LengthSquared(position - points.back()->position)) <= Epsilon) {
            return {path, count - 1};
        }
        for (std::int32_t i = 0; i + 1 < count; ++i) {
            const glm::vec3 a = points[i]->position;
            const glm::vec3 b = points[i + 1]->position;
            const float d = VectorUtils::DistanceToLineSquared(position, a, b);
            const bool nearer = !bestPath || bestDistance > d;
            // Distance is taken to the endless line, so a segment can score 0 without holding the
            // position. With points at 0, 2 and 6 on one line and a position at 5, both segments
            // score 0; only the second contains it and takes over, answering index 2.
            const bool through =
                static_cast<double>(d) <= Epsilon && VectorUtils::IsSegmentContainsPointAligned(position, a, b);
            if (!nearer && !through) continue;
            bestPath = path;
            bestDistance = d;
            bestIndex = LengthSquared(position - a) >= LengthSquared(position - b) ? i + 1 : i;
        }
    }
    return {bestPath, bestIndex};
}

PathRef Paths::GetPathBetweenPoints(const Point& from, const Point& to) const {
    const auto fromPath = FirstPathContaining(paths, from);
    const auto toPath = FirstPathContaining(paths, to);
    // Past this check both IndexOf calls find a point, since Contains uses the same position test.
    if (!fromPath || !toPath) return nullptr;
    const std::int32_t a = IndexOf(*fromPath, from);
    const std::int32_t b = IndexOf(*toPath, to);

    auto walk = std::make_shared<Path>();
    auto& out = walk->points;
    // On one path, from index 3 to 1 gives points 2, 1, and from 1 to 3 gives 2, 3. Equal indices
    // give an empty walk, not null.
    if (fromPath == toPath) {
        for (std::int32_t i = a - 1; i >= b && a > b; --i) out.push_back(fromPath->points[i]);
        for (std::int32_t i = a + 1; i <= b && a < b; ++i) out.push_back(fromPath->points[i]);
        return walk;
    }
    // From index 2 to index 1 of another path, the walk is 1, 0 and then 0, 1. Both first points
    // are included, so paths that begin at the same place list it twice.
    for (std::int32_t i = a - 1; i >= 0; --i) out.push_back(fromPath->points[i]);
    for (std::int32_t i = 0; i <= b; ++i) out.push_back(toPath->points[i]);
    return walk;
}

}  // namespace Waypoint
}  // namespace Vorn
