#pragma once
/// Names the dwellers' view components for templates.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterDwellerViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
