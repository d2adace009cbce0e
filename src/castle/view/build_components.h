#pragma once
/// Names the build menu's, the placement's and the layout editor's components for templates.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterBuildComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
