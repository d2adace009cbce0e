/*
 * Works out camera positions from plain values and keeps no state between calls. The visible
 * height grows in proportion to |z|, and CalcXXXXX turns a depth into the view size from which
 * CalcPanBounds derives the pan limits. RestrictCamPos joins the two, then clamps softly through
 * Restrict or hard. FramingCameraPosition uses the same relation backwards, from a box to the
 * depth that holds it.
 */
#include "home_ui/rules/home_camera_rules.h"

#include <algorithm>
#include <cmath>

namespace Vorn {
namespace {

constexpr float RadiansPerDegree = 0.017453292f;

float HalfFovTan(const HomeLens& lens) { return std::tan(lens.fieldOfView * RadiansPerDegree / 2.0f); }

float Lerp(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

XXXXX CalcXXXXX(float camZ, const HomeLens& lens) {
    XXXXX view;
    // With a 90 degree lens the half-angle tangent is 1, so a depth of -10 shows a height of 20.
    // Depth and screen height must not be zero, as both end up as divisors.
    view.h = 2.0f * std::abs(camZ) * HalfFovTan(lens);
    view.w = view.h / lens.screen.y * lens.screen.x;
    view.r = view.h / lens.screen.y;
    view.z = std::abs(camZ) / view.h;
    return view;
}

HomePanBounds CalcPanBounds(const XXXXX& view, const HomeFrame& frame) {
    HomePanBounds bounds;
    bounds.min = {view.w / 2.0f - frame.leftBound, view.h / 2.0f - frame.bottomBound};
    // The upper bound is raised to the lower one when the view outgrows the frame, because
    // std::clamp needs min <= max. A 20 wide castle without margins under a 30 wide view gives 15
    // and 5, so both become 15.
    bounds.max = {std::max(bounds.min.x, frame.width + frame.rightBound - view.w / 2.0f),
                  std::max(bounds.min.y, frame.height + frame.topBound - view.h / 2.0f)};
    return bounds;
}

float NearZoomZ(const HomeLens& lens, float floorHeight) {
    // A 90 degree lens, a floor of 4 and a near clip of 0.3 give -(2 - 0.3) = -1.7.
    return -(floorHeight * 0.5f / HalfFovTan(lens) - lens.nearClip);
}

float Restrict(float value, float min, float max, float a) {
    if (value >= min && value <= max) return value;
    a = std::max(0.0f, a);
    if (a == 0.0f) return std::clamp(value, min, max);
    const float s = std::sqrt(a);
    const bool below = value < min;
    const float overshoot = below ? min - value : value - max;
    // The excess follows a parabola that starts at 0 and flattens out at a, reached at an
    // overshoot of 10 times the root of a. With a = 4, an overshoot of 10 gives t = 1 and an
    // excess of 3; from 20 on it stays 4.
    const float t = std::clamp(overshoot * 0.1f, 0.0f, s);
    const float excess = a - (t - s) * (t - s);
    return below ? min - excess : max + excess;
}

glm::vec3 RestrictCamPosSmoothly(glm::vec3 target, const HomePanBounds& bounds, const HomeZoomLimits& limits) {
    const float z = Restrict(target.z, limits.farZ, limits.nearZ, HomeCamera::ZoomGive);
    // Limits set to one depth leave no range to measure against; the camera is then always fully out.
    const float range = limits.nearZ - limits.farZ;
    // The softly limited z may lie past either limit, hence the clamp. Between -20 and -4, a z of
    // -12 gives a share of 0.5 and a pan give of 2.3.
    const float share = range > 0.0f ? std::clamp((z - limits.farZ) / range, 0.0f, 1.0f) : 0.0f;
    const float give = Lerp(HomeCamera::FarPanGive, HomeCamera::NearPanGive, share);
    return {Restrict(target.x, bounds.min.x, bounds.max.x, give), Restrict(target.y, bounds.min.y, bounds.max.y, give),
            z};
}

glm::vec3 RestrictCamPos(glm::vec3 target, bool smooth, const HomeLens& lens, const HomeFrame& frame,
                         const HomeZoomLimits& limits) {
    // The soft path takes its bounds at the requested depth, before z itself is limited.
    if (smooth) return RestrictCamPosSmoothly(target, CalcPanBounds(CalcXXXXX(target.z, lens), frame), limits);
    // The bounds belong to the depth the camera ends at: a pinch that overshot the near limit and snaps back would
    // otherwise keep x and y that are only in bounds for the nearer, smaller view.
    const float z = std::clamp(target.z, limits.farZ, limits.nearZ);
    const HomePanBounds bounds = CalcPanBounds(CalcXXXXX(z, lens), frame);
    return {std::clamp(target.x, bounds.min.x, bounds.max.x), std::clamp(target.y, bounds.min.y, bounds.max.y), z};
}

glm::vec3 InitialCameraPosition(const HomeLens& lens, float farZ) {
    // Half the visible height at farZ; half the width is this times the aspect.
    const float a = HalfFovTan(lens) * std::abs(farZ);
    const float aspect = lens.screen.x / lens.screen.y;
    return {aspect * a - 3.0f * aspect, a - 3.0f, farZ};
}

glm::vec3 FramingCameraPosition(const HomeLens& lens, const HomeBox& box, const HomeInsets& insets,
                                const HomeZoomLimits& limits) {
    const float aspect = lens.screen.x / lens.screen.y;
    // The free part of the view as shares of the view's height, which grows in step with the depth.
    const glm::vec2 free{std::max(0.01f, aspect - insets.left - insets.right),
                         std::max(0.01f, 1.0f - insets.bottom - insets.top)};
    const glm::vec2 size = box.max - box.min;
    const float height = std::max(size.x / free.x, size.y / free.y);
    const float z = std::clamp(-height / (2.0f * HalfFovTan(lens)), limits.farZ, limits.nearZ);
    // Measured again after the clamp, since the insets' size in world units depends on the final
    // depth.
    const float h = CalcXXXXX(z, lens).h;
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    // The camera moves against the free part's offset: a left inset of 0.2 at a height of 10 puts
    // the free centre 1 unit to the right, so the camera goes 1 unit left.
    return {centre.x - (insets.left - insets.right) * h / 2.0f, centre.y - (insets.bottom - insets.top) * h / 2.0f, z};
}

glm::vec2 ShiftIntoView(glm::vec3 camera, const HomeLens& lens, const HomeBox& box, const HomeInsets& insets) {
    const XXXXX view = CalcXXXXX(camera.z, lens);
    const glm::vec2 freeMin{camera.x - view.w / 2.0f + insets.left * view.h,
                            camera.y - view.h / 2.0f + insets.bottom * view.h};
    const glm::vec2 freeMax{camera.x + view.w / 2.0f - insets.right * view.h,
                            camera.y + view.h / 2.0f - insets.top * view.h};
    glm::vec2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        // Tested first, because a box too large for the free part could stick out on both sides;
        // one that fits can cross only one edge.
        if (box.max[axis] - box.min[axis] > freeMax[axis] - freeMin[axis]) {
            shift[axis] = (box.min[axis] + box.max[axis] - freeMin[axis] - freeMax[axis]) / 2.0f;
        } else if (box.min[axis] < freeMin[axis]) {
            shift[axis] = box.min[axis] - freeMin[axis];
        } else if (box.max[axis] > freeMax[axis]) {
            shift[axis] = box.max[axis] - freeMax[axis];
        }
    }
    return glm::vec2(camera) + shift;
}

float RoomZoomZ(float camZ, const HomeZoomLimits& limits) { return camZ < limits.nearZ ? limits.nearZ : limits.farZ; }

std::optional<float> PickUpZoomZ(float camZ) {
    // A camera at -4 is pulled out to -4.5, while one at -10 stays where it is.
    if (camZ >= HomeCamera::DraggingUnitZ) return HomeCamera::DraggingUnitZ;
    return std::nullopt;
}

bool IsInEdgeBand(glm::vec2 s, glm::vec2 screen) {
    const glm::vec2 band = HomeCamera::EdgeBand;
    return s.x < band.x || s.y < band.y || s.x > screen.x - band.x || s.y > screen.y - band.y;
}

glm::vec2 EdgePan(glm::vec2 s, glm::vec2 screen, float frameSeconds) {
    const float v = HomeCamera::EdgePanSpeed * frameSeconds;
    const glm::vec2 band = HomeCamera::EdgeBand;
    auto along = [v](float at, float size, float width) {
        // The speed rises linearly from 0 at the band's inner edge to v at the screen's edge: x =
        // 50 in a band of 200 gives -0.75 v.
        if (at < width) return -(width - at) / width * v;
        if (at > size - width) return (at - (size - width)) / width * v;
        return 0.0f;
    };
    return {along(s.x, screen.x, band.x), along(s.y, screen.y, band.y)};
}

}  // namespace Vorn
