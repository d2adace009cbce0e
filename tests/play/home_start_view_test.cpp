// The castle as a new player first sees it, on a 4:3, a 16:9 and a 20:9 window: every room whole on the screen and
// none under the buttons at the screen's foot.

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "castle/view/room_view_manager.h"
#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "kit/room_view.h"
#include "screen_audit.h"

namespace Vorn {
namespace {

class HomeStartView : public Testing::HomeSceneGame, public testing::WithParamInterface<glm::ivec2> {
protected:
    HomeStartView() : HomeSceneGame(GetParam()) {}

    /// Where a room's box lies on the screen.
    Testing::ScreenBox OnScreen(const RoomView& room) {
        const Engine::Camera& camera = *Engine::FindWorldCamera(app.World());
        const glm::vec3 low = room.Transform().Position();
        const glm::vec3 high = low + glm::vec3(2.0f * static_cast<float>(room.Size()), 4.0f, 0.0f);
        const glm::vec2 a(camera.WorldToScreen(low, GetParam()));
        const glm::vec2 b(camera.WorldToScreen(high, GetParam()));
        return {glm::min(a, b), glm::max(a, b)};
    }
};

TEST_P(HomeStartView, EveryRoomIsWholeOnScreenAndClearOfTheButtons) {
    ASSERT_TRUE(ReachHomeScene());
    app.RunFor(std::chrono::seconds(1));
    app.SaveShot(fmt::format("home_start_{}x{}", GetParam().x, GetParam().y));
    const Testing::ScreenBox screen{{0, 0}, glm::vec2(GetParam())};
    const Testing::ScreenBox build = Testing::BoxOf(app.Find("HomeScreen/Right/Build"));
    for (const auto& [id, room] : Scene<RoomViewManager>().GetAllRoomViews()) {
        const Testing::ScreenBox box = OnScreen(*room);
        EXPECT_TRUE(screen.Contains(box, 0.0f)) << "room " << id << " reaches off the screen";
        const glm::vec2 overlap = box.Overlap(build).Size();
        EXPECT_TRUE(overlap.x <= 0.0f || overlap.y <= 0.0f) << "the Build button covers room " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeStartView,
                         testing::Values(glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace Vorn
