/*
 * Checks how CameraManager looks cameras up by tag, using a template of cameras from the test data
 * and one camera registered by hand. The fixture instantiates the template in the active scene and
 * keeps its manager. The single test then follows a tag from no camera to one, and from a
 * destroyed camera to its substitute.
 */
#include "app/camera_manager.h"

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/utils.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "fixed_camera.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {
namespace {

class CameraManagerTest : public AppTest {
protected:
    CameraManagerTest() {
        // Component types are registered before the template that is built from them is
        // instantiated.
        RegisterAppComponents(app.Templates().Components());
        app.Templates().Components().Add<FixedCamera>("TestCamera");
        cameras = app.Templates()
                      .Instantiate(DataPath("app/data/widgets/cameras").string(), app.World().ActiveScene())
                      .GetComponent<CameraManager>();
    }
    Engine::WorldCamera* CameraOf(std::string_view name) { return app.Find(name).GetComponent<Engine::WorldCamera>(); }
    CameraManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, FindsTheFirstLiveCameraOfATag) {
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCameraByTag(Tags::MAIN_CAMERA), CameraOf("Cameras/Main"));
    EXPECT_EQ(cameras->GetCameraByTag(Tags::PORTRAITS_CAMERA), CameraOf("Cameras/Portraits"));
    EXPECT_EQ(cameras->GetCameraByTag(Tags::UICAMERA), nullptr);

    FixedCamera& ui = app.World().ActiveScene().CreateObject("Ui").AddComponent<FixedCamera>();
    cameras->Register(ui, std::string(Tags::UICAMERA));
    EXPECT_EQ(cameras->GetCameraByTag(Tags::UICAMERA), &ui);

    Engine::WorldCamera* spare = CameraOf("Cameras/Spare");
    // The spare answers to the same tag, so losing the main camera must expose it instead of
    // leaving null or a dangling pointer.
    app.Find("Cameras/Main").DestroyNow();
    EXPECT_EQ(cameras->GetCameraByTag(Tags::MAIN_CAMERA), spare);
}

}  // namespace
}  // namespace Vorn::Testing
