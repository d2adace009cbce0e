#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "app/publisher.h"
#include "client/dialog_container_bind_info.h"
#include "client/game_components.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using DialogTableTest = AppTest;

// The app's own templates build, and every dialog of the app's whole life is made of the template its table names.
// The home scene's dialogs need the whole game, which tests/play starts.
TEST_F(DialogTableTest, EveryTemplateLoadsAndEveryCommonDialogIsMade) {
    // The app-wide dialogs include features' own, such as the won card's popup.
    RegisterGameComponents(app.Templates().Components());
    auto& scratch = app.World().ActiveScene();
    // The features' templates need the features' components; the whole game checks them (tests/play).
    for (const char* folder : {"app", "Common", "widgets", "scenes"}) {
        for (const std::string& error : app.Templates().CheckAll(scratch, folder)) ADD_FAILURE() << error;
    }

    auto& root = app.Templates().Instantiate("app/dialog_manager", scratch);
    auto& dialogs = *root.GetComponent<DialogManager>();
    Publisher bus;
    Engine::Container project;
    project.BindInstance(dialogs);
    dialogs.Configure(app.Templates(), bus, &project);
    DialogContainerBindInfo::CommonBindDialog(project);

    const auto bound = dialogs.BoundNames();
    ASSERT_FALSE(bound.empty());
    for (const std::string& name : bound) {
        EXPECT_EQ(dialogs.TemplateOf(name).rfind("Common/", 0), 0u) << name;
        EXPECT_NE(dialogs.GetDialog(name), nullptr) << name;
    }
    app.DestroyObjects();
    project.Dispose();
}

}  // namespace
}  // namespace Vorn::Testing
