#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/skeleton_image.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"
#include "support/ui_objects.h"

namespace Vorn::Testing {
namespace {

using Engine::GameObject;

class SkeletonImageTest : public AppTest {};

// A figure in a 200 x 300 frame in the middle of the 1280 x 720 screen: its lower left is at 540, 210.
TEST_F(SkeletonImageTest, AFigureInTheInterfaceStandsInItsFrameAndOnlyThere) {
    Engine::TextureAtlas atlas;
    auto data = Engine::SkeletonData::Load(DataPath("engine/data/skeletons/figure.skeleton"));
    data->LoadImages(atlas, data->ImageFolder());
    GameObject& frame = AddBox(app.Canvas(), "Frame", {.size = {200, 300}});
    auto& image = frame.AddComponent<Engine::SkeletonImage>();
    image.unitsHigh = 3.0f;
    image.footing = 0.1f;
    EXPECT_EQ(image.Figure(), nullptr) << "nothing to draw yet";
    GameObject& body = frame.CreateChild("Body");
    body.SetLayer(8);
    auto& figure = body.AddComponent<Engine::SkeletonAnimation>();
    figure.Initialise(data);
    figure.look.layer = 8;
    figure.Advance(0.0f);
    ASSERT_EQ(image.Figure(), &figure);

    std::vector<Engine::Quad> world;
    Engine::AppendWorldQuads(app.World(), world);
    EXPECT_TRUE(world.empty()) << "under a canvas the figure is the interface's";

    std::vector<Engine::Quad> quads;
    app.Ui().Refresh();
    app.Ui().AppendQuads(quads);
    ASSERT_FALSE(quads.empty());
    for (const auto& quad : quads) {
        EXPECT_EQ(quad.layer, Engine::Canvas::InterfaceLayer) << "drawn with the interface, not the world's layer";
        // Three units fill the frame's 300 pixels, so a unit is 100 pixels and the feet stand 30 pixels up.
        const glm::vec3 at = quad.world[3];
        EXPECT_GE(at.x, 540.0f);
        EXPECT_LE(at.x, 740.0f);
        EXPECT_GE(at.y, 240.0f - 1.0f) << "nothing below the feet";
        EXPECT_LE(at.y, 510.0f);
    }
}

}  // namespace
}  // namespace Vorn::Testing
