// Scene changes on a world in virtual time: the curtain, the preparers, the push stack, cancelling, the dialogs that
// go and stay, and the services that each scene has of its own.

#include "app/scene_loader.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/confirm_dialog.h"
#include "dialog_fixture.h"
#include "engine/inject/inject.h"
#include "engine/ui/canvas.h"

namespace Vorn::Testing {
namespace {

using Preparer = SceneLoader::DataPreparer;
using Status = Preparer::Status;

/// A service that the home scene's installer binds; it notes when it starts and ends.
struct HomeService : Engine::IInitializable, Engine::IDisposable {
    void Initialize() override { initialized = true; }
    void Dispose() override { ++*disposals; }
    bool initialized = false;
    std::shared_ptr<int> disposals;
};

/// What a preparer hands to the scene it prepares.
struct BattleOption {
    std::string opponent;
};

/// An object of the home scene, built with the scene's services in scope.
class HomeProbe : public Engine::Component {
public:
    HomeProbe() : serviceReadyAtCreation(_service->initialized) {}
    Engine::Inject<HomeService> _service;
    Engine::InjectOptional<BattleOption> _option;
    bool serviceReadyAtCreation;
};

class SceneLoaderTest : public DialogTest {
protected:
    SceneLoaderTest() {
        loader =
            std::make_unique<SceneLoader>(app.World(), app.Templates(), ContentPath("templates"), project, dialogs);
        loader->DefineScene(Scenes::HOME_SCENE,
                            [this](Engine::Container& c) {
                                c.Bind<HomeService>()
                                    .FromFactory([this](Engine::Container&) {
                                        auto service = std::make_shared<HomeService>();
                                        service->disposals = homeDisposals;
                                        return service;
                                    })
                                    .AtStart();
                            },
                            {[](Engine::Scene& scene) { scene.CreateObject("HomeRoot").AddComponent<HomeProbe>(); }});
        loader->DefineScene(Scenes::MAP_SCENE, nullptr,
                            {[](Engine::Scene& scene) { scene.CreateObject("MapRoot"); },
                             [](Engine::Scene& scene) { scene.CreateObject("MapMarkers"); }});
        loader->DefineScene(Scenes::BATTLE_SCENE, nullptr,
                            {[](Engine::Scene& scene) { scene.CreateObject("BattleRoot"); }});
    }

    ~SceneLoaderTest() override {
        app.DestroyObjects();
        loader.reset();
    }

    bool Settle() {
        return app.RunUntil([this] { return !loader->IsLoading(); }, std::chrono::seconds(10));
    }
    const std::string& Active() { return app.World().ActiveScene().Name(); }
    float Curtain() {
        auto* transition = loader->Transition();
        return transition ? transition->Object().GetComponent<Engine::CanvasGroup>()->Alpha() : 0.0f;
    }
    HomeProbe* Probe() {
        auto* root = app.World().ActiveScene().Find("HomeRoot");
        return root ? root->GetComponent<HomeProbe>() : nullptr;
    }

    std::shared_ptr<int> homeDisposals = std::make_shared<int>(0);
    BattleOption option{"u7"};
    std::unique_ptr<SceneLoader> loader;
};

TEST_F(SceneLoaderTest, AChangeCoversTheScreenLoadsTheSceneOnceCoveredAndUncoversIt) {
    int called = 0;
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE, nullptr, [&] { ++called; }));
    // The callback belongs to the start of the change, not to its end.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(loader->IsLoading());
    ASSERT_NE(loader->Transition(), nullptr);

    app.RunFor(std::chrono::milliseconds(200));
    EXPECT_EQ(loader->Transition()->Phase(), "FadeIn");
    EXPECT_GT(Curtain(), 0.0f);
    EXPECT_LT(Curtain(), 1.0f);
    EXPECT_EQ(Active(), "") << "the scene changed before the screen was covered";

