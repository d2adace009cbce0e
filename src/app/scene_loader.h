#pragma once
/// Scene changes. One scene is on screen at a time; every change after the first goes through `SceneLoader`, which
/// closes the open dialogs (the System ones stay), covers the screen with a transition, lets an optional preparer
/// fetch what the next scene needs, loads the scene over frames and uncovers the screen again.
///
///     loader.DefineScene(Scenes::HOME_SCENE, [](Engine::Container& c) { c.Bind<GridManager>().AtStart(); },
///                        {BuildCastle, BuildInterface});
///     loader.LoadScene(Scenes::HOME_SCENE);
///
/// Each scene that the loader defines has a container of its own that adds to the project's: its installer and the
/// preparer's extra bindings fill it when the scene begins to load, its objects are built with it in scope, its
/// services initialise once the scene is on screen, and it ends with the scene, after the dialogs made with it. Only
/// one change runs at a time; a change asked for meanwhile is dropped without a word and its callback never runs.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
class CanvasGroup;
class Container;
class GameObject;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class SceneTransition;

/// The names of the game's scenes.
struct Scenes {
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    static constexpr const char* HOME_SCENE = "HomeScene";
    static constexpr const char* BATTLE_SCENE = "BattleScene";
    static constexpr const char* MISSION_SCENE = "MissionScene";
    static constexpr const char* MAP_SCENE = "MapScene";
    static constexpr const char* CLAN_LOOT_SCENE = "ClanLootScene";
    static constexpr const char* GAME_STORY = "GameStory";
    /// The inventory on its own, for trying it out; no button of the game leads there.
    static constexpr const char* INVENTORY_SCENE = "InventoryScene";
};

class SceneLoader {
public:
    /// The scene that a first push from it remembers when no change has been recorded yet.
    static constexpr const char* DEFAULT_SCENE = Scenes::HOME_SCENE;

    /// What a scene needs before it can be shown, such as a server's answer. Its work starts while the screen is
    /// being covered; the scene loads once it reports OK, and not at all when it reports an error.
    class DataPreparer {
    public:
        enum class Status { Waiting = 0, OK = 1, Error = 2 };
        struct LoadStatus {
            Status status = Status::Waiting;
        };
        /// Sets the status, now or later, when its work ends.
        using AsyncLoadHandler = std::function<void(const std::shared_ptr<LoadStatus>&)>;
        /// Adds bindings to the new scene's container.
        using InjectHandler = std::function<void(Engine::Container&)>;
        using LoadErrorHandler = std::function<void()>;

        virtual ~DataPreparer() = default;
        /// A fresh status: the async handler's to set, or OK at once without one.
        std::shared_ptr<LoadStatus> Load();

        AsyncLoadHandler asyncLoadHandler;
        InjectHandler injectHandler;
        LoadErrorHandler loadErrorHandler;
    };

    struct LoadingSceneInfo {
        std::string sceneName;
        std::shared_ptr<DataPreparer> dataLoader;
    };

    using Installer = std::function<void(Engine::Container&)>;
    using Callback = std::function<void()>;
    /// Work for a scene that can go on before the scene is built, such as having its pictures rasterised on another
    /// thread while the screen is covered; it is given the project's container. It may run more than once before a
    /// build and should then do nothing new.
    using Ahead = std::function<void(Engine::Container&)>;

    /// The transition is made from `transitionTemplate` for each change, with the project's services; the fades'
    /// controllers are read from `templateFolder`. Everything given must outlive the loader. Without a dialog manager
    /// no dialog is closed.
    SceneLoader(Engine::World& world, Engine::TemplateLibrary& templates, std::filesystem::path templateFolder,
                Engine::Container& project, DialogManager* dialogs,
                std::string transitionTemplate = "scenes/scene_transition");
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// A scene that the loader can change to; `install` may be empty. The steps run one a frame as the scene loads.
    /// `ahead`, if any, runs when a change to the scene without a preparer starts, and on `PrepareAhead`.
    void DefineScene(std::string name, Installer install, std::vector<Engine::SceneStep> steps, Ahead ahead = {});
    /// Starts the scene's work ahead now, for a change to it that is known to come soon.
    void PrepareAhead(const std::string& sceneName);

    /// Starts a change; answers whether it was accepted. The callback runs at once when the change starts, not when
    /// the new scene is on screen.
    bool LoadScene(const std::string& sceneName, std::shared_ptr<DataPreparer> dataPreparer = nullptr,
                   Callback callback = {});
    /// As LoadScene, remembering the scene that was current for PopScene.
    bool PushScene(const std::string& sceneName, std::shared_ptr<DataPreparer> dataPreparer = nullptr,
                   Callback callback = {});
    /// Goes back to the scene on top of the stack, its preparer running again; nothing with an empty stack, and a
    /// refused change leaves the stack as it was.
    bool PopScene(Callback callback = {});
    void ClearPushStack() { pushStack.clear(); }
    /// Ends the running change at once: it stops waiting for its preparer, loads nothing, and uncovers the screen.
    /// A new change may start straight away.
    void Cancel();
    /// Whether a change is under way.
    bool IsLoading() const { return loading; }

