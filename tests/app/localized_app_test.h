#pragma once
/// A driver with the game's texts, in English, bound in `project` as its localisation. The test binds what else it
/// needs and starts the container; at the end the objects go before the services that they hold.

#include "app/localization.h"
#include "app_fakes.h"
#include "engine/inject/container.h"
#include "support/app_driver.h"

namespace Vorn::Testing {

class LocalizedAppTest : public AppTest {
protected:
    LocalizedAppTest() { project.Bind<ILocalization>().FromInstance(localization); }
    ~LocalizedAppTest() override {
        app.DestroyObjects();
        project.Dispose();
    }

    TempPreferences store;
    LocalizationImpl localization{
        LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text")), store.preferences,
        "en"};
    Engine::Container project;
};

}  // namespace Vorn::Testing