    ASSERT_TRUE(app.RunUntil([&] { return Active() == Scenes::MAP_SCENE; }, std::chrono::seconds(5)));
    EXPECT_EQ(Curtain(), 1.0f) << "the new scene showed through the curtain";
    EXPECT_NE(app.World().ActiveScene().Find("MapMarkers"), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(loader->Transition(), nullptr);
    app.RunFrames(1);
    EXPECT_EQ(app.World().KeepAliveScene().Find("SceneTransition"), nullptr);
    ASSERT_TRUE(loader->CurrentScene());
    EXPECT_EQ(loader->CurrentScene()->sceneName, Scenes::MAP_SCENE);
    EXPECT_EQ(called, 1);
}

// A scene's work ahead begins when a plain change to it starts, before the screen is covered, or earlier when asked;
// a change with a preparer brings what the scene needs itself, and work ahead that fails does not stop the change.
TEST_F(SceneLoaderTest, AScenesWorkAheadBeginsWithAPlainChangeToIt) {
    std::vector<std::string> begun;
    loader->DefineScene(Scenes::MAP_SCENE, nullptr, {[](Engine::Scene& scene) { scene.CreateObject("MapRoot"); }},
                        [&](Engine::Container& given) {
                            EXPECT_EQ(&given, &project);
                            begun.push_back(loader->IsLoading() ? "during a change" : "asked");
                            if (begun.size() == 3) throw std::runtime_error("no pictures today");
                        });
    loader->PrepareAhead(Scenes::MAP_SCENE);
    loader->PrepareAhead(Scenes::BATTLE_SCENE);  // it has none
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    EXPECT_EQ(begun, (std::vector<std::string>{"asked", "during a change"}));
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(loader->LoadScene(Scenes::HOME_SCENE));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE, std::make_shared<Preparer>()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(begun.size(), 2u);

    ASSERT_TRUE(loader->LoadScene(Scenes::HOME_SCENE));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(begun.size(), 3u);
    EXPECT_EQ(Active(), Scenes::MAP_SCENE);
}

TEST_F(SceneLoaderTest, AChangeAskedForDuringAnotherIsDroppedWithItsCallback) {
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    int called = 0;
    EXPECT_FALSE(loader->LoadScene(Scenes::BATTLE_SCENE, nullptr, [&] { ++called; }));
    EXPECT_FALSE(loader->PushScene(Scenes::BATTLE_SCENE, nullptr, [&] { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(loader->CurrentScene()->sceneName, Scenes::MAP_SCENE);
    EXPECT_TRUE(loader->PushStack().empty());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), Scenes::MAP_SCENE);
}

TEST_F(SceneLoaderTest, APreparerDecidesWhetherAndWhenTheSceneLoads) {
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<Preparer::LoadStatus>&)> work;  // none: no handler at all
        bool loads;
    };
    std::shared_ptr<Preparer::LoadStatus> pending;
    const std::vector<Case> cases = {
        {"no work", nullptr, true},
        {"ready at once", [](const auto& status) { status->status = Status::OK; }, true},
        {"refused at once", [](const auto& status) { status->status = Status::Error; }, false},
        {"ready later", [&](const auto& status) { pending = status; }, true},
        {"refused later", [&](const auto& status) { pending = status; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loader->LoadSceneDirectly(Scenes::BATTLE_SCENE);
        auto preparer = std::make_shared<Preparer>();
        preparer->asyncLoadHandler = c.work;
        int errors = 0;
        preparer->loadErrorHandler = [&] { ++errors; };
        pending.reset();
        ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE, preparer));

        if (pending) {
            // The curtain is down and the answer is awaited: nothing loads meanwhile.
            app.RunFor(std::chrono::seconds(2));
            EXPECT_EQ(loader->Transition()->Phase(), "Waiting");
            EXPECT_EQ(Active(), Scenes::BATTLE_SCENE);
            pending->status = c.loads ? Status::OK : Status::Error;
        } else if (c.loads) {
            // Loading begins in the frame that finds the curtain fully down, and the scene's services are made with
            // its first step: the map's two steps take that frame and the next.
            ASSERT_TRUE(app.RunUntil([&] { return loader->Transition()->IsAnimatorsInStateCompleted("FadeIn"); },
                                     std::chrono::seconds(2)));
            EXPECT_EQ(loader->Transition()->Phase(), "Loading");
            EXPECT_EQ(Active(), Scenes::BATTLE_SCENE);
            app.RunFrames(1);
            EXPECT_EQ(Active(), Scenes::MAP_SCENE);
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Active(), c.loads ? Scenes::MAP_SCENE : Scenes::BATTLE_SCENE);
        EXPECT_EQ(errors, c.loads ? 0 : 1);
        // The scene asked for is the current one even when it never came.
        EXPECT_EQ(loader->CurrentScene()->sceneName, Scenes::MAP_SCENE);
        EXPECT_EQ(loader->Transition(), nullptr);
    }
}

TEST_F(SceneLoaderTest, TheScenesServicesServeItsObjectsAndEndWithIt) {
    auto preparer = std::make_shared<Preparer>();
    preparer->injectHandler = [this](Engine::Container& c) { c.Bind<BattleOption>().FromInstance(option); };
    ASSERT_TRUE(loader->LoadScene(Scenes::HOME_SCENE, preparer));
    ASSERT_TRUE(Settle());
    HomeProbe* probe = Probe();
    ASSERT_NE(probe, nullptr);
    // The objects exist before the services start; once the scene is up, both are there.
    EXPECT_FALSE(probe->serviceReadyAtCreation);
    EXPECT_TRUE(probe->_service->initialized);
    ASSERT_NE(probe->_option.Get(), nullptr);
    EXPECT_EQ(probe->_option->opponent, "u7");
    EXPECT_EQ(&loader->SceneContainer()->Resolve<HomeService>(), &probe->_service.Get());

    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(*homeDisposals, 1);
    ASSERT_NE(loader->SceneContainer(), nullptr);
    EXPECT_EQ(loader->SceneContainer()->TryResolve<HomeService>(), nullptr);

    // Loaded again without a preparer, the home scene has its own services again and no option.
    ASSERT_TRUE(loader->LoadScene(Scenes::HOME_SCENE));
    ASSERT_TRUE(Settle());
    ASSERT_NE(Probe(), nullptr);
    EXPECT_EQ(Probe()->_option.Get(), nullptr);
    EXPECT_EQ(*homeDisposals, 1);
}

