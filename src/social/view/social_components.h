#pragma once
/// Names the clans' components for templates.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterSocialComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
