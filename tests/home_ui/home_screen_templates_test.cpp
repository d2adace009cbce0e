// Every template of the home scene's dialogs builds with the components the game registers.

#include <gtest/gtest.h>

#include "client/game_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using HomeScreenTemplates = AppTest;

TEST_F(HomeScreenTemplates, EveryDialogBuilds) {
    RegisterGameComponents(app.Templates().Components());
    for (const std::string& error : app.Templates().CheckAll(app.World().ActiveScene(), "HomeScene")) {
        ADD_FAILURE() << error;
    }
}

}  // namespace
}  // namespace Vorn::Testing
