// Every template of the home screen's dialogs builds with the components the game registers.

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "home_ui/screen/home_screen_components.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using HomeScreenTemplates = AppTest;

TEST_F(HomeScreenTemplates, EveryDialogBuilds) {
    RegisterAppComponents(app.Templates().Components());
    RegisterHomeScreenComponents(app.Templates().Components());
    for (const std::string& error : app.Templates().CheckAll(app.World().ActiveScene(), "home_ui/dialogs")) {
        ADD_FAILURE() << error;
    }
}

}  // namespace
}  // namespace Vorn::Testing
