/*
 * Drives the frame for the active scene and the kept-alive one, and swaps scenes. BeginFrame
 * advances the clock, starts waiting components and runs the fixed, update and late-update hooks;
 * EndFrame then carries out the destruction asked for, advances a running load by one step and
 * frees memory. Destroying has two stages: objects and components are buried in lists first and
 * freed at the end of the frame, so code still running on them can return. The component lists may
 * hold null entries during a frame, until Compact closes the gaps.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Vorn::Engine {

World::World() : _active(std::make_unique<Scene>(*this, "")), _keepAlive(std::make_unique<Scene>(*this, "KeepAlive")) {
    _active->SetLive(true);
    _keepAlive->SetLive(true);
}

World::~World() {
    // Set first, so that a scene load asked for during the destruction below does not call the
    // listeners.
    _tearingDown = true;
    _routines.StopAll();
    CancelLoading();
    _active->DestroyAllNow();
    _keepAlive->DestroyAllNow();
    // Catches routines started while the scenes were being destroyed.
    _routines.StopAll();
    _deadComponents.clear();
    _deadObjects.clear();
}

// Only roots are moved between scenes, so a child leaves its parent first and becomes a root of
// its own. Ownership passes from Detach to the new scene's root list, and activity is refreshed
// last, once the object stands in its new scene.
void World::KeepAlive(GameObject& object) {
    if (&object.Scene() == _keepAlive.get() && !object.Parent()) return;
    if (object.Parent()) object.SetParent(nullptr);
    std::unique_ptr<GameObject> root = object.Detach();
    root->SetSceneInTree(*_keepAlive);
    _keepAlive->_roots.push_back(std::move(root));
    object.RefreshActivity();
}

GameObject* World::Find(std::string_view path) const {
    if (GameObject* found = _active->Find(path)) return found;
    return _keepAlive->Find(path);
}

// Unregistered components leave null slots until Compact runs, so the size of the list could count
// too many.
std::size_t World::ComponentCount() const {
    return static_cast<std::size_t>(std::count_if(_components.begin(), _components.end(), [](auto* c) { return c; }));
}

// The slot is the component's index in _components, and Compact uses it to tell whether an entry
// in a hook list is still registered. Raising _startsDue makes the next RunStarts look at the
// waiting list.
void World::Register(Component& component) {
    component._slot = _components.size();
    _components.push_back(&component);
    for (Callers* callers : {&_fixedSteppers, &_updaters, &_lateUpdaters}) callers->components.push_back(&component);
    _awaitingStart.emplace_back(&component);
    _startsDue = true;
}

// The slot is nulled, not erased, so the other components' slots stay right until Compact
// renumbers them. The hook lists are left alone here, and a second call for the same component
// changes nothing.
void World::Unregister(Component& component) {
    if (component._slot < _components.size() && _components[component._slot] == &component) {
        _components[component._slot] = nullptr;
    }
}

void World::RegisterCollider(BoxCollider& collider) { _colliders.push_back(&collider); }

void World::UnregisterCollider(BoxCollider& collider) { std::erase(_colliders, &collider); }

void World::Bury(std::unique_ptr<GameObject> object) { _deadObjects.push_back(std::move(object)); }

void World::Bury(std::unique_ptr<Component> component) { _deadComponents.push_back(std::move(component)); }

// Only queues the request; DestroyAsked carries it out in EndFrame, so a hook may ask for its own
// object and go on running.
void World::AskToDestroy(GameObject& object) { _objectsToDestroy.emplace_back(&object); }

void World::AskToDestroy(Component& component) { _componentsToDestroy.emplace_back(&component); }

// Calls one hook on the live, started components in the order they were registered. It goes by
// index because a hook may register components, which can reallocate the list. Each call has its
// own catch, so one failing component does not keep the rest from running. A quiet entry is nulled
// and the list marked holey, for Compact to sweep.
template <typename Hook>
void World::RunHook(const char* name, Hook hook, std::uint8_t quiet, Callers& callers) {
    // Components added during this pass wait for the next frame, after their first-frame hook. Those whose hook is
    // the base's, which does nothing, leave the list once it has been called.
    std::vector<Component*>& components = callers.components;
    const std::size_t count = components.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = components[index];
        // One destroyed since the list was last swept is still in memory until the frame ends, and never live.
        if (!component || component->_destroying || !component->_live || !component->_started) continue;
        try {
            (component->*hook)();
        } catch (const std::exception& error) {
            Log::Exception("{} of {} failed: {}", name, component->Object().Path(), error.what());
        } catch (...) {
            Log::Exception("{} of {} failed", name, component->Object().Path());
        }
        if (component->_quiet & quiet) {
            components[index] = nullptr;
            callers.holey = true;
        }
    }
}

void World::RunStarts() {
    // The waiting list is worked through in place: a component that is not live yet keeps its place, and those made
    // by the hooks below come after it. Nothing is copied, since in a large scene most of the list may wait for long;
    // nor is it looked through again before one is added or goes live, since until then none of it can start.
    if (!_startsDue) return;
    // Cleared before the hooks run, so that a component registered by one of them raises it again
    // for the next call.
    _startsDue = false;
    const std::size_t count = _awaitingStart.size();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = _awaitingStart[index].Get();
        if (!component || component->_started) continue;
        if (!component->_live) {
            if (kept != index) _awaitingStart[kept] = std::move(_awaitingStart[index]);
            ++kept;
            continue;
        }
        // Set before the hook, so an OnStart that throws is not tried again and the component
        // still gets its frame hooks.
        component->_started = true;
        try {
            component->OnStart();
        } catch (const std::exception& error) {
            Log::Exception("OnStart of {} failed: {}", component->Object().Path(), error.what());
        } catch (...) {
            Log::Exception("OnStart of {} failed", component->Object().Path());
        }
    }
    // Takes out the handled stretch and keeps what was added behind it. With A live, B not live
    // and C live, where A's OnStart adds D, count is 3 and B moves to the front; erasing entries 1
    // and 2 leaves B, D.
    _awaitingStart.erase(_awaitingStart.begin() + std::ptrdiff_t(kept), _awaitingStart.begin() + std::ptrdiff_t(count));
}

// Pays off elapsed time in whole steps and carries the rest over: were the step 0.02, a debt of
// 0.05 would run two steps and leave 0.01. During a step, delta reads as the fixed step, and it is
// put back before RunStarts. Components made in one step can start before the next.
void World::RunFixedSteps() {
    _fixedDebt += static_cast<double>(_time.delta);
    const float frameDelta = _time.delta;
    // A step is due once the debt reaches it, give or take the rounding of adding up frames.
    constexpr double Slack = 1e-9;
    while (_fixedDebt + Slack >= FrameTime::FixedDelta) {
        _fixedDebt -= FrameTime::FixedDelta;
        ++_time.fixedStepCount;
        _time.inFixedStep = true;
        _time.delta = FrameTime::FixedDelta;
        RunHook("OnFixedStep", &Component::OnFixedStep, Component::QuietFixedStep, _fixedSteppers);
        _routines.RunFixedStep();
        _time.inFixedStep = false;
        _time.delta = frameDelta;
        RunStarts();
    }
    // The slack can let a step run a hair early, which leaves a tiny negative debt.
    if (_fixedDebt < 0) _fixedDebt = 0;
}

void World::BeginFrame(float unscaledDelta, double realTime) {
    // A negative delta counts as zero and a long stall is cut to MaxDelta, which also limits the
    // fixed steps that one frame can add.
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, FrameTime::MaxDelta);
    ++_time.frameCount;
    _time.unscaledDelta = unscaledDelta;
    // At a time scale of 0 the update hooks still run, with a delta of 0, and no fixed debt builds
    // up.
    _time.delta = unscaledDelta * _time.timeScale;
    _time.unscaledTime += unscaledDelta;
    _time.time += _time.delta;
    _time.realTime = realTime;

    RunStarts();
    RunFixedSteps();
    // Components made by an OnStart in the first pass were left waiting, so this second pass lets
    // them start before OnUpdate even when no fixed step was due.
    RunStarts();
    RunHook("OnUpdate", &Component::OnUpdate, Component::QuietUpdate, _updaters);
    _routines.RunFrame();
    RunHook("OnLateUpdate", &Component::OnLateUpdate, Component::QuietLateUpdate, _lateUpdaters);
}

void World::EndFrame() {
    _routines.RunEndOfFrame();
    // Requests from this frame are settled before a load can replace the scene; the second call
    // takes those made by a build step or during the change of scene.
    DestroyAsked();
    StepLoading();
    DestroyAsked();
    Compact();
    // Handlers that destroyed their own object have returned by now, so the memory can go.
    _deadComponents.clear();
    _deadObjects.clear();
    _deadScenes.clear();
}

void World::DestroyAsked() {
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        // The queue is moved out before it is walked, since DestroyNow may lead to new requests.
        // The outer loop serves those in the same call.
        auto components = std::move(_componentsToDestroy);
        _componentsToDestroy.clear();
        for (auto& component : components) {
            if (component) component->DestroyNow();
        }
        auto objects = std::move(_objectsToDestroy);
        _objectsToDestroy.clear();
        for (auto& object : objects) {
            if (object) object->DestroyNow();
        }
    }
}

void World::Compact() {
    const bool destroyed = std::find(_components.begin(), _components.end(), nullptr) != _components.end();
    // The destroyed are freed after this, so they leave the hooks' lists now, while they can still be told apart.
    const auto gone = [this](const Component* component) {
        // An entry counts as registered only if its slot points back to it, so this sweep has to
        // come before the slots are renumbered below.
        return component == nullptr || component->_slot >= _components.size() ||
               _components[component->_slot] != component;
    };
    for (Callers* callers : {&_fixedSteppers, &_updaters, &_lateUpdaters}) {
        if (destroyed || callers->holey) std::erase_if(callers->components, gone);
        callers->holey = false;
    }
    if (!destroyed) return;
    std::erase(_components, nullptr);
    // With A, B and C in slots 0, 1 and 2 and B destroyed, C moves down and its slot becomes 1.
    for (std::size_t index = 0; index < _components.size(); ++index) _components[index]->_slot = index;
}

void World::DefineScene(std::string name, std::vector<SceneStep> steps) {
    for (auto& definition : _definitions) {
        if (definition.name == name) {
            definition.steps = std::move(steps);
            return;
        }
    }
    _definitions.push_back({std::move(name), std::move(steps)});
}

const World::SceneDefinition* World::Definition(std::string_view name) const {
    for (auto& definition : _definitions) {
        if (definition.name == name) return &definition;
    }
    Log::Error("there is no scene named \"{}\"", name);
    return nullptr;
}

// A step that throws is logged and the steps after it still run, so a scene can become active with
// that part incomplete.
void World::BuildStep(Scene& scene, const SceneDefinition& definition, std::size_t step) {
    try {
        definition.steps[step](scene);
    } catch (const std::exception& error) {
        Log::Exception("building scene {} failed: {}", definition.name, error.what());
    } catch (...) {
        Log::Exception("building scene {} failed", definition.name);
    }
}

// Builds the whole scene within this call while the old one stays active. An unknown name changes
// nothing, not even a load in progress.
void World::LoadScene(std::string_view name) {
    const SceneDefinition* definition = Definition(name);
    if (!definition) return;
    CancelLoading();
    auto scene = std::make_unique<Scene>(*this, definition->name);
    for (std::size_t step = 0; step < definition->steps.size(); ++step) BuildStep(*scene, *definition, step);
    TakeOver(std::move(scene));
}

// Nothing is built here; EndFrame runs one step a frame and reports through the returned status.
// An unknown name gives a status already marked superseded and leaves a running load alone.
std::shared_ptr<const SceneLoading> World::LoadSceneAsync(std::string_view name) {
    auto status = std::make_shared<SceneLoading>();
    status->_name = std::string(name);
    const SceneDefinition* definition = Definition(name);
    if (!definition) {
        status->_superseded = true;
        return status;
    }
    CancelLoading();
    _loading = std::make_unique<Loading>(Loading{status, definition, std::make_unique<Scene>(*this, definition->name)});
    return status;
}

void World::StepLoading() {
    if (!_loading) return;
    Loading& loading = *_loading;
    const std::size_t total = loading.definition->steps.size();
    if (loading.next < total) BuildStep(*loading.scene, *loading.definition, loading.next++);
    // A step may have started another load, which supersedes this one.
    if (_loading.get() != &loading) return;
    // Four steps report 0.25, 0.5, 0.75 and 1 over four frames. A scene without steps reports 1
    // and takes over at once.
    loading.status->_progress = total == 0 ? 1.0f : static_cast<float>(loading.next) / static_cast<float>(total);
    if (loading.next < total) return;
    // Moved out before the change of scene, so a listener that starts another load does not cancel
    // this finished one.
    std::unique_ptr<Loading> finished = std::move(_loading);
    finished->status->_done = true;
    TakeOver(std::move(finished->scene));
}

void World::CancelLoading() {
    if (!_loading) return;
    std::unique_ptr<Loading> cancelled = std::move(_loading);
    cancelled->status->_superseded = true;
    cancelled->scene->DestroyAllNow();
    // The emptied scene is kept until the frame ends, because the build step that caused the
    // cancelling may still hold a reference to it.
    _deadScenes.push_back(std::move(cancelled->scene));
}

void World::TakeOver(std::unique_ptr<Scene> scene) {
    // The old scene's contents are destroyed before the new scene goes live, so the two are not
    // live together.
    _active->DestroyAllNow();
    _deadScenes.push_back(std::move(_active));
    _active = std::move(scene);
    _active->SetLive(true);
    if (_tearingDown) return;
    // Walks a copy, since a listener may add or remove listeners; one removed during the pass is
    // still called this time.
    auto listeners = _sceneListeners;
    for (auto& [handle, listener] : listeners) {
        try {
            listener(*_active);
        } catch (const std::exception& error) {
            Log::Exception("a scene change listener failed: {}", error.what());
        }
    }
}

// Handles count upwards and are not given out again, so a stale one removes nothing.
int World::AddSceneChangeListener(std::function<void(Scene&)> listener) {
    _sceneListeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void World::RemoveSceneChangeListener(int handle) {
    std::erase_if(_sceneListeners, [handle](auto& entry) { return entry.first == handle; });
}

}  // namespace Vorn::Engine
