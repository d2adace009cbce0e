#pragma once
/// The home camera's decisions: what it sees at a depth, how far it may pan and zoom over the castle, the elastic
/// give past those limits, and the edge pan while a dweller is carried. The castle lies in the plane z = 0, x right and
/// y up; the camera looks along +z from negative z, so a larger z is nearer.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Vorn {

/// What a perspective camera sees of the castle plane from one depth.
struct XXXXX {
    /// Visible height and width in world units.
    float h = 0;
    float w = 0;
    /// World units per screen pixel.
    float r = 0;
    /// |z| / h.
    float z = 0;
};

/// The lens and screen of the camera.
struct HomeLens {
    /// Vertical, in degrees.
    float fieldOfView = 55.0f;
    float nearClip = 0.3f;
    /// Pixels.
    glm::vec2 screen{1280.0f, 720.0f};
};

/// The castle's extent and the margins by which the view may reach past each of its edges.
struct HomeFrame {
    float width = 0;
    float height = 0;
    float leftBound = 0;
    float rightBound = 0;
    float bottomBound = 0;
    float topBound = 0;
};

/// The depths the camera may take: `farZ` is the most negative, `nearZ` the nearest.
struct HomeZoomLimits {
    float farZ = -20.0f;
    float nearZ = -4.0f;
};

/// Where the camera's x and y may go at one depth.
struct HomePanBounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

/// A rectangle of the castle plane, in world units.
struct HomeBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

/// The bands at the screen's edges that the home screen's bars and buttons cover, as shares of the screen's height
/// (the interface scales with the height).
struct HomeInsets {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

namespace HomeCamera {

/// The z a carried dweller pulls a nearer camera out to.
inline constexpr float DraggingUnitZ = -4.5f;
/// How far a zoom may overshoot its limits.
inline constexpr float ZoomGive = 3.0f;
/// How far a pan may overshoot, fully zoomed out and fully zoomed in.
inline constexpr float FarPanGive = 4.0f;
inline constexpr float NearPanGive = 0.6f;
/// The bands at the sides and at the top and bottom where a carried dweller pans the camera, in pixels, and the pan
/// speed at the very edge in world units a second.
inline constexpr glm::vec2 EdgeBand{200.0f, 150.0f};
inline constexpr float EdgePanSpeed = 30.0f;
/// Seconds of the tweened moves.
inline constexpr float SnapBackSeconds = 0.3f;
inline constexpr float MoveSeconds = 0.5f;

}  // namespace HomeCamera

XXXXX CalcXXXXX(float camZ, const HomeLens& lens);
/// The pan bounds for a view of that size. When the view is wider or taller than the castle with its margins, the
/// camera is held at the low bound on that axis.
HomePanBounds CalcPanBounds(const XXXXX& view, const HomeFrame& frame);

/// The near limit as a z: the depth at which one floor fills the view, brought nearer by the near clip.
float NearZoomZ(const HomeLens& lens, float floorHeight);

/// The soft clamp: inside [min, max] the value itself; outside, the bound plus an excess that grows with the
/// overshoot and never passes `a`. A give of zero or less clamps hard.
float Restrict(float value, float min, float max, float a);

glm::vec3 RestrictCamPosSmoothly(glm::vec3 target, const HomePanBounds& bounds, const HomeZoomLimits& limits);
/// The target kept within the bounds at its own depth, softly or hard.
glm::vec3 RestrictCamPos(glm::vec3 target, bool smooth, const HomeLens& lens, const HomeFrame& frame,
                         const HomeZoomLimits& limits);

/// Where the camera starts with nothing to frame: fully out, the view's lower-left corner at world
/// (-3 × aspect, -3).
glm::vec3 InitialCameraPosition(const HomeLens& lens, float farZ);
/// Where the camera starts over a castle: the box whole and centred in the part of the screen that the insets leave
/// free, from the nearest depth that holds it, kept within the zoom limits. Farther than the far limit the box is
/// still centred, and cut.
glm::vec3 FramingCameraPosition(const HomeLens& lens, const HomeBox& box, const HomeInsets& insets,
                                const HomeZoomLimits& limits);

/// The camera's x and y moved as little as brings the box whole into the part of the view that the insets leave free,
/// at the camera's own depth; on an axis where the box is larger than that part, its centre goes to the part's.
glm::vec2 ShiftIntoView(glm::vec3 camera, const HomeLens& lens, const HomeBox& box, const HomeInsets& insets);

/// The depth a second tap on the selected room zooms to: in when the camera is farther than the near limit, else out.
float RoomZoomZ(float camZ, const HomeZoomLimits& limits);

/// The depth to pull out to when a dweller is picked up; none when the camera is already farther out.
std::optional<float> PickUpZoomZ(float camZ);

/// Whether a carried dweller at this screen point lies in the edge bands.
bool IsInEdgeBand(glm::vec2 screenPoint, glm::vec2 screen);
/// The camera's move this frame for a carried dweller at this screen point: faster the deeper into a band.
glm::vec2 EdgePan(glm::vec2 screenPoint, glm::vec2 screen, float frameSeconds);

}  // namespace Vorn
