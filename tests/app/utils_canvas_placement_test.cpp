/*
 * Checks that a world point, seen through a camera, lands at the matching place on the canvas. One
 * test places a marker without a camera, then with an orthographic one, and last converts a point
 * for a camera that fills only part of the screen.
 */
#include <gtest/gtest.h>

#include "app/utils.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "fixed_camera.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

class CanvasPlacementTest : public AppTest {};

// An orthographic camera ten units high over a 16:9 screen: the world's x runs over ±80/9 units.
TEST_F(CanvasPlacementTest, AWorldPointLandsOnTheCanvasWhereTheCameraShowsIt) {
    auto& canvas = *app.Canvas().GetComponent<Engine::RectTransform>();
    auto& marker = app.Canvas().CreateChild("Marker").AddComponent<Engine::RectTransform>();
    app.RunFrames(1);
    // The point is off centre, so a marker that moved without a camera would no longer be at zero.
    Utils::PlaceUIElementOnCanvas(canvas, marker, {1.0f, 1.0f, 0.0f});
    EXPECT_EQ(marker.AnchoredPosition(), glm::vec2(0.0f)) << "no camera, the marker stays";

    auto& eye = app.World().ActiveScene().CreateObject("Camera").AddComponent<FixedCamera>();
    eye.camera.projection = Engine::Projection::Orthographic;
    eye.camera.orthographicSize = 5.0f;
    struct Case {
        glm::vec3 world;
        glm::vec2 onCanvas;
    };
    // Five world units reach 360 canvas units, which makes 72 to one: 40/9 becomes 320 and 2.5
    // becomes 180. The differing z values must not matter, as an orthographic view has no
    // perspective.
    for (const Case& point :
         {Case{{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f}}, Case{{40.0f / 9.0f, 2.5f, 0.0f}, {320.0f, 180.0f}},
          Case{{-80.0f / 9.0f, -5.0f, 7.0f}, {-640.0f, -360.0f}}}) {
        Utils::PlaceUIElementOnCanvas(canvas, marker, point.world);
        EXPECT_NEAR(marker.AnchoredPosition().x, point.onCanvas.x, 0.01f) << point.world.x;
        EXPECT_NEAR(marker.AnchoredPosition().y, point.onCanvas.y, 0.01f) << point.world.y;
    }

    // Half the screen's width, on the right: the canvas still spans the whole screen.
    eye.camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    // On screen this camera's centre lies at x = 960 of 1280, yet the answer is 0, because the
    // position is taken within the camera's own viewport and then spread over the whole canvas.
    const auto right = Utils::ConvertWorldPositionToCanvas(canvas, eye.camera, {1280, 720}, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(right.x, 0.0f, 0.01f) << "the camera's own centre is the canvas's centre";
}

}  // namespace
}  // namespace Vorn::Testing
