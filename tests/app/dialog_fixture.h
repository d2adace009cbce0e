#pragma once
/// The app's dialog layers on a driver: the manager kept alive across scenes, the dialogs of the app's whole life
/// bound as the game binds them, and a few plain dialogs of the test's own for the layers. The back key reaches its
/// handlers as in the app.

#include <string>
#include <string_view>
#include <vector>

#include "app/app_components.h"
#include "app/back_key_manager.h"
#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/publisher.h"
#include "app_fakes.h"
#include "client/dialog_container_bind_info.h"
#include "engine/inject/container.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {

class DialogTest : public AppTest {
protected:
    explicit DialogTest(glm::ivec2 surface = AppDriver::DefaultSurface) : AppTest(surface) {
        RegisterAppComponents(app.Templates().Components());
        auto& root = app.Templates().Instantiate("app/dialog_manager", app.World().ActiveScene());
        app.World().KeepAlive(root);
        dialogs = root.GetComponent<DialogManager>();
        project.BindInstance(keys);
        project.Bind<ILocalization>().FromInstance(localization);
        project.BindInstance(*dialogs);
        project.Start();
        app.Loop().AddFrameStart([this] { keys.Tick(); });
        dialogs->Configure(app.Templates(), bus, &project);
        DialogContainerBindInfo::CommonBindDialog(project);
        BindTestDialog("FirstDialog", "plain_dialog");
        BindTestDialog("SecondDialog", "plain_dialog");
        BindTestDialog("PopUpDialog", "popup_dialog");
        BindTestDialog("FixedDialog", "fixed_dialog");
        app.RunFrames(1);
    }

    void BindTestDialog(std::string name, std::string_view file) {
        dialogs->BindProjectDialog(std::move(name), DataPath("app/data/dialogs").append(file).string());
    }

    /// Shows the dialog through the manager and lets its fade end.
    Dialog& ShowUp(std::string_view name) {
        Dialog* dialog = dialogs->ShowDialog(name);
        EXPECT_NE(dialog, nullptr) << name;
        app.RunFor(std::chrono::milliseconds(500));
        return *dialog;
    }

    ~DialogTest() override {
        // The dialogs let go of the services as they end, so they go first.
        app.DestroyObjects();
        project.Dispose();
    }

    Publisher bus;
    BackKeyManager keys{app.Input()};
    TempPreferences store;
    LocalizationImpl localization{
        LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text")), store.preferences,
        "en"};
    Engine::Container project;
    DialogManager* dialogs = nullptr;
};

}  // namespace Vorn::Testing
