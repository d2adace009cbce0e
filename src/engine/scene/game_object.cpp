/*
 * Keeps a tree of owned objects and runs their components' hooks as activity, parenthood and
 * lifetime change. Activity flows down: `SetActive` and `SetParent` end in `RefreshActivity`,
 * which compares a cached flag with the computed one and enables or disables components only where
 * they differ. Destruction goes through `TearDown`, which runs the closing hooks while the object
 * is still in the tree; `Detach` then takes it out and the world receives the ownership. Hooks may
 * call back into these methods, so flags are set before a hook runs and lists are walked by index.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

// What a hook throws is logged and stops here, so the walk goes on to the next component. The
// state flags were set before the call and stay set: a component whose `OnEnable` threw still
// counts as live.
template <typename Hook>
void CallHook(const char* name, Component& component, Hook hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Exception("{} of {} failed: {}", name, component.Object().Path(), error.what());
    } catch (...) {
        Log::Exception("{} of {} failed", name, component.Object().Path());
    }
}

}  // namespace

GameObject::GameObject(Engine::Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() = default;

Engine::World& GameObject::World() const { return _scene->World(); }

std::string GameObject::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

void GameObject::SetLayer(int layer) {
    // `LayerBit` shifts a 32-bit one by this number, and a shift by 32 or more, or by a negative
    // count, is undefined.
    if (layer < 0 || layer > 31) throw std::out_of_range(fmt::format("layer {} is not one of 0 to 31", layer));
    _layer = layer;
}

GameObject& GameObject::CreateChild(std::string name) {
    _children.push_back(std::make_unique<GameObject>(*_scene, std::move(name)));
    GameObject& child = *_children.back();
    child._parent = this;
    // Needs the parent set above; without it the child would take its activity from the scene, as
    // a root does.
    child._activeInTree = child.ComputeActiveInTree();
    ForgetDrawMarks();
    return child;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = _parent; object; object = object->_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

// Hands over the sole ownership, so dropping the result deletes the object. The scene pointer and
// the cached activity stay as they were; the caller settles them.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    return self;
}

void GameObject::ForgetDrawMarks() {
    for (GameObject* object = this; object; object = object->_parent) object->_drawMark = 0;
}

void GameObject::SetSceneInTree(Engine::Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneInTree(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        throw std::invalid_argument(fmt::format("{} cannot become a child of its own subtree", Path()));
    }
    // A teardown is walking these child lists, so a hook that moves an object into or out of a
    // dying tree is ignored.
    if (_destroying || (parent && parent->_destroying)) return;
    // Read before `Detach`, while the old parent still counts towards the placement.
    const glm::mat4 world = _transform.LocalToWorld();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        // Each object stores its own scene pointer, so the whole subtree has to be told.
        if (&parent->Scene() != _scene) SetSceneInTree(parent->Scene());
        _parent = parent;
        parent->_children.push_back(std::move(self));
        parent->ForgetDrawMarks();
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    _transform.MarkSubtreeChanged();
    if (keepWorld) _transform.SetFromWorld(world);
    // Comes last, so that the hooks it runs see the new parent, scene and placement.
    RefreshActivity();
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t index = 0; index < siblings.size(); ++index) {
        if (siblings[index].get() == this) return index;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const std::size_t from = SiblingIndex();
    // The index is the place after the move. Of A B C, moving A to 1 leaves B C and then gives B A
    // C; an index of 9 becomes 2, the end of the shortened list.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    SetSiblingIndex(siblings.size() - 1);
}

bool GameObject::ComputeActiveInTree() const {
    if (!_activeSelf || _destroying) return false;
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    return _parent ? _parent->_activeInTree : _scene->IsLive();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    const bool active = ComputeActiveInTree();
    // Also prunes the walk: a child switched off by its own flag stays inactive when its parent
    // wakes, and nothing below it is visited.
    if (active == _activeInTree) return;
    _activeInTree = active;
    // A hook may flip the activity again; then the inner call has done the work and this one stops.
    for (std::size_t index = 0; index < _components.size() && _activeInTree == active; ++index) {
        Component& component = *_components[index];
        if (active) {
            Enable(component);
        } else {
            Disable(component);
            // `Disable` leaves routines alone and returns early for a component that is not live,
            // so they are stopped here in either case.
            World().Routines().StopOwnedBy(component);
        }
    }
    for (std::size_t index = 0; index < _children.size() && _activeInTree == active; ++index) {
        _children[index]->RefreshActivity();
    }
}

void GameObject::Enable(Component& component) {
    if (component._live || !component._created || !component._enabled || component._destroying) return;
    if (!_activeInTree) return;
    // Set before the hook, so that an `OnEnable` that leads back here does not run twice.
    component._live = true;
    World()._startsDue = true;
    CallHook("OnEnable", component, [&] { component.OnEnable(); });
}

void GameObject::Disable(Component& component) {
    if (!component._live) return;
    component._live = false;
    CallHook("OnDisable", component, [&] { component.OnDisable(); });
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool create) {
    if (_destroying) throw std::logic_error(fmt::format("{} is being destroyed", Path()));
    Component& result = *component;
    result._object = this;
    _components.push_back(std::move(component));
    ForgetDrawMarks();
    World().Register(result);
    // Without `create` the component is registered but `Enable` refuses it until `CreateSubtree`
    // has marked it created.
    if (create) CreateComponent(result);
    return result;
}

void GameObject::CreateComponent(Component& component) {
    if (component._created) return;
    component._created = true;
    CallHook("OnCreate", component, [&] { component.OnCreate(); });
    Enable(component);
}

void GameObject::Created() {
    // Every OnCreate of the tree runs before any OnEnable, so that creation hooks may look at each other.
    CreateSubtree();
    EnableSubtree();
}

void GameObject::CreateSubtree() {
    for (std::size_t index = 0; index < _components.size(); ++index) {
        Component& component = *_components[index];
        // Components that an `OnCreate` adds with `AddComponent` are already created when this
        // loop reaches them.
        if (component._created) continue;
        component._created = true;
        CallHook("OnCreate", component, [&] { component.OnCreate(); });
    }
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->CreateSubtree();
}

void GameObject::EnableSubtree() {
    for (std::size_t index = 0; index < _components.size(); ++index) Enable(*_components[index]);
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->EnableSubtree();
}

// An empty path gives the object itself, and ".." above a root gives null. Empty names are
// skipped, so "Frame//Close" reads as "Frame/Close". With siblings of the same name only the first
// is followed: if the second "Frame" alone holds "Close", the answer is null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* object = this;
    while (object && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name == "." || name.empty()) continue;
        if (name == "..") {
            object = object->_parent;
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& child : object->_children) {
            if (child->_name == name && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        object = next;
    }
    return const_cast<GameObject*>(object);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto& child : _children) {
        if (child->_name == name && !child->IsDestroyed()) return child.get();
        // A match deep under the first child wins over a direct child further along.
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::Notify(std::string_view notice) {
    if (!_activeInTree) return;
    for (std::size_t index = 0; index < _components.size(); ++index) {
        Component& component = *_components[index];
        // A disabled component still gets the notice; only the object's activity counts.
        if (!component._created || component._destroying) continue;
        CallHook("OnNotice", component, [&] { component.OnNotice(notice); });
    }
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->Notify(notice);
}

void GameObject::Destroy() {
    if (_destroying || IsDestroyed()) return;
    World().AskToDestroy(*this);
}

void GameObject::DestroyChildren() {
    // Relies on `Destroy` leaving the list alone; `DestroyNow` would erase from it during the
    // walk.
    for (auto& child : _children) child->Destroy();
}

void GameObject::DestroyNow() {
    if (_destroying || IsDestroyed()) return;
    // Runs before `Detach`, so that the hooks can still reach the parent and the full path.
    TearDown();
    World().Bury(Detach());
}

// For a parent P and a child C the order is P's `OnDisable`, C's `OnDisable`, C's `OnDestroy`,
// then P's `OnDestroy`, so a parent's last hook runs after its children are gone. `_destroying` is
// set first, which makes `Attach` throw and a second destruction return at once.
void GameObject::TearDown() {
    _destroying = true;
    for (std::size_t index = 0; index < _components.size(); ++index) {
        Component& component = *_components[index];
        component._destroying = true;
        Disable(component);
    }
    _activeInTree = false;
    for (std::size_t index = 0; index < _children.size(); ++index) _children[index]->TearDown();
    for (std::size_t index = 0; index < _components.size(); ++index) {
        Component& component = *_components[index];
        World().Routines().StopOwnedBy(component);
        // A component whose `OnCreate` never ran has nothing to undo and gets no `OnDestroy`.
        if (component._created) CallHook("OnDestroy", component, [&] { component.OnDestroy(); });
        component.MarkDestroyed();
        World().Unregister(component);
    }
    MarkDestroyed();
}

void GameObject::DestroyComponentNow(Component& component) {
    component._destroying = true;
    Disable(component);
    World().Routines().StopOwnedBy(component);
    if (component._created) CallHook("OnDestroy", component, [&] { component.OnDestroy(); });
    component.MarkDestroyed();
    World().Unregister(component);
    // Looked up only now, since the hooks above may have changed the list and shifted its places.
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&component](auto& owned) { return owned.get() == &component; });
    if (found == _components.end()) return;
    std::unique_ptr<Component> owned = std::move(*found);
    _components.erase(found);
    ForgetDrawMarks();
    // The world takes the component instead of it being deleted here, because one of its own
    // methods may still be running.
    World().Bury(std::move(owned));
}

}  // namespace Vorn::Engine