    /// Builds the scene at once as the only one, without a transition; only the dialogs made with the old scene's
    /// services close, as those end.
    void LoadSceneDirectly(const std::string& sceneName);
    /// The scene on screen, and its name.
    Engine::Scene& ActiveScene() const { return world.ActiveScene(); }
    const std::string& ActiveSceneName() const;
    /// Whether the loader defined a scene of that name.
    bool HasScene(std::string_view name) const { return installers.contains(name); }
    /// The container of the scene on screen; null for a scene that the loader did not define.
    Engine::Container* SceneContainer() const { return active.container.get(); }

    const std::optional<LoadingSceneInfo>& CurrentScene() const { return current; }
    const std::vector<LoadingSceneInfo>& PushStack() const { return pushStack; }
    /// The transition of the running change, null when none is on screen.
    SceneTransition* Transition() const { return transition.Get(); }

    /// What the transition uses: starts loading the scene over frames with the preparer's bindings.
    std::shared_ptr<const Engine::SceneLoading> BeginSceneLoad(const std::string& sceneName,
                                                               DataPreparer::InjectHandler extraBindings);
    /// A fade's controller, read once from the templates' folder.
    std::shared_ptr<const Engine::AnimatorController> FadeController(const std::string& path);

private:
    struct SceneServices {
        const Engine::Scene* scene = nullptr;
        std::unique_ptr<Engine::Container> container;
    };

    bool StartChange(const std::string& sceneName, const std::shared_ptr<DataPreparer>& preparer);
    void OnComplete(const SceneTransition* finished);
    void PrepareServices(Engine::Scene& scene, const Installer& install);
    void OnSceneChanged(Engine::Scene& scene);
    void End(SceneServices& services);

    Engine::World& world;
    Engine::TemplateLibrary& templates;
    std::filesystem::path templateFolder;
    Engine::Container& project;
    Engine::Ref<DialogManager> dialogs;
    std::string transitionTemplate;
    int sceneChangeHandle = -1;

    std::map<std::string, Installer, std::less<>> installers;
    std::map<std::string, Ahead, std::less<>> aheads;
    std::map<std::string, DataPreparer::InjectHandler, std::less<>> extraBindings;
    SceneServices pending, active;
    std::map<std::string, std::shared_ptr<const Engine::AnimatorController>, std::less<>> fades;

    bool loading = false;
    std::vector<LoadingSceneInfo> pushStack;
    std::optional<LoadingSceneInfo> current;
    Engine::Ref<SceneTransition> transition;
};

/// One part of the transition that fades: its curve "alpha" drives the canvas group on its object. Its controller
/// (`controller`, a file under the templates' folder) has the states "FadeIn" and "FadeOut", entered by triggers of
/// the same names. It runs on real time, so a paused game still changes scene.
class FadeAnimator : public Engine::Animator {
public:
    void Bind(Engine::Fields& fields) override;
    const std::string& ControllerPath() const { return controller; }

protected:
    void OnCreate() override;

private:
    std::string controller;
};

/// What covers the screen while a scene changes: made from its template for each change and destroyed once the
/// change is done.
class SceneTransition : public Engine::Component {
public:
    using Complete = std::function<void()>;

    /// Covers the screen, waits for the preparer, loads the scene unless cancelled or refused, uncovers the screen
    /// and calls `complete`.
    void StartLoadingScene(std::string sceneName, std::shared_ptr<SceneLoader::DataPreparer> dataPreparer,
                           Complete complete);
    void Cancel() { cancel = true; }
    bool IsCancelled() const { return cancel; }

    /// Whether every fade is in the state and has played it through; true at once without fades.
    bool IsAnimatorsInStateCompleted(std::string_view state) const;
    /// The state the transition is in: "FadeIn", "Waiting", "Loading", "FadeOut" or "Done".
    const std::string& Phase() const { return phase; }

private:
    friend class SceneLoader;
    Engine::Routine DoLoadingScene(std::string sceneName, std::shared_ptr<SceneLoader::DataPreparer> preparer,
                                   Complete complete);
    void SetTriggers(std::string_view trigger);
    std::vector<FadeAnimator*> Fades() const;

    SceneLoader* loader = nullptr;
    bool cancel = false;
    std::string phase = "FadeIn";
};

}  // namespace Vorn
