#pragma once
/// Where a dweller walks. A path is an ordered list of points that a mover follows from the first to the last; a
/// work slot's path ends at an end point, which also carries the side the dweller faces while it works there. The
/// points of a room's slot paths are offsets from the room's position; walks through the castle are in world units.
///
/// Points are shared by reference: one point object may sit in several paths. Each operation says whether it copies.
/// Two positions are equal when the square of their distance is below 1e-10.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "records/enums.h"

namespace Vorn {

/// A facing: one of the two shared instances, compared by identity.
class AnimationDirection {
public:
    static const AnimationDirection RIGHT;
    static const AnimationDirection LEFT;

    /// LEFT for the number of Left (2); every other number gives RIGHT.
    static const AnimationDirection& GetAnimationDirection(std::int32_t type);

    FaceDirection Type() const { return type; }

    AnimationDirection(const AnimationDirection&) = delete;
    AnimationDirection& operator=(const AnimationDirection&) = delete;

private:
    explicit AnimationDirection(FaceDirection type) : type(type) {}
    FaceDirection type;
};

/// The geometry of the path search.
namespace VectorUtils {
/// The squared distance from p to the infinite line through a and b; to a itself when a and b coincide.
float DistanceToLineSquared(glm::vec3 p, glm::vec3 a, glm::vec3 b);
/// Whether the projection of p onto the line through a and b falls between them, both ends included. It assumes
/// that p lies on that line.
bool IsSegmentContainsPointAligned(glm::vec3 p, glm::vec3 a, glm::vec3 b);
}  // namespace VectorUtils

namespace Waypoint {

class Point {
public:
    Point() = default;
    explicit Point(glm::vec3 position) : position(position) {}
    virtual ~Point() = default;

    /// A new point of the same kind with the same values: an end point clones into an end point.
    virtual std::shared_ptr<Point> Clone() const { return std::make_shared<Point>(*this); }
    /// The dweller animation that belongs to the point; none for a plain waypoint.
    virtual const std::optional<std::string>& GetAnimation() const { return animation; }

    glm::vec3 position{0.0f};
    std::optional<std::string> animation;
};

/// The last point of a work slot's path, with the facing there.
class EndPoint : public Point {
public:
    using Point::Point;

    std::shared_ptr<Point> Clone() const override { return std::make_shared<EndPoint>(*this); }
    const AnimationDirection& GetDirection() const { return *direction; }
    void SetDirection(const AnimationDirection& facing) { direction = &facing; }

private:
    const AnimationDirection* direction = &AnimationDirection::RIGHT;
};

using PointRef = std::shared_ptr<Point>;

/// Points walked from the first to the last.
class Path {
public:
    Path() = default;
    explicit Path(std::vector<PointRef> points) : points(std::move(points)) {}

    /// Copies of every point.
    std::shared_ptr<Path> Clone() const;
    /// Moves every point, in place; answers this path so that a shift chains onto a clone.
    Path& Shift(glm::vec3 offset);
    /// The same point objects in reverse order.
    std::shared_ptr<Path> Reversed() const;
    /// Copies of the points from `start` to the last; empty for a start past the end.
    std::shared_ptr<Path> Subpath(std::int32_t start) const;
    /// Some point of the path stands where `point` stands.
    bool Contains(const Point& point) const;

    std::vector<PointRef>::const_iterator begin() const { return points.begin(); }
    std::vector<PointRef>::const_iterator end() const { return points.end(); }

    std::vector<PointRef> points;
};

using PathRef = std::shared_ptr<Path>;

/// One path per work slot of a room, in slot order.
class Paths {
public:
    Paths() = default;
    explicit Paths(std::vector<PathRef> paths) : paths(std::move(paths)) {}

    /// Moves every point of `path`, in place; the set's own paths are not touched unless they share its points.
    static void ShiftPath(Path& path, glm::vec3 offset) { path.Shift(offset); }

    /// The path and the index of its point that a dweller at `position` is nearest to: a position that is exactly a
    /// path's last point answers that path at once; otherwise the nearest segment's line wins, and a later segment at
    /// no distance that contains the position replaces an earlier one. Of the segment's two ends the nearer is
    /// answered, the later one on a tie. Null and 0 when no path has two points.
    std::pair<PathRef, std::int32_t> GetClosestPathAndIndex(glm::vec3 position) const;

    /// The points to walk from one waypoint of the set to another, `from` left out and `to` last: back along the
    /// path that holds `from` to its first point, then out along the path of `to`; along one path when both share it.
    /// The points are the set's own. Null when either point stands on no path of the set.
    PathRef GetPathBetweenPoints(const Point& from, const Point& to) const;

    std::vector<PathRef>::const_iterator begin() const { return paths.begin(); }
    std::vector<PathRef>::const_iterator end() const { return paths.end(); }

    std::vector<PathRef> paths;
};

}  // namespace Waypoint
}  // namespace Vorn
