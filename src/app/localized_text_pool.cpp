#include "app/localized_text_pool.h"

#include "engine/core/log.h"

namespace Vorn {

void LocalizedTextPool::SetTextTemplate(const LocalizedLabel& prototype) {
    _prototype = &prototype;
    Rebuild();
}

void LocalizedTextPool::SetTextParent(Engine::GameObject* parent) {
    _parent = parent;
    Rebuild();
}

// Labels already made stay where they are; new ones follow the new template and parent.
void LocalizedTextPool::Rebuild() {
    if (_prototype)
        _pool = std::make_unique<ComponentPool<LocalizedLabel>>(_templates, *_prototype, _container, _parent);
}

LocalizedLabel* LocalizedTextPool::Rent() {
    if (!_container) {
        Engine::Log::Error("LocalizedTextPool _container is null.");
        return nullptr;
    }
    return _pool ? _pool->Rent() : nullptr;
}

void LocalizedTextPool::Return(LocalizedLabel& label) {
    if (_pool) _pool->Return(label);
}

}  // namespace Vorn
