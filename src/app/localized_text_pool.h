#pragma once
/// Localized labels by the dozen, such as the names over the rooms: each copy gets its services from the container,
/// so it follows the language like any other.

#include <memory>

#include "app/component_pool.h"
#include "app/localized_label.h"

namespace Vorn {

class LocalizedTextPool {
public:
    LocalizedTextPool(Engine::TemplateLibrary& templates, Engine::Container* container)
        : _templates(templates), _container(container) {}

    void SetTextTemplate(const LocalizedLabel& prototype);
    void SetTextParent(Engine::GameObject* parent);

    /// Null, with an error, without a container or a template.
    LocalizedLabel* Rent();
    void Return(LocalizedLabel& label);

private:
    void Rebuild();

    Engine::TemplateLibrary& _templates;
    Engine::Container* _container;
    const LocalizedLabel* _prototype = nullptr;
    Engine::GameObject* _parent = nullptr;
    std::unique_ptr<ComponentPool<LocalizedLabel>> _pool;
};

}  // namespace Vorn
