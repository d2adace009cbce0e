#pragma once
/// Names the castle's scene components for templates: the rooms, their behaviours, furniture, indicators and
/// effects, the construction overlay and the shell.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterCastleViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
