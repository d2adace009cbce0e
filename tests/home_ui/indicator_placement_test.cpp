// Where a marker over a dweller stands so that it covers the dweller's head whatever the camera does.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "kit/home_scene_object_indicator.h"

namespace Vorn {
namespace {

// The marker goes where the line from the camera to the head crosses the plane z = Depth. Points
// on one line through the camera project to the same pixel, so the marker covers the head although
// it stands at another distance.
TEST(MarkerPlacement, AMarkerCoversItsPointOnScreenWhereverTheCameraIs) {
    const glm::ivec2 screen{1280, 720};
    const glm::vec3 head{3.5f, 2.2f, 0.0f};
    struct Case {
        glm::vec3 camera;
        const char* what;
    };
    for (const Case& view : {Case{{0.0f, 0.0f, -20.0f}, "fully out"}, Case{{3.0f, 2.0f, -6.0f}, "near, over it"},
                             Case{{-8.0f, 5.0f, -12.0f}, "panned away"}}) {
        Engine::Camera camera;
        camera.position = view.camera;
        const glm::vec3 marker = PlaceOnSightLine(camera.position, head, UnitStatusIndicator::Depth);
        // Compared exactly: the depth must be the constant itself.
        EXPECT_EQ(marker.z, UnitStatusIndicator::Depth) << view.what;
        const glm::vec3 seenHead = camera.WorldToScreen(head, screen);
        const glm::vec3 seenMarker = camera.WorldToScreen(marker, screen);
        // Only x and y are compared, to a hundredth of a pixel; the two points differ in depth.
        EXPECT_NEAR(seenMarker.x, seenHead.x, 0.01f) << view.what;
        EXPECT_NEAR(seenMarker.y, seenHead.y, 0.01f) << view.what;
    }
}

}  // namespace
}  // namespace Vorn
