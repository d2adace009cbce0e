#include <algorithm>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/dialog_manager.h"
#include "app/publisher.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using DialogIndexTest = AppTest;

// A dialog that is bound but missing from the index is never made, and nothing says so: this is the one place
// that notices.
TEST_F(DialogIndexTest, EveryTemplateLoadsAndEveryBoundDialogIsIndexed) {
    RegisterAppComponents(app.Templates().Components());
    auto& scratch = app.World().ActiveScene();
    // The features' templates need the features' components; the whole game checks them (tests/play).
    for (const char* folder : {"app", "widgets", "scenes"}) {
        for (const std::string& error : app.Templates().CheckAll(scratch, folder)) ADD_FAILURE() << error;
    }

    auto& root = app.Templates().Instantiate("app/dialog_manager", scratch);
    auto& dialogs = *root.GetComponent<DialogManager>();
    Publisher bus;
    dialogs.Configure(app.Templates(), bus, nullptr, ContentPath("templates/app/dialog_index.json"));
    BindAppDialogs(dialogs);
    app.RunFrames(1);

    const auto indexed = dialogs.IndexedNames();
    ASSERT_FALSE(indexed.empty());
    for (const std::string& name : dialogs.BoundNames()) {
        EXPECT_TRUE(std::binary_search(indexed.begin(), indexed.end(), name)) << name << " is not in the index";
        EXPECT_NE(dialogs.GetDialog(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Vorn::Testing