TEST_F(SceneLoaderTest, ThePushStackGoesBackToTheSceneThatWasCurrent) {
    int calls = 0;
    EXPECT_FALSE(loader->PopScene([&] { ++calls; })) << "an empty stack goes nowhere";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(loader->IsLoading());

    // The first change from the home scene remembers it, though no change has named it yet.
    loader->LoadSceneDirectly(Scenes::HOME_SCENE);
    ASSERT_TRUE(loader->PushScene(Scenes::MAP_SCENE));
    ASSERT_EQ(loader->PushStack().size(), 1u);
    EXPECT_EQ(loader->PushStack()[0].sceneName, Scenes::HOME_SCENE);
    EXPECT_EQ(loader->PushStack()[0].dataLoader, nullptr);
    EXPECT_FALSE(loader->PopScene()) << "a refused change must leave the stack";
    EXPECT_EQ(loader->PushStack().size(), 1u);
    ASSERT_TRUE(Settle());

    // Then each push remembers the current scene with its preparer, which runs again on the way back.
    int prepared = 0;
    auto preparer = std::make_shared<Preparer>();
    preparer->asyncLoadHandler = [&](const auto& status) {
        ++prepared;
        status->status = Status::OK;
    };
    ASSERT_TRUE(loader->LoadScene(Scenes::BATTLE_SCENE, preparer));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(loader->PushScene(Scenes::MAP_SCENE));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(loader->PushStack().size(), 2u);
    EXPECT_EQ(loader->PushStack()[1].dataLoader, preparer);

    ASSERT_TRUE(loader->PopScene([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), Scenes::BATTLE_SCENE);
    EXPECT_EQ(prepared, 2);
    ASSERT_TRUE(loader->PopScene());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), Scenes::HOME_SCENE);
    EXPECT_TRUE(loader->PushStack().empty());
    EXPECT_EQ(loader->CurrentScene()->sceneName, Scenes::HOME_SCENE);
}

TEST_F(SceneLoaderTest, ACancelledChangeLoadsNothingUncoversTheScreenAndMakesWayAtOnce) {
    // During the fade-in.
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    app.RunFor(std::chrono::milliseconds(150));
    loader->Cancel();
    EXPECT_FALSE(loader->IsLoading());
    ASSERT_TRUE(app.RunUntil([&] { return loader->Transition() == nullptr; }, std::chrono::seconds(5)));
    EXPECT_EQ(Active(), "");

    // While the scene is being built: it never takes over.
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    ASSERT_TRUE(app.RunUntil([&] { return loader->Transition()->Phase() == "Loading"; }, std::chrono::seconds(2)));
    loader->Cancel();
    ASSERT_TRUE(app.RunUntil([&] { return loader->Transition() == nullptr; }, std::chrono::seconds(5)));
    EXPECT_EQ(Active(), "");

    // A preparer that never answers holds the curtain down until the change is cancelled; the next change starts
    // at once, and the cancelled one's end does not end it.
    auto silent = std::make_shared<Preparer>();
    silent->asyncLoadHandler = [](const auto&) {};
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE, silent));
    app.RunFor(std::chrono::seconds(30));
    ASSERT_NE(loader->Transition(), nullptr);
    EXPECT_EQ(loader->Transition()->Phase(), "Waiting");
    loader->Cancel();
    ASSERT_TRUE(loader->LoadScene(Scenes::BATTLE_SCENE));
    app.RunFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(loader->IsLoading());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), Scenes::BATTLE_SCENE);
}

// A change that a preparer refuses leaves the scene on screen, and with it the dialogs it can open.
TEST_F(SceneLoaderTest, ASceneThatStaysKeepsItsDialogs) {
    loader->LoadSceneDirectly(Scenes::BATTLE_SCENE);
    dialogs->BindSceneDialog(Scenes::BATTLE_SCENE, "SceneDialog", DataPath("app/data/dialogs/plain_dialog").string(),
                             &project);
    auto refused = std::make_shared<Preparer>();
    refused->asyncLoadHandler = [](const auto& status) { status->status = Status::Error; };
    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE, refused));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Active(), Scenes::BATTLE_SCENE);
    EXPECT_NE(dialogs->GetDialog("SceneDialog"), nullptr);
}

TEST_F(SceneLoaderTest, AChangeClosesEveryDialogButTheSystemOnes) {
    Dialog& first = ShowUp("FirstDialog");
    auto* notice = dialogs->GetDialog<MessageConfirmDialog>();
    ASSERT_NE(notice, nullptr);
    notice->Show();
    app.RunFor(std::chrono::milliseconds(500));
    Engine::Ref<Dialog> kept(&first);

    ASSERT_TRUE(loader->LoadScene(Scenes::MAP_SCENE));
    app.RunFrames(1);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(dialogs->HasDialogByName("FirstDialog"), nullptr);
    EXPECT_EQ(dialogs->HasDialogByName(MessageConfirmDialog::DialogName), notice);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(notice->IsShown());
}

}  // namespace
}  // namespace Vorn::Testing
