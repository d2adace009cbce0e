#include "app/scene_loader.h"

#include <algorithm>
#include <stdexcept>

#include "app/dialog_manager.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"

namespace Vorn {

using Engine::Container;

std::shared_ptr<SceneLoader::DataPreparer::LoadStatus> SceneLoader::DataPreparer::Load() {
    auto status = std::make_shared<LoadStatus>();
    if (asyncLoadHandler) {
        asyncLoadHandler(status);
    } else {
        status->status = Status::OK;
    }
    return status;
}

SceneLoader::SceneLoader(Engine::World& world, Engine::TemplateLibrary& templates, std::filesystem::path templateFolder,
                         Container& project, DialogManager* dialogs, std::string transitionTemplate)
    : world(world),
      templates(templates),
      templateFolder(std::move(templateFolder)),
      project(project),
      dialogs(dialogs),
      transitionTemplate(std::move(transitionTemplate)) {
    sceneChangeHandle = world.AddSceneChangeListener([this](Engine::Scene& scene) { OnSceneChanged(scene); });
}

SceneLoader::~SceneLoader() {
    world.RemoveSceneChangeListener(sceneChangeHandle);
    if (auto* running = transition.Get()) running->Object().DestroyNow();
    End(pending);
    End(active);
    // The flag belongs to the process, but a change cannot outlive the loader that ran it.
    loading = false;
}

void SceneLoader::DefineScene(std::string name, Installer install, std::vector<Engine::SceneStep> steps, Ahead ahead) {
    // The scene's services come first, so that its objects are built with them in scope. They are made in the frame
    // of the first step: a frame of their own would only keep the curtain down a frame longer.
    std::vector<Engine::SceneStep> wrapped;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        wrapped.push_back([this, install, first = index == 0, step = std::move(steps[index])](Engine::Scene& scene) {
            if (first) PrepareServices(scene, install);
            if (pending.scene != &scene || !pending.container) return step(scene);
            Engine::InjectionScope scope(*pending.container);
            step(scene);
        });
    }
    if (wrapped.empty()) wrapped.push_back([this, install](Engine::Scene& scene) { PrepareServices(scene, install); });
    installers.insert_or_assign(name, install);
    if (ahead) {
        aheads.insert_or_assign(name, std::move(ahead));
    } else {
        aheads.erase(name);
    }
    world.DefineScene(std::move(name), std::move(wrapped));
}

// Work ahead only saves time: one that fails leaves the scene to do it when it is built.
void SceneLoader::PrepareAhead(const std::string& sceneName) {
    const auto found = aheads.find(sceneName);
    if (found == aheads.end()) return;
    try {
        found->second(project);
    } catch (const std::exception& error) {
        Engine::Log::Warning("the work ahead for the scene {} failed: {}", sceneName, error.what());
    }
}

bool SceneLoader::LoadScene(const std::string& sceneName, std::shared_ptr<DataPreparer> dataPreparer,
                            Callback callback) {
    if (!StartChange(sceneName, dataPreparer)) return false;
    current = LoadingSceneInfo{sceneName, std::move(dataPreparer)};
    if (callback) callback();
    return true;
}

bool SceneLoader::PushScene(const std::string& sceneName, std::shared_ptr<DataPreparer> dataPreparer,
                            Callback callback) {
    if (!StartChange(sceneName, dataPreparer)) return false;
    if (current) {
        pushStack.push_back(*current);
    } else if (world.ActiveScene().Name() == DEFAULT_SCENE) {
        pushStack.push_back({DEFAULT_SCENE, nullptr});
    }
    current = LoadingSceneInfo{sceneName, std::move(dataPreparer)};
    if (callback) callback();
    return true;
}

bool SceneLoader::PopScene(Callback callback) {
    if (pushStack.empty()) return false;
    LoadingSceneInfo top = pushStack.back();
    if (top.sceneName.empty() || !StartChange(top.sceneName, top.dataLoader)) return false;
    pushStack.pop_back();
    current = std::move(top);
    if (callback) callback();
    return true;
}

