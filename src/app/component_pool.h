#pragma once
/// Pools of views that come and go in numbers (list rows, damage numbers, labels over rooms): renting takes a kept
/// one or builds a new copy of the template, and shows it; returning hides it and keeps it for the next rent. After
/// warm-up nothing is built.
///
/// A copy is built again from what made the template, not from how the template looks now, and goes under the
/// pool's parent, or beside the template without one.

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"

namespace Vorn {

template <typename T>
class ComponentPool {
public:
    /// With a container, each copy's services come from it.
    ComponentPool(Engine::TemplateLibrary& templates, const T& prototype, Engine::Container* container = nullptr,
                  Engine::GameObject* parent = nullptr)
        : templates(templates), prototype(const_cast<T*>(&prototype)), container(container), parent(parent) {}

    T* Rent() {
        T* item = nullptr;
        while (!item && !kept.empty()) {
            item = kept.back().Get();
            kept.pop_back();
        }
        if (!item) item = Make();
        if (item) item->Object().SetActive(true);
        return item;
    }
    void Return(T& item) {
        item.Object().SetActive(false);
        kept.emplace_back(&item);
    }
    std::size_t KeptCount() const { return kept.size(); }

private:
    T* Make() {
        if (!prototype) return nullptr;
        Engine::GameObject* under = parent ? parent.Get() : prototype->Object().Parent();
        if (!under) return nullptr;
        std::optional<Engine::InjectionScope> scope;
        if (container) scope.emplace(*container);
        return templates.Clone(prototype->Object(), *under).template GetComponent<T>();
    }

    Engine::TemplateLibrary& templates;
    Engine::Ref<T> prototype;
    Engine::Container* container;
    Engine::Ref<Engine::GameObject> parent;
    std::vector<Engine::Ref<T>> kept;
};

/// The same for whole objects, such as a battle's bullets: what is rented is the object itself.
class SceneObjectPool {
public:
    SceneObjectPool(Engine::TemplateLibrary& templates, const Engine::GameObject& prototype,
                    Engine::GameObject* parent = nullptr)
        : templates(templates), prototype(const_cast<Engine::GameObject*>(&prototype)), parent(parent) {}

    /// Null once the template and the parent are gone.
    Engine::GameObject* Rent() {
        Engine::GameObject* object = nullptr;
        while (!object && !kept.empty()) {
            object = kept.back().Get();
            kept.pop_back();
        }
        if (!object) object = Make();
        if (object) object->SetActive(true);
        return object;
    }
    void Return(Engine::GameObject& object) {
        object.SetActive(false);
        kept.emplace_back(&object);
    }
    std::size_t KeptCount() const { return kept.size(); }

private:
    Engine::GameObject* Make() {
        if (!prototype) return nullptr;
        Engine::GameObject* under = parent ? parent.Get() : prototype->Parent();
        return under ? &templates.Clone(*prototype, *under) : nullptr;
    }

    Engine::TemplateLibrary& templates;
    Engine::Ref<Engine::GameObject> prototype;
    Engine::Ref<Engine::GameObject> parent;
    std::vector<Engine::Ref<Engine::GameObject>> kept;
};

}  // namespace Vorn
