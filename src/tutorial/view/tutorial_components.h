#pragma once
/// The tutorial's components by the names its templates use.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterTutorialComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
