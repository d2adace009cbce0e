#pragma once
/// A named object of a scene: a place in the tree, a transform and a list of components.
///
/// The tree owns its objects: a scene owns its roots, an object its children and components. Everything else holds a
/// `Ref`. An object is active in the tree when it and all its parents are active and its scene is loaded; inactive
/// objects keep their place, their components and their subscriptions, and every search below can find them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Vorn::Engine {

class Scene;
class World;
struct TemplateOrigin;

/// A set of the 32 object layers; ray casts and cameras take one.
using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

class GameObject final : public Referent {
public:
    GameObject(Engine::Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the scene's root down to this object, joined by '/'.
    std::string Path() const;

    Engine::Scene& Scene() const { return *_scene; }
    Engine::World& World() const;
    Engine::Transform& Transform() { return _transform; }
    const Engine::Transform& Transform() const { return _transform; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // The tree.
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    GameObject& CreateChild(std::string name);
    /// Moves the object under `parent`, or to the roots of its scene for null. With `keepWorld` it stays where it is
    /// on screen; without, its local placement is kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    bool IsChildOf(const GameObject& ancestor) const;
    /// The place among the siblings, which is also the drawing order of interface objects.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInTree; }
    void SetActive(bool active);

    // Searches, inactive objects included.
    /// A descendant by a relative path of names such as "Frame/CloseButton"; "." is the object itself, ".." its parent.
    GameObject* Find(std::string_view path) const;
    /// The first descendant of that name, depth first.
    GameObject* FindDescendant(std::string_view name) const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), true);
        return result;
    }
    /// Takes a component made elsewhere (a template, a factory). Without `create`, `OnCreate` waits for `Created`.
    Component& Attach(std::unique_ptr<Component> component, bool create = true);

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    template <typename T>
    T* GetComponent() const {
        for (auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyed()) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInTree) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive, false);
        return found;
    }
    /// This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->_parent) {
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Tells every component of the active objects of this subtree, this one first, through `OnNotice`.
    void Notify(std::string_view notice);

    /// Destroys the object and its subtree at the end of the frame; `DestroyNow` at once. Either way `Ref`s read null
    /// from then on and the memory is freed when the frame ends.
    void Destroy();
    void DestroyNow();
    bool IsDestroying() const { return _destroying; }
    /// Destroys every child at the end of the frame, as a list does before it is filled again.
    void DestroyChildren();

    /// What the object was built from, when a template made it; `TemplateLibrary::Clone` builds it again.
    const std::shared_ptr<const TemplateOrigin>& Origin() const { return _origin; }
    void SetOrigin(std::shared_ptr<const TemplateOrigin> origin) { _origin = std::move(origin); }

    /// Runs `OnCreate` on the components attached without it, in tree order, then enables the subtree. Templates use
    /// it once every field of the new tree is filled.
    void Created();

    /// What the world's picture knows of this object and its subtree, worked out by the picture's walk and kept here so
    /// that the walk need not look again. The tree sets it back to 0 on the object and every parent above it when a
    /// component joins or leaves the object or a child joins it.
    std::uint32_t& DrawMark() const { return _drawMark; }

private:
    friend class Component;
    friend class Engine::Scene;
    friend class Engine::World;
    friend class Engine::Transform;

    template <typename T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive, bool selfOnly) const {
        if (!includeInactive && !_activeInTree && !selfOnly) return;
        for (auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        if (selfOnly) return;
        for (auto& child : _children) child->CollectComponents(found, includeInactive, false);
    }

    /// Whether the object would be active in the tree now, from its own flag, its parent's and the scene's.
    bool ComputeActiveInTree() const;
    /// Brings the cached activity of the subtree up to date, enabling and disabling components on the way.
    void RefreshActivity();
    void Enable(Component& component);
    void Disable(Component& component);
    void CreateComponent(Component& component);
    void CreateSubtree();
    void EnableSubtree();
    void DestroyComponentNow(Component& component);
    void TearDown();
    void SetSceneInTree(Engine::Scene& scene);
    /// Sets the draw marks of this object and its parents back to 0.
    void ForgetDrawMarks();
    std::unique_ptr<GameObject> Detach();

    std::string _name;
    Engine::Scene* _scene;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Engine::Transform _transform{*this};
    std::shared_ptr<const TemplateOrigin> _origin;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInTree = false;
    bool _destroying = false;
    mutable std::uint32_t _drawMark = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}

}  // namespace Vorn::Engine