// A scene that has begun to load over frames would otherwise still take over once it is built.
void SceneLoader::Cancel() {
    loading = false;
    auto* running = transition.Get();
    if (!running) return;
    running->Cancel();
    if (running->Phase() == "Loading") world.CancelLoading();
}

// A scene built at once has no preparer: bindings left by a load that never began are not its own.
void SceneLoader::LoadSceneDirectly(const std::string& sceneName) {
    extraBindings.erase(sceneName);
    world.LoadScene(sceneName);
}

const std::string& SceneLoader::ActiveSceneName() const { return world.ActiveScene().Name(); }

bool SceneLoader::StartChange(const std::string& sceneName, const std::shared_ptr<DataPreparer>& preparer) {
    if (loading) return false;
    loading = true;
    if (auto* previous = transition.Get()) previous->Object().DestroyNow();
    transition = {};
    // The scene on screen keeps its dialogs' bindings: a preparer may refuse, and then the scene stays.
    if (dialogs) dialogs->DeleteAllDialog(world.ActiveScene().Name());

    Engine::GameObject* made = nullptr;
    try {
        Engine::InjectionScope scope(project);
        made = &templates.Instantiate(transitionTemplate, world.KeepAliveScene());
    } catch (...) {
        loading = false;
        throw;
    }
    auto* started = made->GetComponent<SceneTransition>();
    if (!started) {
        made->DestroyNow();
        loading = false;
        throw std::logic_error("the template \"" + transitionTemplate + "\" has no SceneTransition");
    }
    transition = Engine::Ref<SceneTransition>(started);
    started->loader = this;
    started->StartLoadingScene(sceneName, preparer, [this, started] { OnComplete(started); });
    // What a preparer brings is not known ahead, so only a plain change has its scene's work begin now; it begins
    // once the curtain has started to fall, whose time it then takes nothing from.
    if (!preparer) PrepareAhead(sceneName);
    return true;
}

// A cancelled change may already have given way to the next one, whose transition this is not.
void SceneLoader::OnComplete(const SceneTransition* finished) {
    if (transition.Get() != finished) return;
    transition.Get()->Object().Destroy();
    transition = {};
    loading = false;
}

std::shared_ptr<const Engine::SceneLoading> SceneLoader::BeginSceneLoad(const std::string& sceneName,
                                                                        DataPreparer::InjectHandler bindings) {
    if (bindings) {
        extraBindings.insert_or_assign(sceneName, std::move(bindings));
    } else {
        extraBindings.erase(sceneName);
    }
    return world.LoadSceneAsync(sceneName);
}

std::shared_ptr<const Engine::AnimatorController> SceneLoader::FadeController(const std::string& path) {
    auto found = fades.find(path);
    if (found == fades.end())
        found = fades.emplace(path, Engine::AnimatorController::Load(templateFolder / path)).first;
    return found->second;
}

void SceneLoader::PrepareServices(Engine::Scene& scene, const Installer& install) {
    // A load that was superseded left its services behind; they never served a scene.
    End(pending);
    pending.scene = &scene;
    pending.container = std::make_unique<Container>(project);
    if (auto extra = extraBindings.find(scene.Name()); extra != extraBindings.end()) {
        const auto bindings = std::move(extra->second);
        extraBindings.erase(extra);
        bindings(*pending.container);
    }
    if (install) install(*pending.container);
    pending.container->CreateStartingServices();
}

// The old scene's objects are gone by now, so its services end after everything that used them.
void SceneLoader::OnSceneChanged(Engine::Scene& scene) {
    End(active);
    if (pending.scene == &scene) {
        active = std::move(pending);
        pending = {};
        active.container->InitializeServices();
    }
}

// The scene's dialogs live beside every scene, and on a direct load they are still up as its services end.
void SceneLoader::End(SceneServices& services) {
    if (auto* manager = dialogs.Get(); manager && services.container) manager->DestroyDialogsOf(*services.container);
    if (services.container) services.container->Dispose();
    services.container.reset();
    services.scene = nullptr;
}

