#pragma once
/// Everything the frame loop runs: the active scene, the scene of objects that outlive scene changes, the components
/// that take part in the frame, the routines, and what waits to be destroyed and freed.
///
/// One frame, as `FrameLoop` drives it: first-frame hooks; the fixed steps that the game time calls for, each with its
/// routines; updates; routines waiting for a frame, for seconds or for a condition; late updates; drawing;
/// end-of-frame routines; destruction asked for during the frame; one step of a scene that loads; freeing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/frame_time.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {

class BoxCollider;
class Component;
class GameObject;
class Scene;

/// Builds part of a scene. A scene is a list of steps; loading over frames runs one a frame.
using SceneStep = std::function<void(Scene&)>;

/// A scene that loads over frames. `Progress` is the share of its steps done; it is superseded when another load
/// begins before it has finished.
class SceneLoading {
public:
    const std::string& SceneName() const { return _name; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool IsSuperseded() const { return _superseded; }

private:
    friend class World;
    std::string _name;
    float _progress = 0;
    bool _done = false;
    bool _superseded = false;
};

class World {
public:
    World();
    World(const World&) = delete;
    ~World();

    const FrameTime& Time() const { return _time; }
    /// Whether the world is being torn down, as it is when the app ends.
    bool IsEnding() const { return _tearingDown; }
    void SetTimeScale(float scale) { _time.timeScale = scale; }

    Scene& ActiveScene() const { return *_active; }
    Scene& KeepAliveScene() const { return *_keepAlive; }
    /// Moves a root object, or the object out of its parent, into the scene that outlives scene changes.
    void KeepAlive(GameObject& object);
    /// An object by path in the active scene, else in the kept-alive one.
    GameObject* Find(std::string_view path) const;

    // Scenes.
    void DefineScene(std::string name, std::vector<SceneStep> steps);
    /// Builds the scene at once and makes it the active one; a load over frames under way is superseded.
    void LoadScene(std::string_view name);
    /// Builds the scene over the coming frames, one step at the end of each, and then makes it the active one.
    std::shared_ptr<const SceneLoading> LoadSceneAsync(std::string_view name);
    /// Ends a load over frames that has not finished: its scene is destroyed and its status reads superseded.
    void CancelLoading();
    /// Called with the new scene, once its objects are enabled and before any of them has had its first frame.
    int AddSceneChangeListener(std::function<void(Scene&)> listener);
    void RemoveSceneChangeListener(int handle);

    // The frame, in two halves around drawing.
    void BeginFrame(float unscaledDelta, double realTime);
    void EndFrame();

    RoutineScheduler& Routines() { return _routines; }
    const std::vector<BoxCollider*>& Colliders() const { return _colliders; }
    /// The components alive in the world, for diagnostics and tests.
    std::size_t ComponentCount() const;

private:
    friend class Component;
    friend class GameObject;
    friend class BoxCollider;
    struct SceneDefinition {
        std::string name;
        std::vector<SceneStep> steps;
    };
    struct Loading {
        std::shared_ptr<SceneLoading> status;
        const SceneDefinition* definition;
        std::unique_ptr<Scene> scene;
        std::size_t next = 0;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void RegisterCollider(BoxCollider& collider);
    void UnregisterCollider(BoxCollider& collider);
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void AskToDestroy(GameObject& object);
    void AskToDestroy(Component& component);
    void RunStarts();
    void RunFixedSteps();
    /// The components that a frame hook may still call, in order of creation: one whose hook turns out to be the
    /// base's leaves it (null until the end of the frame).
    struct Callers {
        std::vector<Component*> components;
        bool holey = false;
    };
    template <typename Hook>
    void RunHook(const char* name, Hook hook, std::uint8_t quiet, Callers& callers);
    void DestroyAsked();
    void StepLoading();
    void BuildStep(Scene& scene, const SceneDefinition& definition, std::size_t step);
    void TakeOver(std::unique_ptr<Scene> scene);
    const SceneDefinition* Definition(std::string_view name) const;
    void Compact();

    FrameTime _time;
    float _fixedDebt = 0;
    RoutineScheduler _routines{_time};
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _keepAlive;
    std::vector<SceneDefinition> _definitions;
    std::unique_ptr<Loading> _loading;
    std::vector<std::pair<int, std::function<void(Scene&)>>> _sceneListeners;
    int _nextListener = 1;

    std::vector<Component*> _components;  // in order of creation; null where one was destroyed
    Callers _fixedSteppers;
    Callers _updaters;
    Callers _lateUpdaters;
    std::vector<Ref<Component>> _awaitingStart;
    /// Whether a component has been added or has gone live since the waiting list was last looked through.
    bool _startsDue = false;
    std::vector<BoxCollider*> _colliders;
    std::vector<Ref<GameObject>> _objectsToDestroy;
    std::vector<Ref<Component>> _componentsToDestroy;
    std::vector<std::unique_ptr<GameObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    std::vector<std::unique_ptr<Scene>> _deadScenes;
    bool _tearingDown = false;
};

}  // namespace Vorn::Engine
