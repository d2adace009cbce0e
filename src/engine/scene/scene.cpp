/*
 * Keeps the root objects of a scene and finds objects among them by path or by name. Activity is
 * computed when a root is created and refreshed for the roots when the scene goes live or stops
 * being live.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace Vorn::Engine {

Scene::Scene(Engine::World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // The reference outlasts growth of _roots, which moves the pointers and not the objects.
    GameObject& object = *_roots.back();
    object._activeInTree = object.ComputeActiveInTree();
    return object;
}

GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != first || root->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name: for "Canvas/Dialogs", a "Canvas" without "Dialogs" passes the
        // search on to the next one.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::FindDescendant(std::string_view name) const {
    for (auto& root : _roots) {
        if (root->Name() == name && !root->IsDestroyed()) return root.get();
        if (GameObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

void Scene::SetLive(bool live) {
    _live = live;
    for (std::size_t index = 0; index < _roots.size(); ++index) _roots[index]->RefreshActivity();
}

void Scene::DestroyAllNow() {
    // A root that is already being torn down (its own hook asked for this) leaves on its own.
    while (!_roots.empty() && !_roots.back()->IsDestroying()) _roots.back()->DestroyNow();
}

}  // namespace Vorn::Engine