void FadeAnimator::Bind(Engine::Fields& fields) {
    Engine::Component::Bind(fields);
    fields.Value("controller", controller);
}

void FadeAnimator::OnCreate() {
    Engine::Component::OnCreate();
    unscaledTime = true;
    Engine::Animator::Bind("alpha", [this](float alpha) {
        if (auto* group = Object().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
    });
}

void SceneTransition::StartLoadingScene(std::string sceneName, std::shared_ptr<SceneLoader::DataPreparer> dataPreparer,
                                        Complete complete) {
    if (loader) {
        for (FadeAnimator* fade : Fades()) {
            if (!fade->ControllerPath().empty()) fade->SetController(loader->FadeController(fade->ControllerPath()));
        }
    }
    StartRoutine(DoLoadingScene(std::move(sceneName), std::move(dataPreparer), std::move(complete)));
}

bool SceneTransition::IsAnimatorsInStateCompleted(std::string_view state) const {
    const auto fades = Fades();
    return std::all_of(fades.begin(), fades.end(), [state](const FadeAnimator* fade) {
        return fade->IsInState(state) && fade->NormalisedTime() >= 1.0f;
    });
}

std::vector<FadeAnimator*> SceneTransition::Fades() const {
    return Object().GetComponentsInChildren<FadeAnimator>(true);
}

void SceneTransition::SetTriggers(std::string_view trigger) {
    for (FadeAnimator* fade : Fades()) fade->SetTrigger(trigger);
}

// The waits capture plain pointers: this compiler destroys the temporaries of a co_await expression twice, which
// would release a captured shared_ptr once too often. The locals keep what they point to alive.
Engine::Routine SceneTransition::DoLoadingScene(std::string sceneName,
                                                std::shared_ptr<SceneLoader::DataPreparer> preparer,
                                                Complete complete) {
    using Status = SceneLoader::DataPreparer::Status;
    std::shared_ptr<SceneLoader::DataPreparer::LoadStatus> status;
    std::shared_ptr<const Engine::SceneLoading> scene;
    const Engine::SceneLoading* loading = nullptr;
    // The preparer's work (a server's answer, say) runs while the screen is being covered.
    if (preparer) status = preparer->Load();

    phase = "FadeIn";
    SetTriggers("FadeIn");
    co_await Engine::RealSeconds(0.1);
    co_await Engine::Until([this] { return IsAnimatorsInStateCompleted("FadeIn"); });

    // Only an answer still to come is waited for: a change without one loads in the frame that finds the screen
    // covered.
    phase = "Waiting";
    const SceneLoader::DataPreparer::LoadStatus* awaited = status.get();
    if (awaited && awaited->status == Status::Waiting && !cancel) {
        co_await Engine::While([this, awaited] { return awaited->status == Status::Waiting && !cancel; });
    }

    const bool refused = status && status->status == Status::Error;
    if (refused) {
        Engine::Log::Warning("The scene {} was not loaded: what it needs could not be had", sceneName);
        if (preparer->loadErrorHandler) preparer->loadErrorHandler();
    } else if (!cancel && loader) {
        phase = "Loading";
        scene = loader->BeginSceneLoad(sceneName, preparer ? preparer->injectHandler : nullptr);
    }
    if (scene) {
        loading = scene.get();
        co_await Engine::Until([this, loading] { return loading->IsDone() || loading->IsSuperseded() || cancel; });
        if (!scene->IsDone() && !cancel) Engine::Log::Warning("The scene {} did not load", sceneName);
    }

    phase = "FadeOut";
    SetTriggers("FadeOut");
    co_await Engine::RealSeconds(0.1);
    co_await Engine::Until([this] { return IsAnimatorsInStateCompleted("FadeOut"); });
    phase = "Done";
    if (complete) complete();
}

}  // namespace Vorn
